#pragma once
// Process-wide game state: flags, the input gate, the save slot, the current
// player record, and the class-wide operations that other subsystems add
// (their definitions live beside the subsystem that owns them).
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

struct PlayerData;

// App's class-wide state with its start values (a reset puts them back).
struct AppState {
  int saveDataId = 1;
  bool DEBUG_MODE = false;
  bool isBtnActive = true;
  bool isSceneMove = false;
  bool isMenuActive = false;
  bool isHelpActive = false;
  bool isAnimSceneActive = false;
  bool isSpeakActive = false;
  bool isPopupActive = false;
  std::function<void()> speakCallback;
  bool isActiveBgm = true;
  bool isActiveSe = true;
  bool initAddBanner = false;
  int addMoveRewardType = 0;
  int addMoveRewardItemId = 0;
  int addMoveRewardItemNum = 0;
  int addMoveRewardCrystalNum = 500;
  bool afterEvoScene = false;
  std::optional<std::string> helpScene;
};

class App : public Behaviour {
 public:
  // ---- state (one copy per program) ----
  using State = AppState;
  static inline State state;
  static inline int& saveDataId = state.saveDataId;
  static inline bool& DEBUG_MODE = state.DEBUG_MODE;
  static inline bool& isBtnActive = state.isBtnActive;
  static inline bool& isSceneMove = state.isSceneMove;
  static inline bool& isMenuActive = state.isMenuActive;
  static inline bool& isHelpActive = state.isHelpActive;
  static inline bool& isAnimSceneActive = state.isAnimSceneActive;
  static inline bool& isSpeakActive = state.isSpeakActive;
  static inline bool& isPopupActive = state.isPopupActive;
  static inline std::function<void()>& speakCallback = state.speakCallback;
  static inline bool& isActiveBgm = state.isActiveBgm;
  static inline bool& isActiveSe = state.isActiveSe;
  static inline bool& initAddBanner = state.initAddBanner;
  static inline int& addMoveRewardType = state.addMoveRewardType;
  static inline int& addMoveRewardItemId = state.addMoveRewardItemId;
  static inline int& addMoveRewardItemNum = state.addMoveRewardItemNum;
  static inline int& addMoveRewardCrystalNum = state.addMoveRewardCrystalNum;
  static constexpr int TYPE_CRYSTAL = 1;
  static constexpr int TYPE_GROW_ITEM = 2;
  static constexpr int TYPE_STAMINA = 3;
  static inline bool& afterEvoScene = state.afterEvoScene;
  static inline std::optional<std::string>& helpScene = state.helpScene;

  // Back to the values at program start.
  static void ResetState();

  // True while something holds the buttons of the screen: a scene change,
  // buttons switched off, a story or a popup always; the help, an advert
  // overlay and the open menu as chosen. The gate and the buttons with a test
  // of their own share this one list.
  struct Blockers {
    bool help = true;
    bool advert = true;
    bool menu = false;
  };
  static bool IsInputBlocked(Blockers also);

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

// AppConfig's class-wide state with its start values (a reset puts them back).
struct AppConfigState {
  bool TIME_EFFECT = true;
};

class AppConfig {
 public:
  using State = AppConfigState;
  static inline State state;
  static inline bool& TIME_EFFECT = state.TIME_EFFECT;
};

}  // namespace kelbo
