/*
 * Defines the shared hook slots; both functions start empty until assigned.
 */
#include "shell/DriverHooks.h"

namespace kelbo {
std::function<std::string()> DriverHooks::RecordJson;
std::function<std::string()> DriverHooks::CurrentBgmKey;
const char* DriverHooks::FirstScene = "LOGO";
}  // namespace kelbo
