// A frame of the raising screen with nothing happening allocates nothing: the
// engine's passes, the tweens that keep running (the pointer, the hands) and
// the screen's own behaviours reuse what they had.
#include "raising/RaisingWorld.h"
#include "support/AllocationCount.h"

namespace kelbo {
namespace {

using FrameAllocation = test::RaisingWorld;

TEST_F(FrameAllocation, AnIdleFrameOfTheRaisingScreenAllocatesNothing) {
  Open();
  Engine::Get().RunFrames(90);  // openings done, looping tweens running
  test::AllocationCounter allocations;
  Engine::Get().RunFrames(60);
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace kelbo
