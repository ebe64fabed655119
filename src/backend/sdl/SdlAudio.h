#pragma once
// The window's sound: SDL2_mixer with a few channels kept for the game's
// players, the rest for overlapping one-shots, and the one music stream.
// Without an audio device everything still works, silently.
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace kelbo {

class SdlAudio {
 public:
  void Open();  // logs and stays silent when there is no device
  void Close();
  bool open() const { return open_; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& file);   // decoded whole
  std::shared_ptr<AudioClip> LoadMusic(const std::string& file);  // streamed from its file
  std::unique_ptr<AudioPlayer> CreatePlayer();
  void Pause(bool paused);  // while the window is away

 private:
  bool open_ = false;
};

}  // namespace kelbo
