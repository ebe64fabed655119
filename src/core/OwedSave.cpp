#include "core/OwedSave.h"

#include "core/App.h"
#include "core/DataBank.h"
#include "core/SaveBatch.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(OwedSave);

double OwedSave::NextChange() const {
  return DataBank::Open().LastSaveFailed() || waited_ != 0.0f ? kEveryStep : kOnChange;
}

void OwedSave::Update() {
  if (!DataBank::Open().LastSaveFailed()) {
    waited_ = 0.0f;
    return;
  }
  waited_ += Engine::Get().DeltaTime();
  if (waited_ < RETRY_SECONDS) return;
  waited_ = 0.0f;
  CatchUp();
}

bool OwedSave::CatchUp() {
  DataBank& bank = DataBank::Open();
  if (!bank.LastSaveFailed()) return true;
  // Half an event is never written; its batch writes the whole of it.
  if (SaveBatch::Holding()) return false;
  App::saveData();
  return !bank.LastSaveFailed();
}

}  // namespace kelbo
