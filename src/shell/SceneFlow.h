#pragma once
#include <string>

namespace kelbo {

// The fading change every navigation uses (interval 0.3 s).
void FadeTo(const std::string& scene, float interval = 0.3f);

// True while a change of full screen is on its way out of the old one: a
// button that would change the screen or open an overlay then does nothing,
// since the change would leave the new screen with a stuck gate or remove
// what the button opened.
bool SceneChangeRunning();

// What every navigation button does once the gate has let it through: close
// the menu state behind a menu button, click, shut the gate until the next
// screen starts, and fade there. False (nothing done) when the gate refuses
// or another change is still on its way out.
bool NavigateByButton(bool isMenuBtn, const std::string& scene);

}  // namespace kelbo
