#include "support/temp_dir.h"
#include "os/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace lv {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public test::TempDirTest {};

// A forked child that is killed and reaped however the test leaves, so that a failed check
// never leaves it behind holding the lock.
class ForkedChild {
 public:
  explicit ForkedChild(pid_t pid) : pid_(pid) {}
  ~ForkedChild() { Kill(); }
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

TEST_F(InstanceLockTest, ASecondHolderSeesTheFirstUntilItLetsGo) {
  const fs::path file = dir / "lumivane.lock";
  {
    const InstanceLock first(file);
    EXPECT_FALSE(first.AnotherCopyRuns());
    const InstanceLock second(file);
    EXPECT_TRUE(second.AnotherCopyRuns());
  }
  const InstanceLock third(file);
  EXPECT_FALSE(third.AnotherCopyRuns());
}

TEST_F(InstanceLockTest, AKilledHolderLeavesTheLockFree) {
  const fs::path file = dir / "lumivane.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const InstanceLock lock(file);
    const char held = lock.AnotherCopyRuns() ? 'n' : 'y';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();  // killed below, never releasing the lock itself
  }
  ForkedChild holder(child);
  // Only the child writes: a child that dies first then ends the read instead of hanging it.
  ::close(ready[1]);
  char held = 0;
  const auto got = ::read(ready[0], &held, 1);
  ::close(ready[0]);
  ASSERT_EQ(got, 1);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(InstanceLock(file).AnotherCopyRuns());

  holder.Kill();
  EXPECT_FALSE(InstanceLock(file).AnotherCopyRuns());
}

TEST_F(InstanceLockTest, AnUnusableLockFileDoesNotStopTheProgram) {
  EXPECT_FALSE(InstanceLock(dir / "missing" / "lumivane.lock").AnotherCopyRuns());
}

TEST_F(InstanceLockTest, LivesInTheRuntimeFolderElsePerUserInTemp) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;

  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  EXPECT_EQ(InstanceLock::DefaultPath(), dir / "lumivane.lock");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLock::DefaultPath(),
            fs::temp_directory_path() / ("lumivane-" + std::to_string(::getuid()) + ".lock"));

  if (previous) ::setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
}

}  // namespace
}  // namespace lv
