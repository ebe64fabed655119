/*
 * Reads the head flag when the step is built, the director when it runs.
 */
#include "story/TextController.h"

#include "engine/Registry.h"

namespace kelbo {

std::function<void()> TextController::HeadPlateStep() {
  return [this, flag = Cell(hideHeadCol)] { storyAnimScript->SetHead(flag); };
}

KELBO_BEHAVIOUR(TextController);

}  // namespace kelbo
