/*
 * Gives the core tests a scratch directory with a headless world, helpers that move raw file bytes
 * through std::string, and one sample record in two forms. CoreWorld makes the directory before a
 * test and removes it afterwards; BankWorld adds the shared DataBank and can put the sample into
 * it. EncryptText and DecryptText go between plain text and save file bytes with Cryptor's default
 * key and IV. SampleRecord and kSampleJson hold the same values, so a change to one needs the same
 * change in the other.
 */
#pragma once
// A fresh save directory, an empty bank and App at its start values for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/App.h"
#include "core/Cryptor.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/World.h"

namespace kelbo::test {

namespace fs = std::filesystem;

class CoreWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshDir("core");
    NewHeadlessWorld(dir);
  }
  void TearDown() override {
    DataBank::Open().Clear();
    Storage::Reset();
    // With an error_code a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string SaveDir() const { return dir + "/SaveData"; }
  std::string PlayerFile() const { return SaveDir() + "/player1.dat"; }

  std::string dir;
};

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error_code overload a directory that does not exist gives an empty list, not an
  // exception.
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& file, const std::string& bytes) {
  // An ofstream does not create missing folders, so they are made first.
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string EncryptText(const std::string& text) {
  Bytes b = Cryptor::Encrypt(Bytes(text.begin(), text.end()));
  return std::string(b.begin(), b.end());
}

inline std::string DecryptText(const std::string& bytes) {
  Bytes b = Cryptor::Decrypt(Bytes(bytes.begin(), bytes.end()));
  return std::string(b.begin(), b.end());
}

// A record far from the new-game values, with lists whose order matters.
inline PlayerData SampleRecord() {
  PlayerData r;
  r.charId = 7;
  r.generationNum = 3;
  r.total_tap_game = 12345;
  r.total_tap_chara_life = 678;
  r.last_food_tap = 600;
  r.tap_current_chara = 90;
  r.l_tap_current_chara = 40;
  r.r_tap_current_chara = 50;
  r.friend_rate = 49.97f;
  r.hunger_rate = 0.3f;
  // The repeated 1, and 100 ahead of 2, would expose a list that was sorted or stripped of
  // duplicates.
  r.storyList = {1, 100, 2, 1};
  r.bookList = {BookClass{1, true, 2}, BookClass{7, true, 1}};
  r.configSe = 0;
  r.configBgm = 1;
  return r;
}

inline const char* kSampleJson =
    R"({"charId":7,"generationNum":3,"total_tap_game":12345,"total_tap_chara_life":678,"last_food_tap":600,)"
    R"("tap_current_chara":90,"l_tap_current_chara":40,"r_tap_current_chara":50,"friend_rate":49.97,)"
    R"("hunger_rate":0.3,"storyList":[1,100,2,1],"bookList":[{"id":1,"isNew":true,"cnt":2},)"
    R"({"id":7,"isNew":true,"cnt":1}],"configSe":0,"configBgm":1})";

inline const char* kNewGameJson =
    R"({"charId":1,"generationNum":1,"total_tap_game":0,"total_tap_chara_life":0,"last_food_tap":0,)"
    R"("tap_current_chara":0,"l_tap_current_chara":0,"r_tap_current_chara":0,"friend_rate":50.0,)"
    R"("hunger_rate":0.0,"storyList":[],"bookList":[],"configSe":1,"configBgm":1})";

// The core world with the bank at hand and the sample record stored under player1.
class BankWorld : public CoreWorld {
 protected:
  DataBank& bank() { return DataBank::Open(); }
  // The returned pointer is the record held by the bank, so an edit through it changes what the
  // next Save writes.
  std::shared_ptr<PlayerData> StoreSample() {
    auto r = std::make_shared<PlayerData>(SampleRecord());
    bank().Store("player1", r);
    return r;
  }
};

}  // namespace kelbo::test
