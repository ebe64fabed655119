#pragma once
// Lays a text out as a layout's label draws it (the window backend's font,
// wrapping and line height, the player's type scale) and says where it runs
// out of its box: past the box's sides or bottom, or a word cut at a line's
// end. The box is a sprite of the same layout, less a margin for its rim.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/sdl/SdlBackend.h"
#include "engine/TextLook.h"
#include "engine/Types.h"

namespace kelbo::test {

// One object of a layout file with its place and scale in the stage.
struct PlacedObject {
  const nlohmann::json* json = nullptr;
  Vec2 pos, scale{1.f, 1.f};
};

// "a/b/c" by the children's names, from the layout's top objects.
inline std::optional<PlacedObject> PlaceInLayout(const nlohmann::json& layout, const std::string& path) {
  const nlohmann::json* level = &layout.at("objects");
  PlacedObject at;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    const nlohmann::json* found = nullptr;
    for (const auto& o : *level)
      if (o.value("name", std::string()) == name) {
        found = &o;
        break;
      }
    if (!found) return std::nullopt;
    const float s = found->value("scale", 1.f);
    const Vec2 local{found->value("x", 0.f), found->value("y", 0.f)};
    at.pos = {at.pos.x + local.x * at.scale.x, at.pos.y + local.y * at.scale.y};
    at.scale = {at.scale.x * found->value("sx", s), at.scale.y * found->value("sy", s)};
    at.json = found;
    if (slash == std::string::npos) break;
    static const nlohmann::json kNone = nlohmann::json::array();
    auto c = found->find("children");
    level = c == found->end() ? &kNone : &*c;
    from = slash + 1;
  }
  return at;
}

struct TextBox {
  float left = 0, right = 0, bottom = 0, top = 0;  // stage units
};

// The sprite's rectangle, less margin on every side.
inline TextBox SpriteBox(const PlacedObject& o, float margin) {
  const auto& sp = o.json->at("sprite");
  const float w = sp.value("w", 0.f) * std::abs(o.scale.x), h = sp.value("h", 0.f) * std::abs(o.scale.y);
  float px = 0.5f, py = 0.5f;
  if (auto pv = sp.find("pivot"); pv != sp.end()) {
    px = (*pv)[0].get<float>();
    py = (*pv)[1].get<float>();
  }
  return {o.pos.x - w * px + margin, o.pos.x + w * (1 - px) - margin, o.pos.y - h * py + margin,
          o.pos.y + h * (1 - py) - margin};
}

struct TextFitResult {
  std::vector<std::string> lines;
  TextBox drawn;   // where the text lands, stage units
  std::string fault;  // empty: it fits
};

// Lays text out in the label at labelPath, at the type scale and viewScale
// window pixels a stage unit, and checks it against box.
inline TextFitResult FitLabel(SdlBackend& backend, const nlohmann::json& layout, const std::string& labelPath,
                              const std::string& text, const TextBox& box, float typeScale, float viewScale) {
  TextFitResult r;
  const auto placed = PlaceInLayout(layout, labelPath);
  if (!placed || !placed->json->contains("label")) {
    r.fault = "no label " + labelPath;
    return r;
  }
  const auto& lb = placed->json->at("label");
  const float size = lb.value("size", 22.f), width = lb.value("w", 0.f), spacing = lb.value("lineSpacing", 1.3f),
              pivotY = lb.value("pivotY", 0.5f);
  const std::string align = lb.value("align", std::string("center"));
  const int px = TextLook::PixelSize(size, lb.value("fixedSize", false) ? 1.f : typeScale, placed->scale.y, viewScale);
  const int wrap = width > 0 ? static_cast<int>(width * std::abs(placed->scale.x) * viewScale) : 0;
  const auto extent = backend.MeasureText(text, px, wrap, spacing);
  r.lines = extent.lines;
  const float w = extent.widest / viewScale, h = extent.height / viewScale;
  const Vec2 p = placed->pos;
  if (wrap > 0 && align == "left")
    r.drawn.left = p.x - wrap / viewScale * 0.5f;
  else
    r.drawn.left = align == "left" ? p.x : align == "right" ? p.x - w : p.x - w * 0.5f;
  r.drawn.right = r.drawn.left + w;
  r.drawn.top = p.y + h * (1.f - pivotY);
  r.drawn.bottom = r.drawn.top - h;
  auto out = [&](const char* side, float by) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "runs %.1f units past the box's %s", by, side);
    r.fault = buf;
  };
  // Half a pixel of rounding is not an overflow.
  const float slack = 0.5f / viewScale;
  if (extent.lines.empty()) r.fault = "nothing drawn (no font?)";
  else if (wrap > 0 && extent.widest > wrap) out("wrap width", (extent.widest - wrap) / viewScale);
  else if (r.drawn.left < box.left - slack) out("left", box.left - r.drawn.left);
  else if (r.drawn.right > box.right + slack) out("right", r.drawn.right - box.right);
  else if (r.drawn.top > box.top + slack) out("top", r.drawn.top - box.top);
  else if (r.drawn.bottom < box.bottom - slack) out("bottom", box.bottom - r.drawn.bottom);
  if (!r.fault.empty() || wrap <= 0) return r;
  // Spaced text breaks between its words: a wrapped line ends at a space or a
  // phrase end, or the word at its end was cut.
  size_t para = 0;
  std::string joined;
  for (size_t i = 0; i + 1 < r.lines.size(); ++i) {
    joined += r.lines[i];
    const size_t at = text.find(joined, para);
    const bool paragraphEnds = at == para && text.compare(para + joined.size(), 1, "\n") == 0;
    if (paragraphEnds) {
      para += joined.size() + 1;
      joined.clear();
      continue;
    }
    const std::string paragraph = text.substr(para, text.find('\n', para) - para);
    if (paragraph.find(' ') == std::string::npos) continue;
    const std::string& l = r.lines[i];
    bool ends = !l.empty() && l.back() == ' ';
    for (const char* mark : {"。", "、", "！", "？", "…", "」", "～"}) ends = ends || l.ends_with(mark);
    if (!ends) {
      r.fault = "cuts a word at the end of line " + std::to_string(i + 1) + " \"" + l + "\"";
      return r;
    }
  }
  return r;
}

}  // namespace kelbo::test
