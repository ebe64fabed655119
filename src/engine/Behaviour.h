#pragma once
// A behaviour is game code attached to a screen object. The engine calls its
// steps: Awake when the scene is created (all creations of a scene run before
// any start), Start before its first frame while its object is active, Update
// once per frame, OnDestroy when its object goes away.
//
// References to other objects of the layout are declared in Configure and
// filled when the scene is created, after every Configure and before any
// Awake (see SceneReferences):
//   void Configure(const LayoutValues&) override { DeclareRef(ButtonHome, "ButtonHome"); }
// A path is looked up in the behaviour's own scene first, then in the
// persistent scene, never in a scene being unloaded. Require(path) looks up
// at once by the same rule and ends the step that needed it (one error
// format) when the object is not there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelbo {

class GameObject;
class ObjectRef;
template <class T>
class BehaviourRef;

// Layout values of one behaviour as written in a scene file (LayoutJson.h
// makes them from the file's text).
// Read leaves out as it is when the key is missing or null; a value of
// another kind throws (the scene's load reports it).
class LayoutValues {
 public:
  struct Json;  // the file's values, shared by the copies a recycled list makes
  LayoutValues() = default;
  explicit LayoutValues(std::shared_ptr<const Json> values) : values_(std::move(values)) {}
  void Read(const char* key, int& out) const;
  void Read(const char* key, float& out) const;
  void Read(const char* key, bool& out) const;
  void Read(const char* key, std::string& out) const;
  bool Has(const char* key) const;

 private:
  std::shared_ptr<const Json> values_;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void Configure(const LayoutValues&) {}
  virtual void Awake() {}
  virtual void Start() {}
  // The base's own Update does nothing; a behaviour that keeps it is known
  // to wait (NextChange) from its first step on.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void OnDestroy() {}

  // From which game time (Engine::Time of the step running it) this
  // behaviour's Update may do something new by itself. Until then each
  // Update changes nothing and draws what the last one drew, so the run loop
  // may let those steps pass without running them (StepSchedule). The
  // default, kEveryStep, keeps every step running while the behaviour is
  // live (unless it has no Update of its own); kOnChange waits for input, a
  // scene change, a screen change or a change made by other code (each step
  // that runs asks again).
  static constexpr double kEveryStep = -1.0;
  static constexpr double kOnChange = 1e300;
  virtual double NextChange() const { return updateIsEmpty_ ? kOnChange : kEveryStep; }

  GameObject* gameObject() const { return gameObject_; }
  const std::string& TypeName() const { return typeName_; }
  bool started() const { return started_; }

  // One-shot delayed call in game seconds; dropped if this behaviour is destroyed first.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);

  // ---- references (rule above) ----
  void DeclareRef(ObjectRef& slot, const std::string& path);
  template <class T>
  void DeclareRef(BehaviourRef<T>& slot, const std::string& path);  // the object's T
  GameObject& Require(const std::string& path) const;
  template <class T>
  T& Require(const std::string& path) const;  // the object's T
  GameObject* FindObject(const std::string& path) const;  // none when missing, no error

  // A declared reference: what it names and how the found object is kept
  // (false when the object lacks what the reference needs).
  struct DeclaredRef {
    std::string path;
    std::string needs;  // "" or the behaviour type it must carry
    std::function<bool(GameObject&)> assign;
  };
  const std::vector<DeclaredRef>& declaredRefs() const { return refs_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Registry;
  std::vector<DeclaredRef> refs_;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool awoken_ = false;
  bool started_ = false;
  bool updateIsEmpty_ = false;
};

}  // namespace kelbo
