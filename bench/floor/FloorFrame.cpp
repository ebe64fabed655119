/*
 * Replays a recorded list of draws with plain SDL calls. The list is parsed first, then prepared,
 * which fills in each draw's texture, kind and opaque rows, and only then drawn, as often as
 * wanted. Picture textures are shared through a cache, so drawing sets their blend mode and tint
 * again before each copy. They belong to the renderer that made them and must be drawn with that
 * one.
 */
#include "floor/FloorFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace kelbo::bench {
namespace {

// The longest run of rows whose pixels are all opaque.
void OpaqueRows(SDL_Surface* s, FloorDraw& d) {
  // The loop goes one step past the last row to close a run that reaches the bottom: with rows 2
  // to 5 of 6 opaque, y = 6 records top 2 and bottom 6, bottom being exclusive. The row pointer is
  // clamped so that this step stays inside the surface. Equal runs keep the first.
  int start = 0;
  for (int y = 0; y <= s->h; ++y) {
    bool opaque = y < s->h;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::min(y, s->h - 1) * s->pitch);
    for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    if (opaque) continue;
    if (y - start > d.opaqueBottom - d.opaqueTop) d.opaqueTop = start, d.opaqueBottom = y;
    start = y + 1;
  }
}

// A tint with alpha below 255 would make opaque pixels translucent, so such draws can't skip
// blending.
bool Untinted(const FloorDraw& d) { return d.r == 255 && d.g == 255 && d.b == 255 && d.a == 255; }

bool PlainWhite(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != 0xFFFFFFFFu) return false;
  }
  return true;
}

// A picture scaled once to its drawn size (and flipped), as a texture; a
// plain white picture turns the draw into a fill.
SDL_Texture* SizedPicture(SDL_Renderer* r, FloorDraw& d) {
  SDL_Surface* raw = IMG_Load(d.file.c_str());
  // A picture that fails to load leaves a null texture, and drawing passes over it.
  if (!raw) return nullptr;
  SDL_Surface* src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // White multiplied by a tint is the tint itself, so a fill in the draw's colour gives the same
  // pixels.
  if (PlainWhite(src)) {
    d.kind = 'F';
    SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, d.dst.w, d.dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SoftStretchLinear(src, nullptr, out, nullptr);
  SDL_FreeSurface(src);
  for (int y = 0; y < out->h && (d.flip & SDL_FLIP_HORIZONTAL); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    std::reverse(row, row + out->w);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, out);
  // Measured after scaling, so the row numbers count from the top of the drawn rectangle.
  OpaqueRows(out, d);
  SDL_FreeSurface(out);
  return t;
}

// A text box in its colour: about a third of its pixels covered, like set type.
SDL_Texture* TextBox(SDL_Renderer* r, const FloorDraw& d) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d.dst.w, d.dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 ink = Uint32{d.a} << 24 | Uint32{d.r} << 16 | Uint32{d.g} << 8 | d.b;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Cells are 3 by 4 pixels: rows 0 to 3 start with ink at x 0 to 2, rows 4 to 7 have it at x 6
    // to 8.
    for (int x = 0; x < s->w; ++x) row[x] = ((x / 3 + y / 4) % 3 == 0) ? ink : 0u;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace

std::vector<FloorDraw> ReadFloorList(const std::string& file) {
  std::vector<FloorDraw> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    FloorDraw d;
    int r, g, b, a;
    ss >> d.kind >> d.dst.x >> d.dst.y >> d.dst.w >> d.dst.h >> r >> g >> b >> a >> d.flip;
    // Checked before the file name is read, so a line without a name is kept and one with missing
    // numbers is dropped.
    if (!ss) continue;
    std::getline(ss >> std::ws, d.file);
    d.r = static_cast<Uint8>(r), d.g = static_cast<Uint8>(g), d.b = static_cast<Uint8>(b), d.a = static_cast<Uint8>(a);
    // Empty rectangles go here, so textures are later made with a positive size.
    if (d.dst.w > 0 && d.dst.h > 0) out.push_back(d);
  }
  return out;
}

void PrepareFloor(SDL_Renderer* r, std::vector<FloorDraw>& list) {
  FloorTextures textures;
  // The cache ends with this call, but the textures live on through the pointers in the list.
  PrepareFloor(r, list, textures);
}

void PrepareFloor(SDL_Renderer* r, std::vector<FloorDraw>& list, FloorTextures& textures) {
  auto& made = textures.made;
  for (FloorDraw& d : list) {
    if (d.kind == 'T') {
      d.tex = TextBox(r, d);
    } else if (d.kind == 'I') {
      // The tint is left out of the key because it is applied when drawing; size and flip are
      // baked into the pixels.
      std::string key = d.file + " " + std::to_string(d.dst.w) + "x" + std::to_string(d.dst.h) + " " +
                        std::to_string(d.flip);
      auto it = made.find(key);
      if (it == made.end()) {
        SDL_Texture* t = SizedPicture(r, d);
        // The kind and opaque rows are stored too, since a later draw that finds the key never
        // runs SizedPicture. A failed load is also kept, as null, and not tried again.
        it = made.emplace(key, FloorTextures::Made{t, d.kind, d.opaqueTop, d.opaqueBottom}).first;
      }
      d.tex = it->second.tex;
      d.kind = it->second.kind;
      d.opaqueTop = it->second.opaqueTop;
      d.opaqueBottom = it->second.opaqueBottom;
    }
  }
}

void DrawFloorFrame(SDL_Renderer* r, const std::vector<FloorDraw>& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  const SDL_Rect screen{0, 0, w, h};
  // The rows an untinted opaque band spans from edge to edge need no clear.
  static std::vector<bool> covered;
  // Starts every frame with no row covered; being static, the vector can reuse its storage.
  covered.assign(static_cast<size_t>(h), false);
  for (const FloorDraw& d : list)
    if (d.kind == 'I' && d.tex && Untinted(d) && d.dst.x <= 0 && d.dst.x + d.dst.w >= w)
      for (int y = std::max(0, d.dst.y + d.opaqueTop); y < std::min(h, d.dst.y + d.opaqueBottom); ++y)
        covered[static_cast<size_t>(y)] = true;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0x3A, 0x26, 0x1E, 255);
  // Neighbouring uncovered rows are cleared as one strip: with h = 810 and rows 100 to 699
  // covered, two fills do, 0 to 99 and 700 to 809.
  for (int y = 0; y < h;) {
    if (covered[static_cast<size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < h && !covered[static_cast<size_t>(end)]) ++end;
    const SDL_Rect strip{0, y, w, end - y};
    SDL_RenderFillRect(r, &strip);
    y = end;
  }
  for (const FloorDraw& d : list) {
    if (d.kind == 'F') {
      SDL_Rect clipped;
      if (!SDL_IntersectRect(&d.dst, &screen, &clipped)) continue;
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, d.r, d.g, d.b, d.a);
      SDL_RenderFillRect(r, &clipped);
    } else if (d.tex && d.kind == 'I' && Untinted(d) && d.opaqueBottom > d.opaqueTop) {
      // Three bands, with only the middle one copied unblended: a height of 100 with opaque rows
      // 20 to 80 gives 0–20, 20–80 and 80–100. Empty bands are skipped.
      const int rows[4] = {0, d.opaqueTop, d.opaqueBottom, d.dst.h};
      for (int i = 0; i < 3; ++i) {
        if (rows[i + 1] <= rows[i]) continue;
        const SDL_Rect src{0, rows[i], d.dst.w, rows[i + 1] - rows[i]};
        const SDL_Rect dst{d.dst.x, d.dst.y + rows[i], d.dst.w, src.h};
        SDL_SetTextureBlendMode(d.tex, i == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(d.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(d.tex, 255);
        SDL_RenderCopy(r, d.tex, &src, &dst);
      }
    } else if (d.tex) {
      // Text boxes already carry their colour and blend mode, so tinting them here would apply the
      // colour twice.
      if (d.kind == 'I') {
        SDL_SetTextureBlendMode(d.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(d.tex, d.r, d.g, d.b);
        SDL_SetTextureAlphaMod(d.tex, d.a);
      }
      SDL_RenderCopy(r, d.tex, nullptr, &d.dst);
    }
  }
  SDL_RenderPresent(r);
}

}  // namespace kelbo::bench
