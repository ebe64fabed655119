// Installing as a packager would: into a temporary prefix, stripped, then the
// prefix moved elsewhere. The moved game must still find everything beside
// itself and never fall back on the build or source tree.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "BuildConfig.h"
#include "driver/DriverRun.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// For the shell commands built below: spaces stay inside one argument. The text must not contain a
// single quote, which would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// One stripped install shared by the tests below, moved once.
class InstallTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. A failed install is only recorded here, and SetUp then fails
  // each test with its error text; the move happens only after a success.
  static void SetUpTestSuite() {
    root_ = new std::string(test::FreshDir("install"));
    std::string first = *root_ + "/first/usr";
    auto r = test::RunCommand(std::string(Quote(KELBO_CMAKE_COMMAND)) + " --install " + Quote(KELBO_BINARY_DIR) +
                                  " --prefix " + Quote(first) + " --strip > /dev/null",
                              *root_ + "/install_err.txt");
    installCode_ = r.exitCode;
    installErr_ = new std::string(r.err);
    // After this no file exists under first, so a path fixed at install time would lead nowhere.
    if (r.exitCode == 0) fs::rename(*root_ + "/first", *root_ + "/moved");
  }
  // The folder goes first, because its path is read from the string deleted next.
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
    delete installErr_;
  }
  void SetUp() override { ASSERT_EQ(installCode_, 0) << *installErr_; }
  static std::string Prefix() { return *root_ + "/moved/usr"; }
  // Runs the moved binary with no asset folder given.
  static test::DriverResult RunMoved(const std::string& env, const std::string& args) {
    // The env command drops any KELBO_ASSETS inherited from the test's surroundings and takes the
    // caller's settings as NAME=value pairs ahead of the program. The dummy drivers let it open a
    // window and sound without a screen or device; timeout ends a hung run after 120 seconds. The
    // arguments go in as written, so callers quote paths themselves.
    std::string cmd = "timeout 120 env -u KELBO_ASSETS SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + env + " " +
                      Quote(Prefix() + "/bin/kelbo") + " " + args;
    return test::RunCommand(cmd, test::FreshDir("install_run") + "/err.txt");
  }
  static std::string* root_;
  static std::string* installErr_;
  static int installCode_;
};
std::string* InstallTest::root_ = nullptr;
std::string* InstallTest::installErr_ = nullptr;
// Starts as a failure, so the tests cannot pass SetUp unless the install ran and returned 0.
int InstallTest::installCode_ = -1;

TEST_F(InstallTest, EveryPartOfADesktopProgramIsInstalledWithinTenMegabytes) {
  const std::string id = KELBO_APP_ID;
  const char* sizes[] = {"16", "24", "32", "48", "64", "128", "256", "512"};
  std::vector<std::string> expected = {
      "bin/kelbo",
      "share/kelbo/Scenes/LOGO.json",
      "share/kelbo/Csv/story.csv",
      "share/kelbo/Images/kelbo/char18.png",
      "share/kelbo/Sounds/bgm_home.wav",
      "share/kelbo/Icons/kelbo.png",
      "share/applications/" + id + ".desktop",
      "share/metainfo/" + id + ".metainfo.xml",
      "share/icons/hicolor/scalable/apps/kelbo.svg",
      "share/man/man6/kelbo.6",
      "share/doc/kelbo/LICENSE",
  };
  // Size 48 gives share/icons/hicolor/48x48/apps/kelbo.png.
  for (const char* s : sizes) expected.push_back(std::string("share/icons/hicolor/") + s + "x" + s + "/apps/kelbo.png");
  for (const auto& f : expected) EXPECT_TRUE(fs::is_regular_file(Prefix() + "/" + f)) << f;

  uintmax_t total = 0;
  bool svgSources = false;
  for (auto& entry : fs::recursive_directory_iterator(Prefix())) {
    if (!entry.is_regular_file()) continue;
#ifdef KELBO_INSTRUMENTED_BUILD
    // Instrumentation makes the program larger than a plain one, so bin/kelbo is left out of the
    // total; the folder name is compared too, so a file named kelbo elsewhere still counts.
    if (entry.path().filename() == "kelbo" && entry.path().parent_path().filename() == "bin") continue;
#endif
    total += entry.file_size();
    // The scalable icon under share/icons is meant to be an SVG, so only those below share/kelbo
    // count.
    if (entry.path().extension() == ".svg" && entry.path().string().find("/share/kelbo/") != std::string::npos)
      svgSources = true;
  }
  // 10 x 1024 x 1024 is 10485760 bytes, and a total of exactly that still passes.
  EXPECT_LE(total, 10u * 1024 * 1024) << total << " bytes";
  EXPECT_FALSE(svgSources) << "picture sources are not runtime assets";

  std::string desktop = test::ReadBytes(Prefix() + "/share/applications/" + id + ".desktop");
  for (const char* key : {"Categories=Game;", "StartupWMClass=kelbo", "Exec=kelbo", "Icon=kelbo"})
    EXPECT_NE(desktop.find(key), std::string::npos) << key;
  std::string meta = test::ReadBytes(Prefix() + "/share/metainfo/" + id + ".metainfo.xml");
  EXPECT_NE(meta.find(std::string("<release version=\"") + KELBO_VERSION_TEXT + "\""), std::string::npos);
  EXPECT_NE(test::ReadBytes(Prefix() + "/share/man/man6/kelbo.6").find(KELBO_VERSION_TEXT), std::string::npos);
}

TEST_F(InstallTest, TheMetadataPassesTheDesktopValidators) {
  // CMake stores a name ending in NOTFOUND when a program search fails, so both that and an empty
  // text skip the test.
  const std::string validate = KELBO_DESKTOP_FILE_VALIDATE, appstream = KELBO_APPSTREAMCLI;
  if (validate.empty() || validate.ends_with("NOTFOUND") || appstream.empty() || appstream.ends_with("NOTFOUND"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/setup.sh installs both)";
  std::string dir = test::FreshDir("install_validate");
  auto d = test::RunCommand(Quote(validate) + " " + Quote(Prefix() + "/share/applications/" KELBO_APP_ID ".desktop"),
                            dir + "/err.txt");
  EXPECT_EQ(d.exitCode, 0) << d.err;
  // The validator can print remarks and still exit with 0, so its output must be empty too. The
  // first line is read only when the check fails, and then there is one.
  EXPECT_TRUE(d.lines.empty()) << d.lines[0];
  // With no home page set it lists no address a validator would have to reach,
  // so the full check (not --no-net) passes here, where nothing is reachable.
  std::string installed = Prefix() + "/share/metainfo/" KELBO_APP_ID ".metainfo.xml";
  if (std::string(KELBO_HOMEPAGE_URL).empty()) {
    std::string meta = test::ReadBytes(installed);
    EXPECT_EQ(meta.find("<url"), std::string::npos) << meta;
    EXPECT_EQ(meta.find("<screenshot"), std::string::npos) << meta;
  }
  auto a = test::RunCommand(Quote(appstream) + " validate " + Quote(installed), dir + "/err2.txt");
  EXPECT_EQ(a.exitCode, 0) << a.err << (a.lines.empty() ? "" : a.lines[0]);

  // A packager's home page brings the page and the screenshots under it.
  std::string written = dir + "/web.metainfo.xml";
  // Runs the metadata script on its own, without configuring a build. The -D settings stand before
  // -P because cmake passes a script only those given ahead of it.
  auto w = test::RunCommand(Quote(KELBO_CMAKE_COMMAND) + " -DIN=" + Quote(KELBO_SOURCE_DIR "/dist/kelbo.metainfo.xml.in") +
                                " -DOUT=" + Quote(written) + " -DAPP_ID=org.example.Kelbo -DVERSION=1.2.3" +
                                " -DHOMEPAGE_URL=https://games.example.org/kelbo/ -P " +
                                Quote(KELBO_SOURCE_DIR "/cmake/Metainfo.cmake"),
                            dir + "/err3.txt");
  ASSERT_EQ(w.exitCode, 0) << w.err;
  std::string meta = test::ReadBytes(written);
  // The address is given with a trailing slash and written without it, which keeps the screenshot
  // path from getting a double slash.
  for (const char* part : {"<id>org.example.Kelbo</id>", "<url type=\"homepage\">https://games.example.org/kelbo</url>",
                           "<screenshot type=\"default\">",
                           "<image>https://games.example.org/kelbo/screenshots/kelbo.png</image>",
                           "<release version=\"1.2.3\""})
    EXPECT_NE(meta.find(part), std::string::npos) << part << "\n" << meta;
  // The example addresses cannot be relied on to answer, so the network checks are left out here.
  auto v = test::RunCommand(Quote(appstream) + " validate --no-net " + Quote(written), dir + "/err4.txt");
  EXPECT_EQ(v.exitCode, 0) << v.err << (v.lines.empty() ? "" : v.lines[0]);
}

TEST_F(InstallTest, TheMovedGamePlaysFromItsOwnFolder) {
  std::string data = test::FreshDir("install_data");
  std::string script = data + "/play.txt";
  std::ofstream(script) << "await TOP 6\npress ButtonStart\nawait KELBO 3\nframes 2\ndump\n";
  // A headless run to the KELBO scene; only dump prints, hence the single line expected.
  auto r = RunMoved("", "--headless --seed 7 --data-dir " + Quote(data) + " --script " + Quote(script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.Json(0)["scene"], "KELBO");
  EXPECT_EQ(r.Json(0)["record"]["charId"], 1);
  EXPECT_TRUE(fs::exists(data + "/SaveData/player1.dat"));

  // In a window it draws with the installed font check passed and its icon.
  std::string windowScript = data + "/window.txt";
  std::ofstream(windowScript) << "frames 2\nwindow\n";
  // No --headless here: the window opens on the dummy video driver set by RunMoved.
  auto w = RunMoved("", "--data-dir " + Quote(data) + " --script " + Quote(windowScript));
  ASSERT_EQ(w.exitCode, 0) << w.err;
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(w.lines[0])["icon"], true);
  EXPECT_EQ(RunMoved("", "--version").lines, std::vector<std::string>{std::string("kelbo ") + KELBO_VERSION_TEXT});
}

TEST_F(InstallTest, WithoutItsAssetsTheMovedGameSaysWhereItLooked) {
  std::string assets = Prefix() + "/share/kelbo";
  std::string aside = *root_ + "/aside";
  fs::rename(assets, aside);
  std::string data = test::FreshDir("install_noassets");
  std::string script = data + "/frames.txt";
  std::ofstream(script) << "frames 1\n";
  auto r = RunMoved("", "--headless --data-dir " + Quote(data) + " --script " + Quote(script));
  // Put back before any check, as the other tests share this install and a failed check must not
  // leave it without assets.
  fs::rename(aside, assets);
  EXPECT_EQ(r.exitCode, 1);
  // Not the build tree, which still holds every asset.
  EXPECT_NE(r.err.find("cannot find the game's assets (no Scenes/LOGO in " + assets + ")"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace kelbo
