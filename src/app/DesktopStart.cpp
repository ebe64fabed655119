// The desktop start (Linux, and the Windows build through the same main).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "core/DataBank.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunLoop.h"
#include "engine/Storage.h"
#include "shell/CommandLine.h"
#include "shell/DataFolderLock.h"
#include "shell/ScriptDriver.h"
#include "shell/StartupCheck.h"
#include "shell/StartupReport.h"
#include "engine/FilePath.h"

namespace kelbo {

// Takes the desktop game from its arguments to an exit code: 0 for help or version, 2 for a bad
// command line, the script's own code after a script, and 0 after the window loop. Each start-up
// step returns at once on failure, so the later ones can rely on the earlier ones.
int RunGame(int argc, char** argv) {
  auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case CommandLine::Action::Help: std::cout << CommandLine::Usage(); return 0;
    case CommandLine::Action::Version: std::cout << CommandLine::VersionLine() << std::endl; return 0;
    case CommandLine::Action::Error: std::cerr << parsed.error << std::endl; return 2;
    case CommandLine::Action::Run: break;
  }
  const GameOptions& opt = parsed.options;
  const bool headless = opt.headless, dev = opt.dev;
  // Every problem that stops the start: one line on standard error (and a
  // message box from a desktop entry), exit code 1.
  using Kind = StartupProblem::Kind;
  auto fatal = [window = !headless](Kind kind, const std::string& why) {
    return StartupReport::Fail({kind, why}, window);
  };
  // Comes before the checks because the data folder check below asks Storage for this path.
  if (!opt.dataDir.empty()) Storage::SetPersistentDataPath(opt.dataDir);
  Log::SetEcho(dev || std::getenv("KELBO_LOG") != nullptr);
  std::string why;
  if (!StartupCheck::Assets(&why)) return fatal(Kind::Assets, why);
  std::ifstream scriptFile;
  // Opened this early so that an unreadable script stops the start before there is a window or a
  // lock. A script named "-" is read from standard input and opens no file.
  if (!opt.script.empty() && opt.script != "-") {
    scriptFile.open(FilePath::From(opt.script));
    if (!scriptFile) return fatal(Kind::Other, "cannot read the script " + opt.script);
  }

  // Display and font first: a run that cannot show itself leaves no trace
  // (no data folder, no lock).
  std::unique_ptr<SdlBackend> sdl;
  if (!headless) {
    sdl = std::make_unique<SdlBackend>();
    if (!sdl->StartVideo(&why)) return fatal(Kind::NoDisplay, why);
    if (!sdl->CheckFont(&why)) return fatal(Kind::Font, why);
  }
  std::string saveFolder;
  if (!StartupCheck::DataFolder(Storage::PersistentDataPath(), DataBank::path, &saveFolder, &why))
    return fatal(Kind::DataFolder, why);
  // Storage and the lock both get the folder the check resolved, so the lock covers the folder the
  // saves go to.
  Storage::SetResolvedFolder(DataBank::path, saveFolder);
  // Declared at function scope so that it outlives StopGame, which may still write an owed save.
  DataFolderLock lock;
  StartupProblem problem;
  if (!lock.Take(saveFolder, &problem)) return StartupReport::Fail(problem, !headless);

  std::unique_ptr<Backend> backend;
  // The pointer is set exactly when the run is not headless. Its ownership passes to the backend
  // here and then to the engine, so it must not be used after the move.
  if (sdl) {
    WindowOptions window;
    window.width = opt.windowWidth;
    window.height = opt.windowHeight;
    window.fullscreen = opt.fullscreen;
    window.mute = opt.mute;
    if (!sdl->OpenWindow(window, &why)) return fatal(Kind::Other, why);
    backend = std::move(sdl);
  } else {
    backend = std::make_unique<HeadlessBackend>();
  }
  StartGame(std::move(backend), {dev, opt.seed});

  int code = 0;
  if (!opt.script.empty()) {
    // The file stream was opened and checked above, and it stays open until RunGame returns.
    code = RunScript(opt.script == "-" ? std::cin : scriptFile, std::cout, std::cerr);
  } else {
    RunLoop(Engine::Get()).Run();
  }
  StopGame();
  return code;
}

}  // namespace kelbo
