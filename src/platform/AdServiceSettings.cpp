#include "platform/AdService.h"

namespace kelbo {
AdMode AdServiceSettings::mode = AdMode::Ok;
}  // namespace kelbo
