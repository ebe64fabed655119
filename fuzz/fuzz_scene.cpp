// The scene-layout reader: JSON text to a tree of objects with their parts and
// behaviours. A layout fault must be an exception, never a crash.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool dev : {false, true}) {
    kelbo::Scene scene("FUZZ");
    try {
      kelbo::SceneLoader::BuildFromText(text, scene, dev);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
