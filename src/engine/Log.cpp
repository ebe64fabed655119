/*
 * Keeps log lines in one process-wide list, oldest first, and can copy each to standard error as
 * it arrives. Info and Error both go through Write, which trims, stores and then echoes; the
 * queries read the same list, so they see only what has not been trimmed or cleared.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/ClassState.h"

namespace kelbo {
namespace {
std::vector<Log::Line>& Store() {
  static std::vector<Log::Line> lines;
  return lines;
}
bool& Echo() {
  static bool echo = false;
  return echo;
}
constexpr size_t kMaxLines = 5000;
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

void Log::Write(Level level, const std::string& text) {
  auto& lines = Store();
  // At 5000 lines the oldest 2500 go at once, so the costly shift of the rest happens once in 2500
  // writes, not on each.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({level, text});
  if (Echo()) {
    std::fprintf(stderr, "%s%s\n", level == Level::Error ? "[error] " : "[log] ", text.c_str());
  }
}

const std::vector<Log::Line>& Log::Lines() { return Store(); }

bool Log::Contains(const std::string& text) {
  for (const auto& l : Store())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::ContainsError(const std::string& text) {
  for (const auto& l : Store())
    if (l.level == Level::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

std::string Log::LastLine() { return Store().empty() ? std::string() : Store().back().text; }
void Log::Clear() { Store().clear(); }
KELBO_CLASS_RESET(Log, Log::Clear);
void Log::SetEcho(bool echo) { Echo() = echo; }
bool Log::Echoing() { return Echo(); }

}  // namespace kelbo
