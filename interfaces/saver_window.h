// The saver window as Main sees it (all of its windows, one per monitor): their stacking
// order and their visibility. x11/saver_shows.h implements it over every monitor's window.
#pragma once

namespace lv {

class SaverWindow {
 public:
  virtual ~SaverWindow() = default;
  virtual void MakeTopmost() = 0;  // z-order only; position and size stay
  virtual void Hide() = 0;
};

}  // namespace lv
