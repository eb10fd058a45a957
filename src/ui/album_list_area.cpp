/*
 * Paints the whole client area in the theme's window background colour, nothing else.
 */
#include "ui/album_list_area.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"

void AlbumListArea::OnPaint(HDC dc) {
  RECT r{};
  GetClientRect(hwnd(), &r);
  fill_rect(dc, r, theme_colorref(ThemeColor::WindowBackground));
}
