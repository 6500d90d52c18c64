// An X server of the test's own for the monitor tests: Xvfb on a free display (the server
// picks the number and tells it), never resetting, so that RandR 1.5 monitors set with xrandr
// split its one screen into several monitors for Qt. xrandr and xdotool run against it; a
// screenshot reads the whole screen. The server ends with the rig.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "support/program.h"
#include "support/x_server.h"

namespace lv::test {

class MonitorRig {
 public:
  explicit MonitorRig(QSize screen);

  // ":N", or empty when the server did not start.
  const std::string& DisplayName() const { return server_.DisplayName(); }
  // This process's environment on the rig's display, with `with` set as well.
  Env Environment(const std::vector<std::pair<std::string, std::string>>& with = {}) const;

  // xrandr with these arguments; whether it succeeded.
  bool Xrandr(const Argv& args) const;
  // A RandR monitor named `name` over `area` in pixels, on `output` ("none" for none).
  bool SetMonitor(const std::string& name, const QRect& area, const std::string& output) const;

  // The windows of a process that are mapped, with their geometry on the screen.
  struct Window {
    std::string id;
    QRect area;
  };
  std::vector<Window> VisibleWindows(int pid) const;
  // The areas alone, sorted from left to right.
  std::vector<QRect> VisibleAreas(int pid) const;
  // A press and release of the first button, 100 pixels into the window from its top left.
  bool Click(const Window& window) const;

  // The whole screen as it is now; a null image when it cannot be read.
  QImage Screenshot() const;

 private:
  Result Xdotool(const Argv& args) const;

  XServer server_;
};

}  // namespace lv::test
