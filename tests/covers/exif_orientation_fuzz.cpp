// Fuzz target of the EXIF orientation reader, which walks offsets taken from
// the picture itself; the code it finds must turn a picture into one of the
// same pixels, with its sides exchanged exactly for the quarter turns.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "covers/exif_orientation.h"
#include "covers/pixel_orientation.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int code = exif_orientation(std::span<const std::uint8_t>(data, size));
  require(code >= 0 && code <= 0xFFFF);
  require(exif_orientation(std::span<const std::uint8_t>(data, size)) == code);

  PixelBuffer stored;
  stored.width = 3;
  stored.height = 2;
  stored.bytes_per_pixel = 1;
  stored.pixels = {1, 2, 3, 4, 5, 6};
  PixelBuffer upright = apply_orientation(stored, code);
  require(orientation_swaps_sides(code) ? upright.width == 2 && upright.height == 3
                                        : upright.width == 3 && upright.height == 2);
  std::sort(upright.pixels.begin(), upright.pixels.end());
  require(upright.pixels == stored.pixels);
  return 0;
}
