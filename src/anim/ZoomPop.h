#pragma once
// The zoom family. Every member pops the same way: jump to `from` x base,
// swell to `peak` x base, settle back on base; the whole timeline runs on
// InOutQuart while each step keeps its own OutQuad. They differ only in the
// shape of the pop, in how they wait for it, and in what follows it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace kelbo {

struct ZoomPopShape {
  float from;      // x base, set at once
  float peak;      // x base
  float peakTime;  // seconds to the peak
  float backTime;  // seconds from the peak back to base
};

Timeline& PlayZoomPop(GameObject* obj, float baseX, float baseY, const ZoomPopShape& shape);

// Members that start by themselves: invisible when the screen starts, at half
// size once `delayTime` has passed, then the pop.
class ZoomEntrance : public Behaviour {
 public:
  float delayTime = 0.f;  // layout value: seconds before the entrance
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void StartAnim();

 protected:
  explicit ZoomEntrance(ZoomPopShape shape) : shape_(shape) {}
  virtual void AfterPop() {}

 private:
  ZoomPopShape shape_;
};

// Members that pop when asked (StartAnim): hidden when the screen starts,
// at half size or at their own size; a later call replays the pop.
class ZoomOnRequest : public Behaviour {
 public:
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Start() override;
  void StartAnim();

 protected:
  ZoomOnRequest(ZoomPopShape shape, bool halfSizeWhileHidden) : shape_(shape), halfSize_(halfSizeWhileHidden) {}
  virtual void AfterPop() {}

 private:
  void TakeBase();
  ZoomPopShape shape_;
  bool halfSize_;
  bool baseTaken_ = false;
  bool animCalled_ = false;
};

}  // namespace kelbo
