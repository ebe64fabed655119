/*
 * RunDriver writes the script into the data folder, builds the shell command around it and passes
 * it to RunCommand, which waits for the process and fills a DriverResult. A caller checks exitCode
 * first, then parses single output lines with Json.
 */
#pragma once
// Runs the game binary headless with a script and collects what it prints.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/World.h"

namespace kelbo::test {

// An exitCode of -1 means the command could not be started or did not end by a normal exit. Json
// throws when the index is past the last line or the line is not JSON.
struct DriverResult {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output
  std::string err;                 // standard error
  nlohmann::json Json(size_t i) const { return nlohmann::json::parse(lines.at(i)); }
};

// Runs a shell command line; standard error goes through errFile.
inline DriverResult RunCommand(const std::string& cmd, const std::string& errFile) {
  DriverResult r;
  FILE* p = popen((cmd + " 2> '" + errFile + "'").c_str(), "r");
  if (!p) return r;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // pclose waits for the command to end, so errFile is complete when it is read below.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream ss(out);
  std::string line;
  // Blank lines are dropped, so an index into lines counts printed lines only.
  while (std::getline(ss, line))
    if (!line.empty()) r.lines.push_back(line);
  std::ifstream e(errFile);
  std::stringstream es;
  es << e.rdbuf();
  r.err = es.str();
  return r;
}

inline DriverResult RunDriver(const std::string& dataDir, const std::string& script, const std::string& extra = "",
                              bool headless = true) {
  std::string scriptFile = dataDir + "/script.txt";
  {
    // The inner scope closes the stream, which puts the script on disk before the game starts.
    std::ofstream s(scriptFile);
    s << script;
  }
  // The paths are quoted but extra is not, so one string can carry several options.
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + KELBO_BINARY_DIR +
                    "/kelbo' " + (headless ? "--headless " : "") + "--seed 7 --data-dir '" + dataDir + "' --script '" + scriptFile + "' " + extra;
  return RunCommand(cmd, dataDir + "/stderr.txt");
}

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace kelbo::test
