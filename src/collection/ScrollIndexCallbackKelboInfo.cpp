/*
 * Fills one cell of the collection list. The list index becomes a character id, the cell's parts
 * are found by name, and texts and pictures are set from that id. The book state then chooses
 * between the full view and the silhouette.
 */
#include "collection/ScrollIndexCallbackKelboInfo.h"

#include <stdexcept>
#include <string>

#include "collection/BtnKelboCollect.h"
#include "core/App.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "raising/Word.h"

namespace kelbo {

KELBO_BEHAVIOUR(ScrollIndexCallbackKelboInfo);

const char* const ScrollIndexCallbackKelboInfo::UNSEEN_NAME = "？？？";

namespace {
GameObject& Part(GameObject* cell, const char* name) {
  GameObject* o = cell->FindInSubtree(name);
  if (!o) throw std::runtime_error(std::string("collection cell: no object ") + name);
  return *o;
}
void SetImage(GameObject& o, const std::string& path) {
  // An object without a sprite gets one first, as the next line dereferences it.
  if (!o.sprite) o.sprite.emplace();
  o.sprite->SetImage(path);
}
}  // namespace

// Positions count from 0 and character ids from 1: index 0 names the cell Kelbo0 and shows
// character 1.
void ScrollIndexCallbackKelboInfo::ScrollCellIndex(int index) {
  gameObject()->SetName("Kelbo" + std::to_string(index));
  ChangeChar(index + 1);
}

void ScrollIndexCallbackKelboInfo::ChangeChar(int charId) {
  GameObject* cell = gameObject();
  // Every part is looked up before one is changed, so a missing one throws without leaving two
  // characters mixed.
  GameObject& no = Part(cell, "TextKelboNo");
  GameObject& name = Part(cell, "TextKelboName");
  GameObject& season = Part(cell, "TextKelboSeason");
  GameObject& chara = Part(cell, "KelboChar");
  GameObject& handL = Part(cell, "KelboCharHandL");
  GameObject& handR = Part(cell, "KelboCharHandR");
  GameObject& rare = Part(cell, "RareIcon");
  GameObject& info = Part(cell, "ButtonInfo");

  no.SetText("No." + std::to_string(charId));
  season.SetText(Word::charTypeList.at(charId));
  SetImage(chara, "Images/kelbo/char" + std::to_string(charId));
  const std::string hand = "Images/kelbo/hand" + std::to_string(charId);
  SetImage(handL, hand);
  SetImage(handR, hand);
  if (auto* btn = info.Get<BtnKelboCollect>()) btn->charId = charId;
  int rarity = Word::charRareList.at(charId);
  // Rarity 3 gives Images/icon/r3; 1 or less gives IconNull, replacing an earlier badge.
  SetImage(rare, rarity > 1 ? "Images/icon/r" + std::to_string(rarity) : std::string("Images/icon/IconNull"));

  // Unseen characters keep their number, stage and badge but show only a
  // silhouette and no way into the information screen.
  bool seen = App::CheckBookOpenType(charId) == 1;
  name.SetText(seen ? Word::charNameList.at(charId) : std::string(UNSEEN_NAME));
  // Set in both cases, like name and tint, so a cell filled again keeps nothing from its previous
  // character.
  info.SetActive(seen);
  const Color tint = seen ? Color::White() : Color::Black();
  chara.SetColor(tint);
  handL.SetColor(tint);
  handR.SetColor(tint);
}

}  // namespace kelbo
