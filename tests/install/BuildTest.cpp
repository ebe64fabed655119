// The game configures without GoogleTest or Google Benchmark; tests and
// benchmarks exist only when asked for, and asking without GoogleTest says so.
#include <gtest/gtest.h>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

struct Configured {
  test::DriverResult configure;
  std::string targets;  // the generated build's target list
};

Configured Configure(const std::string& settings) {
  std::string dir = test::FreshDir("build_cfg");
  std::string cmake = std::string("'") + KELBO_CMAKE_COMMAND + "'";
  Configured c;
  // Both libraries are hidden, as on a machine without them.
  c.configure = test::RunCommand(cmake + " -S '" + KELBO_SOURCE_DIR + "' -B '" + dir +
                                     "/b' -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "
                                     "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON " +
                                     settings + " > '" + dir + "/out.txt'",
                                 dir + "/err.txt");
  if (c.configure.exitCode == 0) {
    auto t = test::RunCommand(cmake + " --build '" + dir + "/b' --target help", dir + "/err2.txt");
    for (auto& l : t.lines) c.targets += l + "\n";
  }
  return c;
}

TEST(BuildTest, TheGameNeedsNeitherTestLibrary) {
  auto plain = Configure("");
  ASSERT_EQ(plain.configure.exitCode, 0) << plain.configure.err;
  EXPECT_NE(plain.targets.find("... kelbo\n"), std::string::npos) << plain.targets;
  EXPECT_EQ(plain.targets.find("test_"), std::string::npos) << plain.targets;
  EXPECT_EQ(plain.targets.find("kelbo_bench"), std::string::npos);

  // Benchmarks asked for but missing: a warning, and the game still builds.
  auto bench = Configure("-DKELBO_BUILD_BENCHMARKS=ON");
  ASSERT_EQ(bench.configure.exitCode, 0) << bench.configure.err;
  EXPECT_NE(bench.configure.err.find("Google Benchmark not found"), std::string::npos) << bench.configure.err;

  auto tests = Configure("-DKELBO_BUILD_TESTS=ON");
  EXPECT_NE(tests.configure.exitCode, 0);
  EXPECT_NE(tests.configure.err.find("GoogleTest was not found"), std::string::npos) << tests.configure.err;
}

}  // namespace
}  // namespace kelbo
