#include "core/SaveBatch.h"

#include "core/App.h"
#include "engine/ClassState.h"

namespace kelbo {
namespace {
struct BatchState {
  int depth = 0;
  bool pending = false;
};
BatchState& State() {
  static BatchState s;
  return s;
}
}  // namespace

SaveBatch::SaveBatch() { ++State().depth; }

SaveBatch::~SaveBatch() {
  if (!done_) --State().depth;
  // The outermost batch closing uncommitted drops nothing from memory: the
  // next save writes the whole record.
  if (State().depth == 0) State().pending = false;
}

bool SaveBatch::Commit() {
  if (done_) return true;
  done_ = true;
  BatchState& s = State();
  --s.depth;
  if (s.depth > 0 || !s.pending) return true;
  s.pending = false;
  return App::saveData();
}

bool SaveBatch::Holding() { return State().depth > 0; }

void SaveBatch::NoteSave() { State().pending = true; }

void SaveBatch::ResetForTests() { State() = BatchState{}; }
KELBO_CLASS_RESET(SaveBatch, SaveBatch::ResetForTests);

}  // namespace kelbo
