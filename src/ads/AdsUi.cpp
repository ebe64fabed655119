#include "ads/AdsUi.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace kelbo {

std::string AdLogPanel::Entry(const std::string& message, const std::tm& t) {
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &t);
  return "<size=18>" + std::string(clock) + ": " + message + "</size>\n";
}

std::string AdLogPanel::Entry(const std::string& message) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Entry(message, local);
}

void AdLogPanel::Add(std::string& logText, const std::string& message) { logText.insert(0, Entry(message)); }

std::string AdLogPanel::PlainText(const std::string& logText) {
  std::string out;
  out.reserve(logText.size());
  size_t i = 0;
  while (i < logText.size()) {
    if (logText.compare(i, 6, "<size=") == 0) {
      size_t close = logText.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    if (logText.compare(i, 7, "</size>") == 0) {
      i += 7;
      continue;
    }
    out += logText[i++];
  }
  return out;
}

void AdLogPanel::Draw(const std::string& logText) {
  Engine& e = Engine::Get();
  if (!e.devMode) return;
  const int w = e.backend().ScreenWidth();
  const int h = e.backend().ScreenHeight();
  GuiRect box;
  box.x = 0;
  box.y = static_cast<float>(h - h / 4);
  box.w = static_cast<float>(w);
  box.h = static_cast<float>(h / 4);
  box.color = Color::Black(0.5f);
  e.guiRects.push_back(box);
  GuiText text;
  text.x = box.x;
  text.y = box.y;
  text.w = box.w;
  text.h = box.h;
  text.text = PlainText(logText);
  text.color = Color::White();
  text.size = 24;
  e.guiTexts.push_back(text);
}

GameObject* FindInOwnScene(const Behaviour& b, const std::string& name) {
  GameObject* self = b.gameObject();
  GameObject* found = self && self->scene() ? self->scene()->Find(name) : Engine::Get().Find(name);
  if (!found) throw std::runtime_error("missing screen object " + name);
  return found;
}

}  // namespace kelbo
