/*
 * Reads hex colour text into channels from 0 to 1.
 */
#include "engine/Types.h"

#include <cstdlib>

namespace kelbo {

Color ParseColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return Color::White();
  if (text[0] != '#') return Color::White();
  auto byte = [&](size_t i) {
    // Two hex digits per channel: "80" is 128, so about 0.502.
    return static_cast<float>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16)) / 255.f;
  };
  Color c{byte(1), byte(3), byte(5), 1.f};
  if (text.size() == 9) c.a = byte(7);
  return c;
}

}  // namespace kelbo
