#pragma once
// The real game binary as a separate process, so it can be killed anywhere:
// headless, scripted, on a data folder of the test's own.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Cryptor.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "engine/Storage.h"
#include "support/World.h"

namespace kelbo::test {

struct GameRun {
  pid_t pid = -1;
  std::string out;  // file with the game's standard output
};

// Starts the game; fault is the save-fault text ("" for none).
inline GameRun Launch(const std::string& dataDir, const std::string& script, const std::string& fault,
                      const std::string& tag) {
  GameRun run;
  const std::string scriptFile = dataDir + "/../" + tag + ".script";
  {
    std::ofstream s(scriptFile);
    s << script;
  }
  run.out = dataDir + "/../" + tag + ".out";
  run.pid = ::fork();
  if (run.pid == 0) {
    int out = ::open(run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open((run.out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (fault.empty()) ::unsetenv("KELBO_SAVE_FAULT");
    else ::setenv("KELBO_SAVE_FAULT", fault.c_str(), 1);
    const std::string bin = std::string(KELBO_BINARY_DIR) + "/kelbo";
    ::execl(bin.c_str(), bin.c_str(), "--headless", "--seed", "7", "--data-dir", dataDir.c_str(), "--script",
            scriptFile.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return run;
}

// The wait status of the finished game.
inline int Finish(const GameRun& run) {
  int status = 0;
  ::waitpid(run.pid, &status, 0);
  return status;
}

inline bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
inline bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

inline std::vector<std::string> OutputLines(const GameRun& run) {
  std::ifstream in(run.out);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string SaveFileOf(const std::string& dataDir) { return dataDir + "/SaveData/player1.dat"; }

// The record in a save file as the game would read it: none when there is no
// file; throws when it is damaged.
inline std::optional<PlayerData> ReadSave(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  Bytes plain = Cryptor::Decrypt(Bytes(bytes.begin(), bytes.end()));
  return PlayerData::FromJson(std::string(plain.begin(), plain.end()));
}

// The book entry for id as the file holds it (reading a record mends a
// missing one), or none.
inline std::optional<BookClass> BookEntryAsSaved(const std::string& file, int id) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  Bytes plain = Cryptor::Decrypt(Bytes(bytes.begin(), bytes.end()));
  const nlohmann::json j = nlohmann::json::parse(std::string(plain.begin(), plain.end()));
  for (const auto& e : j.value("bookList", nlohmann::json::array()))
    if (e.value("id", 0) == id) return BookClass{id, e.value("isNew", false), e.value("cnt", 0)};
  return std::nullopt;
}

// Writes a record as the game's save file (and nothing else) into dataDir.
inline void WriteSave(const std::string& dataDir, const PlayerData& record) {
  std::filesystem::create_directories(dataDir + "/SaveData");
  const std::string text = record.ToJson();
  Bytes enc = Cryptor::Encrypt(Bytes(text.begin(), text.end()));
  std::ofstream out(SaveFileOf(dataDir), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(enc.data()), static_cast<std::streamsize>(enc.size()));
}

inline const char* kToRaising = "await TOP 6\npress ButtonStart\nawait KELBO 3\n";

}  // namespace kelbo::test
