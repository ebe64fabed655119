/*
 * Keeps sound as bare state: LoadClip turns an existing file into a clip holding its path, and
 * players record what they were asked to play.
 */
#include "backend/headless/HeadlessBackend.h"

#include <filesystem>

namespace kelbo {
namespace {

class HeadlessPlayer : public AudioPlayer {
 public:
  void SetClip(std::shared_ptr<AudioClip> clip) override { clip_ = std::move(clip); }
  std::shared_ptr<AudioClip> clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  void Play() override {
    // No clock ends a clip, so even without looping it counts as playing until Stop, or Play with
    // no clip.
    playing_ = clip_ != nullptr;
    ++plays_;
  }
  void Stop() override { playing_ = false; }
  void PlayOneShot(std::shared_ptr<AudioClip> clip) override {
    // Leaves clip_ and playing_ alone.
    if (clip) ++plays_;
  }
  bool IsPlaying() const override { return playing_; }
  int playCount() const override { return plays_; }

 private:
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> HeadlessBackend::LoadClip(const std::string& file) {
  std::error_code ec;
  // Passing ec makes a failed lookup return false instead of throwing; directories give null too.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->resourcePath = file;
  return clip;
}

std::unique_ptr<AudioPlayer> HeadlessBackend::CreatePlayer() { return std::make_unique<HeadlessPlayer>(); }

}  // namespace kelbo
