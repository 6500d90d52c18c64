// A real Wayland compositor of a test's own, headless: sway (wlroots, with the layer shell) or
// weston (no layer shell), run as an unprivileged user (sway refuses root: as root, the test
// runs everything as `nobody`) with a runtime folder of the test's own, mode 0700, that the
// user owns. Programs run as that user in the compositor's session; screenshots come from grim.
// It ends the compositor it started, by its pid.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program.h"

namespace lv::test {

class Compositor {
 public:
  // sway on the headless backend with software rendering and no input devices; its config gives
  // each output HEADLESS-1, HEADLESS-2, ... the mode of `modes` ("640x480"), in order. The first
  // output is there from the start, the others come with CreateOutput.
  static std::unique_ptr<Compositor> Sway(const std::filesystem::path& dir,
                                          const std::vector<std::string>& modes);
  // weston on its headless backend, one output of 640 x 480, software rendering.
  static std::unique_ptr<Compositor> Weston(const std::filesystem::path& dir);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Empty when the compositor runs and takes clients, else why not.
  const std::string& Problem() const { return problem_; }

  Argv AsUser(Argv argv) const;
  // The session's environment: the runtime folder, the display, sway's socket; plus `with`, where
  // an empty value leaves the variable out.
  Env Session(const std::vector<std::pair<std::string, std::string>>& with = {}) const;
  // The compositor's socket.
  std::filesystem::path Socket() const { return runtime_ / display_; }

  // swaymsg as the user; whether it succeeded.
  bool SwayMessage(const Argv& arguments) const;
  // A new headless output (sway).
  bool CreateOutput() const { return SwayMessage({"create_output"}); }
  // What the output shows now (grim), or nothing when it cannot be read; with no output, every
  // output at once, in the layout's logical units.
  std::optional<QImage> Screenshot(const std::string& output = "") const;

 private:
  Compositor(const std::filesystem::path& dir, std::string display);
  void Start(const Argv& argv, const Env& extra);

  std::filesystem::path runtime_;
  std::string display_;
  std::optional<uid_t> uid_;  // the user to run as, when the test runs as root
  gid_t gid_ = 0;
  std::unique_ptr<Program> compositor_;
  std::string problem_;
  std::string swaySocket_;
};

}  // namespace lv::test
