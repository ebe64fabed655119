#pragma once
// The disk floor of a save: the same bytes written, flushed, renamed over the
// old file and the folder flushed, with nothing else around it.
#include <string>

namespace kelbo::bench {

// One bare save into dir; returns false when a call failed.
bool BareSave(const std::string& dir, const std::string& bytes);

}  // namespace kelbo::bench
