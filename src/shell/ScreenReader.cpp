#include "shell/ScreenReader.h"

#include <map>
#include <utility>

#include "engine/Announcer.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "story/CsvTable.h"

namespace kelbo {
KELBO_BEHAVIOUR(ScreenReader);

namespace {

struct Entry {
  std::string label;
  std::string also;  // an object of the same scene whose text follows the label
};
using Key = std::pair<std::string, std::string>;  // scene, object ("" for the scene)

std::map<Key, Entry>& Table() {
  static std::map<Key, Entry> table;
  return table;
}

// Read once per run; a missing or damaged table is logged and leaves every
// button read by its own text, never a stopped game.
const std::map<Key, Entry>& Loaded() {
  auto& table = Table();
  if (ScreenReader::state.loaded) return table;
  ScreenReader::state.loaded = true;
  const auto text = Resources::LoadText(ScreenReader::kTable);
  if (!text) {
    Log::Error(std::string("spoken labels: no table ") + ScreenReader::kTable);
    return table;
  }
  const auto rows = SplitCsvText(*text);
  for (size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& r = rows[i];
    if (r.size() == 1 && r[0].empty()) continue;
    if (r.size() < 3 || r[0].empty() || r[2].empty()) {
      Log::Error("spoken labels: line " + std::to_string(i + 1) + " needs a scene, an object and a label");
      continue;
    }
    table[{r[0], r[1]}] = Entry{r[2], r.size() > 3 ? r[3] : std::string()};
  }
  return table;
}

const Entry* Find(const std::string& scene, const std::string& object) {
  const auto& table = Loaded();
  auto it = table.find({scene, object});
  if (it == table.end() && !object.empty()) it = table.find({"*", object});
  return it == table.end() ? nullptr : &it->second;
}

// What a player sees written on the button: its own label and its shown
// children's labels.
void ShownTexts(const GameObject& o, std::string& out) {
  if (!o.ActiveInHierarchy()) return;
  const std::string t = o.Text();
  if (!t.empty() && out.find(t) == std::string::npos) out += (out.empty() ? "" : " ") + t;
  for (const auto& c : o.children()) ShownTexts(*c, out);
}

// The screen, or the topmost overlay over it.
std::string TopName(const Engine& e) {
  const auto overlays = e.OverlayNames();
  if (!overlays.empty()) return overlays.back();
  const Scene* s = e.scenes().CurrentScreen();
  return s ? s->name() : std::string();
}

}  // namespace

KELBO_CLASS_RESET(ScreenReader, [] {
  ScreenReader::state = ScreenReader::State{};
  Table().clear();
});

void ScreenReader::Configure(const LayoutValues&) { Engine::Get().services().Provide(kService, this); }

void ScreenReader::Awake() {
  // The first scene loaded again brings a second one: it goes.
  if (Engine::Get().services().Find(kService) != this) {
    Engine::Get().Destroy(gameObject());
    return;
  }
  Engine::Get().DontDestroyOnLoad(gameObject());
}

double ScreenReader::NextChange() const {
  return TopName(Engine::Get()) == state.lastTop ? kOnChange : kEveryStep;
}

void ScreenReader::Update() {
  Engine& e = Engine::Get();
  const std::string top = TopName(e);
  if (top == state.lastTop) return;
  state.lastTop = top;
  Announcer::Say(ScreenName(top));
}

std::string ScreenReader::ScreenName(const std::string& scene) {
  const Entry* entry = Find(scene, "");
  return entry ? entry->label : std::string();
}

bool ScreenReader::HasEntry(const std::string& scene, const std::string& object) {
  return Find(scene, object) != nullptr;
}

std::string ScreenReader::LabelOf(const GameObject& button) {
  const Scene* scene = button.scene();
  const Entry* entry = scene ? Find(scene->name(), button.name()) : nullptr;
  std::string out = entry ? entry->label : std::string();
  ShownTexts(button, out);
  if (entry && !entry->also.empty()) {
    const GameObject* state = scene->Find(entry->also);
    if (state && state->ActiveInHierarchy() && !state->Text().empty()) out += " " + state->Text();
  }
  return out;
}

void ScreenReader::SayFocused(const GameObject& button) { Announcer::Say(LabelOf(button)); }

void ScreenReader::SayStoryLine(const std::string& speaker, const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\n' ? ' ' : c;
  Announcer::Say(speaker.empty() ? line : speaker + "「" + line + "」");
}

}  // namespace kelbo
