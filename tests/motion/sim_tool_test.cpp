// Runs the built lumivane-sim as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/bursts/bursts.h"

namespace lv {
namespace {

struct Result {
  int status;
  std::string out, err;
};

Result RunSim(const std::string& args) {
  const std::string errPath = testing::TempDir() + "lumivane_sim_stderr.txt";
  const std::string command =
      std::string("\"") + LUMIVANE_SIM + "\" " + args + " 2>\"" + errPath + "\"";
  Result r{-1, {}, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errPath);
  r.err.assign(std::istreambuf_iterator<char>(err), {});
  return r;
}

// "key value" lines of the summary.
std::map<std::string, long long> Summary(const std::string& out) {
  std::map<std::string, long long> values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    long long value;
    if (words >> key >> value && key != "frame") values[key] = value;
  }
  return values;
}

TEST(SimTool, QuietRunPrintsOnlyTheSummaryWithEveryPatternCounted) {
  const Result r = RunSim("--seed 3 --frames 2000 --step 1:5 --quiet");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("frame "), std::string::npos);
  auto summary = Summary(r.out);
  EXPECT_EQ(summary["frames"], 2000);
  long long bursts = 0;
  for (const char* name : kPatternNames) {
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
  const Result r = RunSim("--frames 3 --step 2");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  for (int frame = 1; frame <= 3; ++frame) {
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("frame " + std::to_string(frame) + " step 2 live ", 0), 0u) << line;
  }
}

TEST(SimTool, SettingsGoThroughTheSaversSetUp) {
  // O1 is the shortest launch gap: 5 gives gaps of 5..30 ticks, 100 gaps of 100..220.
  const auto often = Summary(RunSim("--frames 2000 --quiet --O1 5").out);
  const auto rarely = Summary(RunSim("--frames 2000 --quiet --O1=100").out);
  EXPECT_GT(often.at("launches"), 90);
  EXPECT_LT(rarely.at("launches"), 20);
}

TEST(SimTool, BadOptionsSayWhatIsWrongAndExitWithStatus2) {
  for (const char* args : {"--frames abc", "--bogus 1", "--step 3:1", "--step 1:x", "--O1 x",
                           "--C2 99999", "--seed", "stray"}) {
    const Result r = RunSim(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("lumivane-sim: ", 0), 0u) << args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

}  // namespace
}  // namespace lv
