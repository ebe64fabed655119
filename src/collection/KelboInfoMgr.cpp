/*
 * Keeps the information screen's current character, writes its texts and runs the combo timers for
 * both hands. Awake takes over the id left by the collection list and clears the counters; Start
 * then fills the labels and checks whether the arrows have anywhere to go. The state is
 * class-wide, so the buttons and KelboCharInfo read and change it without holding this object.
 */
#include "collection/KelboInfoMgr.h"

#include <stdexcept>
#include <string>

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "raising/HandTap.h"
#include "raising/Word.h"
#include "story/MonsterTextCsv.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboInfoMgr);

KELBO_CLASS_STATE(KelboInfoMgr);

void KelboInfoMgr::Configure(const LayoutValues&) {
  DeclareRef(textName_, "TextCharName");
  DeclareRef(rareIcon_, "RareIcon");
  DeclareRef(textDesc_, "TextDesc");
  DeclareRef(textType_, "TextCharType");
}

void KelboInfoMgr::Awake() {
  MaxCharNum = Word::allCharNum;
  // Later steps change CurrentCharId alone; CharId keeps the id the list chose.
  CurrentCharId = CharId;
  TapCountL = 0;
  TapCountR = 0;
  TappingCountL = 0;
  TappingCountR = 0;
  TapCount = TapCountL + TapCountR;
  TappingTimesL = 0;
  TappingTimesR = 0;
  // isTappingL/R are left alone: the first frame's timer step clears a flag
  // left over from an earlier visit.
}

void KelboInfoMgr::Start() {
  App::isSceneMove = false;
  SetCharInfo();
  GreyOutArrowsIfAlone();
}

void KelboInfoMgr::GreyOutArrowsIfAlone() {
  // With no other character found, the arrows would step nowhere: they are
  // drawn greyed out and take no press.
  bool others = false;
  // Stops at the first other character found. MaxCharNum and CurrentCharId must be set already,
  // which Awake does.
  for (int id = 1; id <= MaxCharNum && !others; ++id)
    others = id != CurrentCharId && App::CheckBookOpenType(id) == 1;
  if (others) return;
  for (const char* name : {"ButtonPrev", "ButtonNext"}) {
    GameObject* arrow = FindObject(name);
    if (!arrow || !arrow->button) continue;
    arrow->button->interactable = false;
    if (arrow->sprite) arrow->sprite->color = kGreyedOut;
    Redraw::Mark();
  }
}

void KelboInfoMgr::Update() {
  ComboFrame(isTappingL, TappingTimesL, TappingCountL, isTappingR, TappingTimesR, TappingCountR);
}

namespace {
// The description table marks a line break with an underscore: "a_b" is shown on two lines.
std::string LineBreaks(std::string text) {
  for (char& c : text)
    if (c == '_') c = '\n';
  return text;
}
}  // namespace

// Called from Start and again after each arrow step. It is static, so the labels it writes are
// class-wide references, declared in Configure.
void KelboInfoMgr::SetCharInfo() {
  const int id = CurrentCharId;
  textName_->SetText(Word::charNameList.at(id));
  GameObject& rare = *rareIcon_;
  if (!rare.sprite) rare.sprite.emplace();
  int rarity = Word::charRareList.at(id);
  // Rarity 3 loads "Images/icon/r3"; 1 or less loads IconNull, replacing the badge of the
  // character shown before.
  rare.sprite->SetImage(rarity > 1 ? "Images/icon/r" + std::to_string(rarity) : std::string("Images/icon/IconNull"));
  textDesc_->SetText(LineBreaks(MonsterTextCsv::getCsvTextData(id)));
  textType_->SetText(Word::charTypeList.at(id));
}

}  // namespace kelbo
