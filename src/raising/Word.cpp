/*
 * Answers lookups into the constant tables of Word and picks evolution results from a roll. An
 * unknown character id throws from the tables, whereas EvoTable answers 1 for it.
 */
#include "raising/Word.h"

#include <initializer_list>

namespace kelbo {

// Character 10 is stage 4, so this gives 1100.
int Word::NextEvoCount(int charId) { return evoCountList[charTypeIdList[charId]]; }

int Word::LikeFoodDigit(int charId, int food) {
  const std::string likes = likeFoodInfoList[charId];
  if (food < 1 || food > static_cast<int>(likes.size()))
    throw std::out_of_range("Word.likeFoodInfoList: character " + std::to_string(charId) + " has no digit for food " +
                            std::to_string(food));
  // Foods count from 1: character 1 has "0012", so food 3 reads index 2 and gives 1.
  return likes[static_cast<std::size_t>(food - 1)] - '0';
}

namespace {

// One row of the roll table: the outcome for rolls up to and including `upTo`.
struct Band {
  int upTo;
  int next;
};

// Bands must be in ascending order, as the first bound not below the roll wins. The list must not
// be empty, because a roll past the end falls back to the last row.
int Pick(int roll, std::initializer_list<Band> bands) {
  const Band* last = nullptr;
  for (const Band& b : bands) {
    if (roll <= b.upTo) return b.next;
    last = &b;
  }
  return last->next;
}

}  // namespace

// For character 2, roll 300 gives 4, 301 gives 5 and 999 gives 7, so moving one bound changes the
// odds of two outcomes.
int EvoTable(int from, int roll) {
  switch (from) {
    case 1: return Pick(roll, {{499, 3}, {999, 2}});
    case 2: return Pick(roll, {{300, 4}, {500, 5}, {800, 6}, {999, 7}});
    case 3: return Pick(roll, {{500, 5}, {650, 4}, {900, 8}, {999, 9}});
    case 4: return Pick(roll, {{500, 18}, {800, 10}, {999, 12}});
    case 5: return Pick(roll, {{500, 18}, {800, 12}, {999, 10}});
    case 6: return Pick(roll, {{300, 18}, {500, 12}, {650, 10}, {999, 11}});
    case 7: return Pick(roll, {{600, 18}, {999, 13}});
    case 8: return Pick(roll, {{300, 18}, {500, 12}, {650, 10}, {999, 14}});
    case 9: return Pick(roll, {{900, 18}, {999, 15}});
    case 10: return Pick(roll, {{900, 18}, {999, 16}});
    case 11: return Pick(roll, {{800, 18}, {999, 16}});
    case 12: return Pick(roll, {{900, 18}, {999, 16}});
    case 13: return Pick(roll, {{800, 18}, {999, 16}});
    case 14: return Pick(roll, {{800, 18}, {999, 16}});
    case 15: return Pick(roll, {{800, 18}, {999, 17}});
    case 16:
    case 17: return Word::resetCharId;
    default: return 1;  // the ghost (and anything unknown) is reborn as the egg
  }
}

}  // namespace kelbo
