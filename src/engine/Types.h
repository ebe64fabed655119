#pragma once
#include <string>

namespace kelbo {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;
  bool operator==(const Vec2&) const = default;
};

// An axis-aligned area in stage units (edges included).
struct StageRect {
  float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
  bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  bool operator==(const StageRect&) const = default;
};

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
  bool operator==(const Color&) const = default;
  static Color White(float a = 1.f) { return {1.f, 1.f, 1.f, a}; }
  static Color Black(float a = 1.f) { return {0.f, 0.f, 0.f, a}; }
};

// "#RRGGBB" or "#RRGGBBAA"; returns white for anything else.
Color ParseColor(const std::string& text);

}  // namespace kelbo
