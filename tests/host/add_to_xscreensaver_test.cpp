// The command against another program that rewrites ~/.xscreensaver in place while it runs,
// slowly, as an editor or a script may: whatever the moment the command reads the file, it
// saves a whole version of it, with ours added, and no hack is lost.
#include "app/add_to_xscreensaver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace lv {
namespace {

using namespace std::chrono_literals;

constexpr int kHacks = 400;

std::string Programs() {
  std::string text = "mode: random\nprograms: \\\n";
  for (int i = 0; i < kHacks; ++i) text += "  hack-" + std::to_string(i) + " --root \\n\\\n";
  return text + "\n";
}

class AddToXScreenSaverFile : public test::TempDirTest {};

TEST_F(AddToXScreenSaverFile, KeepsEveryHackOfAWriterThatRewritesTheFileMeanwhile) {
  const test::ScopedEnv home("HOME", dir.c_str());
  const std::string file = (dir / ".xscreensaver").string();
  const std::string whole = Programs();
  test::Spit(file, whole);
  // The writer truncates the file and writes it again a line at a time; the command starts
  // once the first lines are in.
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  std::thread writer([&] {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    std::istringstream lines(whole);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
      line += '\n';
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
      if (n == 10 && ::write(started[1], "s", 1) != 1) break;
      std::this_thread::sleep_for(1ms);
    }
    ::close(fd);
  });
  char byte = 0;
  ASSERT_EQ(::read(started[0], &byte, 1), 1);
  std::ostringstream out, err;
  const int status = AddToXScreenSaver(out, err);
  writer.join();
  ::close(started[0]);
  ::close(started[1]);
  EXPECT_EQ(status, 0) << err.str();
  const std::string saved = test::Slurp(file);
  for (int i = 0; i < kHacks; ++i)
    ASSERT_NE(saved.find(" hack-" + std::to_string(i) + " "), std::string::npos)
        << "hack-" << i << " lost:\n"
        << saved.substr(0, 200);
  EXPECT_NE(saved.find("selected: " + std::to_string(kHacks) + "\n"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace lv
