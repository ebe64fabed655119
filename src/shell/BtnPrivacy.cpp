/*
 * Opens the build's privacy page or, when the build names none, loads the note scene as an
 * overlay, which OnClickClose unloads again. Whether the note is open is read from the engine's
 * overlay list, so no flag has to be kept in step.
 */
#include "shell/BtnPrivacy.h"

#include <algorithm>
#include <string_view>

#include "BuildConfig.h"
#include "core/App.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnPrivacy);
KELBO_HANDLER(BtnPrivacy, OnClick);
KELBO_HANDLER(BtnPrivacy, OnClickClose);

namespace {
bool NoteOpen() {
  auto overlays = Engine::Get().OverlayNames();
  return std::find(overlays.begin(), overlays.end(), BtnPrivacy::NOTE_SCENE) != overlays.end();
}
}  // namespace

void BtnPrivacy::OnClick() {
  // A tap while the note is already up must not load it twice.
  if (!App::isBtnActive || NoteOpen()) return;
  Sound::PlaySe("key1", 0);
  constexpr std::string_view url = KELBO_PRIVACY_URL_TEXT;
  if (!url.empty()) {
    Engine::Get().backend().OpenUrl(std::string(url));
    return;
  }
  Engine::Get().LoadSceneAdditive(NOTE_SCENE);
}

void BtnPrivacy::OnClickClose() {
  if (!NoteOpen()) return;
  Sound::PlaySe("key1", 0);
  Engine::Get().UnloadScene(NOTE_SCENE);
  Engine::Get().ReleaseUnusedResources();
}

}  // namespace kelbo
