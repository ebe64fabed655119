/*
 * Writes the save location into its own object's text on creation: a fixed sentence in the
 * browser, the real path elsewhere.
 */
#include "shell/PrivacyNote.h"

#include "core/DataBank.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Storage.h"

namespace kelbo {

KELBO_BEHAVIOUR(PrivacyNote);

void PrivacyNote::Awake() {
#ifdef __EMSCRIPTEN__
  gameObject()->SetText("この ブラウザの なか（IndexedDB）。ほかの サイトからは よめません。");
#else
  gameObject()->SetText(Storage::PersistentDataPath() + "/" + DataBank::path);
#endif
}

}  // namespace kelbo
