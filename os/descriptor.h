// A file descriptor that is closed on every way out of the scope that opened it: the settings
// file's bounded read and the walk that replaces a file hold their descriptors in it.
#pragma once

#include <unistd.h>

namespace lv {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  // Closes the one held and holds `fd` from now on.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace lv
