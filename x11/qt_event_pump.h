// Processes the pending Qt events of the running application; the saver window's click and
// close handlers run from inside this call.
#pragma once

#include "interfaces/event_pump.h"

namespace lv {

class QtEventPump : public EventPump {
 public:
  void ProcessEvents() override;
};

}  // namespace lv
