#pragma once
// Placeholder behaviour of the story overlay: holds nothing, does nothing.
#include "engine/Behaviour.h"

namespace kelbo {

class SpeakMgr : public Behaviour {};

}  // namespace kelbo
