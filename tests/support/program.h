// Programs run from a test the way a user or the screen-saver host runs them: straight from an
// argument vector (no shell, so no quoting), with an environment of the test's choosing, and
// stdout and stderr each caught in a file of a folder the run owns alone, so that tests
// running side by side never read each other's output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace lv::test {

using Argv = std::vector<std::string>;
using Env = std::vector<std::string>;  // NAME=value entries

// This process's environment without the variables named in `without`, and with those in
// `with` set (replacing any value they had).
Env Environment(const std::vector<std::string>& without = {},
                const std::vector<std::pair<std::string, std::string>>& with = {});

// Asks `condition` until it holds or `limit` has passed; whether it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// One running program. argv[0] without a '/' is looked up on PATH. A program still running
// when this ends is killed and reaped, so a failed check never leaves it behind.
class Program {
 public:
  explicit Program(const Argv& argv, const Env& env = Environment());
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Below 0 when the program could not start; Err() then says why.
  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status once the program has ended within `limit`, else nothing. A program that
  // a signal ended gives minus the signal's number, never a status it could exit with.
  std::optional<int> WaitExit(std::chrono::milliseconds limit);
  // What the program wrote so far.
  std::string Out() const;
  std::string Err() const;
  // Sends `sig` while the program runs; never to a pid already reaped and maybe reused.
  bool Signal(int sig);

 private:
  TempDir dir_;  // first member: the files outlive the child
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct Result {
  std::optional<int> status;  // nothing when the program did not end in time (it was killed)
  std::string out, err;
};

// Runs a program to its end, or kills it after `limit`.
Result Run(const Argv& argv, const Env& env = Environment(),
           std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace lv::test
