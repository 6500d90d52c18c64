// Runs the built lumivane-sim as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "sim/bursts/bursts.h"
#include "support/program.h"

namespace lv {
namespace {

// Each test starts the built program as a child process through RunSim, which puts the program's
// path ahead of the test's options, and then judges only its exit status and its two output
// streams. Summary turns the printed totals into a map by name, so the tests on counts can compare
// numbers. Nothing is shared between tests, and every run is a fresh process.
test::Result RunSim(test::Argv args) {
  args.insert(args.begin(), LUMIVANE_SIM);
  return test::Run(args);
}

// "key value" lines of the summary.
std::map<std::string, long long> Summary(const std::string& out) {
  std::map<std::string, long long> values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    long long value;
    // A per-frame line such as "frame 1 step 2" also parses as a key and a number, so it is
    // dropped by name. Lines without a whole number in second place are passed over, and a
    // repeated key keeps its last value.
    if (words >> key >> value && key != "frame") values[key] = value;
  }
  return values;
}

TEST(SimTool, QuietRunPrintsOnlyTheSummaryWithEveryPatternCounted) {
  const test::Result r = RunSim({"--seed", "3", "--frames", "2000", "--step", "1:5", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("frame "), std::string::npos);
  auto summary = Summary(r.out);
  EXPECT_EQ(summary["frames"], 2000);
  long long bursts = 0;
  for (const char* name : kPatternNames) {
    // Checked before the [] below, which would add a missing name as 0 and hide its absence.
    ASSERT_TRUE(summary.count(name)) << name;
    bursts += summary[name];
  }
  EXPECT_GT(bursts, 0);
  EXPECT_LE(bursts, summary["launches"]);
  EXPECT_GT(summary["small_bursts"], 0);
  EXPECT_GT(summary["pops"], 0);
  EXPECT_GT(summary["peak_live"], 0);
  EXPECT_LE(summary["peak_live"], 2048);
  EXPECT_TRUE(summary.count("dropped"));
}

TEST(SimTool, PrintsOneLinePerFrame) {
  const test::Result r = RunSim({"--frames", "3", "--step", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  for (int frame = 1; frame <= 3; ++frame) {
    std::string line;
    std::getline(lines, line);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // missing line stays empty and fails it.
    EXPECT_EQ(line.rfind("frame " + std::to_string(frame) + " step 2 live ", 0), 0u) << line;
  }
}

TEST(SimTool, SettingsGoThroughTheSaversSetUp) {
  // O1 is the shortest launch gap: 5 gives gaps of 5..30 ticks, 100 gaps of 100..220.
  const auto often = Summary(RunSim({"--frames", "2000", "--quiet", "--O1", "5"}).out);
  // The option is joined with = here and split by a space above, so both spellings are covered.
  // Reading with at() matters: a failed run throws, where a default 0 would pass the "below 20"
  // check.
  const auto rarely = Summary(RunSim({"--frames", "2000", "--quiet", "--O1=100"}).out);
  EXPECT_GT(often.at("launches"), 90);
  EXPECT_LT(rarely.at("launches"), 20);
}

TEST(SimTool, BadOptionsSayWhatIsWrongAndExitWithStatus2) {
  for (const test::Argv& args :
       {test::Argv{"--frames", "abc"}, test::Argv{"--bogus", "1"}, test::Argv{"--step", "3:1"},
        test::Argv{"--step", "1:x"}, test::Argv{"--O1", "x"}, test::Argv{"--C2", "99999"},
        test::Argv{"--seed"}, test::Argv{"stray"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const test::Result r = RunSim(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("lumivane-sim: ", 0), 0u) << r.err;
    // A bad option must be caught before anything is printed, so no partial run reaches the
    // output.
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
}  // namespace lv
