#include "ui/processing_layout.h"

int processing_icon_size(int dpi) { return usable_dpi(dpi) * 100 < 14397 ? 32 : 48; }

PxRect processing_icon_rect(int icon_size, DialogBaseUnits base) {
  const int left = dlu_to_px_x(8, base), top = dlu_to_px_y(10, base);
  return {left, top, left + icon_size, top + icon_size};
}

PxRect processing_text_rect(const PxRect& icon, int text_height, int client_width, DialogBaseUnits base) {
  const int top = icon.top + (icon.height() - text_height) / 2;
  return {icon.right + dlu_to_px_x(14, base), top, client_width, top + text_height};
}

PxRect cover_place(int place, int client_width, DialogBaseUnits base) {
  const int size_x = dlu_to_px_x(kCoverPlaceDlu, base), size_y = dlu_to_px_y(kCoverPlaceDlu, base);
  const int top = dlu_to_px_y(kCoverPlaceTopDlu, base);
  int left = 0;
  switch (place) {
    case 0: left = dlu_to_px_x(7, base); break;
    case 1: left = dlu_to_px_x(61, base); break;
    case 2: left = (client_width - size_x) / 2; break;
    case 3: left = dlu_to_px_x(170, base); break;
    default: left = client_width - dlu_to_px_x(7, base) - size_x; break;
  }
  return {left, top, left + size_x, top + size_y};
}

PxRect centred_in(const PxRect& place, int w, int h) {
  const int left = place.left + (place.width() - w) / 2, top = place.top + (place.height() - h) / 2;
  return {left, top, left + w, top + h};
}
