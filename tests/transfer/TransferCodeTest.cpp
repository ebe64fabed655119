// The transfer code and the address and QR texts made from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/DriverRun.h"
#include "transfer/TransferCode.h"
#include "transfer/TransferMgr.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// Turns the string that ReadBytes gives into the byte type that Encode takes and Decode returns,
// so the tests can compare both ends directly.
Bytes FileBytes(const std::string& file) {
  std::string s = test::ReadBytes(file);
  return Bytes(s.begin(), s.end());
}

TEST(TransferCodeTest, EverySaveFixtureComesBackByteForByte) {
  int saves = 0;
  for (const auto& f : fs::directory_iterator(std::string(KELBO_SOURCE_DIR) + "/fuzz/corpus/save")) {
    if (f.path().extension() != ".dat") continue;
    ++saves;
    const Bytes bytes = FileBytes(f.path().string());
    const std::string code = TransferCode::Encode(bytes);
    // rfind with start 0 can match at the very beginning and nowhere else, so this is a
    // starts-with check.
    EXPECT_EQ(code.rfind("KELBO1.", 0), 0u) << code;
    // Letters, digits, '-', '_' and '.' need no escaping in a URL, so the code can follow
    // "#import=" as it is. The cast matters because isalnum is undefined for negative char values.
    for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') << c;
    TransferCode::Decoded d = TransferCode::Decode(code);
    EXPECT_EQ(d.problem, TransferCode::Problem::None) << f.path();
    EXPECT_EQ(d.bytes, bytes) << f.path();
  }
  // Without this count, an empty corpus folder would let the loop pass without checking anything.
  EXPECT_GE(saves, 2);
}

TEST(TransferCodeTest, EveryLengthOfBytesSurvives) {
  // Each remainder of the base64 groups, and bytes that need + and / in plain base64.
  for (size_t n = 1; n <= 7; ++n) {
    // 0xFF in front gives '/' at once, and '+' needs a group that starts with 0xFB. With n = 4 the
    // bytes FF FB FB FB are "//v7+w==" in plain base64, so both replaced letters appear from there
    // on.
    Bytes bytes(n, 0xFB);
    bytes[0] = 0xFF;
    TransferCode::Decoded d = TransferCode::Decode(TransferCode::Encode(bytes));
    EXPECT_EQ(d.problem, TransferCode::Problem::None) << n;
    EXPECT_EQ(d.bytes, bytes) << n;
  }
}

TEST(TransferCodeTest, ACodeIsTheSameInEveryBuild) {
  // The desktop and the browser reach SHA-256 through different calls of
  // libcrypto; a code made in one is read in the other. "abc"'s digest
  // starts ba7816bf.
  const Bytes abc{'a', 'b', 'c'};
  // Three bytes fill one base64 group exactly, hence YWJj; the last field is the first four digest
  // bytes as eight hex digits.
  EXPECT_EQ(TransferCode::Encode(abc), "KELBO1.YWJj.ba7816bf");
  EXPECT_EQ(TransferCode::Decode("KELBO1.YWJj.ba7816bf").bytes, abc);
}

TEST(TransferCodeTest, BrokenCodesSayWhatIsWrong) {
  const std::string good = TransferCode::Encode(FileBytes(std::string(KELBO_SOURCE_DIR) + "/fuzz/corpus/save/mid_life.dat"));
  const size_t dot = good.rfind('.');
  std::string typo = good;
  // Index 20 lies past the seven-character prefix, inside the data. Choosing between A and B makes
  // sure the letter really changes.
  typo[20] = typo[20] == 'A' ? 'B' : 'A';
  std::string wrapped = good;
  // Decode has to skip whitespace both inside the code and after it, or the last case would fail
  // its checksum.
  wrapped.insert(40, "\n  ");
  wrapped += "\r\n";
  struct Case {
    const char* what;
    std::string text;
    TransferCode::Problem problem;
  } cases[] = {
      {"empty", "", TransferCode::Problem::NotACode},
      {"chat text", "こんにちは", TransferCode::Problem::NotACode},
      {"another format", "KELBO2" + good.substr(6), TransferCode::Problem::NotACode},
      {"cut in the data", good.substr(0, dot - 12) + good.substr(dot), TransferCode::Problem::CutOrMistyped},
      {"cut at the end", good.substr(0, good.size() - 3), TransferCode::Problem::CutOrMistyped},
      {"no checksum", good.substr(0, dot), TransferCode::Problem::CutOrMistyped},
      {"one letter mistyped", typo, TransferCode::Problem::CutOrMistyped},
      {"a letter base64url never has", good.substr(0, 12) + "+" + good.substr(13), TransferCode::Problem::CutOrMistyped},
      {"only the prefix", "KELBO1.", TransferCode::Problem::CutOrMistyped},
      {"broken over lines by a chat app", wrapped, TransferCode::Problem::None},
  };
  // The row cut in the data loses twelve letters, a multiple of four, so what is left still has a
  // valid base64 length and the checksum has to catch the loss.
  for (const auto& c : cases) EXPECT_EQ(TransferCode::Decode(c.text).problem, c.problem) << c.what;
}

TEST(TransferCodeTest, QrHoldsTheCodeOrTheGameAddressWithTheCode) {
  EXPECT_EQ(TransferMgr::QrText("KELBO1.AA.x", ""), "KELBO1.AA.x");
  EXPECT_EQ(TransferMgr::QrText("KELBO1.AA.x", "https://game.example/kelbo/"), "https://game.example/kelbo/#import=KELBO1.AA.x");
  // A fragment already in the address is replaced rather than extended, so "#old" is gone from the
  // result.
  EXPECT_EQ(TransferMgr::QrText("KELBO1.AA.x", "https://game.example/#old"), "https://game.example/#import=KELBO1.AA.x");
  EXPECT_EQ(TransferMgr::CodeInAddress("https://game.example/?seed=1#import=KELBO1.AA.x"), "KELBO1.AA.x");
  EXPECT_EQ(TransferMgr::CodeInAddress("https://game.example/#other"), std::nullopt);
}

}  // namespace
}  // namespace kelbo
