/*
 * Measures a message and cuts it to its typed part, both by the same UTF-16 count.
 */
#include "story/DialogueController.h"

#include "engine/Scene.h"
#include "engine/Utf8.h"

namespace kelbo {
namespace {
// A character outside the basic plane is two UTF-16 units.
int Units(std::string_view c) { return c.size() == 4 ? 2 : 1; }
}  // namespace

int DialogueLength(const std::string& s) {
  int units = 0;
  ForEachUtf8Char(s, [&](std::string_view c) {
    units += Units(c);
    return true;
  });
  return units;
}

std::string DialogueShown(const std::string& s, int n) {
  std::string out;
  int units = 0;
  ForEachUtf8Char(s, [&](std::string_view c) {
    // With n at 1, a leading two-unit character gives an empty string.
    if (units + Units(c) > n) return false;
    units += Units(c);
    // Dropped quotes have been counted too, keeping step with DialogueLength.
    if (c == "_") out += '\n';
    else if (c != "\"") out += c;
    return true;
  });
  return out;
}

}  // namespace kelbo
