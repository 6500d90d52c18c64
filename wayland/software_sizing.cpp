/*
 * Derives llvmpipe's thread count from pixel count, unless the environment already sets one or
 * another driver or a GPU will draw.
 */
#include "wayland/software_sizing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "gl/software_rasterizer.h"

namespace lv {

namespace {

bool HasRenderNode() {
  // With the error code, a missing /dev/dri gives an empty loop, not an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace

void SizeSoftwareRasterizer(const WaylandConnection& connection) {
  if (std::getenv("LP_NUM_THREADS") || OtherGalliumDriverAsked()) return;
  if (!SoftwareRenderingAsked() && HasRenderNode()) return;
  // The 1LL factor makes the product 64-bit.
  long long largest = 0;
  for (const auto& output : connection.Outputs())
    largest = std::max(largest, 1LL * output->Mode().width * output->Mode().height);
  SetSoftwareRasterizerThreads(largest);
}

}  // namespace lv
