// The window events, which Main lets through around every sleep of its wait.
// x11/qt_event_pump.h is the real pump.
#pragma once

namespace lv {

// Processes the window events that are pending; a click or a close request on the saver
// window ends the program from inside this call.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessEvents() = 0;
};

}  // namespace lv
