/*
 * Paints the settings background into a new back buffer of the given size and returns it to the
 * caller. It paints in order: the window colour over everything, the blend bands, the centred
 * title, each heading, and the rounded frame last so it lies over the bands.
 */
#include "ui/dlg_settings_background.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/dlg_settings.h"

namespace {
constexpr int kTitlePx96 = 21;
constexpr int kTitleTop96 = 1;
}  // namespace

XBackBuffer paint_settings_background(HDC reference, SIZE size, HFONT heading_font,
                                      std::span<const SettingsHeading> headings) {
  XBackBuffer buffer(reference, size.cx, size.cy);
  const HDC dc = buffer.dc();
  const RECT all{0, 0, size.cx, size.cy};
  const COLORREF fill = theme_colorref(ThemeColor::WindowBackground);
  const COLORREF blend = theme_colorref(ThemeColor::SettingsBlend);
  // At a height of 480, third is 160: the top band covers 0 to 160, fading from the blend colour
  // to the fill, and the bottom band covers 320 to 480, fading back. The middle stays plain fill.
  const int third = size.cy / 3;
  fill_rect(dc, all, fill);
  vertical_blend(dc, {0, 0, size.cx, third}, blend, fill);
  vertical_blend(dc, {0, size.cy - third, size.cx, size.cy}, fill, blend);

  const COLORREF ink = theme_colorref(ThemeColor::Text);
  draw_text(dc, kSettingsTitle, {0, scale(kTitleTop96), size.cx, size.cy}, tahoma(kTitlePx96), ink,
            DT_CENTER | DT_TOP | DT_SINGLELINE);
  // Each heading's rectangle runs from its point to the buffer's bottom-right corner, on one
  // left-aligned line.
  for (const SettingsHeading& heading : headings)
    draw_text(dc, heading.text, {heading.at.x, heading.at.y, size.cx, size.cy}, heading_font, ink,
              DT_LEFT | DT_TOP | DT_SINGLELINE);
  rounded_window_frame(dc, all, theme_colorref(ThemeColor::DialogBorder));
  return buffer;
}
