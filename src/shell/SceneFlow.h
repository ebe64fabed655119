#pragma once
#include <string>

namespace kelbo {

// The fading change every navigation uses (interval 0.3 s).
void FadeTo(const std::string& scene, float interval = 0.3f);

// What every navigation button does once the gate has let it through: close
// the menu state behind a menu button, click, shut the gate until the next
// screen starts, and fade there. False (nothing done) when the gate refuses.
bool NavigateByButton(bool isMenuBtn, const std::string& scene);

}  // namespace kelbo
