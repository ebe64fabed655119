#pragma once
// A QR code's modules for a text (libqrencode, 8-bit mode, level L: read off a screen, so density matters more than repair).
#include <string>
#include <vector>

namespace kelbo {

struct QrCode {
  int version = 0;  // 0: the text did not fit any version
  int size = 0;     // modules per side
  std::vector<bool> dark;  // row by row from the top

  static QrCode For(const std::string& text);
  bool Dark(int x, int y) const { return dark[static_cast<size_t>(y * size + x)]; }
};

}  // namespace kelbo
