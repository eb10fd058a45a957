/*
 * Computes the progress icon's size and place and the status text box beside it.
 */
#include "ui/progress_icon.h"

namespace {
constexpr int kIconLeftDlu = 8;
constexpr int kTextGapDlu = 14;
constexpr int kRightMarginDlu = 7;
}  // namespace

// A usable DPI of 144 gives 14400, not below 14397, so 48 pixels; 120 gives 12000 and so 32.
int progress_icon_size(int dpi) { return usable_dpi(dpi) * 100 < 14397 ? 32 : 48; }

PxRect progress_icon_rect(int icon_size, int top_dlu, DialogBaseUnits base) {
  const int left = dlu_to_px_x(kIconLeftDlu, base), top = dlu_to_px_y(top_dlu, base);
  return {left, top, left + icon_size, top + icon_size};
}

PxRect progress_text_rect(const PxRect& icon, int text_height, int client_width, DialogBaseUnits base) {
  // Text taller than the icon starts above the icon's top.
  const int top = icon.top + (icon.height() - text_height) / 2;
  return {icon.right + dlu_to_px_x(kTextGapDlu, base), top, client_width - dlu_to_px_x(kRightMarginDlu, base),
          top + text_height};
}
