#pragma once
// How the stand-in advertising service answers (set by the driver's "ads").
namespace kelbo {

enum class AdMode { Ok, NoFill, PlayFail };

class AdServiceSettings {
 public:
  static AdMode mode;
  static void Reset() { mode = AdMode::Ok; }
};

}  // namespace kelbo
