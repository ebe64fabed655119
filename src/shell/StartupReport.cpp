#include "shell/StartupReport.h"

#include <SDL.h>
#include <unistd.h>

#include <iostream>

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

std::string StartupProblem::BoxText() const { return Japanese() + "\n" + english; }

int StartupReport::Fail(const StartupProblem& problem, bool window) {
  std::cerr << "kelbo: " << problem.english << std::endl;
  // From a terminal the line is already in front of the player.
  if (window && !::isatty(STDERR_FILENO)) {
    if (Shower()) {
      Shower()(kTitle, problem.BoxText());
    } else {
      const Uint32 type = problem.kind == StartupProblem::Kind::AlreadyRunning ? SDL_MESSAGEBOX_INFORMATION
                                                                               : SDL_MESSAGEBOX_ERROR;
      SDL_ShowSimpleMessageBox(type, kTitle, problem.BoxText().c_str(), nullptr);
    }
  }
  return 1;
}

void StartupReport::SetBoxShower(BoxShower shower) { Shower() = std::move(shower); }
void StartupReport::Reset() { Shower() = nullptr; }

KELBO_CLASS_RESET(StartupReport, [] { StartupReport::Reset(); });

}  // namespace kelbo
