#pragma once
// The player's own reading and motion options: text size, text speed and
// reduced motion. They live in SaveData/options.json beside the save, never in
// it, so the save's bytes do not depend on them. A missing or unreadable file
// (or a value the game does not know) gives the defaults and a log line; the
// file is written again on the next change. Nothing here ever stops the game.
#include <string>

namespace kelbo {

class Options {
 public:
  enum class TextSize { Normal, Large };
  enum class TextSpeed { Normal, Fast, Instant };

  struct Values {
    TextSize textSize = TextSize::Normal;
    TextSpeed textSpeed = TextSpeed::Normal;
    bool reduceMotion = false;
  };

  // The current options, read from the file on first use.
  static const Values& Get();
  // Each moves to its next choice (wrapping) and writes the file.
  static void NextTextSize();
  static void NextTextSpeed();
  static void ToggleReduceMotion();
  // The reduced-motion default before any file exists (the browser's
  // prefers-reduced-motion); a file's value wins.
  static void SetReduceMotionDefault(bool on);

  // Type scale for labels and story text: 1 or about 1.25.
  static float TextScale();
  // Seconds per character of typed story text, from the layout's own
  // interval at the normal speed; 0 shows the whole line at once.
  static float CharacterInterval(float normalInterval);

  static std::string FilePath();
  static void Reset();

 private:
  static void Load();
  static void Write();
};

}  // namespace kelbo
