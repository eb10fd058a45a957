/*
 * Paints the blended dialog background and reports the colour of any of its rows, so that controls
 * standing on it can be given a matching solid colour. Both functions split the client at half its
 * height.
 */
#include "ui/blended_dialog.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/toolkit_theme.h"

void draw_blended_dialog_background(HDC dc, const RECT& client) {
  const COLORREF fill = theme_colorref(ThemeColor::DialogFill);
  // The split uses client.bottom alone, so it expects a client rectangle that starts at row 0, as
  // GetClientRect gives.
  const int middle = client.bottom / 2;
  fill_rect(dc, {client.left, client.top, client.right, middle}, fill);
  vertical_blend(dc, {client.left, middle, client.right, client.bottom}, fill,
                 theme_colorref(ThemeColor::DialogBlend));
  rounded_window_frame(dc, client, theme_colorref(ThemeColor::DialogBorder));
}

COLORREF blended_dialog_color_at(int y, int height) {
  const COLORREF fill = theme_colorref(ThemeColor::DialogFill);
  const int middle = height / 2;
  // Rows down to the middle are the plain fill. For a 200-pixel client, row 150 mixes 50 parts of
  // 100 towards the blend colour.
  if (y <= middle) return fill;
  return mix(fill, theme_colorref(ThemeColor::DialogBlend), y - middle, height - middle);
}
