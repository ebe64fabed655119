/*
 * Shows a strip across the screen while DataBank reports that the last save failed. Awake finds or
 * makes a hidden child, whose active flag then remembers what was last shown. Update compares that
 * flag with DataBank to catch the change, and pushes the strip and its text again on each call
 * while the failure lasts.
 */
#include "shell/SaveErrorNotice.h"

#include "core/DataBank.h"
#include "engine/Announcer.h"
#include "engine/Engine.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(SaveErrorNotice);

namespace {
constexpr float kCentreY = 704.f;  // stage units: a strip across the top
constexpr float kHeight = 30.f;
constexpr float kTextSize = 15.f;
const Color kStrip{0.35f, 0.23f, 0.18f, 0.88f};
}  // namespace

void SaveErrorNotice::Awake() {
  GameObject* notice = gameObject()->FindInSubtree(NOTICE_NAME);
  if (!notice) {
    notice = gameObject()->AddChild(std::make_unique<GameObject>(NOTICE_NAME));
    notice->localPosition = {240.f, kCentreY};
  }
  if (!notice->label) notice->label.emplace();
  notice->label->text = TEXT;
  notice->label->size = kTextSize;
  notice->label->color = Color::White();
  Redraw::Mark();
  notice->SetActive(false);
  notice_ = notice;
  Engine::Get().DontDestroyOnLoad(gameObject());
}

// The flag and DataBank differ only until Update has caught up, so kEveryStep is asked for just
// that long.
double SaveErrorNotice::NextChange() const {
  const GameObject* notice = notice_.get();
  return notice && notice->activeSelf() != DataBank::Open().LastSaveFailed() ? kEveryStep : kOnChange;
}

void SaveErrorNotice::Update() {
  GameObject* notice = notice_.get();
  if (!notice) return;
  const bool failed = DataBank::Open().LastSaveFailed();
  if (notice->activeSelf() != failed) {
    notice->SetActive(failed);
    // A player who cannot see the strip hears it once, when it comes.
    if (failed) Announcer::Say(TEXT);
  }
  if (!failed) return;
  // Drawn as on-screen overlay so that it stays above the screens' own objects.
  Engine& e = Engine::Get();
  const Engine::View v = e.ComputeView();
  GuiRect strip;
  strip.x = v.originX;
  // Stage y grows upwards and screen y downwards, hence the subtraction: the strip's top edge is
  // 704 + 15 = 719 stage units above the origin.
  strip.y = v.originY - (kCentreY + kHeight / 2) * v.scale;
  strip.w = 480.f * v.scale;
  strip.h = kHeight * v.scale;
  strip.color = kStrip;
  strip.layer = 90;
  e.guiRects.push_back(strip);
  GuiText text;
  text.x = strip.x + 12.f * v.scale;
  // Centres one line, taken as 1.3 times the text size: (30 - 19.5) / 2 = 5.25 units below the
  // strip's top.
  text.y = strip.y + (kHeight - kTextSize * 1.3f) / 2 * v.scale;
  text.w = strip.w - 24.f * v.scale;
  text.h = strip.h;
  text.text = TEXT;
  text.color = Color::White();
  text.size = static_cast<int>(kTextSize * v.scale);
  e.guiTexts.push_back(text);
}

}  // namespace kelbo
