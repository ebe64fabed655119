/*
 * Keeps one set of option values for the whole process, read from a JSON file on first use and
 * written back after each change. Get() is the gate: the changers and the readers go through it,
 * so the file is read before a value is used or altered. SetReduceMotionDefault may come before or
 * after that first read and handles both cases.
 */
#include "shell/Options.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/DataBank.h"
#include "core/SaveFile.h"
#include "engine/ClassState.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/TextLook.h"

namespace kelbo {

namespace {

struct State {
  bool loaded = false;
  bool defaultReduceMotion = false;
  Options::Values values;
};

State& S() {
  static State s;
  return s;
}

// Indexed by the enum values when writing and searched by Choice when reading, so the order must
// match TextSize and TextSpeed in the header.
constexpr const char* kTextSize[] = {"normal", "large"};
constexpr const char* kTextSpeed[] = {"normal", "fast", "instant"};

// The index of the file's name among names; throws on anything else so the
// whole file falls back to the defaults.
template <size_t N>
int Choice(const nlohmann::json& j, const char* key, const char* const (&names)[N]) {
  // A missing key counts as index 0, the normal choice, so a file with fewer keys still loads.
  if (!j.contains(key)) return 0;
  const std::string v = j.at(key).get<std::string>();
  for (size_t i = 0; i < N; ++i)
    if (v == names[i]) return static_cast<int>(i);
  throw std::runtime_error(std::string("unknown ") + key + " \"" + v + "\"");
}

}  // namespace

KELBO_CLASS_RESET(Options, Options::Reset);
// The engine draws every label at this scale, read each frame.
static const bool kTextLookSource = TextLook::SetSource([] { return Options::TextScale(); });

// Drops the reduced-motion default too, and clears loaded so that the next Get() reads the file
// again.
void Options::Reset() { S() = State{}; }

std::string Options::FilePath() { return DataBank::Open().SavePath() + "/options.json"; }

void Options::SetReduceMotionDefault(bool on) {
  S().defaultReduceMotion = on;
  // Before the first read there is nothing to correct: Load takes the stored default itself.
  if (!S().loaded) return;
  // Set after the first read: only a missing file takes the default.
  try {
    if (!SaveFile::Read(FilePath())) S().values.reduceMotion = on;
  } catch (const std::exception&) {
  }
}

void Options::Load() {
  State& s = S();
  // Set before the read, so a failing file is tried and logged once, not again at each Get().
  s.loaded = true;
  s.values = Values{};
  s.values.reduceMotion = s.defaultReduceMotion;
  const std::string file = FilePath();
  try {
    std::optional<Bytes> bytes = SaveFile::Read(file);
    if (!bytes) return;
    const nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end());
    if (!j.is_object()) throw std::runtime_error("not an object");
    // Filled aside, since any of the three reads may throw halfway.
    Values v;
    v.textSize = static_cast<TextSize>(Choice(j, "textSize", kTextSize));
    v.textSpeed = static_cast<TextSpeed>(Choice(j, "textSpeed", kTextSpeed));
    v.reduceMotion = j.contains("reduceMotion") ? j.at("reduceMotion").get<bool>() : s.defaultReduceMotion;
    s.values = v;
  } catch (const std::exception& e) {
    s.values = Values{};
    s.values.reduceMotion = s.defaultReduceMotion;
    Log::Info("options: " + file + " unreadable, using the defaults: " + e.what());
  }
}

const Options::Values& Options::Get() {
  if (!S().loaded) Load();
  return S().values;
}

void Options::Write() {
  const Values& v = Get();
  nlohmann::json j = {{"textSize", kTextSize[static_cast<int>(v.textSize)]},
                      {"textSpeed", kTextSpeed[static_cast<int>(v.textSpeed)]},
                      {"reduceMotion", v.reduceMotion}};
  const std::string text = j.dump(2) + "\n";
  try {
    SaveFile::EnsureDir(DataBank::Open().SavePath());
    SaveFile::Write(FilePath(), Bytes(text.begin(), text.end()));
    Storage::Saved();
  } catch (const std::exception& e) {
    // The choice still holds for this run.
    Log::Error("options: could not write " + FilePath() + ": " + e.what());
  }
}

void Options::NextTextSize() {
  // Must come before the change: with nothing loaded yet, the Get() inside Write would load the
  // file over the new value.
  Get();
  S().values.textSize = S().values.textSize == TextSize::Normal ? TextSize::Large : TextSize::Normal;
  Write();
}

void Options::NextTextSpeed() {
  Get();
  // Three speeds, so Instant (2) gives 3 % 3 = 0, Normal again. A further speed needs this 3
  // changed.
  S().values.textSpeed = static_cast<TextSpeed>((static_cast<int>(S().values.textSpeed) + 1) % 3);
  Write();
}

void Options::ToggleReduceMotion() {
  Get();
  S().values.reduceMotion = !S().values.reduceMotion;
  Write();
}

float Options::TextScale() { return Get().textSize == TextSize::Large ? 1.25f : 1.f; }

// An interval of 0.04 stays 0.04 at Normal, becomes 0.02 at Fast and 0 at Instant.
float Options::CharacterInterval(float normalInterval) {
  switch (Get().textSpeed) {
    case TextSpeed::Fast:
      return normalInterval / 2.f;
    case TextSpeed::Instant:
      return 0.f;
    case TextSpeed::Normal:
      break;
  }
  return normalInterval;
}

}  // namespace kelbo
