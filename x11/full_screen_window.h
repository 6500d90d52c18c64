// A full-screen window of the saver: borderless, covering one screen, black, above all other
// windows and kept out of the task bar, with an OpenGL surface a device draws on. The saver
// shows one on every monitor. A mouse press or a close request on any of them ends the whole
// saver through its SaverEnding; so does a key press where the start asked for it (the flag
// mode's full screen), while "/S" leaves keys and mouse movement to do nothing. Until a device
// draws on it the window paints itself black, so the screen goes dark before the graphics
// start.
#pragma once

#include <QScreen>
#include <QWindow>

namespace lv {

// What a click or a close request on any saver window leads to: every scene closed, the
// cursor shown, the program ended with status 0.
class SaverEnding {
 public:
  virtual ~SaverEnding() = default;
  [[noreturn]] virtual void EndSaver() = 0;
};

// What ends the show besides a close request.
enum class EndsOn { kClick, kClickOrKey };

class FullScreenWindow final : public QWindow {
 public:
  FullScreenWindow(SaverEnding& ending, EndsOn endsOn);

  // Shows the window over the whole of `screen` and processes events until it is on screen
  // (or half a second has passed).
  void ShowFullScreen(QScreen& screen);
  // Over the screen's area again, after its geometry changed.
  void FollowScreen(QScreen& screen);
  // From now on a device draws on the window.
  void AttachDevice() { hasDevice_ = true; }

  void MakeTopmost();  // z-order only

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  void PaintBlack();

  SaverEnding& ending_;
  const EndsOn endsOn_;
  bool hasDevice_ = false;
};

}  // namespace lv
