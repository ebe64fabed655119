// The cross builds fetch Debian's sources from the archives the machine's apt
// is configured for, in either of apt's file formats, and take nothing that
// apt itself would not use; and two library builds never run in one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

test::DriverResult DebSrc(const std::string& etc, const std::string& out) {
  return test::RunCommand(std::string("/usr/bin/python3 '") + KELBO_SOURCE_DIR + "/scripts/debsrc.py' '" + out +
                              "' '" + etc + "'",
                          etc + "/../err.txt");
}

TEST(CrossLibsTest, SourceEntriesComeFromBothAptFormats) {
  const std::string dir = test::FreshDir("debsrc");
  const std::string etc = dir + "/etc";
  Write(etc + "/sources.list",
        "# the main archive\n"
        "deb [arch=amd64,arm64 signed-by=/k/main.gpg] http://archive.test/debian stable main contrib # trailing\n"
        "deb-src http://archive.test/debian stable main\n"
        "rpm http://archive.test/other stable main\n");
  Write(etc + "/sources.list.d/extra.list", "deb http://extra.test/repo ./\n");
  Write(etc + "/sources.list.d/mirror.sources",
        "Types: deb\n"
        "URIs: http://mirror.test/debian\n"
        "Suites: stable stable-updates\n"
        "Components: main\n"
        "Signed-By:\n"
        " -----BEGIN PGP PUBLIC KEY BLOCK-----\n"
        " .\n"
        " -----END PGP PUBLIC KEY BLOCK-----\n"
        "\n"
        "Types: deb\n"
        "Enabled: no\n"
        "URIs: http://off.test/debian\n"
        "Suites: stable\n"
        "Components: main\n"
        "\n"
        "Types: deb-src\n"
        "URIs: http://src.test/debian\n"
        "Suites: stable\n"
        "Components: main\n");
  Write(etc + "/sources.list.d/old.list.disabled", "deb http://disabled.test/debian stable main\n");
  const std::string out = dir + "/out.sources";
  auto r = DebSrc(etc, out);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string got = test::ReadBytes(out);
  EXPECT_EQ(got,
            "Types: deb-src\nURIs: http://archive.test/debian\nSuites: stable\nComponents: main contrib\n"
            "Architectures: amd64 arm64\nSigned-By: /k/main.gpg\n\n"
            "Types: deb-src\nURIs: http://archive.test/debian\nSuites: stable\nComponents: main\n\n"
            "Types: deb-src\nURIs: http://extra.test/repo\nSuites: ./\n\n"
            "Types: deb-src\nURIs: http://mirror.test/debian\nSuites: stable stable-updates\nComponents: main\n"
            "Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n -----END PGP PUBLIC KEY BLOCK-----\n\n"
            "Types: deb-src\nURIs: http://src.test/debian\nSuites: stable\nComponents: main\n");

  // Nothing configured: a clear failure, not an empty list.
  const std::string empty = dir + "/empty";
  fs::create_directories(empty + "/sources.list.d");
  auto none = DebSrc(empty, dir + "/none.sources");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(test::ReadBytes(dir + "/err.txt").find("no apt sources"), std::string::npos);
}

TEST(CrossLibsTest, NoProjectFileNamesAnArchiveHost) {
  // The sources come from the machine's configuration alone.
  auto r = test::RunCommand(std::string("git -C '") + KELBO_SOURCE_DIR +
                                "' grep -l -I -E 'deb\\.debian\\.org|ftp\\.[a-z.]*debian\\.org|security\\.debian\\.org'"
                                " -- . ':!tests/install/CrossLibsTest.cpp'",
                            test::FreshDir("hosts") + "/err.txt");
  EXPECT_TRUE(r.lines.empty()) << r.lines.at(0);
}

TEST(CrossLibsTest, ASecondBuildWaitsForTheFirst) {
  // A build of the same target holds the cache's lock: a second run says it
  // waits, and does not start before the lock is let go.
  const std::string dir = test::FreshDir("libs_lock");
  const std::string cache = dir + "/cache";
  fs::create_directories(cache);
  const std::string script = std::string(KELBO_SOURCE_DIR) + "/scripts/cross-libs.sh";
  auto r = test::RunCommand("flock '" + cache + "/win64.lock' -c \"KELBO_LIBS_CACHE='" + cache + "' timeout 3 bash '" +
                                script + "' win64; echo rc=\\$?\"",
                            dir + "/err.txt");
  ASSERT_FALSE(r.lines.empty()) << r.err;
  EXPECT_EQ(r.lines.back(), "rc=124");  // still waiting when stopped
  EXPECT_NE(r.err.find("waiting for another build"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(cache + "/src.lock"));  // it fetched and built nothing
}

}  // namespace
}  // namespace kelbo
