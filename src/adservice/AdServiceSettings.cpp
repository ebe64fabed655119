#include "adservice/AdService.h"
#include "engine/ClassState.h"

namespace kelbo {
AdMode AdServiceSettings::mode = AdMode::Ok;
bool AdServiceSettings::installed = true;
KELBO_CLASS_STATE(AdServiceSettings, AdServiceSettings::mode, AdServiceSettings::installed);
}  // namespace kelbo
