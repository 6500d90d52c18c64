#include "os/instance_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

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

// ---- --quit ----

// A process of the test's own: one that holds the lock as the row says, or a bystander that
// only sleeps. Ready once its constructor returns; killed and reaped when it ends.
class Holder {
 public:
  using Role = InstanceLock::Role;
  enum class Takes { kNothing, kLockOnly, kLockAndRole };
  Holder(const fs::path& file, Takes takes, Role role, bool ignoresTerm) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (ignoresTerm) ::signal(SIGTERM, SIG_IGN);
      std::optional<InstanceLock> lock;
      if (takes != Takes::kNothing) lock.emplace(file);
      if (takes == Takes::kLockAndRole) lock->Announce(role);
      if (::write(ready[1], "y", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
  }
  ~Holder() {
    if (Runs()) ::kill(pid_, SIGKILL);
    if (!reaped_) ::waitpid(pid_, nullptr, 0);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  pid_t Pid() const { return pid_; }
  bool Runs() {
    if (!reaped_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

struct QuitCase {
  const char* name;
  Holder::Takes takes;
  InstanceLock::Role role;
  bool ignoresTerm;
  bool namesBystander;  // the file names the bystander instead (a stale or planted pid)
  InstanceLock::Holder::Outcome outcome;
  bool holderRuns;  // after --quit
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class Quit : public InstanceLockTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Quit, EndsOnlyAShowThatTheKernelAndTheFileBothNameAndNothingElse) {
  const QuitCase& c = GetParam();
  const fs::path file = dir / "lumivane.lock";
  Holder bystander(file, Holder::Takes::kNothing, InstanceLock::Role::kShow, false);
  Holder holder(file, c.takes, c.role, c.ignoresTerm);
  if (c.namesBystander) test::Spit(file, std::to_string(bystander.Pid()) + " show\n");
  const auto ended = InstanceLock::EndHolder(file, std::chrono::milliseconds(300));
  EXPECT_EQ(ended.outcome, c.outcome);
  const bool named = c.outcome != InstanceLock::Holder::Outcome::kUnnamed &&
                     c.outcome != InstanceLock::Holder::Outcome::kNone;
  EXPECT_EQ(ended.pid, named ? holder.Pid() : 0);
  // The holder's end is in: the pidfd was readable.
  EXPECT_EQ(holder.Runs(), c.holderRuns);
  EXPECT_TRUE(bystander.Runs());
}

using Outcome = InstanceLock::Holder::Outcome;
using Takes = Holder::Takes;
constexpr auto kShow = InstanceLock::Role::kShow;
constexpr auto kOptions = InstanceLock::Role::kOptions;
INSTANTIATE_TEST_SUITE_P(
    Cases, Quit,
    ::testing::Values(
        QuitCase{"AShowEnds", Takes::kLockAndRole, kShow, false, false, Outcome::kEnded, false},
        QuitCase{"AShowThatStaysIsSaid", Takes::kLockAndRole, kShow, true, false,
                 Outcome::kStillRuns, true},
        QuitCase{"TheDialogIsLeftOpen", Takes::kLockAndRole, kOptions, false, false,
                 Outcome::kOptions, true},
        QuitCase{"AHolderNotYetNamedIsLeftAlone", Takes::kLockOnly, kShow, false, true,
                 Outcome::kUnnamed, true},
        QuitCase{"AFileNamingAnotherPidSignalsNone", Takes::kLockAndRole, kShow, false, true,
                 Outcome::kUnnamed, true},
        QuitCase{"NoHolder", Takes::kNothing, kShow, false, false, Outcome::kNone, true}),
    [](const ::testing::TestParamInfo<QuitCase>& row) { return std::string(row.param.name); });

TEST(LockWords, ArePidDigitsInRangeAndARole) {
  const auto named = InstanceLock::ReadNamed("12133 show\n");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->pid, 12133);
  EXPECT_EQ(named->role, InstanceLock::Role::kShow);
  EXPECT_EQ(InstanceLock::ReadNamed("7 options\n")->role, InstanceLock::Role::kOptions);
  for (const char* bad :
       {"4294967297 show\n", "2147483648 show\n", "12133x show\n", "-1 show\n", "+5 show\n",
        " 5 show\n", "0 show\n", "5 show", "5 shows\n", "5\n", "00000000000000012 show\n", ""})
    EXPECT_FALSE(InstanceLock::ReadNamed(bad)) << bad;
}

TEST_F(InstanceLockTest, AnUnusableLockFileDoesNotStopTheProgram) {
  const fs::path file = dir / "missing" / "lumivane.lock";
  const InstanceLock lock(file);
  EXPECT_FALSE(lock.AnotherCopyRuns());
  EXPECT_EQ(lock.Problem(), "cannot open the lock " + file.string() +
                                ": No such file or directory; going on without it");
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

// A runtime folder that is gone (a session that ended) is made again, as Qt makes it the
// moment the program asks it for one: every copy must lock the same file, before and after.
TEST_F(InstanceLockTest, AMissingRuntimeFolderIsMadePrivateAndHoldsTheLock) {
  const test::ScopedEnv runtime("XDG_RUNTIME_DIR", (dir / "gone").c_str());
  EXPECT_EQ(InstanceLock::DefaultPath(), dir / "gone" / "lumivane.lock");
  EXPECT_EQ(fs::status(dir / "gone").permissions(), fs::perms::owner_all);
  const InstanceLock first;
  EXPECT_EQ(first.Problem(), "");
  EXPECT_TRUE(InstanceLock().AnotherCopyRuns());
}

// A runtime folder that cannot be made, or that others may enter, is not used: the lock falls
// back to the user's file in the temporary folder.
TEST_F(InstanceLockTest, AnUnusableRuntimeFolderFallsBackToAPerUserFileInTemp) {
  const test::ScopedEnv temp("TMPDIR", dir.c_str());
  const fs::path inTemp = dir / ("lumivane-" + std::to_string(::getuid()) + ".lock");
  fs::create_directories(dir / "shared");
  fs::permissions(dir / "shared", fs::perms::all);
  for (const fs::path& runtime : {dir / "shared", dir / "no" / "parent", fs::path("relative")}) {
    const test::ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_EQ(InstanceLock::DefaultPath(), inTemp) << runtime;
  }
  EXPECT_FALSE(fs::exists(dir / "no")) << "made more than the runtime folder itself";
  EXPECT_FALSE(fs::exists("relative"));
  const InstanceLock first;
  EXPECT_TRUE(InstanceLock().AnotherCopyRuns());
}

// What another user could plant under the lock's name in a shared temporary folder (sticky,
// open to all, as /tmp is). None of it is locked (an owner of the file could hold it locked
// and keep the saver from ever starting); the program runs and says what it found.
struct Planted {
  const char* name;
  // Plants at the lock's path; returns why the row cannot run here, or "".
  std::string (*plant)(const fs::path& lock);
  const char* found;  // after "the lock <path> ", before "; not using it"; {folder}: its folder
};

void PrintTo(const Planted& c, std::ostream* out) { *out << c.name; }

const passwd* Nobody() { return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr; }

std::string LinkElsewhere(const fs::path& lock) {
  fs::create_symlink(lock.parent_path() / "elsewhere", lock);
  return {};
}
// The kernel refuses to open another user's link in a sticky folder with EACCES, not ELOOP.
std::string AnotherUsersLink(const fs::path& lock) {
  const passwd* nobody = Nobody();
  if (!nobody) return "needs root and a user nobody to give the link to";
  LinkElsewhere(lock);
  return ::lchown(lock.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 ? "" : "lchown failed";
}
std::string OpenToOthers(const fs::path& lock) {
  test::Spit(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  return {};
}
std::string AnotherUsersFile(const fs::path& lock) {
  const passwd* nobody = Nobody();
  if (!nobody) return "needs root and a user nobody to give the file to";
  test::Spit(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
  return ::chown(lock.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 ? "" : "chown failed";
}
std::string SecondName(const fs::path& lock) {
  test::Spit(lock.parent_path() / "other-name", "");
  fs::permissions(lock.parent_path() / "other-name",
                  fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(lock.parent_path() / "other-name", lock);
  return {};
}
std::string Fifo(const fs::path& lock) {
  return ::mkfifo(lock.c_str(), 0600) == 0 ? "" : "mkfifo failed";
}
std::string Folder(const fs::path& lock) {
  fs::create_directory(lock);
  return {};
}

class PlantedLockFile : public InstanceLockTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedLockFile, IsNeverLockedAndTheProgramSaysWhatItFound) {
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path lock = shared / "lumivane.lock";
  if (const std::string why = GetParam().plant(lock); !why.empty()) GTEST_SKIP() << why;
  std::string found = GetParam().found;
  if (const auto at = found.find("{folder}"); at != std::string::npos)
    found.replace(at, 8, shared.string());
  const InstanceLock taken(lock);
  EXPECT_FALSE(taken.AnotherCopyRuns());
  EXPECT_EQ(taken.Problem(), "the lock " + lock.string() + " " + found + "; not using it");
  EXPECT_FALSE(fs::exists(shared / "elsewhere")) << "the link was followed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLockFile,
    ::testing::Values(
        Planted{"SymbolicLink", LinkElsewhere, "is a symbolic link to {folder}/elsewhere"},
        Planted{"AnotherUsersLink", AnotherUsersLink, "is a symbolic link to {folder}/elsewhere"},
        Planted{"OpenToOthers", OpenToOthers, "may be opened by others (mode 0604)"},
        Planted{"AnotherUsersFile", AnotherUsersFile, "belongs to user 65534 (nobody)"},
        Planted{"SecondName", SecondName, "has 2 names"}, Planted{"Fifo", Fifo, "is a FIFO"},
        Planted{"Folder", Folder, "is a folder"}),
    [](const ::testing::TestParamInfo<Planted>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lv
