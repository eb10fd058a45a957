/*
 * Turns a light colour into its dark one by computing luma and chroma from 0..1 components,
 * inverting the luma and converting back to clamped bytes.
 */
#include "toolkit/dark_color.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint8_t to_byte(double component) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}
}  // namespace

Rgb dark_convert(Rgb light) {
  const double r = light.r / 255.0, g = light.g / 255.0, b = light.b / 255.0;
  const double y = 0.257 * r + 0.504 * g + 0.098 * b;
  const double u = -0.148 * r - 0.291 * g + 0.439 * b;
  const double v = 0.439 * r - 0.368 * g - 0.071 * b;
  // White gives l of about 0.164, so (42, 42, 42); black gives 1.164, which is clamped to 255.
  const double l = 1.164 * (1.0 - y);
  return {to_byte(l + 1.596 * v), to_byte(l + 0.813 * v + 0.391 * u), to_byte(l + 2.018 * u)};
}
