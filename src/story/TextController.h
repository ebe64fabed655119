#pragma once
// Dialogue of the story overlay "SPEAK": the shared dialogue on the story
// table with StoryAnim as director, plus the head plate: each line's flag in
// hideHeadCol goes to StoryAnim::SetHead after the line's staging.
#include <functional>
#include <string>

#include "story/CSVLoaderStory.h"
#include "story/DialogueController.h"
#include "story/StoryAnim.h"

namespace kelbo {

class TextController : public DialogueController<CSVLoaderStory, StoryAnim> {
 public:
  int hideHeadCol = 9;
  StoryAnim* storyAnimScript = nullptr;

 protected:
  StoryAnim*& director() override { return storyAnimScript; }
  std::function<void()> HeadPlateStep() override;
};

}  // namespace kelbo
