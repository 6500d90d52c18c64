// The platform services Main reaches during set-up, the frame loop and the exit path.
// One interface per service; production implementations are the clock in os/ and the
// window, cursor, event pump and show roster in qt/; sim/windowless_services.h serves tools
// and tests.
#pragma once

#include <cstdint>

namespace lv {

class Main;

// The millisecond tick count and the sleep that paces the wait.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t TickCount() = 0;  // wraps after 2^32 ms, like a tick counter does
  virtual void Sleep(int ms) = 0;
};

// Processes the window events that are pending; a click or a close request on the saver
// window ends the program from inside this call.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessEvents() = 0;
};

// The saver window as Main sees it (all of its windows, one per monitor): their stacking
// order and their visibility.
class SaverWindow {
 public:
  virtual ~SaverWindow() = default;
  virtual void MakeTopmost() = 0;  // z-order only; position and size stay
  virtual void Hide() = 0;
};

// The shows of a saver that covers every monitor, as monitors come and go. Main asks once at
// set-up and then before every frame; the roster answers through Main::AddShow and
// Main::RemoveShow, so a show joins or leaves only between two frames. An answer when nothing
// changed costs nothing.
class ShowRoster {
 public:
  virtual ~ShowRoster() = default;
  virtual void Update(Main& main) = 0;
};

// Ends the program at once with the given exit status; nothing after the call runs.
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  [[noreturn]] virtual void End(int status) = 0;
};

}  // namespace lv
