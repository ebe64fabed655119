#include "engine/SoundLog.h"

namespace kelbo {

void SoundLog::Record(const std::string& kind, const std::string& key, int channel) {
  starts_.push_back({kind, key, channel});
  // Nobody reads a log this long: keep the newer half.
  if (starts_.size() > 10000) starts_.erase(starts_.begin(), starts_.begin() + 5000);
}

std::vector<SoundStart> SoundLog::Take() {
  std::vector<SoundStart> out;
  out.swap(starts_);
  return out;
}

}  // namespace kelbo
