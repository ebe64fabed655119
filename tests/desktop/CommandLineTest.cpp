// The command line as a user types it: what each form means, and that every
// mistake is a one-line error naming the option with exit code 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildConfig.h"
#include "driver/DriverRun.h"
#include "shell/CommandLine.h"

namespace kelbo {
namespace {

using Action = CommandLine::Action;

// Splits on runs of whitespace and knows no quoting, so "--seed 1" becomes two arguments and an
// empty line becomes none. An argument that is empty or holds a space has to be passed to Parse as
// a list instead.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> args;
  std::stringstream ss(line);
  std::string a;
  while (ss >> a) args.push_back(a);
  return args;
}

TEST(CommandLineTest, AcceptedFormsSetTheirOptions) {
  // 4294967295 is the largest 32-bit seed; one more is refused in the mistakes table below. The
  // "-" here is the value of --script, while a "-" standing alone is an unexpected argument.
  auto r = CommandLine::Parse(Split("--headless --dev --fullscreen --mute --data-dir /tmp/d --script - "
                                    "--seed 4294967295 --window 300x450"));
  ASSERT_EQ(r.action, Action::Run) << r.error;
  const GameOptions& o = r.options;
  EXPECT_TRUE(o.headless && o.dev && o.fullscreen && o.mute);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.windowWidth, 300);
  EXPECT_EQ(o.windowHeight, 450);

  // Given as a list because Split would cut "a b" in two. 240x360 is the smallest window taken:
  // 239x360 and 240x359 are both mistakes.
  auto inlineForm = CommandLine::Parse({"--seed=0", "--window=240x360", "--data-dir=a b"});
  ASSERT_EQ(inlineForm.action, Action::Run) << inlineForm.error;
  EXPECT_EQ(inlineForm.options.seed, 0u);
  EXPECT_EQ(inlineForm.options.windowWidth, 240);
  EXPECT_EQ(inlineForm.options.dataDir, "a b");

  // An absent seed stays distinct from --seed=0, which is why the option is checked with
  // has_value. Width 0 can stand for "not given" since widths that small are refused.
  auto none = CommandLine::Parse({});
  EXPECT_EQ(none.action, Action::Run);
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_EQ(none.options.windowWidth, 0);
}

TEST(CommandLineTest, HelpAndVersionWinOverTheRest) {
  // Arguments are taken left to right and --help ends the parse, so --bogus is never judged.
  EXPECT_EQ(CommandLine::Parse({"--dev", "--help", "--bogus"}).action, Action::Help);
  EXPECT_EQ(CommandLine::Parse({"-h"}).action, Action::Help);
  EXPECT_EQ(CommandLine::Parse({"--version", "--seed", "x"}).action, Action::Version);
  // ...but only once reached: a mistake before them is still a mistake.
  EXPECT_EQ(CommandLine::Parse({"--seed", "x", "--help"}).action, Action::Error);
}

TEST(CommandLineTest, MistakesNameTheOptionAndPointAtHelp) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  // Numbers must be plain digits to the end: a sign, a prefix such as 0x or trailing letters all
  // fail. The long run of nines overflows 64 bits too, so it must not wrap into a valid seed.
  const Case cases[] = {
      {"--seed abc", "--seed"},
      {"--seed -1", "--seed"},
      {"--seed 12abc", "--seed"},
      {"--seed +5", "--seed"},
      {"--seed 0x10", "--seed"},
      {"--seed 4294967296", "--seed"},
      {"--seed 99999999999999999999999", "--seed"},
      {"--seed", "--seed needs a value"},
      {"--seed=", "--seed"},
      {"--data-dir", "--data-dir needs a value"},
      {"--data-dir=", "--data-dir needs a value"},
      {"--script", "--script needs a value"},
      {"--window 540", "--window"},
      {"--window 540x", "--window"},
      {"--window x810", "--window"},
      {"--window -540x810", "--window"},
      {"--window 239x360", "--window"},
      {"--window 240x359", "--window"},
      {"--window 16385x810", "--window"},
      {"--headless=yes", "--headless takes no value"},
      {"--headless", "--headless needs --script"},
      {"--headless --seed 1", "--headless needs --script"},
      {"--bogus", "unknown option --bogus"},
      {"-x", "unknown option -x"},
      {"play", "unexpected argument \"play\""},
      {"-", "unexpected argument \"-\""},
  };
  for (const auto& c : cases) {
    auto r = CommandLine::Parse(Split(c.args));
    EXPECT_EQ(r.action, Action::Error) << c.args;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args << " -> " << r.error;
    EXPECT_NE(r.error.find("--help"), std::string::npos) << c.args;
    // The message carries no newline of its own; the binary's output is checked below for exactly
    // one.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.args;
  }
}

// The same through the binary: which stream, which exit code, no abort.
TEST(CommandLineTest, TheBinaryAnswersOnTheRightStreamWithTheRightCode) {
  struct Case {
    const char* args;
    int code;
    // A non-empty out also picks the branch in the loop: standard error must then be empty and err
    // is not looked at.
    const char* out;  // start of the first line on standard output, or ""
    const char* err;  // part of standard error, or ""
  };
  const Case cases[] = {
      {"--help", 0, "Usage: kelbo", ""},
      {"-h", 0, "Usage: kelbo", ""},
      {"--version", 0, "kelbo " KELBO_VERSION_TEXT, ""},  // the version given to project()
      {"--seed abc", 2, "", "kelbo: --seed expects a whole number"},
      {"--seed -1", 2, "", "--seed"},
      {"--seed 12abc", 2, "", "--seed"},
      {"--frobnicate", 2, "", "unknown option --frobnicate; see kelbo --help"},
      // Would otherwise run unseen and never end (the timeout's 124).
      {"--headless", 2, "", "kelbo: --headless needs --script"},
  };
  std::string dir = test::FreshDir("cli");
  for (const auto& c : cases) {
    // The arguments reach the shell unquoted and are split there, so a case must not hold shell
    // characters. A run that hangs is ended after 60 seconds with code 124, which matches no case.
    auto r = test::RunCommand(std::string("timeout 60 '") + KELBO_BINARY_DIR + "/kelbo' " + c.args, dir + "/err.txt");
    EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.err;
    if (*c.out) {
      // Stops the test here, since the next check reads lines[0].
      ASSERT_FALSE(r.lines.empty()) << c.args;
      // rfind from position 0 can match only at the start, so 0 means the line begins with the
      // text.
      EXPECT_EQ(r.lines[0].rfind(c.out, 0), 0u) << c.args << " -> " << r.lines[0];
      EXPECT_TRUE(r.err.empty()) << c.args << " -> " << r.err;
    } else {
      EXPECT_TRUE(r.lines.empty()) << c.args;
      EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << " -> " << r.err;
      // One newline means a single, finished line: 0 would be a message left unterminated, 2 an
      // extra line.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << " -> " << r.err;
    }
  }
}

}  // namespace
}  // namespace kelbo
