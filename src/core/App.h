#pragma once
// Process-wide game state: flags, the input gate, the save slot, the current
// player record, and the class-wide operations that other subsystems add
// (their definitions live beside the subsystem that owns them).
#include <functional>
#include <optional>
#include <string>

#include "platform/Behaviour.h"

namespace kelbo {

struct PlayerData;

class App : public Behaviour {
 public:
  // ---- state (one copy per program) ----
  static int saveDataId;
  static bool DEBUG_MODE;
  static bool isBtnActive;
  static bool isSceneMove;
  static bool isMenuActive;
  static bool isHelpActive;
  static bool isAnimSceneActive;
  static bool isSpeakActive;
  static bool isPopupActive;
  static std::function<void()> speakCallback;
  static bool isActiveBgm;
  static bool isActiveSe;
  static bool initAddBanner;
  static int addMoveRewardType;
  static int addMoveRewardItemId;
  static int addMoveRewardItemNum;
  static int addMoveRewardCrystalNum;
  static constexpr int TYPE_CRYSTAL = 1;
  static constexpr int TYPE_GROW_ITEM = 2;
  static constexpr int TYPE_STAMINA = 3;
  static bool afterEvoScene;
  static std::optional<std::string> helpScene;

  // Back to the values at program start (tests build a clean world with it).
  static void ResetState();

  // ---- input gate and record (core) ----
  static bool OnClickcheck(bool _isMenuBtn);
  static void setMenuActive(bool _isMenuBtn);
  static PlayerData* getPlayerData();
  // Writes the record; false when the write failed (logged, shown by the
  // notice; the record in memory stays and the next save writes it whole).
  // Inside a save batch it only notes the change.
  static bool saveData();
  static std::string PlayerKey();

  // ---- overlays (shell) ----
  static void ShowMenu();
  static void HideMenu();
  static void ShowRewardScene();
  static void HideRewardScene();
  static void ShowInterstitialScene();
  static void HideInterstitialScene();
  static void ShowHelp();
  static void HideHelp();

  // ---- stories (story) ----
  static void PlaySpeak(int storyId, std::function<void()> callbackF = nullptr);
  static void EndSpeak();
  static void PlaySpeakMonster(int storyId, std::function<void()> callbackF = nullptr);
  static void EndSpeakMonster();
  static void UpdateStoryList(int storyId);

  // ---- evolution and collection rules (raising) ----
  static void ResetChara();
  static int GetAfterEvoCharaId(int _beforCharId);
  static void EvoChara(int _beforCharId, int _afterCharId);
  static void UpdateBookList(int _imgId);
  static int GetBookClassCount();
  static int CheckBookOpenType(int _imgId);
  static int GetCharCnt(int _imgId);

  // ---- adverts ----
  static void GetRewardMove(int itemId, int itemNum);

  // ---- the behaviour on the first scene ----
  void Start() override;  // target frame rate 30
};

class AppConfig {
 public:
  static bool TIME_EFFECT;
};

}  // namespace kelbo
