// Renders all 18 characters with their hands and names on one sheet through
// the window backend, for reviewing the art: kelbo_contact_sheet OUT.png
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "backend/sdl/SdlBackend.h"
#include "raising/Word.h"

using namespace kelbo;

// Opens a window backend, hands it to the engine and builds one tree of objects: a root, a
// background, and a card per character holding its body, two hands and name. It then steps the
// engine once, renders, and saves the picture to the path given, or to contact_sheet.png by
// default. A failed window or save returns 1; on success the path is printed.
int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "contact_sheet.png";
  auto backend = std::make_unique<SdlBackend>();
  std::string why;
  if (!backend->Init(&why, 960, 1440)) {
    std::fprintf(stderr, "cannot open the window: %s\n", why.c_str());
    return 1;
  }
  Engine::Reset(std::move(backend));
  Engine& e = Engine::Get();
  GameObject* root = e.CreatePersistentObject("Sheet");
  auto bg = std::make_unique<GameObject>("Background");
  // The sheet is laid out in 480 by 720 units, half the window's 960 by 1440 pixels, and the
  // background is centred on it.
  bg->localPosition = {240, 360};
  bg->sprite.emplace();
  bg->sprite->SetImage("Images/bg/bg_collection");
  bg->sprite->width = 480;
  bg->sprite->height = 720;
  root->AddChild(std::move(bg));
  // Four columns by five rows of cards.
  for (int id = 1; id <= Word::allCharNum; ++id) {
    // Ids start at 1, so one is subtracted before splitting into column and row. Id 18 gives
    // column 1 and row 4, so its card is centred at (182, 90).
    int col = (id - 1) % 4, row = (id - 1) / 4;
    float cx = 66.f + col * 116.f, cy = 650.f - row * 140.f;
    auto card = std::make_unique<GameObject>("Card" + std::to_string(id));
    card->localPosition = {cx, cy};
    card->sprite.emplace();
    card->sprite->SetImage("Images/ui/sheet_cell");
    card->sprite->width = 110;
    card->sprite->height = 132;
    // Positions are relative to the card's centre. The lambda refers to card itself, so it must
    // not be called after card is moved into root.
    auto add = [&](const std::string& name, const std::string& image, float x, float y, float size, bool flip) {
      auto o = std::make_unique<GameObject>(name);
      o->localPosition = {x, y};
      o->sprite.emplace();
      o->sprite->SetImage(image);
      o->sprite->width = size;
      o->sprite->height = size;
      o->sprite->flipX = flip;
      card->AddChild(std::move(o));
    };
    add("Char", "Images/kelbo/char" + std::to_string(id), 0, 10, 84, false);
    add("HandL", "Images/kelbo/hand" + std::to_string(id), -42, 0, 30, false);
    // Both hands use the same image; the right one is mirrored by flipX.
    add("HandR", "Images/kelbo/hand" + std::to_string(id), 42, 0, 30, true);
    auto name = std::make_unique<GameObject>("Name");
    name->localPosition = {0, -52};
    // at() throws for an id without a name, so the name table has to cover every id up to
    // allCharNum.
    name->SetText(std::to_string(id) + " " + Word::charNameList.at(id));
    name->label->size = 10;
    card->AddChild(std::move(name));
    root->AddChild(std::move(card));
  }
  e.Step();
  e.backend().Render(e);
  if (!e.backend().SaveScreenshot(out)) {
    std::fprintf(stderr, "cannot save %s: %s\n", out.c_str(), SDL_GetError());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  Engine::Reset(nullptr);
  return 0;
}
