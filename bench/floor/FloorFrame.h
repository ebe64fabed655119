#pragma once
// The bare-SDL floor: the least a program can do to show what a game frame
// shows. It reads a list of draws (pictures, text boxes, fills) recorded from
// one of the game's frames, makes every texture once at the size it is drawn,
// and then only clears, copies and presents.
#include <SDL.h>

#include <string>
#include <vector>

namespace kelbo::bench {

struct FloorDraw {
  char kind = 'I';  // I picture, T text box, F fill
  std::string file;
  SDL_Rect dst{};
  Uint8 r = 255, g = 255, b = 255, a = 255;
  int flip = 0;
  SDL_Texture* tex = nullptr;
};

// The list of a recorded frame ("kind x y w h r g b a flip file" lines).
std::vector<FloorDraw> ReadFloorList(const std::string& file);
// Makes every texture of the list at its drawn size.
void PrepareFloor(SDL_Renderer* r, std::vector<FloorDraw>& list);
void DrawFloorFrame(SDL_Renderer* r, const std::vector<FloorDraw>& list);

}  // namespace kelbo::bench
