/*
 * Drives a private X server for the tests, partly through command-line tools and partly over a
 * direct xcb connection. Layout changes go to xrandr and window queries and clicks to xdotool,
 * each as a separate process with a ten-second limit and DISPLAY set to the server's name. Window
 * lists are built by parsing the tools' text output, while a screenshot fetches the root window's
 * pixels. No state is kept between calls beyond the server itself, so each answer describes the
 * screen at the time of asking.
 */
#include "monitor_rig.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace lv::test {

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The value of NAME=value in xdotool's --shell output.
int ShellValue(const std::string& text, const std::string& name) {
  // The name must start the line and be followed by "=": for "WIDTH", the line "WIDTH=1280"
  // matches and the number is read after six characters. -1 means that no line matched.
  for (const std::string& line : Lines(text))
    if (line.rfind(name + "=", 0) == 0) return std::atoi(line.c_str() + name.size() + 1);
  return -1;
}

}  // namespace

MonitorRig::MonitorRig(QSize screen)
    : server_({"-screen", "0",
               std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24"}) {}

Env MonitorRig::Environment(const std::vector<std::pair<std::string, std::string>>& with) const {
  std::vector<std::pair<std::string, std::string>> all{{"DISPLAY", DisplayName()}};
  all.insert(all.end(), with.begin(), with.end());
  return test::Environment({}, all);
}

bool MonitorRig::Xrandr(const Argv& args) const {
  Argv argv{"xrandr"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, Environment(), 10s).status == 0;
}

bool MonitorRig::SetMonitor(const std::string& name, const QRect& area,
                            const std::string& output) const {
  // Physical sizes of 300 x 200 mm: any will do, Qt only needs them to be there.
  const std::string geometry = std::to_string(area.width()) + "/300x" +
                               std::to_string(area.height()) + "/200+" + std::to_string(area.x()) +
                               "+" + std::to_string(area.y());
  // For an area of 1280 x 720 at (1280, 0) the geometry reads "1280/300x720/200+1280+0".
  return Xrandr({"--setmonitor", name, geometry, output});
}

Result MonitorRig::Xdotool(const Argv& args) const {
  Argv argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, Environment(), 10s);
}

std::vector<MonitorRig::Window> MonitorRig::VisibleWindows(int pid) const {
  std::vector<Window> windows;
  // "search" fails when nothing matches, which is no output too.
  for (const std::string& id :
       Lines(Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid)}).out)) {
    const std::string shell = Xdotool({"getwindowgeometry", "--shell", id}).out;
    // A window that goes away between the search and this query leaves no values to parse, so its
    // area is built from -1s and equals no real monitor's.
    windows.push_back(Window{id, QRect(ShellValue(shell, "X"), ShellValue(shell, "Y"),
                                       ShellValue(shell, "WIDTH"), ShellValue(shell, "HEIGHT"))});
  }
  return windows;
}

std::vector<QRect> MonitorRig::VisibleAreas(int pid) const {
  std::vector<QRect> areas;
  for (const Window& w : VisibleWindows(pid)) areas.push_back(w.area);
  // Callers compare the result with a list by ==, so the order must not depend on the search;
  // equal x falls back to y, upper first.
  std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
    return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
  });
  return areas;
}

bool MonitorRig::Click(const Window& window) const {
  // Pressed on this window whatever else lies above it.
  return Xdotool({"mousemove", "--window", window.id, "100", "100"}).status == 0 &&
         Xdotool({"click", "--window", window.id, "1"}).status == 0;
}

QImage MonitorRig::Screenshot() const {
  xcb_connection_t* c = xcb_connect(DisplayName().c_str(), nullptr);
  QImage image;
  if (xcb_connection_has_error(c) == 0) {
    // The setup data is fixed at connecting; a new connection for each shot picks up a changed
    // resolution.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
                            nullptr);
    // Depth 24 in 32 bits a pixel, little-endian: the bytes of QImage's RGB32.
    if (reply && reply->depth == 24) {
      // This QImage only borrows the reply's memory, so the deep copy has to be made before the
      // reply is freed.
      image = QImage(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels,
                     QImage::Format_RGB32)
                  .copy();
    }
    std::free(reply);
  }
  // A connection in error must be released too, so this stands outside the check.
  xcb_disconnect(c);
  return image;
}

}  // namespace lv::test
