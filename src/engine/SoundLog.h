#pragma once
// The sounds started, in order (kept for the scripted driver and tests).
#include <string>
#include <vector>

namespace kelbo {

struct SoundStart {
  std::string kind;  // "bgm" or "se"
  std::string key;
  int channel = 0;
};

class SoundLog {
 public:
  void Record(const std::string& kind, const std::string& key, int channel);
  std::vector<SoundStart> Take();  // and forget them

 private:
  std::vector<SoundStart> starts_;
};

}  // namespace kelbo
