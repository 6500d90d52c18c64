// The single-copy lock of the saver: a named mutex in the user's session, held for the
// program's life. A copy started while another holds it ends at once.
#pragma once

#include "windows/win32.h"

namespace lv {

class SingleCopy {
 public:
  SingleCopy();
  SingleCopy(const SingleCopy&) = delete;
  SingleCopy& operator=(const SingleCopy&) = delete;
  ~SingleCopy();
  bool AnotherCopyRuns() const { return anotherCopyRuns_; }

 private:
  HANDLE mutex_;
  bool anotherCopyRuns_;
};

}  // namespace lv
