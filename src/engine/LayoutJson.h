#pragma once
// A behaviour's layout values from the scene file's JSON object (the scene
// loader, and tests that build objects by hand). Behaviours themselves only
// read them (LayoutValues in Behaviour.h) and never see the JSON.
#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"

namespace kelbo {

LayoutValues LayoutValuesFromJson(nlohmann::json values);

}  // namespace kelbo
