// The bare-SDL floor as a program of its own (for memory and start-up):
//
//   kelbo_floor_draw LIST FRAMES      prints "frame_cpu_us MEDIAN"
//   kelbo_floor_draw --first-frame LIST
//                                     draws LIST once from a cold start and
//                                     prints "drawn" as soon as it is shown
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "floor/FloorFrame.h"

using namespace kelbo::bench;

namespace {
double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}
}  // namespace

int main(int argc, char** argv) {
  bool firstFrame = argc == 3 && std::string(argv[1]) == "--first-frame";
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelbo_floor_draw LIST FRAMES | --first-frame LIST\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 810, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return 1;
  std::vector<FloorDraw> list = ReadFloorList(argv[firstFrame ? 2 : 1]);
  PrepareFloor(r, list);
  if (firstFrame) {
    DrawFloorFrame(r, list);
    std::printf("drawn\n");
    std::fflush(stdout);
    SDL_Quit();
    return 0;
  }
  int frames = std::max(1, std::atoi(argv[2]));
  for (int i = 0; i < 5; ++i) DrawFloorFrame(r, list);  // warm caches
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) {
    double t0 = CpuMicros();
    DrawFloorFrame(r, list);
    samples.push_back(CpuMicros() - t0);
  }
  std::sort(samples.begin(), samples.end());
  std::printf("frame_cpu_us %.1f\n", samples[samples.size() / 2]);
  SDL_Quit();
  return 0;
}
