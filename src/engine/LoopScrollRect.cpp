#include "engine/LoopScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Buttons.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace kelbo {

namespace {
// The list's view: drawing and hits keep to it.
void SetClip(GameObject& o, const StageRect& view) {
  if (o.clip != view) Redraw::Mark();
  o.clip = view;
}
}  // namespace

KELBO_BEHAVIOUR(LoopScrollRect);

void LoopScrollRect::Configure(const LayoutValues& v) {
  v.Read("totalCount", totalCount);
  v.Read("template", templateName);
  v.Read("cellWidth", cellWidth);
  v.Read("cellHeight", cellHeight);
  v.Read("columns", columns);
  v.Read("viewHeight", viewHeight);
  v.Read("padding", padding);
  // Values that would make rows overlap or the row arithmetic divide by zero.
  totalCount = std::max(0, totalCount);
  columns = std::max(1, columns);
  cellHeight = std::max(1.f, cellHeight);
  cellWidth = std::max(0.f, cellWidth);
  padding = std::max(0.f, padding);
  viewHeight = std::max(0.f, viewHeight);
}

void LoopScrollRect::Awake() {
  GameObject* t = templateName.empty() ? nullptr : gameObject()->FindInSubtree(templateName);
  if (!t) {
    Log::Error("LoopScrollRect " + gameObject()->name() + ": no cell template \"" + templateName + "\"");
    return;
  }
  // The template is only a pattern: never drawn, never pressed, never started.
  t->SetActive(false);
  template_ = t;
  SetClip(*gameObject(), ViewRect());
  bool hasCallback = false;
  for (auto& b : t->behaviours())
    if (dynamic_cast<ScrollCellCallback*>(b.get())) hasCallback = true;
  if (!hasCallback) Log::Error("LoopScrollRect " + gameObject()->name() + ": template " + templateName + " has no cell callback");
}

void LoopScrollRect::Start() {
  offset_ = std::clamp(offset_, 0.f, MaxOffset());
  Layout();
}

namespace {
// Seconds in which a fling's speed falls to about a third, as phone lists
// coast; below the last speed it has stopped.
constexpr float kFlingDecay = 0.4f;
constexpr float kFlingStop = 20.f;  // stage units per second
// A finger that rests before letting go flings nothing.
constexpr float kRestDecay = 0.05f;
}  // namespace

void LoopScrollRect::Update() {
  Engine& e = Engine::Get();
  const float dt = e.DeltaTime();
  const float d = pendingScroll_;
  const bool drag = pendingDrag_;
  pendingScroll_ = 0.f;
  pendingDrag_ = false;
  if (d != 0.f) {
    ScrollTo(offset_ + d);
    if (drag && dt > 0.f) {
      // The speed of the last moves, smoothed over a few frames.
      velocity_ = dragging_ ? 0.4f * velocity_ + 0.6f * (d / dt) : d / dt;
      dragging_ = true;
    } else {
      velocity_ = 0.f;  // a wheel turn moves by its own steps
    }
    return;
  }
  if (dragging_ && e.PointersDown() > 0) {
    velocity_ *= std::exp(-dt / kRestDecay);
    return;
  }
  dragging_ = false;
  Coast(dt);
}

void LoopScrollRect::Coast(float dt) {
  if (velocity_ == 0.f) return;
  const float before = offset_;
  ScrollTo(offset_ + velocity_ * dt);
  velocity_ *= std::exp(-dt / kFlingDecay);
  // At an end the list stops where the content ends.
  if (offset_ == before || std::abs(velocity_) < kFlingStop) velocity_ = 0.f;
}

bool LoopScrollRect::CatchPress(Vec2 p) {
  if (velocity_ == 0.f || dragging_ || !gameObject()->ActiveInHierarchy()) return false;
  if (Buttons::ListAt(Engine::Get().scenes(), p) != this) return false;  // the list on top there
  velocity_ = 0.f;
  return true;
}

void LoopScrollRect::SetViewGrowth(float extra) {
  growth_ = extra;
  if (started()) {
    offset_ = std::clamp(offset_, 0.f, MaxOffset());
    Layout();
  }
  SetClip(*gameObject(), ViewRect());
}

void LoopScrollRect::SetTotalCount(int count) {
  totalCount = std::max(0, count);
  if (!started()) return;  // applied when the list starts
  ReleaseAll();
  offset_ = std::clamp(offset_, 0.f, MaxOffset());
  Layout();
}

int LoopScrollRect::RowCount() const { return (totalCount + columns - 1) / columns; }

float LoopScrollRect::MaxOffset() const {
  float content = padding + static_cast<float>(RowCount()) * RowPitch();
  return std::max(0.f, content - ViewHeight());
}

void LoopScrollRect::ScrollTo(float offset) {
  offset_ = std::clamp(offset, 0.f, MaxOffset());
  if (started()) Layout();
}

void LoopScrollRect::ScrollToIndex(int index) {
  if (totalCount == 0) return ScrollTo(0.f);
  index = std::clamp(index, 0, totalCount - 1);
  ScrollTo(static_cast<float>(index / columns) * RowPitch());
}

int LoopScrollRect::CellCapacity() const {
  // Rows whose span meets the open view interval: their tops lie in an open
  // interval of length viewHeight + cellHeight, one row pitch apart.
  int rows = static_cast<int>(std::ceil((ViewHeight() + cellHeight) / RowPitch()));
  return std::min(totalCount, rows * columns);
}

LoopScrollRect::Rect LoopScrollRect::ViewRect() const {
  float width = static_cast<float>(columns) * cellWidth + static_cast<float>(columns + 1) * padding;
  return gameObject()->WorldRect(width, ViewHeight(), 0.5f, 1.f);  // the place is the view's top centre
}

void LoopScrollRect::ReleaseAll() {
  for (auto& c : cells_) {
    c.index = -1;
    if (GameObject* o = c.obj.get()) o->SetActive(false);
  }
}

LoopScrollRect::Cell* LoopScrollRect::TakeFreeCell() {
  for (auto& c : cells_)
    if (c.index < 0) return &c;
  GameObject* t = template_.get();
  if (!t) return nullptr;
  auto copy = t->Clone();
  GameObject* obj = gameObject()->AddChild(std::move(copy));
  cells_.push_back({ObjectRef(obj), -1});
  return &cells_.back();
}

void LoopScrollRect::Fill(Cell& cell, int index) {
  cell.index = index;
  GameObject* o = cell.obj.get();
  if (!o) return;
  o->SetActive(true);
  ScrollCellCallback* cb = nullptr;
  for (auto& b : o->behaviours())
    if ((cb = dynamic_cast<ScrollCellCallback*>(b.get()))) break;
  if (!cb) return;
  // One faulty cell must not keep the others from being filled.
  Engine::SafeCall("LoopScrollRect " + gameObject()->name() + " cell " + std::to_string(index),
                   [&] { cb->ScrollCellIndex(index); });
}

void LoopScrollRect::Layout() {
  // The view may have moved with its anchors since the last layout.
  SetClip(*gameObject(), ViewRect());
  if (!template_) return;
  std::erase_if(cells_, [](const Cell& c) { return !c.obj; });

  // Rows whose span meets the view (open intervals: a row that only touches
  // the edge is not shown).
  const float pitch = RowPitch();
  const int rows = RowCount();
  int first = std::max(0, static_cast<int>(std::floor((offset_ - padding - cellHeight) / pitch)));
  while (first < rows && padding + first * pitch + cellHeight <= offset_) ++first;
  int last = first - 1;
  while (last + 1 < rows && padding + (last + 1) * pitch < offset_ + ViewHeight()) ++last;
  const int firstIndex = first * columns;
  const int endIndex = std::min(totalCount, (last + 1) * columns);

  for (auto& c : cells_) {
    if (c.index >= 0 && (c.index < firstIndex || c.index >= endIndex)) {
      c.index = -1;
      if (GameObject* o = c.obj.get()) o->SetActive(false);
    }
  }
  for (int i = firstIndex; i < endIndex; ++i) {
    bool held = std::any_of(cells_.begin(), cells_.end(), [i](const Cell& c) { return c.index == i; });
    if (held) continue;
    Cell* c = TakeFreeCell();
    if (!c) return;
    // Placed before it is filled, so the callback sees the cell where it shows.
    c->index = i;
    Place(*c);
    Fill(*c, i);
  }
  for (auto& c : cells_)
    if (c.index >= 0) Place(c);
}

void LoopScrollRect::Place(Cell& c) {
  GameObject* o = c.obj.get();
  if (!o) return;
  int row = c.index / columns, col = c.index % columns;
  Redraw::Mark();
  o->localPosition = {(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * (cellWidth + padding),
                      offset_ - (padding + static_cast<float>(row) * RowPitch() + cellHeight * 0.5f)};
}

std::vector<GameObject*> LoopScrollRect::ShownCells() const {
  std::vector<const Cell*> used;
  for (auto& c : cells_)
    if (c.index >= 0 && c.obj) used.push_back(&c);
  std::sort(used.begin(), used.end(), [](const Cell* a, const Cell* b) { return a->index < b->index; });
  std::vector<GameObject*> out;
  for (auto* c : used) out.push_back(c->obj.get());
  return out;
}

std::vector<int> LoopScrollRect::ShownIndexes() const {
  std::vector<int> out;
  for (auto& c : cells_)
    if (c.index >= 0 && c.obj) out.push_back(c.index);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace kelbo
