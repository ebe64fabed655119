#pragma once
// The window's sound: SDL2_mixer with a few channels kept for the game's
// players, the rest for overlapping one-shots, and the one music stream.
// Without an audio device everything still works, silently.
//
// A browser lets a page make sound only after the player's first tap or key,
// and making its audio device costs a slow phone a long stall: there the
// device opens at that first gesture (OpenLater, then Open). Clips and
// players made before then come alive when it opens; what was asked to loop
// in the meantime (the music) starts then, a one-off effect is not played late.
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace kelbo {

class SdlAudio {
 public:
  SdlAudio();
  void Open();       // now; logs and stays silent when there is no device
  void OpenLater();  // at a later Open; until then clips and players wait for it
  void Close();
  bool open() const;
  bool waiting() const;  // OpenLater was called and Open not yet
  std::shared_ptr<AudioClip> LoadClip(const std::string& file);   // decoded whole (on first play while waiting)
  std::shared_ptr<AudioClip> LoadMusic(const std::string& file);  // streamed from its file
  std::unique_ptr<AudioPlayer> CreatePlayer();
  void Pause(bool paused);  // while the window is away

  struct Shared;  // the device's state, shared with the clips and players that outlive it

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace kelbo
