// Kills the real game right before and right after each file replacement of a
// new game, an evolution, a reincarnation and the backup rotation, relaunches
// it, and checks that the record is wholly before or wholly after the event.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <nlohmann/json.hpp>

#include "savecrash/GameProcess.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;
using test::ReadSave;

// Returns a pointer into the record's own book list, so the record must outlive it; null means the
// book has no entry for that id.
const BookClass* Entry(const PlayerData& r, int id) {
  for (const BookClass& b : r.bookList)
    if (b.id == id) return &b;
  return nullptr;
}

// The game total is fixed at 5000 so that later checks can tell this record from a new game's: an
// untouched or restored save still says 5000, and one more tap makes it 5001.
PlayerData Seen(int charId, int generation, int life, std::vector<BookClass> book, std::vector<int> stories) {
  PlayerData r;
  r.charId = charId;
  r.generationNum = generation;
  r.total_tap_game = 5000;
  r.total_tap_chara_life = life;
  r.bookList = std::move(book);
  r.storyList = std::move(stories);
  return r;
}

// One game event to be cut short. prepare fills a fresh data folder before each launch, script
// drives the game through the event, and judge runs in the test process on the files the kill
// left; it may throw when a file does not load.
struct Event {
  const char* name;
  std::function<void(const std::string& dataDir)> prepare;
  std::string script;
  // Why the files after a kill are neither wholly before nor wholly after, or "".
  std::function<std::string(const std::string& dataDir)> judge;
};

std::string JudgeNewGame(const std::string& d) {
  auto r = ReadSave(test::SaveFileOf(d));
  if (!r) return "";  // before: no game yet
  // The egg is looked up in the raw file, because a record read through ReadSave would already
  // have had the missing entry mended.
  const auto egg = test::BookEntryAsSaved(test::SaveFileOf(d), 1);
  if (!egg || egg->cnt != 1) return "a new game without the egg in its book";
  return "";
}

// The prepared record has character 4 at 599 life taps and the script adds one. A different
// character in the save means the evolution was written, and then its book entry, the 600 life
// taps and the reset tap count of the current character must all be there too.
std::string JudgeEvolution(const std::string& d) {
  auto r = ReadSave(test::SaveFileOf(d));
  if (!r) return "the save is gone";
  // Still the old character: 599 (the tap not yet written) and 600 (the tap written, the evolution
  // not) both count as before, while 598 would be a loss.
  if (r->charId == 4) return r->total_tap_chara_life >= 599 ? "" : "taps went back";
  const auto e = test::BookEntryAsSaved(test::SaveFileOf(d), r->charId);
  if (!e || e->cnt < 1) return "character " + std::to_string(r->charId) + " saved without its book entry";
  if (r->total_tap_chara_life != 600 || r->tap_current_chara != 0) return "an evolution saved in part";
  return "";
}

// Before is character 18 in generation 4. After is character 1 in generation 5 with no life taps
// and the egg's count raised from the prepared 1 to 2. A mix of the two is reported with the
// values found.
std::string JudgeReincarnation(const std::string& d) {
  auto r = ReadSave(test::SaveFileOf(d));
  if (!r) return "the save is gone";
  if (r->charId == 18 && r->generationNum == 4) return "";
  const BookClass* egg = Entry(*r, 1);
  if (r->charId == 1 && r->generationNum == 5 && r->total_tap_chara_life == 0 && egg && egg->cnt == 2) return "";
  return "half a reincarnation: character " + std::to_string(r->charId) + ", generation " +
         std::to_string(r->generationNum) + ", life taps " + std::to_string(r->total_tap_chara_life);
}

// Rotating backups must not touch the save itself, so its total stays 5000. At each kill point at
// least one of the two backups has to load.
std::string JudgeBackups(const std::string& d) {
  auto r = ReadSave(test::SaveFileOf(d));
  if (!r || r->total_tap_game != 5000) return "the save changed";
  int loadable = 0;
  for (int n = 1; n <= 2; ++n) {
    const std::string b = d + "/SaveData/player1.backup" + std::to_string(n) + ".dat";
    // An empty slot is no failure by itself, since a kill may fall between the moves of a
    // rotation; only having no loadable backup at all is.
    if (!fs::exists(b)) continue;
    auto rec = ReadSave(b);  // throws when damaged
    if (rec) ++loadable;
  }
  return loadable > 0 ? "" : "no backup left that loads";
}

TEST(CrashPoints, EveryWriteOfAGameEventLeavesItWhollyBeforeOrWhollyAfter) {
  // The prepared records stand one tap short of their event, so a single press sets it off. The
  // wait keeps the game running long enough for the event's writes to happen before the script
  // ends.
  const std::string evolveAndReload = std::string(test::kToRaising) + "frames 2\npress ButtonL\nwait 4\n";
  const Event events[] = {
      {"new game", [](const std::string&) {}, std::string(test::kToRaising) + "frames 2\n", JudgeNewGame},
      {"evolution",
       [](const std::string& d) {
         test::WriteSave(d, Seen(4, 2, 599, {BookClass{1, true, 1}, BookClass{3, true, 1}, BookClass{4, true, 1}}, {1}));
       },
       evolveAndReload, JudgeEvolution},
      {"reincarnation",
       [](const std::string& d) {
         // 1549 life taps: the scripted press is the one that ends generation 4.
         test::WriteSave(d, Seen(18, 4, 1549, {BookClass{1, true, 1}, BookClass{3, true, 1}, BookClass{18, true, 1}},
                                 {1, 2}));
       },
       evolveAndReload, JudgeReincarnation},
      {"backup rotation",
       [](const std::string& d) {
         // WriteSave only writes the main save file, so the older record is written there first
         // and renamed into the backup slot; the newer one, with 120 life taps, then takes its
         // place.
         PlayerData older = Seen(3, 1, 100, {BookClass{1, true, 1}, BookClass{3, true, 1}}, {1});
         test::WriteSave(d, older);
         fs::rename(test::SaveFileOf(d), d + "/SaveData/player1.backup1.dat");
         test::WriteSave(d, Seen(3, 1, 120, {BookClass{1, true, 1}, BookClass{3, true, 1}}, {1}));
       },
       std::string(test::kToRaising) + "frames 2\n", JudgeBackups},
  };
  int tried = 0;
  for (const Event& ev : events) {
    SCOPED_TRACE(ev.name);
    int points = 0;
    // k is the number of the file replacement to die at. An event with three replacements is
    // killed at k = 1, 2 and 3 on both sides, giving six points; at k = 4 both runs exit normally
    // and the loop stops.
    for (int k = 1; k < 40; ++k) {
      bool reached = false;
      for (const char* side : {"kill-before:", "kill-after:"}) {
        // Each kill gets its own folder, as the files left by one would change the starting point
        // of the next.
        const std::string root = test::FreshDir("crash");
        const std::string d = root + "/data";
        fs::create_directories(d);
        ev.prepare(d);
        const std::string fault = side + std::to_string(k);
        SCOPED_TRACE(fault);
        const int status = test::Finish(test::Launch(d, ev.script, fault, "run"));
        if (test::ExitedWith(status, 0)) continue;  // the run made fewer replacements
        // Only SIGKILL is the planned death. Another status, such as 127 when the binary could not
        // be started, stops the test instead of passing as a crash point.
        ASSERT_TRUE(test::KilledBySigkill(status)) << "status " << status;
        reached = true;
        ++tried;
        ++points;
        std::string why;
        // A damaged file makes the judge throw; turning that into a reason lets the relaunch below
        // and the remaining points still run.
        try {
          why = ev.judge(d);
        } catch (const std::exception& e) {
          why = std::string("damaged: ") + e.what();
        }
        EXPECT_EQ(why, "");

        // The game carries on from whatever the kill left.
        auto again = test::Launch(d, std::string(test::kToRaising) + "frames 2\ndump\n", "", "again");
        ASSERT_TRUE(test::ExitedWith(test::Finish(again), 0)) << test::OutputLines(again).size();
        auto lines = test::OutputLines(again);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(nlohmann::json::parse(lines.back())["scene"], "KELBO");
        std::error_code ec;
        fs::remove_all(root, ec);
      }
      if (!reached) break;
    }
    // Two is the first replacement killed on both sides. Without this check an event that never
    // wrote would pass with nothing tested.
    EXPECT_GE(points, 2) << "the event's own write was never reached";
  }
  std::cout << "crash points tried: " << tried << std::endl;
  RecordProperty("crash_points", tried);
}

// A restore killed before or after any of its writes, with or without hard
// links: the next start finds the restored game or offers the restore again,
// never a new game.
TEST(CrashPoints, ARestoreKilledAnywhereIsOfferedAgainNeverANewGame) {
  // The first script goes all the way through the restore. The second stops after the start
  // button, so the scene in its dump tells whether a game opened or the title stayed.
  const std::string restore = "await TOP 6\npress ButtonStart\nwait 1\npress ButtonRestore\nawait KELBO 3\nframes 2\n";
  const std::string start = "await TOP 6\npress ButtonStart\nwait 1\ndump\n";
  int points = 0;
  // The second round makes hard links fail with EPERM. Its text ends in a comma so a kill can be
  // appended, as in "link:EPERM,kill-before:1"; the relaunches pass it alone and get failing links
  // without a kill.
  for (const char* links : {"", "link:EPERM,"}) {
    for (int k = 1; k < 20; ++k) {
      bool reached = false;
      for (const char* side : {"kill-before:", "kill-after:"}) {
        const std::string d = test::FreshDir("restore") + "/data";
        fs::create_directories(d);
        test::WriteSave(d, Seen(3, 1, 100, {BookClass{1, true, 1}, BookClass{3, true, 1}}, {1}));
        fs::rename(test::SaveFileOf(d), d + "/SaveData/player1.backup1.dat");
        {
          // The good record now exists only as a backup, and the save holds plain text that cannot
          // be read as a record.
          std::ofstream damaged(test::SaveFileOf(d), std::ios::binary);
          damaged << "damaged";
        }
        const std::string fault = links + std::string(side) + std::to_string(k);
        SCOPED_TRACE(fault);
        const int status = test::Finish(test::Launch(d, restore, fault, "run"));
        if (test::ExitedWith(status, 0)) continue;
        ASSERT_TRUE(test::KilledBySigkill(status)) << "status " << status;
        reached = true;
        ++points;
        auto again = test::Launch(d, start, links, "again");
        ASSERT_TRUE(test::ExitedWith(test::Finish(again), 0));
        const auto lines = test::OutputLines(again);
        ASSERT_EQ(lines.size(), 1u);
        const auto dump = nlohmann::json::parse(lines[0]);
        // The restore had already taken effect. The total of 5000 marks the restored record, which
        // a new game would not have.
        if (dump["scene"] == "KELBO") {
          EXPECT_EQ(dump["record"]["total_tap_game"], 5000) << "went on with another game";
          continue;
        }
        EXPECT_EQ(dump["scene"], "TOP");
        // A separate launch asks about the button, because the one before must print exactly one
        // line, its dump.
        auto offer = test::Launch(d, start + "show ButtonRestore\n", links, "offer");
        ASSERT_TRUE(test::ExitedWith(test::Finish(offer), 0));
        EXPECT_EQ(nlohmann::json::parse(test::OutputLines(offer).back())["active"], true)
            << "the restore is not offered";
      }
      if (!reached) break;
    }
  }
  EXPECT_GE(points, 4);
}

// A save owed when the game ends is written on the way out.
TEST(Quitting, TheEndOfTheGameWritesAnOwedSave) {
  const std::string d = test::FreshDir("quit") + "/data";
  fs::create_directories(d);
  test::WriteSave(d, Seen(3, 1, 100, {BookClass{1, true, 1}, BookClass{3, true, 1}}, {1}));
  // Creating files fails from before the press, so the tap stays in memory only. The bare
  // savefault after the dump lifts the fault, leaving the write at exit free to succeed.
  const std::string script =
      std::string(test::kToRaising) + "frames 2\nsavefault create:ENOSPC\npress ButtonL\ndump\nsavefault\n";
  auto run = test::Launch(d, script, "", "quit");
  ASSERT_TRUE(test::ExitedWith(test::Finish(run), 0));
  const auto lines = test::OutputLines(run);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(nlohmann::json::parse(lines.back())["record"]["total_tap_game"], 5001);
  auto saved = ReadSave(test::SaveFileOf(d));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->total_tap_game, 5001);
}

}  // namespace
}  // namespace kelbo
