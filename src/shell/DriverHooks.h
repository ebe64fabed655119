#pragma once
// What the driver reads from subsystems it does not otherwise depend on.
#include <functional>
#include <string>

namespace kelbo {

struct DriverHooks {
  static std::function<std::string()> RecordJson;     // "" when there is no record
  static std::function<std::string()> CurrentBgmKey;  // "" when none
  static const char* FirstScene;
};

}  // namespace kelbo
