#pragma once
// The bare-SDL floor: the least a program can do to show what a game frame
// shows. It reads a list of draws (pictures, text boxes, fills) recorded from
// one of the game's frames, makes every texture once at the size it is drawn
// (a text box carries its colour), and then only clears, copies and presents:
// the opaque rows of an untinted picture are copied without blending, and only
// rows no such picture spans from edge to edge are cleared.
#include <SDL.h>

#include <map>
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
  int opaqueTop = 0, opaqueBottom = 0;  // the texture's rows whose pixels are all opaque
};

// The list of a recorded frame ("kind x y w h r g b a flip file" lines).
std::vector<FloorDraw> ReadFloorList(const std::string& file);
// Pictures made at a drawn size, shared by the lists of one screen's frames.
struct FloorTextures {
  struct Made {
    SDL_Texture* tex;
    char kind;
    int opaqueTop, opaqueBottom;
  };
  std::map<std::string, Made> made;  // by (file, size, flip)
};
// Makes every texture of the list at its drawn size.
void PrepareFloor(SDL_Renderer* r, std::vector<FloorDraw>& list, FloorTextures& textures);
void PrepareFloor(SDL_Renderer* r, std::vector<FloorDraw>& list);
void DrawFloorFrame(SDL_Renderer* r, const std::vector<FloorDraw>& list);

}  // namespace kelbo::bench
