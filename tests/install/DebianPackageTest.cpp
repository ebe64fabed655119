// The Debian package's version is the game's: the newest changelog entry
// names the version the build declares (a native package, no Debian revision
// beyond an optional "-N").
#include <gtest/gtest.h>

#include <regex>

#include "BuildConfig.h"
#include "driver/DriverRun.h"

namespace kelbo {
namespace {

TEST(DebianPackageTest, TheChangelogNamesTheBuildsVersion) {
  std::string changelog = test::ReadBytes(KELBO_SOURCE_DIR "/debian/changelog");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(changelog, m, std::regex(R"(^kelbo \(([^)-]+)(-[0-9.]+)?\) )")))
      << changelog.substr(0, 80);
  EXPECT_EQ(m[1].str(), KELBO_VERSION_TEXT);
}

}  // namespace
}  // namespace kelbo
