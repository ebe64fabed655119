// App's story calls: starting and ending the two story overlays, the record of
// stories seen, and the starter's one-shot callback.
#include <functional>
#include <string>
#include <utility>

#include "core/App.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "story/StoryAnim.h"
#include "story/StoryAnimMonster.h"

namespace kelbo {
namespace {

// Runs the starter's callback once. It is taken out of App first: a callback
// that starts the next story with a callback of its own must keep that one.
void RunSpeakCallback() {
  if (!App::speakCallback) return;
  std::function<void()> cb = std::move(App::speakCallback);
  App::speakCallback = nullptr;
  cb();
}

}  // namespace

void App::PlaySpeak(int storyId, std::function<void()> callbackF) {
  Log::Info("会話終了処理");
  StoryAnim::CallbackF = [] { App::EndSpeak(); };
  if (callbackF) speakCallback = std::move(callbackF);
  StoryAnim::currentScene = storyId;
  isSpeakActive = true;
  Engine::Get().LoadSceneAdditive("SPEAK");
}

void App::EndSpeak() {
  isSpeakActive = false;
  // A failed save must not leave the finished overlay over the screen: the id
  // stays in the record and reaches the file with the next save.
  Engine::SafeCall("saving the story list", [] { UpdateStoryList(StoryAnim::currentScene); });
  Engine::Get().UnloadScene("SPEAK");
  Engine::Get().ReleaseUnusedResources();
  RunSpeakCallback();
}

void App::PlaySpeakMonster(int storyId, std::function<void()> callbackF) {
  StoryAnimMonster::CallbackF = [] { App::EndSpeakMonster(); };
  StoryAnimMonster::currentScene = storyId;
  if (callbackF) speakCallback = std::move(callbackF);
  isSpeakActive = true;
  Engine::Get().LoadSceneAdditive("SPEAK_MON");
}

void App::EndSpeakMonster() {
  isSpeakActive = false;
  Engine::Get().UnloadScene("SPEAK_MON");
  Engine::Get().ReleaseUnusedResources();
  RunSpeakCallback();
}

void App::UpdateStoryList(int storyId) {
  PlayerData* record = getPlayerData();
  if (!record) {
    // Stories play only after start-up made a record; without one there is
    // nothing to write the id into.
    Log::Info("no player record: story " + std::to_string(storyId) + " not recorded");
    return;
  }
  record->storyList.push_back(storyId);
  saveData();
}

}  // namespace kelbo
