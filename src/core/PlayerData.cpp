#include "core/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/Log.h"

namespace kelbo {
namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("player record: " + what); }

// Accepts only JSON integers that fit an int: 2147483647 passes, 2147483648 is out of range, and
// 3.0 is refused as not an integer.
int IntValue(const SaveJson& v, const std::string& name) {
  // Tested first because is_number_integer is also true for unsigned values, and a very large one
  // read as int64 could turn negative and slip through.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Bad(name + " out of range");
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Bad(name + " out of range");
    return static_cast<int>(i);
  }
  Bad(name + " is not an integer");
}

void ReadInt(const SaveJson& j, const char* name, int& out) {
  auto it = j.find(name);
  // A missing field leaves out at its initial value, so a file without it still loads. A field
  // present as null is not an integer and throws.
  if (it != j.end()) out = IntValue(*it, name);
}

void ReadFloat(const SaveJson& j, const char* name, float& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  // JSON does not tell 50 from 50.0, so whole numbers are fine here.
  if (!it->is_number()) Bad(std::string(name) + " is not a number");
  float v = it->get<float>();
  // A JSON number can be finite and still too large for a float: 1e39 becomes infinity here.
  if (!std::isfinite(v)) Bad(std::string(name) + " is not a finite number");
  out = v;
}

void ReadBool(const SaveJson& j, const char* name, bool& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_boolean()) Bad(std::string(name) + " is not true or false");
  out = it->get<bool>();
}

// Null means the field is absent and the caller's list stays empty. The pointer refers into j, so
// it is valid only while j lives unchanged.
const SaveJson* FindArray(const SaveJson& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return nullptr;
  if (!it->is_array()) Bad(std::string(name) + " is not a list");
  return &*it;
}

void ClampRate(const char* name, float& v) {
  // 120 becomes 100 and -3 becomes 0, each with a log line; values in range pass silently. NaN
  // cannot arrive from a file, since ReadFloat refuses it first.
  if (v >= 0.0f && v <= 100.0f) return;
  Log::Info(std::string(name) + " " + std::to_string(v) + " clamped into 0..100");
  v = std::clamp(v, 0.0f, 100.0f);
}

void ClampCount(const char* name, int& v, int least) {
  if (v >= least) return;
  Log::Info(std::string(name) + " " + std::to_string(v) + " raised to " + std::to_string(least));
  v = least;
}

// How deep the text's lists and objects nest, counted without parsing (the
// parser recurses per level, and a browser's stack runs out after a few
// hundred). Stops counting once past limit.
int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

// Checks types only; the caller judges the id's range and duplicates.
BookClass ReadBook(const SaveJson& j) {
  if (!j.is_object()) Bad("bookList entry is not an object");
  BookClass b;
  ReadInt(j, "id", b.id);
  ReadBool(j, "isNew", b.isNew);
  ReadInt(j, "cnt", b.cnt);
  return b;
}

}  // namespace

// The text is written straight out rather than built as a JSON tree and
// dumped: a tap saves, and the tree's allocations were most of a save's own
// cost. Numbers are written as the JSON library's compact dump writes them:
// integers in plain decimals, floats by the library's own shortest form (the
// call its dump makes), so the bytes are the dump's.
namespace {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  // A member of the object being written ("" for an element of a list).
  void Int(std::string_view name, int v) {
    Name(name);
    char buf[16];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }
  void Bool(std::string_view name, bool v) {
    Name(name);
    out_ += v ? std::string_view("true") : std::string_view("false");
  }
  void Float(std::string_view name, float v) {
    // A NaN or infinity would be written as null and the next load would
    // fail, so refuse to write it: the previous file stays as it was.
    if (!std::isfinite(v)) Bad(std::string(name) + " is not a finite number");
    Name(name);
    char buf[64];
    out_.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
  }
  // An object ('{') or a list ('['), closed by End.
  void Begin(std::string_view name, char bracket) {
    Name(name);
    out_ += bracket;
    first_ = true;
  }
  void End(char bracket) {
    out_ += bracket;
    first_ = false;
  }

 private:
  void Name(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    if (name.empty()) return;
    out_ += '"';
    out_ += name;
    out_ += "\":";
  }

  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string PlayerData::ToJson() const {
  std::string out;
  out.reserve(320 + 12 * storyList.size() + 32 * bookList.size());
  JsonWriter w(out);
  w.Begin("", '{');
  w.Int("charId", charId);
  w.Int("generationNum", generationNum);
  w.Int("total_tap_game", total_tap_game);
  w.Int("total_tap_chara_life", total_tap_chara_life);
  w.Int("last_food_tap", last_food_tap);
  w.Int("tap_current_chara", tap_current_chara);
  w.Int("l_tap_current_chara", l_tap_current_chara);
  w.Int("r_tap_current_chara", r_tap_current_chara);
  w.Float("friend_rate", friend_rate);
  w.Float("hunger_rate", hunger_rate);
  w.Begin("storyList", '[');
  for (int id : storyList) w.Int("", id);
  w.End(']');
  w.Begin("bookList", '[');
  for (const BookClass& b : bookList) {
    w.Begin("", '{');
    w.Int("id", b.id);
    w.Bool("isNew", b.isNew);
    w.Int("cnt", b.cnt);
    w.End('}');
  }
  w.End(']');
  w.Int("configSe", configSe);
  w.Int("configBgm", configBgm);
  w.End('}');
  return out;
}

PlayerData PlayerData::FromJsonValue(const SaveJson& j) {
  if (!j.is_object()) Bad("not a JSON object");
  PlayerData p;
  ReadInt(j, "charId", p.charId);
  ReadInt(j, "generationNum", p.generationNum);
  ReadInt(j, "total_tap_game", p.total_tap_game);
  ReadInt(j, "total_tap_chara_life", p.total_tap_chara_life);
  ReadInt(j, "last_food_tap", p.last_food_tap);
  ReadInt(j, "tap_current_chara", p.tap_current_chara);
  ReadInt(j, "l_tap_current_chara", p.l_tap_current_chara);
  ReadInt(j, "r_tap_current_chara", p.r_tap_current_chara);
  ReadFloat(j, "friend_rate", p.friend_rate);
  ReadFloat(j, "hunger_rate", p.hunger_rate);
  ClampRate("friend_rate", p.friend_rate);
  ClampRate("hunger_rate", p.hunger_rate);
  ClampCount("generationNum", p.generationNum, 1);
  ClampCount("total_tap_game", p.total_tap_game, 0);
  ClampCount("total_tap_chara_life", p.total_tap_chara_life, 0);
  ClampCount("last_food_tap", p.last_food_tap, 0);
  ClampCount("tap_current_chara", p.tap_current_chara, 0);
  ClampCount("l_tap_current_chara", p.l_tap_current_chara, 0);
  ClampCount("r_tap_current_chara", p.r_tap_current_chara, 0);
  if (const SaveJson* a = FindArray(j, "storyList")) {
    for (const auto& e : *a) p.storyList.push_back(IntValue(e, "storyList entry"));
  }
  if (const SaveJson* a = FindArray(j, "bookList")) {
    for (const auto& e : *a) {
      BookClass b = ReadBook(e);
      if (b.id < MIN_CHAR_ID || b.id > MAX_CHAR_ID) {
        Log::Info("bookList entry dropped: id " + std::to_string(b.id) + " out of 1..18");
        continue;
      }
      ClampCount("bookList cnt", b.cnt, 0);
      auto same = std::find_if(p.bookList.begin(), p.bookList.end(), [&](const BookClass& o) { return o.id == b.id; });
      if (same == p.bookList.end()) {
        p.bookList.push_back(b);
        continue;
      }
      // Two entries for one character: neither the count nor the new mark is lost.
      Log::Info("bookList entries merged: id " + std::to_string(b.id) + " seen before");
      same->cnt = std::max(same->cnt, b.cnt);
      same->isNew = same->isNew || b.isNew;
    }
  }
  ReadInt(j, "configSe", p.configSe);
  ReadInt(j, "configBgm", p.configBgm);
  // Every screen indexes the character tables with charId; stop here rather
  // than let a bad value travel.
  if (p.charId < MIN_CHAR_ID || p.charId > MAX_CHAR_ID) Bad("charId " + std::to_string(p.charId) + " out of 1..18");
  // The character being raised has been met: the book shows it.
  auto current =
      std::find_if(p.bookList.begin(), p.bookList.end(), [&](const BookClass& b) { return b.id == p.charId; });
  if (current == p.bookList.end()) {
    Log::Info("bookList entry added: the current character " + std::to_string(p.charId));
    p.bookList.push_back(BookClass{p.charId, true, 1});
  } else {
    ClampCount("bookList cnt of the current character", current->cnt, 1);
  }
  return p;
}

PlayerData PlayerData::FromJson(const std::string& text) {
  if (NestingDepth(text, MAX_NESTING) > MAX_NESTING)
    Bad("nests deeper than " + std::to_string(MAX_NESTING) + " levels");
  SaveJson j;
  try {
    j = SaveJson::parse(text);
  } catch (const SaveJson::exception& e) {
    Bad(std::string("not valid JSON (") + e.what() + ")");
  }
  return FromJsonValue(j);
}

// Goes through ToJson, so even logging a record throws when a rate is not finite.
std::string PlayerData::ToString() const { return "PlayerData " + ToJson(); }

}  // namespace kelbo
