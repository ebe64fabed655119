// The bare-SDL floor: the least a program can do to show what a game frame
// shows. It reads a list of draws (pictures, text boxes, fills) recorded from
// one of the game's frames, makes every texture once at the size it is drawn,
// and then only clears, copies and presents.
//
//   kelbo_floor_draw LIST FRAMES   prints "frame_cpu_us MEDIAN"
//   kelbo_floor_draw --first-frame prints "drawn" once the first frame is shown
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Draw {
  char kind = 'I';  // I picture, T text box, F fill
  std::string file;
  SDL_Rect dst{};
  Uint8 r = 255, g = 255, b = 255, a = 255;
  int flip = 0;
  SDL_Texture* tex = nullptr;
};

double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

bool PlainWhite(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != 0xFFFFFFFFu) return false;
  }
  return true;
}

// A picture scaled once to its drawn size (and flipped), as a texture.
SDL_Texture* SizedPicture(SDL_Renderer* r, Draw& d) {
  SDL_Surface* raw = IMG_Load(d.file.c_str());
  if (!raw) return nullptr;
  SDL_Surface* src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (PlainWhite(src)) {
    d.kind = 'F';
    SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, d.dst.w, d.dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SoftStretchLinear(src, nullptr, out, nullptr);
  SDL_FreeSurface(src);
  if (d.flip) {
    for (int y = 0; y < out->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      if (d.flip & 1) std::reverse(row, row + out->w);
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, out);
  SDL_FreeSurface(out);
  return t;
}

// A text box: about a third of its pixels covered, like set type.
SDL_Texture* TextBox(SDL_Renderer* r, const Draw& d) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d.dst.w, d.dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = ((x / 3 + y / 4) % 3 == 0) ? 0xFFFFFFFFu : 0x00FFFFFFu;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

std::vector<Draw> ReadList(const std::string& file) {
  std::vector<Draw> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    Draw d;
    int r, g, b, a;
    ss >> d.kind >> d.dst.x >> d.dst.y >> d.dst.w >> d.dst.h >> r >> g >> b >> a >> d.flip;
    if (!ss) continue;
    std::getline(ss >> std::ws, d.file);
    d.r = static_cast<Uint8>(r), d.g = static_cast<Uint8>(g), d.b = static_cast<Uint8>(b), d.a = static_cast<Uint8>(a);
    if (d.dst.w > 0 && d.dst.h > 0) out.push_back(d);
  }
  return out;
}

void DrawFrame(SDL_Renderer* r, const std::vector<Draw>& list, const SDL_Rect& screen) {
  SDL_SetRenderDrawColor(r, 0x3A, 0x26, 0x1E, 255);
  SDL_RenderClear(r);
  for (const Draw& d : list) {
    if (d.kind == 'F') {
      SDL_Rect clipped;
      if (!SDL_IntersectRect(&d.dst, &screen, &clipped)) continue;
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, d.r, d.g, d.b, d.a);
      SDL_RenderFillRect(r, &clipped);
    } else if (d.tex) {
      SDL_SetTextureColorMod(d.tex, d.r, d.g, d.b);
      SDL_SetTextureAlphaMod(d.tex, d.a);
      SDL_RenderCopy(r, d.tex, nullptr, &d.dst);
    }
  }
  SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
  bool firstFrame = argc == 2 && std::string(argv[1]) == "--first-frame";
  if (!firstFrame && argc != 3) {
    std::fprintf(stderr, "usage: kelbo_floor_draw LIST FRAMES | --first-frame\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 810, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return 1;
  SDL_Rect screen{0, 0, 540, 810};
  if (firstFrame) {
    DrawFrame(r, {}, screen);
    std::printf("drawn\n");
    std::fflush(stdout);
    SDL_Quit();
    return 0;
  }
  std::vector<Draw> list = ReadList(argv[1]);
  struct Made {
    SDL_Texture* tex;
    char kind;
  };
  std::map<std::string, Made> made;  // one texture per (file, size, flip)
  for (Draw& d : list) {
    if (d.kind == 'T') {
      d.tex = TextBox(r, d);
    } else if (d.kind == 'I') {
      std::string key = d.file + " " + std::to_string(d.dst.w) + "x" + std::to_string(d.dst.h) + " " +
                        std::to_string(d.flip);
      auto it = made.find(key);
      if (it == made.end()) {
        SDL_Texture* t = SizedPicture(r, d);  // a plain white picture turns into a fill
        it = made.emplace(key, Made{t, d.kind}).first;
      }
      d.tex = it->second.tex;
      d.kind = it->second.kind;
    }
    if (d.tex) SDL_SetTextureBlendMode(d.tex, SDL_BLENDMODE_BLEND);
  }
  int frames = std::max(1, std::atoi(argv[2]));
  for (int i = 0; i < 5; ++i) DrawFrame(r, list, screen);  // warm caches
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) {
    double t0 = CpuMicros();
    DrawFrame(r, list, screen);
    samples.push_back(CpuMicros() - t0);
  }
  std::sort(samples.begin(), samples.end());
  std::printf("frame_cpu_us %.1f\n", samples[samples.size() / 2]);
  SDL_Quit();
  return 0;
}
