#pragma once
#include <string>

namespace kelbo {

// The fading change every navigation uses (interval 0.3 s).
void FadeTo(const std::string& scene, float interval = 0.3f);

}  // namespace kelbo
