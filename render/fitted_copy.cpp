#include "render/fitted_copy.h"

namespace lv {

FittedCopy FitCopy(int fromWidth, int fromHeight, int toWidth, int toHeight) {
  if (fromWidth <= 0 || fromHeight <= 0) return {};
  // Whichever side reaches the edge first; rounded down, so never off the screen.
  const long long wide = static_cast<long long>(toWidth) * fromHeight;
  const long long tall = static_cast<long long>(toHeight) * fromWidth;
  const int width = wide <= tall ? toWidth : static_cast<int>(tall / fromHeight);
  const int height = wide <= tall ? static_cast<int>(wide / fromWidth) : toHeight;
  return FittedCopy{(toWidth - width) / 2, (toHeight - height) / 2, width, height};
}

}  // namespace lv
