#pragma once
// What differs between running in a window and running headless.
#include <memory>
#include <string>

namespace kelbo {

class Engine;

class AudioClip {
 public:
  virtual ~AudioClip() = default;
  std::string resourcePath;
};

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
  virtual std::shared_ptr<AudioClip> clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool loop() const = 0;
  virtual void Play() = 0;  // from the start of the clip, cutting off what played
  virtual void Stop() = 0;
  virtual void PlayOneShot(std::shared_ptr<AudioClip> clip) = 0;  // overlaps
  virtual bool IsPlaying() const = 0;
  virtual int playCount() const = 0;  // starts so far (Play and PlayOneShot)
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool IsHeadless() const = 0;
  // Loads a clip from a resolved file; none when it cannot be decoded.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& file) = 0;
  // A long clip (music) that plays streaming from its file instead of being
  // decoded whole into memory; where nothing streams, an ordinary clip.
  virtual std::shared_ptr<AudioClip> LoadMusic(const std::string& file) { return LoadClip(file); }
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // Handles window events; false when the player closed the window.
  virtual bool PollEvents(Engine&) { return true; }
  virtual void Render(Engine&) {}
  virtual bool SaveScreenshot(const std::string& /*file*/) { return false; }
  virtual void OpenUrl(const std::string& url) = 0;
  virtual int ScreenWidth() const = 0;   // pixels
  virtual int ScreenHeight() const = 0;
  virtual float Dpi() const { return 160.f; }
  virtual void ReleaseUnused(Engine&) {}
  // Waits up to this long, or until the window has an event (no-op headless).
  virtual void WaitForNextFrame(double /*frameSeconds*/) {}
  // A text for the player's screen reader (Announcer); nowhere by default.
  virtual void Announce(const std::string& /*text*/) {}
};

}  // namespace kelbo
