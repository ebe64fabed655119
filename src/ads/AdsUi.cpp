/*
 * Keeps a development log as one tagged string and turns it into sized text on the screen. Add
 * puts a stamped entry at the front of the caller's string; Draw has Blocks split that string into
 * runs of one size, with PlainText taking out the tags, and queues a box and the runs on the
 * engine for the frame. Nothing is kept here between calls.
 */
#include "ads/AdsUi.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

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

// Only a tag at the very start of a line sets its size. Two entries at 18 make one block of 2
// lines; a message with a line break inside leaves its second line untagged, so that line opens a
// new block at defaultSize.
std::vector<AdLogPanel::Block> AdLogPanel::Blocks(const std::string& logText, int defaultSize) {
  std::vector<Block> out;
  size_t start = 0;
  while (start < logText.size()) {
    size_t nl = logText.find('\n', start);
    std::string line = logText.substr(start, nl == std::string::npos ? std::string::npos : nl + 1 - start);
    start = nl == std::string::npos ? logText.size() : nl + 1;
    int size = defaultSize;
    if (line.compare(0, 6, "<size=") == 0) {
      try {
        size = std::clamp(std::stoi(line.substr(6)), 6, 200);
      } catch (const std::exception&) {
        size = defaultSize;  // a tag without a number: the panel's own size
      }
    }
    if (out.empty() || out.back().size != size) out.push_back({size, "", 0});
    out.back().text += PlainText(line);
    out.back().lines += 1;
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
  // Subtracting the rounded quarter keeps the box flush with the bottom edge: at 810 high, 608 +
  // 202 is exactly 810.
  box.y = static_cast<float>(h - h / 4);
  box.w = static_cast<float>(w);
  box.h = static_cast<float>(h / 4);
  box.color = Color::Black(0.5f);
  e.guiRects.push_back(box);
  // Each run of entries of one size is drawn at that size, below the last.
  float y = box.y;
  for (const Block& b : Blocks(logText, 24)) {
    if (y >= box.y + box.h) break;
    GuiText text;
    text.x = box.x;
    text.y = y;
    text.w = box.w;
    text.h = box.y + box.h - y;
    text.text = b.text;
    text.color = Color::White();
    text.size = b.size;
    e.guiTexts.push_back(text);
    // Three lines at size 18 move the next block down by 3 * 18 * 1.15 = 62.1.
    y += static_cast<float>(b.lines) * static_cast<float>(b.size) * kLineSpacing;
  }
}

}  // namespace kelbo
