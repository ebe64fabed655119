#pragma once
// The player record and its collection entries: plain data, saved as compact
// JSON with members in declaration order.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelbo {

// Counter sums stop at the largest 32-bit value instead of wrapping round.
inline int SaturatingAdd(int a, int b) {
  int out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return out;
}
inline int SaturatingAdd(int a, int b, int c) { return SaturatingAdd(SaturatingAdd(a, b), c); }

// Ordered members and 32-bit floats, so the text keeps field order and writes
// 0.3 rather than 0.30000001192092896.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// What the save bank needs from a record it holds.
class SaveRecord {
 public:
  virtual ~SaveRecord() = default;
  // Compact JSON text; throws std::runtime_error if the record cannot be
  // written faithfully (a float that is not finite).
  virtual std::string ToJson() const = 0;

  bool operator==(const SaveRecord&) const = default;
};

// One entry of the collection book.
class BookClass {
 public:
  int id = 0;
  bool isNew = false;
  int cnt = 0;

  int getId() const { return id; }
  void setId(int _id) { id = _id; }
  bool getNew() const { return isNew; }
  void setNew(bool _flag) { isNew = _flag; }
  int getCnt() const { return cnt; }
  void setCnt(int _num) { cnt = _num; }

  bool operator==(const BookClass&) const = default;
};

// The player record. The initial values are those of a new game, which is
// also what a member missing from a save file falls back to.
struct PlayerData : SaveRecord {
  int charId = 1;
  int generationNum = 1;
  int total_tap_game = 0;
  int total_tap_chara_life = 0;
  int last_food_tap = 0;
  int tap_current_chara = 0;
  int l_tap_current_chara = 0;
  int r_tap_current_chara = 0;
  float friend_rate = 50.0f;
  float hunger_rate = 0.0f;
  std::vector<int> storyList;
  std::vector<BookClass> bookList;
  int configSe = 1;
  int configBgm = 1;

  static constexpr int MIN_CHAR_ID = 1;
  static constexpr int MAX_CHAR_ID = 18;
  // A record nests three levels (the record, its book, an entry); deeper text
  // is refused before the parser sees it.
  static constexpr int MAX_NESTING = 8;

  std::string ToJson() const override;

  // Reads a save text by member name: missing members keep their new-game
  // value and unknown ones are ignored. Text that is not a JSON object, nests
  // deeper than MAX_NESTING, has a member of the wrong type or a charId
  // outside 1..18 throws std::runtime_error. Values the game never writes are
  // mended with a log line: rates are clamped into 0..100, negative counters
  // and book counts to 0 (the generation to 1), book entries with an id
  // outside 1..18 are dropped, two entries of one id become one (the larger
  // count, new if either is), and the current character gets a book entry
  // with a count of at least 1.
  static PlayerData FromJson(const std::string& text);
  static PlayerData FromJsonValue(const SaveJson& j);

  // How much play the record holds: taps over every generation, which only
  // grow in play (a new game started after damage holds less).
  long long Play() const { return total_tap_game; }

  // The form used in log lines: "PlayerData " and the saved JSON text.
  std::string ToString() const;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace kelbo
