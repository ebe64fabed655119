#pragma once
// Development log: ordinary lines and error lines. The player never sees it.
#include <string>
#include <vector>

namespace kelbo {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(const std::string& text);
  static void Error(const std::string& text);

  // Lines written since the last Clear (tests read them).
  static const std::vector<Line>& Lines();
  static bool Contains(const std::string& text);
  static bool ContainsError(const std::string& text);
  static std::string LastLine();
  static void Clear();

  // Echo lines to standard error as they are written.
  static void SetEcho(bool echo);
  static bool Echoing();

 private:
  static void Write(Level level, const std::string& text);
};

}  // namespace kelbo
