// The window the flag mode's show draws on, as the show sees it: shown once, drawn on through
// its OpenGL surface at its size in device pixels (the surface of x11/hack_show_platform.h), and
// followed when it changes size or goes away. Two kinds: a child inside a window another program
// made (x11/host_window.h), or a top-level window of its own (x11/own_window.h). Lives on the GUI
// thread; the callbacks run from inside event processing (Main's wait).
#pragma once

#include <QSize>
#include <QWindow>
#include <functional>

namespace lv {

class HackWindow {
 public:
  virtual ~HackWindow() = default;

  // Shows it, then processes events until it is on screen or a second has passed: a host may
  // start the hack before it maps its window.
  virtual void Show() = 0;
  // What the OpenGL device draws on.
  virtual QWindow& Surface() = 0;
  // The size the show draws at, in device pixels.
  virtual QSize DevicePixelSize() const = 0;

  // Each time DevicePixelSize changed.
  void OnResize(std::function<void()> resized) { resized_ = std::move(resized); }
  // When the window is gone: the host destroyed its window, or the own window was closed.
  void OnGone(std::function<void()> gone) { gone_ = std::move(gone); }
  bool HasGone() const { return hasGone_; }

 protected:
  void Resized() {
    if (resized_) resized_();
  }
  void Gone() {
    hasGone_ = true;
    if (gone_) gone_();
  }

 private:
  std::function<void()> resized_;
  std::function<void()> gone_;
  bool hasGone_ = false;
};

}  // namespace lv
