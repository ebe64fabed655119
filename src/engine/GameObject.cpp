/*
 * Implements the scene tree's nodes: transforms worked out by walking the parent links, look-up by
 * path, deep copying and the setters of the drawn parts. No world value is cached, so a moved,
 * scaled or hidden parent affects its whole subtree at the next query. Setters call Redraw::Mark
 * when they change what is drawn. A parent owns its children, while parent_ and scene_ are plain
 * back pointers that AddChild sets.
 */
#include "engine/GameObject.h"

#include <string_view>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace kelbo {

bool Sprite::SetImage(const std::string& path) {
  if (!path.empty() && Resources::Exists(path, Resources::Kind::Image)) {
    if (image != path) Redraw::Mark();
    image = path;
    return true;
  }
  if (!image.empty()) Redraw::Mark();
  image.clear();
  return false;
}

void ParticleBurst::Play() {
  ++plays;
  lastPlayTime = Engine::Get().Time();
  // A burst started at 2.0 s with a lifetime of 0.5 s asks for animation until 2.5 s.
  Redraw::AnimateUntil(lastPlayTime + lifetime);
}

// The token's value means nothing: weak handles expire when life_ is destroyed with the object.
GameObject::GameObject(std::string name) : name_(std::move(name)), life_(std::make_shared<int>(0)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

Vec2 GameObject::WorldScale() const {
  Vec2 s = localScale;
  for (const GameObject* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale.x;
    s.y *= p->localScale.y;
  }
  return s;
}

StageRect GameObject::WorldRect(float w, float h, float pivotX, float pivotY) const {
  const Vec2 p = Position();
  const Vec2 sc = WorldScale();
  // A mirrored object has a negative scale; the absolute value keeps left below right. Width 100
  // at scale -2, pivot 0.5 and x 300 spans 200 to 400.
  w *= std::abs(sc.x);
  h *= std::abs(sc.y);
  const float left = p.x - w * pivotX, bottom = p.y - h * pivotY;
  return {left, bottom, left + w, bottom + h};
}

Vec2 GameObject::Position() const {
  if (!parent_) return localPosition;
  // With the parent at x 100 and scale 2, a local x of 10 lands at 120.
  Vec2 pp = parent_->Position();
  Vec2 ps = parent_->WorldScale();
  return {pp.x + localPosition.x * ps.x, pp.y + localPosition.y * ps.y};
}

void GameObject::SetPosition(Vec2 world) {
  Redraw::Mark();
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec2 pp = parent_->Position();
  Vec2 ps = parent_->WorldScale();
  // Inverts Position: world 120 under a parent at 100 with scale 2 gives 10. An axis scaled to
  // zero cannot be divided by, and any local value there lands on the parent, so 0 is stored.
  localPosition.x = ps.x != 0.f ? (world.x - pp.x) / ps.x : 0.f;
  localPosition.y = ps.y != 0.f ? (world.y - pp.y) / ps.y : 0.f;
}

Color GameObject::GetColor() const {
  if (sprite) return sprite->color;
  if (label) return label->color;
  return Color::White();
}

void GameObject::SetColor(const Color& c) {
  // The sprite wins when both parts exist, in the same order as GetColor; with neither, the call
  // changes nothing.
  if ((sprite || label) && !(GetColor() == c)) Redraw::Mark();
  if (sprite) sprite->color = c;
  else if (label) label->color = c;
}

void GameObject::SetAlpha(float a) {
  Color c = GetColor();
  c.a = a;
  SetColor(c);
}

void GameObject::SetText(const std::string& text) {
  if (!label) {
    label.emplace();
    Redraw::Mark();
  }
  if (label->text != text) Redraw::Mark();
  label->text = text;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  Redraw::Mark();
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  children_.push_back(std::move(child));
  return children_.back().get();
}

namespace {
GameObject* FindFirst(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name,
                      std::string_view rest, Match match);

// This object or one below it, tree order, for the path's first name.
GameObject* FindFrom(GameObject& o, std::string_view name, std::string_view rest, Match match) {
  if (o.name() == name) {
    if (rest.empty()) {
      if (match == Match::Any || o.ActiveInHierarchy()) return &o;
    } else {
      // For "a/b/c" at "a", next is "b" and after is "c".
      size_t slash = rest.find('/');
      std::string_view next = rest.substr(0, slash);
      std::string_view after = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      if (GameObject* f = FindFirst(o.children(), next, after, match)) return f;
    }
  }
  // Also reached when this object's name matched but the rest did not, so a deeper object of the
  // same name still gets its chance with the whole path.
  return FindFirst(o.children(), name, rest, match);
}

GameObject* FindFirst(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name,
                      std::string_view rest, Match match) {
  for (auto& r : roots)
    if (GameObject* f = FindFrom(*r, name, rest, match)) return f;
  return nullptr;
}
}  // namespace

GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& candidates, const std::string& nameOrPath,
                     Match match) {
  std::string_view path = nameOrPath;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  return FindFirst(candidates, first, rest, match);
}

GameObject* GameObject::FindInSubtree(const std::string& nameOrPath, Match match) const {
  return FindPath(children_, nameOrPath, match);
}

std::unique_ptr<GameObject> GameObject::Clone() const {
  // The copy has no parent or scene until it is added somewhere. Its behaviours are configured
  // before its children are copied, so Configure cannot find those yet.
  auto copy = std::make_unique<GameObject>(name_);
  copy->active_ = active_;
  copy->localPosition = localPosition;
  copy->localScale = localScale;
  copy->sprite = sprite;
  copy->label = label;
  copy->button = button;
  copy->particles = particles;
  copy->anchor = anchor;
  copy->clip = clip;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    auto b = Registry::Get().Create(behaviours_[i]->TypeName());
    copy->AddBehaviour(std::move(b), behaviourValues_[i]);
  }
  for (auto& c : children_) copy->AddChild(c->Clone());
  return copy;
}

Behaviour* GameObject::AddBehaviour(std::unique_ptr<Behaviour> b, const LayoutValues& values) {
  // Set before Configure, so that the behaviour can already reach its object there.
  b->gameObject_ = this;
  b->Configure(values);
  behaviours_.push_back(std::move(b));
  // Kept index for index with behaviours_, which Clone relies on to pair each behaviour with its
  // values.
  behaviourValues_.push_back(values);
  return behaviours_.back().get();
}

Behaviour* GameObject::GetByTypeName(const std::string& type) const {
  for (auto& b : behaviours_)
    if (b->TypeName() == type) return b.get();
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

bool GameObject::DrawnPressed() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->button && o->button->held) return true;
  return false;
}

const StageRect* GameObject::ClipRect() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->clip) return &*o->clip;
  return nullptr;
}

}  // namespace kelbo
