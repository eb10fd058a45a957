/*
 * Integer sizing arithmetic: 96-DPI lengths scale by the screen DPI with truncation, and dialog
 * units convert to pixels through 64-bit products rounded half away from zero.
 */
#include "toolkit/dpi_math.h"

namespace {
// (a × b) / c rounded half away from zero, as MulDiv does.
int mul_div(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}
}  // namespace

int usable_dpi(int dpi_read) { return dpi_read < 1 ? 96 : dpi_read; }

int scale_px(int px96, int dpi) { return px96 * usable_dpi(dpi) / 96; }

int dlu_to_px_x(int dlu, DialogBaseUnits base) { return mul_div(dlu, base.x, 4); }
int dlu_to_px_y(int dlu, DialogBaseUnits base) { return mul_div(dlu, base.y, 8); }

// This rounds width / 52 half up; for example, 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7 for
// 6.5.
int average_char_width(int width_of_52_letters) { return (width_of_52_letters / 26 + 1) / 2; }
