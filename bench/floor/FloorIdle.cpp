// The bare-SDL floor of a window left alone and of the first picture:
//
//   kelbo_floor_idle PICTURE.png   opens a 540 x 810 window, shows the
//                                  picture, then waits for events until it
//                                  is closed
//
// The least a program can do to put a picture on the screen and keep it
// there: one decoded file, one texture, one copy.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelbo_floor_idle PICTURE.png\n");
    return 2;
  }
  // Straight to the window's pixels, as the game draws (no GL behind them).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 810, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Surface* picture = r ? IMG_Load(argv[1]) : nullptr;
  SDL_Texture* t = picture ? SDL_CreateTextureFromSurface(r, picture) : nullptr;
  if (!t) return 1;
  SDL_FreeSurface(picture);
  auto show = [&] {
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
  };
  show();
  SDL_Event ev;
  while (SDL_WaitEvent(&ev)) {
    if (ev.type == SDL_QUIT) break;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) show();
  }
  SDL_Quit();
  return 0;
}
