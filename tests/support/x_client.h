// A test's own connection to an X server, with the few requests the window tests make:
// windows of the test's own (as a screen-saver host makes them), close requests, what the
// server says about windows (geometry, children, mapping, their properties and the _NET_WM_PID
// a program put on them), their pixels, and the messages sent to the root window.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv::test {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

class XClient {
 public:
  // The display named, or $DISPLAY. Ok() says whether the connection stands.
  explicit XClient(const std::string& display = "");
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Ok() const { return ok_; }
  std::uint32_t Root(int screen = 0) const;

  // A mapped, black, override-redirect child of the root (no window manager takes it), as a
  // screen-saver host makes its window; it reports the pointer presses it gets.
  std::uint32_t MakeWindow(Box place, int screen = 0);
  void Resize(std::uint32_t window, int width, int height);
  void Destroy(std::uint32_t window);
  // The close request a window manager sends when the user closes a window.
  void RequestClose(std::uint32_t window);

  std::optional<Box> Geometry(std::uint32_t window);
  std::vector<std::uint32_t> Children(std::uint32_t window);  // bottom of the stack first
  // The mapped children of the root of the first screen.
  std::vector<std::uint32_t> MappedTopLevels();
  bool Viewable(std::uint32_t window);
  // The names of the window's properties.
  std::vector<std::string> Properties(std::uint32_t window);
  bool OverrideRedirect(std::uint32_t window);
  std::optional<std::uint32_t> WmPid(std::uint32_t window);
  // The mapped children of the root of any screen that carry this _NET_WM_PID.
  std::vector<std::uint32_t> TopLevelsOf(std::uint32_t pid);

  // Pixels of the window (with what its children drew) in the box that are not black; the
  // whole window when the box is empty. 0 when it cannot be read.
  int LitPixels(std::uint32_t window, Box box = {});

  // For a failure's message: the pointer, and the mapped windows of the first screen from
  // the top down, with their pids and places.
  std::string Describe();

  // Whether a pointer press reached the window since the last call.
  bool Pressed(std::uint32_t window);

  // From now on the client watches the root window of the first screen as a host does that
  // follows the screen's size (xsecurelock): it hears every message sent to the root for the
  // window manager. RootMessages: the names of their types, in order, since WatchRoot.
  void WatchRoot();
  std::vector<std::string> RootMessages();

 private:
  xcb_connection_t* c_ = nullptr;
  bool ok_ = false;
  std::uint32_t Atom(const char* name);
  std::string AtomName(std::uint32_t atom);
  void TakeEvents();

  std::vector<std::uint32_t> pressed_;
  std::vector<std::string> rootMessages_;
};

// The window id as the hosts write it, "0x2a".
std::string Hex(std::uint32_t window);

}  // namespace lv::test
