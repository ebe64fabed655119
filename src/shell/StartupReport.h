#pragma once
// How a problem that stops the game before its first frame reaches the
// player: one English line on standard error ("kelbo: ..."), and, when the
// game was started from a desktop entry (standard error is no terminal), the
// same in a message box, Japanese first line, English second.
#include <functional>
#include <string>

namespace kelbo {

struct StartupProblem {
  enum class Kind { NoDisplay, Font, Assets, DataFolder, AlreadyRunning, Other };
  Kind kind = Kind::Other;
  std::string english;  // what is wrong and what to do, naming the file or folder

  // The player's line for this kind of problem.
  std::string Japanese() const;
  // Both lines, as the message box shows them.
  std::string BoxText() const;
};

class StartupReport {
 public:
  // Prints the line, shows the box when `window` is true and standard error
  // is no terminal, and answers the exit code (1).
  static int Fail(const StartupProblem& problem, bool window);
  // Where the box goes (SDL's simple message box); tests read it instead.
  using BoxShower = std::function<void(const std::string& title, const std::string& text)>;
  static void SetBoxShower(BoxShower shower);
  static void Reset();
};

}  // namespace kelbo
