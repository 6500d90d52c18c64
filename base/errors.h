// The run-time errors of the saver: one small hierarchy, raised by the numeric rules, the
// pacing and the graphics device. Main catches RuntimeError and takes its exit path; nothing
// else catches these. Programming mistakes (a test script drawing too many numbers) are
// std::logic_error instead, so that they are never mistaken for a saver failure.
#pragma once

#include <stdexcept>
#include <string>

namespace lv {

class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A floating value stored into a 16-bit field rounded outside -32768..32767.
class OverflowError : public RuntimeError {
 public:
  OverflowError() : RuntimeError("overflow") {}
};

class DivisionByZeroError : public RuntimeError {
 public:
  DivisionByZeroError() : RuntimeError("division by zero") {}
};

// A graphics operation the driver refused; the text says which.
class GraphicsError : public RuntimeError {
 public:
  explicit GraphicsError(const std::string& what) : RuntimeError("graphics: " + what) {}
};

}  // namespace lv
