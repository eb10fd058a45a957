#include "ui/blended_dialog.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/toolkit_theme.h"

void centre_over_owner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT own{}, mine{};
  GetWindowRect(owner ? owner : GetDesktopWindow(), &own);
  GetWindowRect(dialog, &mine);
  const int w = mine.right - mine.left, h = mine.bottom - mine.top;
  SetWindowPos(dialog, nullptr, own.left + (own.right - own.left - w) / 2, own.top + (own.bottom - own.top - h) / 2, 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void draw_blended_dialog_background(HDC dc, const RECT& client) {
  const COLORREF fill = theme_colorref(ThemeColor::DialogFill);
  const int middle = client.bottom / 2;
  fill_rect(dc, {client.left, client.top, client.right, middle}, fill);
  vertical_blend(dc, {client.left, middle, client.right, client.bottom}, fill,
                 theme_colorref(ThemeColor::DialogBlend));
  rounded_window_frame(dc, client, theme_colorref(ThemeColor::DialogBorder));
}

COLORREF blended_dialog_color_at(int y, int height) {
  const COLORREF fill = theme_colorref(ThemeColor::DialogFill);
  const int middle = height / 2;
  if (y <= middle) return fill;
  return mix(fill, theme_colorref(ThemeColor::DialogBlend), y - middle, height - middle);
}
