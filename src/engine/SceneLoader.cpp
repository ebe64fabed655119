/*
 * Builds a scene's object tree from layout JSON. The scene name is resolved to a file, its text is
 * parsed, and each top entry becomes a root whose children are built by recursion. Unknown images,
 * anchors and behaviours are logged and the object is kept, while broken JSON, missing required
 * keys or values of the wrong type throw.
 */
#include "engine/SceneLoader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/LayoutJson.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/FilePath.h"

namespace kelbo {
namespace {

// An array needs at least red, green and blue; alpha is 1 when left out, so [1, 0.5, 0] is opaque.
// Anything that is neither a string nor such an array, null included, gives the fallback.
Color ReadColor(const nlohmann::json& j, Color fallback) {
  if (j.is_string()) return ParseColor(j.get<std::string>());
  if (j.is_array() && j.size() >= 3) {
    Color c{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1.f};
    if (j.size() >= 4) c.a = j[3].get<float>();
    return c;
  }
  return fallback;
}

// A missing or null key leaves the member's own default in place, so defaults stay in the
// component types and not here. A value of the wrong type still throws.
template <class T>
void Opt(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

}  // namespace

std::unique_ptr<GameObject> SceneLoader::BuildObject(const nlohmann::json& j, bool devMode, int depth) {
  // A clear load error rather than a stack overflow on a runaway layout.
  if (depth > MAX_DEPTH)
    throw std::runtime_error("scene layout nests objects deeper than " + std::to_string(MAX_DEPTH) + " levels");
  auto obj = std::make_unique<GameObject>(j.value("name", std::string("Object")));
  obj->SetActive(j.value("active", true));
  obj->localPosition = {j.value("x", 0.f), j.value("y", 0.f)};
  float s = j.value("scale", 1.f);
  // The common scale is only the default for each axis, so "scale": 2 with "sx": 3 gives 3 by 2.
  obj->localScale = {j.value("sx", s), j.value("sy", s)};

  if (auto it = j.find("anchor"); it != j.end()) {
    Anchor a;
    // The string test must come first, since get<std::string> throws on any other type.
    if (!it->is_string() || !Anchor::Parse(it->get<std::string>(), a))
      Log::Error("unknown anchor " + it->dump() + " on " + obj->name());
    else
      obj->anchor = a;
  }
  if (auto it = j.find("sprite"); it != j.end()) {
    Sprite sp;
    std::string image = it->value("image", std::string());
    // After a failed load the sprite is still attached below, with its colour and size.
    if (!image.empty() && !sp.SetImage(image)) Log::Error("missing image " + image + " on " + obj->name());
    // A missing colour is passed on as a null value, which ReadColor turns into white.
    sp.color = ReadColor(it->value("color", nlohmann::json()), Color::White());
    sp.width = it->value("w", 0.f);
    sp.height = it->value("h", 0.f);
    if (auto pv = it->find("pivot"); pv != it->end() && pv->is_array() && pv->size() == 2) {
      sp.pivotX = (*pv)[0].get<float>();
      sp.pivotY = (*pv)[1].get<float>();
    }
    Opt(*it, "flipX", sp.flipX);
    obj->sprite = sp;
  }
  if (auto it = j.find("label"); it != j.end()) {
    Label lb;
    Opt(*it, "text", lb.text);
    lb.color = ReadColor(it->value("color", nlohmann::json()), lb.color);
    Opt(*it, "size", lb.size);
    Opt(*it, "w", lb.width);
    Opt(*it, "lineSpacing", lb.lineSpacing);
    Opt(*it, "pivotY", lb.pivotY);
    Opt(*it, "fixedSize", lb.fixedSize);
    std::string align = it->value("align", std::string("center"));
    // Any word other than left or right centres the text.
    lb.align = align == "left" ? Label::Align::Left : align == "right" ? Label::Align::Right : Label::Align::Center;
    obj->label = lb;
  }
  if (auto it = j.find("button"); it != j.end()) {
    Button bt;
    Opt(*it, "handler", bt.handler);
    Opt(*it, "target", bt.target);
    Opt(*it, "w", bt.width);
    Opt(*it, "h", bt.height);
    Opt(*it, "interactable", bt.interactable);
    Opt(*it, "onDown", bt.onDown);
    obj->button = bt;
  }
  if (auto it = j.find("particles"); it != j.end()) {
    ParticleBurst pb;
    Opt(*it, "image", pb.image);
    pb.color = ReadColor(it->value("color", nlohmann::json()), Color::White());
    Opt(*it, "count", pb.count);
    Opt(*it, "speed", pb.speed);
    Opt(*it, "lifetime", pb.lifetime);
    Opt(*it, "size", pb.size);
    obj->particles = pb;
  }
  if (auto it = j.find("behaviours"); it != j.end()) {
    for (auto& bj : *it) {
      std::string type = bj.at("type").get<std::string>();
      if (!Registry::Get().HasBehaviour(type)) {
        // A layout fault: the object stays, without the behaviour.
        Log::Error("unknown behaviour " + type + " on " + obj->name());
        continue;
      }
      obj->AddBehaviour(Registry::Get().Create(type), LayoutValuesFromJson(bj));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    for (auto& cj : *it) {
      // Skipped before recursing, so everything beneath a dev entry goes with it, whether or not
      // it is marked itself.
      if (cj.value("dev", false) && !devMode) continue;
      obj->AddChild(BuildObject(cj, devMode, depth + 1));
    }
  }
  return obj;
}

bool SceneLoader::Build(const std::string& sceneName, Scene& scene, bool devMode) {
  std::string file = Resources::Resolve("Scenes/" + sceneName, Resources::Kind::Scene);
  if (file.empty()) return false;
  std::ifstream in(FilePath::From(file));
  BuildFromText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), scene, devMode);
  return true;
}

void SceneLoader::BuildFromText(const std::string& text, Scene& scene, bool devMode) {
  nlohmann::json j = nlohmann::json::parse(text);
  for (auto& oj : j.at("objects")) {
    if (oj.value("dev", false) && !devMode) continue;
    // Roots are added one by one, so if the third entry throws, the scene already holds the first
    // two.
    scene.AddRoot(BuildObject(oj, devMode, 1));
  }
}

}  // namespace kelbo
