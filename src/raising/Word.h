#pragma once
// The fixed catalogue of the creature's characters and the life tap totals at
// which each stage evolves. Constants of the game design: built at compile
// time, never written, read by character id (1..18) or stage id (1..6).
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kelbo {

// A read-only table keyed by id. A key that is not in the table is a
// programming error (the rules only produce ids that are), so it throws
// std::out_of_range instead of answering a default.
template <class Stored, std::size_t N, class Out = Stored>
struct WordTable {
  const char* name;
  std::array<std::pair<int, Stored>, N> rows;

  Out at(int key) const {
    for (const auto& row : rows)
      if (row.first == key) return Out(row.second);
    throw std::out_of_range(std::string("Word.") + name + ": no entry " + std::to_string(key));
  }
  Out operator[](int key) const { return at(key); }
  bool contains(int key) const {
    for (const auto& row : rows)
      if (row.first == key) return true;
    return false;
  }
  static constexpr std::size_t size() { return N; }
};

class Word {
 public:
  static constexpr int allCharNum = 18;
  static constexpr int resetCharId = 18;

  // Stage id -> life tap total that triggers the next evolution. Cumulative
  // over the whole life: the count does not restart at an evolution.
  static constexpr WordTable<int, 6> evoCountList{
      "evoCountList", {{{1, 50}, {2, 250}, {3, 600}, {4, 1100}, {5, 1300}, {6, 1550}}}};

  static constexpr WordTable<std::string_view, 18, std::string> charNameList{
      "charNameList",
      {{{1, "タマゴポン"},
        {2, "ベビーポン"},
        {3, "オムツポン"},
        {4, "ケルボポン"},
        {5, "サイコロポン"},
        {6, "マジーンポン"},
        {7, "マヨホイップポン"},
        {8, "フランケンポン"},
        {9, "ゾンビポン"},
        {10, "ドッコイポン"},
        {11, "ラブリーポン"},
        {12, "ブラックナイトポン"},
        {13, "メカゼットポン"},
        {14, "スカルポン"},
        {15, "マオウポン"},
        {16, "ゴールドスターポン"},
        {17, "ドラゴンポン"},
        {18, "オバケポン"}}}};

  // Rarity 1..3, set per character rather than per stage.
  static constexpr WordTable<int, 18> charRareList{
      "charRareList",
      {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 1}, {9, 2},
        {10, 1}, {11, 2}, {12, 1}, {13, 2}, {14, 2}, {15, 3}, {16, 3}, {17, 3}, {18, 1}}}};

  // Stage label shown beside the name.
  static constexpr WordTable<std::string_view, 18, std::string> charTypeList{
      "charTypeList",
      {{{1, "タマゴ期"},
        {2, "ヨチヨチ期"},
        {3, "ヨチヨチ期"},
        {4, "ワンパク期"},
        {5, "ワンパク期"},
        {6, "ワンパク期"},
        {7, "ワンパク期"},
        {8, "ワンパク期"},
        {9, "ワンパク期"},
        {10, "ベテラン期"},
        {11, "ベテラン期"},
        {12, "ベテラン期"},
        {13, "ベテラン期"},
        {14, "ベテラン期"},
        {15, "ベテラン期"},
        {16, "マスター期"},
        {17, "マスター期"},
        {18, "オバケ期"}}}};

  // Stage id 1..6; 6 is the ghost stage.
  static constexpr WordTable<int, 18> charTypeIdList{
      "charTypeIdList",
      {{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3},
        {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 5}, {17, 5}, {18, 6}}}};

  // Hand-effect level 1..5. The ghost is back at 1 like the egg.
  static constexpr WordTable<int, 18> charEffList{
      "charEffList",
      {{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3},
        {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 5}, {17, 5}, {18, 1}}}};

  // One digit per food, food 1 first: "1" likes, "2" dislikes, "0" neutral.
  // An empty text would mean no preferences at all.
  static constexpr WordTable<std::string_view, 18, std::string> likeFoodInfoList{
      "likeFoodInfoList",
      {{{1, "0012"},
        {2, "1002"},
        {3, "0210"},
        {4, "0112"},
        {5, "1200"},
        {6, "0221"},
        {7, "0000"},
        {8, "0000"},
        {9, "0000"},
        {10, "0000"},
        {11, "0000"},
        {12, "0000"},
        {13, "0000"},
        {14, "0000"},
        {15, "0000"},
        {16, "0000"},
        {17, "0000"},
        {18, "0000"}}}};

  // Life tap total at which character charId evolves:
  // evoCountList[charTypeIdList[charId]].
  static int NextEvoCount(int charId);

  // Preference digit (0 neutral, 1 likes, 2 dislikes) of character charId for
  // food 1..4. Throws std::out_of_range for a food outside 1..4 or a character
  // without preferences; callers test likeFoodInfoList for "" first.
  static int LikeFoodDigit(int charId, int food);
};

// The evolution roll table: the character that `from` becomes for a roll of
// 1..999. Rolls below a row's first bound take its first outcome, above its
// last bound its last. The ghost and any id outside 1..17 give the egg.
int EvoTable(int from, int roll);

}  // namespace kelbo
