/*
 * Computes the pixel rectangles of the processing dialog's cover places and centres a cover inside
 * one.
 */
#include "ui/processing_layout.h"

PxRect cover_place(int place, int client_width, DialogBaseUnits base) {
  const int size_x = dlu_to_px_x(kCoverPlaceDlu, base), size_y = dlu_to_px_y(kCoverPlaceDlu, base);
  const int top = dlu_to_px_y(kCoverPlaceTopDlu, base);
  int left = 0;
  switch (place) {
    case 0: left = dlu_to_px_x(7, base); break;
    case 1: left = dlu_to_px_x(61, base); break;
    // Place 2 is centred in the client: a width of 400 and a 60-pixel place give left = 170.
    case 2: left = (client_width - size_x) / 2; break;
    case 3: left = dlu_to_px_x(170, base); break;
    // Any place other than 0 to 3, negative ones included, lands at the right edge.
    default: left = client_width - dlu_to_px_x(7, base) - size_x; break;
  }
  return {left, top, left + size_x, top + size_y};
}

PxRect centred_in(const PxRect& place, int w, int h) {
  const int left = place.left + (place.width() - w) / 2, top = place.top + (place.height() - h) / 2;
  return {left, top, left + w, top + h};
}
