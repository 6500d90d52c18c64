// Main's event pump on Wayland: sends what is queued and dispatches whatever the compositor
// has sent, without ever waiting for it (Main's own sleep paces the show). The handlers run
// from inside: configures, frame callbacks, outputs coming and going, a click or a key. When
// the connection closes (the compositor ended, or a lock screen's host closed its end) the
// program ends with status 0; on a protocol error it says so and ends with status 1.
#pragma once

#include <ostream>

#include "interfaces/event_pump.h"
#include "interfaces/program_end.h"
#include "wayland/connection.h"

namespace lv {

class WaylandEventPump final : public EventPump {
 public:
  WaylandEventPump(WaylandConnection& connection, ProgramEnd& end, std::ostream& diagnostics)
      : connection_(connection), end_(end), diagnostics_(diagnostics) {}

  void ProcessEvents() override;

 private:
  [[noreturn]] void Closed();

  WaylandConnection& connection_;
  ProgramEnd& end_;
  std::ostream& diagnostics_;
};

}  // namespace lv
