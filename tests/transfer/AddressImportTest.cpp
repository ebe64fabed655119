// A code in the page address opens the import confirmation on the title,
// once, and writes nothing until OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "driver/DriverRun.h"
#include "shell/ScriptDriver.h"
#include "transfer/AddressImport.h"
#include "transfer/TransferCode.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Script(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  EXPECT_EQ(RunScript(in, out, err), 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream o(out.str());
  std::string line;
  while (std::getline(o, line))
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AddressImportTest, TheTitleAsksOnceAndOnlyOkWrites) {
  const std::string dir = test::FreshDir("address");
  test::NewHeadlessWorld(dir);
  const std::string fixture = std::string(KELBO_SOURCE_DIR) + "/fuzz/corpus/save/mid_life.dat";
  const std::string bytes = test::ReadBytes(fixture);
  AddressImport::OfferAtTitle(TransferCode::Encode(Bytes(bytes.begin(), bytes.end())));
  Engine::Get().LoadScene("LOGO");
  const std::string save = dir + "/SaveData/player1.dat";

  auto asked = Script("await TOP 6\nframes 2\ndump\nshow ImportSummary\nshow TextImportTaps\n");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0]["overlays"], nlohmann::json::array({"TRANSFER"}));
  EXPECT_TRUE(asked[1]["active"]);
  EXPECT_EQ(asked[2]["text"], "タップ 12345");
  EXPECT_FALSE(fs::exists(save));  // asking wrote nothing

  auto cancelled = Script("press ButtonImportCancel\nframes 2\ndump\n");
  EXPECT_EQ(cancelled[0]["overlays"], nlohmann::json::array());
  EXPECT_FALSE(fs::exists(save));

  // Asked again (another visit with the address): OK writes the bytes and
  // closes the confirmation for good.
  AddressImport::OfferAtTitle(TransferCode::Encode(Bytes(bytes.begin(), bytes.end())));
  Engine::Get().LoadScene("TOP");
  auto ok = Script("frames 2\nawait TOP 1\npress ButtonImportOk\nwait 1\nawait TOP 3\nframes 2\ndump\n");
  EXPECT_EQ(ok.back()["overlays"], nlohmann::json::array());
  EXPECT_EQ(test::ReadBytes(save), bytes);
}

}  // namespace
}  // namespace kelbo
