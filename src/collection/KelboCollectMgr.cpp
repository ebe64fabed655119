#include "collection/KelboCollectMgr.h"

#include <cmath>
#include <stdexcept>

#include "core/App.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "raising/Word.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboCollectMgr);

std::string KelboCollectMgr::PercentText(int bookEntries) {
  // The quotient is taken in single precision, as the book has always shown it.
  float part = static_cast<float>(bookEntries) / static_cast<float>(Word::allCharNum);
  int p = static_cast<int>(std::ceil(static_cast<double>(part) * 100.0));
  return std::to_string(p) + "%";
}

void KelboCollectMgr::Start() {
  App::isSceneMove = false;
  Require("TextTotalGetCount").SetText(PercentText(App::GetBookClassCount()));
}

}  // namespace kelbo
