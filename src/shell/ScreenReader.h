#pragma once
// What the game says to a screen reader (through the engine's Announcer):
// the name of the screen or overlay that comes on top, the spoken label of
// the button the focus ring moves to, and each story line once it is typed
// out, with its speaker. Spoken labels and screen names come from their own
// table beside the layouts ("Scenes/spoken": scene, object, label, and an
// object of the same scene whose text is read after the label, such as a
// switch's state); a "*" scene is any scene (objects the code adds). A
// button without an entry is read by its own text. The behaviour sits on
// the first scene and survives every scene change, like the fader.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

struct ScreenReaderState {
  bool loaded = false;
  std::string lastTop;  // the screen or overlay on top when last looked at
};

class ScreenReader : public Behaviour {
 public:
  using State = ScreenReaderState;
  static inline State state;

  void Configure(const LayoutValues&) override;
  void Awake() override;
  void Update() override;
  // Waits until another screen or overlay comes on top.
  double NextChange() const override;

  // The words for a button: its table label (or its own text), then the
  // texts it shows and the state the table names for it.
  static std::string LabelOf(const GameObject& button);
  // The spoken name of a screen or overlay; "" when it has none.
  static std::string ScreenName(const std::string& scene);
  // Whether the table has a label for this scene's object (or the scene's
  // own name, for an empty object).
  static bool HasEntry(const std::string& scene, const std::string& object);

  static void SayFocused(const GameObject& button);
  static void SayStoryLine(const std::string& speaker, const std::string& text);

  static constexpr const char* kTable = "Scenes/spoken";
  static constexpr const char* kService = "screen reader";
};

}  // namespace kelbo
