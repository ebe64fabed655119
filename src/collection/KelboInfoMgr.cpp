#include "collection/KelboInfoMgr.h"

#include <stdexcept>
#include <string>

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "raising/HandTap.h"
#include "raising/Word.h"
#include "story/MonsterTextCsv.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboInfoMgr);

int KelboInfoMgr::TapCount = 0;
int KelboInfoMgr::TapCountL = 0;
int KelboInfoMgr::TapCountR = 0;
int KelboInfoMgr::CurrentCharId = 0;
int KelboInfoMgr::CharId = 0;
int KelboInfoMgr::MaxCharNum = 0;
bool KelboInfoMgr::isTappingL = false;
bool KelboInfoMgr::isTappingR = false;
int KelboInfoMgr::TappingTimesL = 0;
int KelboInfoMgr::TappingTimesR = 0;
int KelboInfoMgr::TappingCountL = 0;
int KelboInfoMgr::TappingCountR = 0;
int KelboInfoMgr::UseHand2Count = 10;
int KelboInfoMgr::UseHand3Count = 35;
int KelboInfoMgr::UseHand4Count = 60;
int KelboInfoMgr::UseHand5Count = 100;
ObjectRef KelboInfoMgr::textName_, KelboInfoMgr::rareIcon_, KelboInfoMgr::textDesc_, KelboInfoMgr::textType_;
KELBO_CLASS_STATE(KelboInfoMgr, KelboInfoMgr::TapCount, KelboInfoMgr::TapCountL, KelboInfoMgr::TapCountR,
                  KelboInfoMgr::CurrentCharId, KelboInfoMgr::CharId, KelboInfoMgr::MaxCharNum,
                  KelboInfoMgr::isTappingL, KelboInfoMgr::isTappingR, KelboInfoMgr::TappingTimesL,
                  KelboInfoMgr::TappingTimesR, KelboInfoMgr::TappingCountL, KelboInfoMgr::TappingCountR,
                  KelboInfoMgr::UseHand2Count, KelboInfoMgr::UseHand3Count, KelboInfoMgr::UseHand4Count,
                  KelboInfoMgr::UseHand5Count, KelboInfoMgr::textName_, KelboInfoMgr::rareIcon_,
                  KelboInfoMgr::textDesc_, KelboInfoMgr::textType_);

void KelboInfoMgr::Configure(const LayoutValues&) {
  DeclareRef(textName_, "TextCharName");
  DeclareRef(rareIcon_, "RareIcon");
  DeclareRef(textDesc_, "TextDesc");
  DeclareRef(textType_, "TextCharType");
}

void KelboInfoMgr::Awake() {
  MaxCharNum = Word::allCharNum;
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
  for (int id = 1; id <= MaxCharNum && !others; ++id)
    others = id != CurrentCharId && App::CheckBookOpenType(id) == 1;
  if (others) return;
  for (const char* name : {"ButtonPrev", "ButtonNext"}) {
    GameObject* arrow = FindObject(name);
    if (!arrow || !arrow->button) continue;
    arrow->button->interactable = false;
    if (arrow->sprite) arrow->sprite->color = kGreyedOut;
  }
}

void KelboInfoMgr::Update() {
  ComboFrame(isTappingL, TappingTimesL, TappingCountL, isTappingR, TappingTimesR, TappingCountR);
}

namespace {
std::string LineBreaks(std::string text) {
  for (char& c : text)
    if (c == '_') c = '\n';
  return text;
}
}  // namespace

void KelboInfoMgr::SetCharInfo() {
  const int id = CurrentCharId;
  Present(textName_, "TextCharName").SetText(Word::charNameList.at(id));
  GameObject& rare = Present(rareIcon_, "RareIcon");
  if (!rare.sprite) rare.sprite.emplace();
  int rarity = Word::charRareList.at(id);
  rare.sprite->SetImage(rarity > 1 ? "Images/icon/r" + std::to_string(rarity) : std::string("Images/icon/IconNull"));
  Present(textDesc_, "TextDesc").SetText(LineBreaks(MonsterTextCsv::getCsvTextData(id)));
  Present(textType_, "TextCharType").SetText(Word::charTypeList.at(id));
}

}  // namespace kelbo
