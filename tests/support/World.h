#pragma once
// A clean headless world for each test: engine, log, storage and assets.
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/HeadlessBackend.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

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

inline HeadlessBackend& NewHeadlessWorld() {
  auto backend = std::make_unique<HeadlessBackend>();
  auto* raw = backend.get();
  Engine::Reset(std::move(backend));
  Log::Clear();
  Resources::Reset();
  return *raw;
}

}  // namespace kelbo::test
