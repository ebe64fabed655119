#pragma once
// Scene layouts are data: assets/Scenes/<NAME>.json. An object entry:
//   {"name": "ButtonL", "x": 100, "y": 360, "sx": 1, "sy": 1, "active": true,
//    "sprite": {"image": "Images/ui/btn_food", "w": 200, "h": 72, "color": "#FFFFFF",
//               "pivot": [0.5, 0.5], "flipX": false},
//    "label": {"text": "...", "size": 22, "color": "#4A2F25", "w": 0,
//              "align": "center", "lineSpacing": 1.3, "pivotY": 0.5},
//    "button": {"handler": "BtnKelbo.OnClickL", "w": 120, "h": 120,
//               "target": "Path/Of/Handling/Object"},   // default: this object
//    "particles": {"image": "...", "count": 10, "speed": 160, "lifetime": 0.5, "size": 24},
//    "behaviours": [{"type": "BtnKelbo", "isMenuBtn": false}],
//    "dev": true,            // only built when the game runs with --dev
//    "children": [ ... ]}
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"

namespace kelbo {

class SceneLoader {
 public:
  // False when the scene file does not exist; a malformed file throws.
  static bool Build(const std::string& sceneName, Scene& scene, bool devMode);
  // The same from a layout's text; a malformed text throws.
  static void BuildFromText(const std::string& text, Scene& scene, bool devMode);
  // depth counts from 1 for a scene's top objects; beyond MAX_DEPTH throws.
  static std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, bool devMode, int depth = 1);
  static constexpr int MAX_DEPTH = 64;
};

}  // namespace kelbo
