/*
 * Starts a child with posix_spawnp, its output going to two files in the run's folder, and learns
 * of its end by polling. Running() does the reaping and stores the status; WaitExit, Signal and
 * the destructor go through it first, so a pid already reaped is not signalled or waited for
 * again.
 */
#include "support/program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "support/files.h"

extern char** environ;

namespace lv::test {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers reach into `strings`, which must stay alive and unchanged while they are in use.
// The closing null is what exec expects, and for an empty argv it is the whole array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Env Environment(const std::vector<std::string>& without,
                const std::vector<std::pair<std::string, std::string>>& with) {
  // Names in `with` are dropped as well, so the values appended below don't become second entries
  // for the same name.
  auto dropped = [&](const std::string& name) {
    for (const auto& w : without)
      if (w == name) return true;
    for (const auto& [n, value] : with)
      if (n == name) return true;
    return false;
  };
  Env env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!dropped(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : with) env.push_back(name + "=" + value);
  return env;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Asked before the clock is looked at, so even a limit of 0 asks once.
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

Program::Program(const Argv& argv, const Env& env) {
  const std::string out = (dir_.Path() / "stdout").string();
  const std::string err = (dir_.Path() / "stderr").string();
  std::vector<std::string> args = argv, vars = env;
  std::vector<char*> argp = Pointers(args), envp = Pointers(vars);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Nothing to read: a program that waits for input would otherwise take the test's.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error =
      argp[0] ? ::posix_spawnp(&pid_, argp[0], &files, nullptr, argp.data(), envp.data()) : EINVAL;
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    // With -1 Running() is false, so the destructor never reaches kill(-1), which would signal
    // every process it may.
    pid_ = -1;
    Spit(err, "cannot start " + (argv.empty() ? std::string("nothing") : argv[0]) + ": " +
                  std::strerror(error) + "\n");
  }
}

Program::~Program() {
  if (Running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool Program::Running() {
  if (pid_ < 0 || status_) return false;
  int raw = 0;
  if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  // Exit code 3 is kept as 3, an end by SIGKILL (9) as -9.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  return false;
}

std::optional<int> Program::WaitExit(std::chrono::milliseconds limit) {
  WaitUntil([this] { return !Running(); }, limit);
  return status_;
}

std::string Program::Out() const { return Slurp(dir_.Path() / "stdout"); }
std::string Program::Err() const { return Slurp(dir_.Path() / "stderr"); }

bool Program::Signal(int sig) { return Running() && ::kill(pid_, sig) == 0; }

Result Run(const Argv& argv, const Env& env, std::chrono::milliseconds limit) {
  Program program(argv, env);
  Result result;
  // After a timeout the output is read while the child still runs; the kill comes when `program`
  // goes out of scope.
  result.status = program.WaitExit(limit);
  result.out = program.Out();
  result.err = program.Err();
  return result;
}

}  // namespace lv::test
