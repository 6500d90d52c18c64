// Runs a piece of a test in a forked child of the test process, for what would hang or eat
// the test if the code under test went wrong (opening a FIFO, reading /dev/zero), and for what
// changes the process for good (another user's identity, the environment, resource limits).
// The child's answer (the text its body returns) comes back through a pipe; a child that
// overstays the deadline is killed and reaped, and the answer then says so. Only the child
// this started is ever signalled, by its pid.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace lv::test {

struct ChildAnswer {
  bool finished = false;  // false: killed at the deadline, or died before answering
  std::string text;
};

inline ChildAnswer RunInChild(const std::function<std::string()>& body,
                              std::chrono::milliseconds deadline) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {false, "no pipe"};
  const pid_t child = ::fork();
  if (child < 0) return {false, "no fork"};
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string answer;
    try {
      answer = body();
    } catch (const std::exception& error) {
      answer = std::string("exception: ") + error.what();
    }
    const char* data = answer.data();
    std::size_t left = answer.size();
    while (left > 0) {
      const ssize_t n = ::write(pipeEnds[1], data, left);
      if (n <= 0) ::_exit(1);
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);  // no gtest teardown, no atexit handlers of the parent's
  }

  ::close(pipeEnds[1]);
  ChildAnswer answer;
  const auto end = std::chrono::steady_clock::now() + deadline;
  bool closed = false;
  while (!closed) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) answer.text.append(buffer, static_cast<std::size_t>(n));
    closed = n == 0;
  }
  ::close(pipeEnds[0]);
  if (!closed) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  answer.finished = closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return answer;
}

}  // namespace lv::test
