#pragma once
// A recycling scroll list. The list object's position is the top centre of
// its view; cells are laid out in rows of `columns` below it, cloned from a
// hidden template child, and only the rows that meet the view are built and
// filled. A row that leaves the view gives its cells back (hidden) for the
// rows that come in, so a list of any length costs one screenful of objects.
//
// Layout values: "totalCount", "template" (name of the template child),
// "cellWidth", "cellHeight", "columns", "viewHeight", "padding" (the gap
// between cells and around the edges).
//
// Nothing of a cell is drawn or pressed outside the view (the list's object
// clips its children). A drag that lets go while moving flings the list on:
// it slows down by itself and stops at either end without going past; a
// finger that lands on a moving list only stops it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

// Implemented by the behaviour on a cell template; the list calls it each
// time it fills a cell for the 0-based position index.
class ScrollCellCallback {
 public:
  virtual ~ScrollCellCallback() = default;
  virtual void ScrollCellIndex(int index) = 0;
};

class LoopScrollRect : public Behaviour {
 public:
  int totalCount = 0;
  std::string templateName;
  float cellWidth = 100.f;
  float cellHeight = 100.f;
  int columns = 1;
  float viewHeight = 400.f;
  float padding = 0.f;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Before the list starts this only sets the count it will start with;
  // afterwards the cells are filled again for the new count.
  void SetTotalCount(int count);
  // Scroll position in stage units from the top, clamped to the content.
  void ScrollTo(float offset);
  void ScrollToIndex(int index);
  float ScrollOffset() const { return offset_; }
  // The view's height with what its anchors add on a taller screen.
  float ViewHeight() const { return std::max(0.f, viewHeight + growth_); }
  void SetViewGrowth(float extra);
  // Stage units per second the content still moves after a fling.
  float FlingVelocity() const { return velocity_; }
  // A finger landing here while the list coasts stops it; true when it did
  // (the finger then presses nothing).
  bool CatchPress(Vec2 stagePoint);
  float MaxOffset() const;

  // What is built: cells in use (shown) and all cells made so far.
  std::vector<GameObject*> ShownCells() const;
  int BuiltCellCount() const { return static_cast<int>(cells_.size()); }
  // Index each shown cell holds, in the order of ShownCells.
  std::vector<int> ShownIndexes() const;
  // The most cells the list ever needs at once: the rows a view can meet,
  // which is one row more than fit in it exactly.
  int CellCapacity() const;
  GameObject* Template() const { return template_.get(); }

  // The view in stage units (left, bottom, right, top).
  using Rect = StageRect;
  Rect ViewRect() const;
  // A wheel turn or a drag over this list (the engine routes it here, to the
  // topmost list at the point): applied in the list's next update. A drag
  // leaves the list moving when the finger lets go.
  void TakeScroll(float dy, bool drag = false) {
    pendingScroll_ += dy;
    pendingDrag_ = pendingDrag_ || drag;
  }

 private:
  struct Cell {
    ObjectRef obj;
    int index = -1;  // -1: free
  };
  float RowPitch() const { return cellHeight + padding; }
  int RowCount() const;
  void Layout();
  void ReleaseAll();
  Cell* TakeFreeCell();
  void Place(Cell& cell);
  void Fill(Cell& cell, int index);

  ObjectRef template_;
  std::vector<Cell> cells_;
  float offset_ = 0.f;
  float pendingScroll_ = 0.f;
  bool pendingDrag_ = false;
  void Coast(float dt);
  float growth_ = 0.f;
  float velocity_ = 0.f;   // offset per second of the drag, then of the fling
  bool dragging_ = false;  // a finger moved this list and is still down
};

}  // namespace kelbo
