// The flag mode's window of its own (--window), to try the show out: a top-level window of
// width x height logical pixels titled "Lumivane Plus", which a window manager frames like any
// other. Esc, q or its close button end it; the show follows its size.
#pragma once

#include <QWindow>

#include "x11/hack_window.h"

namespace lv {

class OwnWindow final : public HackWindow {
 public:
  OwnWindow(int width, int height);

  void Show() override;
  QWindow& Surface() override { return window_; }
  QSize DevicePixelSize() const override;

 private:
  // The Qt window, which hands its events to the owner.
  class Window final : public QWindow {
   public:
    explicit Window(OwnWindow& owner) : owner_(owner) {}

   protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

   private:
    OwnWindow& owner_;
  };

  Window window_;
};

}  // namespace lv
