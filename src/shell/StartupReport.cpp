#include "shell/StartupReport.h"

#include <SDL.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#endif

#include <iostream>
#include <sstream>
#include <vector>

#include "engine/ClassState.h"

namespace kelbo {
namespace {

constexpr const char* kTitle = "ケルボ";  // as the window's

StartupReport::BoxShower& Shower() {
  static StartupReport::BoxShower shower;
  return shower;
}

}  // namespace

std::string StartupProblem::Japanese() const {
  switch (kind) {
    case Kind::NoDisplay: return "がめんが ひらけません。デスクトップで うごかして ください。";
    case Kind::Font: return "にほんごの フォントが ありません。フォントを いれて ください。";
    case Kind::Assets: return "ゲームの ファイルが みつかりません。いれなおして ください。";
    case Kind::DataFolder: return "セーブを おく フォルダが つかえません。";
    case Kind::AlreadyRunning: return "ケルボは すでに ほかで うごいています。";
    case Kind::Other: break;
  }
  return "ケルボを はじめられません。";
}

std::string StartupProblem::BoxText() const {
  // A box does not wrap by itself: the English breaks between words, so the
  // box stays narrower than a small screen.
  constexpr size_t kWidth = 64;
  std::string text = Japanese(), line;
  std::istringstream words(english);
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      text += "\n" + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text + "\n" + line;
}

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Runs a desktop's own dialog program and waits for the player to close it;
// false when there is none.
bool RunDialog(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Its own complaints (a toolkit's warnings) are not the game's lines.
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 0: OK, 1: closed; anything else (127: no such program) did not show it.
  return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

std::string Markup(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}
#endif

// The desktop's dialog programs draw Japanese with the desktop's fonts; SDL's
// own box on X11 has only the server's core fonts, which seldom hold kana.
void ShowBox(const StartupProblem& problem) {
  const bool info = problem.kind == StartupProblem::Kind::AlreadyRunning;
  const std::string text = problem.BoxText();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (RunDialog({"zenity", info ? "--info" : "--error", std::string("--title=") + kTitle, "--no-wrap",
                 "--text=" + Markup(text)}))
    return;
  if (RunDialog({"kdialog", "--title", kTitle, info ? "--msgbox" : "--error", text})) return;
#endif
  SDL_ShowSimpleMessageBox(info ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), nullptr);
}

}  // namespace

int StartupReport::Fail(const StartupProblem& problem, bool window) {
  std::cerr << "kelbo: " << problem.english << std::endl;
  // From a terminal the line is already in front of the player. Without a
  // display there is nowhere to show a box, and SDL's own would fork a
  // child only to find that out, which can hang a process with threads.
  if (window && problem.kind != StartupProblem::Kind::NoDisplay && !::isatty(STDERR_FILENO)) {
    if (Shower()) Shower()(kTitle, problem.BoxText());
    else ShowBox(problem);
  }
  return 1;
}

void StartupReport::SetBoxShower(BoxShower shower) { Shower() = std::move(shower); }
void StartupReport::Reset() { Shower() = nullptr; }

KELBO_CLASS_RESET(StartupReport, [] { StartupReport::Reset(); });

}  // namespace kelbo
