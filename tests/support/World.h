#pragma once
// A clean headless world for each test: engine, log, save folder, assets and
// every class-wide state of the game at its start values.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace kelbo::test {

inline std::string FreshDir(const std::string& tag) {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path p = fs::temp_directory_path() / ("kelbo_test_" + tag + "_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

// The one reset of a test world: a new engine, then every registered reset
// (class-wide state, the log, resource folders, the save bank). dataDir is the
// save folder, set first because the save bank's reset reads it; by default a
// folder of this process that nothing creates unless a test saves.
template <class B>
inline B& NewHeadlessWorld(std::unique_ptr<B> backend, const std::string& dataDir = "") {
  auto* raw = backend.get();
  Engine::Reset(std::move(backend));
  namespace fs = std::filesystem;
  Storage::SetPersistentDataPath(
      !dataDir.empty() ? dataDir
                       : (fs::temp_directory_path() / ("kelbo_test_unsaved_" + std::to_string(::getpid()))).string());
  ClassState::ResetAll();
  return *raw;
}
inline HeadlessBackend& NewHeadlessWorld(const std::string& dataDir = "") {
  return NewHeadlessWorld(std::make_unique<HeadlessBackend>(), dataDir);
}

// Resources in dir (a test's own Scenes/, Images/) are found before the game's.
// Writes a file at rel below root, making its folders: fixtures of assets
// and saves built in a test's own folder.
inline void WriteUnder(const std::string& root, const std::string& rel, const std::string& text) {
  const std::filesystem::path p = std::filesystem::path(root) / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline void LookFirstIn(const std::string& dir) {
  std::vector<std::string> roots{dir};
  for (auto& r : Resources::Roots()) roots.push_back(r);
  Resources::SetRoots(roots);
}

}  // namespace kelbo::test
