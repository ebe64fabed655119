#pragma once
// A named screen object: a node of the scene tree with an active flag, a
// transform (position relative to the parent, scale), and optional parts: a
// sprite, a text label, a button and a particle burst. Behaviours hang on it.
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/Anchors.h"
#include "engine/Behaviour.h"
#include "engine/Redraw.h"
#include "engine/Types.h"

namespace kelbo {

class Scene;
class GameObject;

// Which objects a look-up by path takes (FindPath).
enum class Match { Any, Shown };

// A reference to an object that knows when the object is gone. A declared
// reference (Behaviour::DeclareRef) also remembers the path it was declared
// with: *ref and ref-> give the object, and when it is not there (missing
// from the layout, or gone with its scene) end the step that needed it with
// a std::runtime_error naming that path (the engine logs it and goes on).
// get() and the bool test ask without an error.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* o);  // NOLINT
  GameObject* get() const { return token_.expired() ? nullptr : obj_; }
  GameObject& operator*() const;
  GameObject* operator->() const { return &**this; }
  explicit operator bool() const { return get() != nullptr; }
  const std::string& path() const { return path_; }

 private:
  friend class Behaviour;
  void Fill(GameObject* o);  // the object found for the declared path
  GameObject* obj_ = nullptr;
  std::weak_ptr<int> token_;
  std::string path_;
};

struct Sprite {
  std::string image;  // resource path ("Images/kelbo/char1"); empty = no image
  Color color;
  float width = 0.f;  // drawn size in stage units at scale 1
  float height = 0.f;
  float pivotX = 0.5f;  // 0 = left edge at the position, 0.5 = centred
  float pivotY = 0.5f;
  bool flipX = false;
  // Sets the image when the resource exists; otherwise the sprite shows none.
  bool SetImage(const std::string& path);
};

struct Label {
  enum class Align { Left, Center, Right };
  std::string text;
  Color color{0.29f, 0.18f, 0.15f, 1.f};
  float size = 22.f;       // font size in stage units
  float width = 0.f;       // wrap width in stage units; 0 = one line per "\n"
  float lineSpacing = 1.3f;
  Align align = Align::Center;
  float pivotY = 0.5f;     // 1 = text hangs down from the position
  bool fixedSize = false;  // drawn at its own size whatever type scale the player chose
};

struct Button {
  std::string handler;  // "Type.Method"
  float width = 0.f;    // hit area in stage units (falls back to the sprite size)
  float height = 0.f;
  bool interactable = true;
  bool onDown = false;  // fires as the finger lands (where tapping speed counts), not on release
  bool held = false;    // a press is on it now: it is drawn pressed
  // The object whose behaviour handles the press, by path (own scene first);
  // empty: the button's own object.
  std::string target;
  // That object, found once when the scene is created.
  ObjectRef resolvedTarget;
};

struct ParticleBurst {
  std::string image;
  Color color;
  int count = 10;
  float speed = 160.f;   // stage units per second
  float lifetime = 0.5f; // seconds
  float size = 24.f;
  int plays = 0;         // bursts started so far
  double lastPlayTime = -1.0;
  void Play();
};

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }

  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) {
    if (active_ != active) Redraw::Mark();
    active_ = active;
  }

  // Transform. Positions in stage units, y up. World position = parent's
  // world position + local position scaled by the parent's world scale.
  // Code that writes localPosition or localScale itself calls Redraw::Mark.
  Vec2 localPosition;
  Vec2 localScale{1.f, 1.f};
  Vec2 Position() const;
  void SetPosition(Vec2 world);
  void SetPositionX(float x) { SetPosition({x, Position().y}); }
  void SetPositionY(float y) { SetPosition({Position().x, y}); }
  Vec2 Scale() const { return localScale; }
  void SetScale(Vec2 s) {
    if (!(localScale == s)) Redraw::Mark();
    localScale = s;
  }
  Vec2 WorldScale() const;
  // A w x h area in local units around this object's place, the place at the
  // pivot (0..1 from the left and the bottom), in stage units. Buttons and
  // scroll lists are hit through it alike.
  StageRect WorldRect(float w, float h, float pivotX, float pivotY) const;

  // Parts. Code that writes a drawn part's fields itself calls Redraw::Mark.
  std::optional<Sprite> sprite;
  std::optional<Label> label;
  std::optional<Button> button;
  std::optional<ParticleBurst> particles;
  std::optional<Anchor> anchor;  // follows the screen's edges (Anchors)
  // Drawing stays inside this rectangle (stage units), with the nearest
  // clipping ancestor's: a list's viewport. Hit tests keep to it too.
  std::optional<StageRect> clip;
  // The clip rectangle in force for this object, if any (own or inherited).
  const StageRect* ClipRect() const;
  // Colour of the sprite, else the label (what alpha tweens and tints act on).
  Color GetColor() const;
  void SetColor(const Color& c);
  void SetAlpha(float a);
  float GetAlpha() const { return GetColor().a; }
  void SetText(const std::string& text);  // creates a label if needed
  std::string Text() const { return label ? label->text : std::string(); }
  // This object is a held button or part of one: it is drawn pressed.
  bool DrawnPressed() const;

  // Tree.
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // An object of this subtree, itself not included, by "name" or "a/b/c"
  // (see FindPath for the rule and the order).
  GameObject* FindInSubtree(const std::string& nameOrPath, Match match = Match::Any) const;
  // Deep copy of the parts, transform and children; behaviours are rebuilt
  // from their layout values (used by recycled lists).
  std::unique_ptr<GameObject> Clone() const;

  // Behaviours.
  Behaviour* AddBehaviour(std::unique_ptr<Behaviour> b, const LayoutValues& values = {});
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  template <class T>
  T* Get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  Behaviour* GetByTypeName(const std::string& type) const;

  // Weak handle: stays valid-checkable after the object is destroyed.
  std::weak_ptr<int> LifeToken() const { return life_; }

 private:
  friend class Scene;
  friend class Engine;
  void SetSceneRecursive(Scene* s);
  std::string name_;
  bool active_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::vector<LayoutValues> behaviourValues_;
  std::shared_ptr<int> life_;
};

inline ObjectRef::ObjectRef(GameObject* o) : obj_(o), token_(o ? o->LifeToken() : std::weak_ptr<int>()) {}
inline void ObjectRef::Fill(GameObject* o) {
  obj_ = o;
  token_ = o ? o->LifeToken() : std::weak_ptr<int>();
}
inline GameObject& ObjectRef::operator*() const {
  GameObject* o = get();
  if (!o) throw std::runtime_error("no object \"" + path_ + "\" (not in the layout, or its scene is gone)");
  return *o;
}

// A behaviour reference that goes empty with its object, so class-wide state
// never points into a screen that has been unloaded.
template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(T* b) : ptr_(b), obj_(b ? b->gameObject() : nullptr) {}  // NOLINT
  T* get() const { return obj_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  ObjectRef obj_;
};

// The one rule of every look-up by path, in every scope. "name" is the first
// object of that name among the candidates in tree order (depth first, a
// parent before its children, children in order: the drawing order); "a/b/c"
// is the first "a" whose subtree holds a "b" whose subtree holds a "c".
// candidates are the roots of the scope; a root counts as a candidate itself.
// Match::Shown takes only an object that is active in the hierarchy.
GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& candidates, const std::string& nameOrPath,
                     Match match = Match::Any);

// What a reference or look-up of a behaviour reports when it finds nothing.
std::string MissingObjectText(const Behaviour& b, const std::string& path, const std::string& needs = "");

template <class T>
void Behaviour::DeclareRef(BehaviourRef<T>& slot, const std::string& path) {
  refs_.push_back({path, typeid(T).name(), [&slot](GameObject& o) {
                     T* t = o.Get<T>();
                     slot = t;
                     return t != nullptr;
                   }});
}

template <class T>
T& Behaviour::Require(const std::string& path) const {
  GameObject& o = Require(path);
  T* t = o.Get<T>();
  if (!t) throw std::runtime_error(MissingObjectText(*this, path, typeid(T).name()));
  return *t;
}

}  // namespace kelbo
