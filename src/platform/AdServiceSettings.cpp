/*
 * Gives the advertising answer mode its storage, starting at Ok as after Reset.
 */
#include "platform/AdService.h"

namespace kelbo {
AdMode AdServiceSettings::mode = AdMode::Ok;
bool AdServiceSettings::installed = true;
}  // namespace kelbo
