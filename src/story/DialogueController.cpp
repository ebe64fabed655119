#include "story/DialogueController.h"

#include "platform/Scene.h"

namespace kelbo {
namespace {

// Byte length of the UTF-8 sequence starting with b (1 for stray bytes).
size_t SeqLen(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

int DialogueLength(const std::string& s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::string DialogueShown(const std::string& s, int n) {
  std::string out;
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
    int w = len == 4 ? 2 : 1;
    if (units + w > n) break;
    units += w;
    if (s[i] == '_') out += '\n';
    else if (s[i] != '"') out.append(s, i, len);
    i += len;
  }
  return out;
}

GameObject* FindStoryObject(const GameObject* self, const std::string& name) {
  if (self && self->scene())
    if (GameObject* o = self->scene()->Find(name)) return o;
  return Engine::Get().Find(name);
}

}  // namespace kelbo
