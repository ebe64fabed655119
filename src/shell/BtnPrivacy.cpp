#include "shell/BtnPrivacy.h"

#include "BuildConfig.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnPrivacy);
KELBO_HANDLER(BtnPrivacy, OnClick);

void BtnPrivacy::OnClick() { Engine::Get().backend().OpenUrl(KELBO_PRIVACY_URL_TEXT); }

}  // namespace kelbo
