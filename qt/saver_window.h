// Form1, the saver window: borderless, covering the primary screen, black, above all other
// windows and kept out of the task bar, with an OpenGL surface the device draws on. A mouse
// press (Form_Click) or a close request (Form_Unload) closes the scene, shows the cursor and
// ends the program with status 0; keys and mouse movement do nothing. Until a device is
// attached the window paints itself black, so the screen goes dark before the graphics start.
#pragma once

#include <QSize>
#include <QWindow>

#include "sim/cursor.h"
#include "render/graphics_device.h"
#include "sim/services.h"

namespace lv {

class Form1 final : public QWindow, public SaverWindow {
 public:
  Form1();

  // Shows the window over the whole primary screen and processes events until it is on
  // screen (or half a second has passed). Throws GraphicsError when there is no screen.
  void ShowFullScreen();
  // The screen's size in device pixels.
  QSize DevicePixelSize() const;

  // What the handlers need; the cursor and the end before anything can be clicked, the
  // device once it exists.
  void Arm(CursorCounter& cursor, ProgramEnd& end) {
    cursor_ = &cursor;
    end_ = &end;
  }
  void AttachDevice(GraphicsDevice& device) { device_ = &device; }

  [[noreturn]] void Form_Click();
  [[noreturn]] void Form_Unload();

  void MakeTopmost() override;
  void Hide() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  [[noreturn]] void EndProgram();
  void PaintBlack();

  GraphicsDevice* device_ = nullptr;
  CursorCounter* cursor_ = nullptr;
  ProgramEnd* end_ = nullptr;
};

}  // namespace lv
