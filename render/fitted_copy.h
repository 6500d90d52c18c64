// Where a copy of a picture goes on a screen of another size (the mirror monitor mode): as large
// as fits with the picture's proportions, centred, black beside it. No window system here.
#pragma once

namespace lv {

struct FittedCopy {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const FittedCopy&) const = default;
};

// A picture of `fromWidth` x `fromHeight` on a screen of `toWidth` x `toHeight`; nothing for a
// picture of no pixels.
FittedCopy FitCopy(int fromWidth, int fromHeight, int toWidth, int toHeight);

}  // namespace lv
