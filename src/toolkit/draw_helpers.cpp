/*
 * GDI drawing primitives used by the toolkit's painting code; each one restores whatever it
 * changed on the DC (background colour, mode, text colour and selected objects) before returning,
 * so callers may chain them on one DC.
 */
#include "toolkit/draw_helpers.h"

#include <commctrl.h>

#include "toolkit/screen_dpi.h"
#include "toolkit/xwindow.h"

void fill_rect(HDC dc, const RECT& r, COLORREF color) {
  // ExtTextOut with an opaque rectangle fills without creating a brush.
  const COLORREF old = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

// Four 1-pixel strips lie inside `r` along its edges; the corner pixels are painted twice.
void frame_rect(HDC dc, const RECT& r, COLORREF color) {
  fill_rect(dc, {r.left, r.top, r.right, r.top + 1}, color);
  fill_rect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  fill_rect(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
  fill_rect(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

void round_rect(HDC dc, const RECT& r, int radius, COLORREF fill, COLORREF border) {
  // The selectors are declared after the pen and brush, so they are destroyed first and put the
  // old objects back before the new ones are deleted.
  XBrush brush(CreateSolidBrush(fill));
  XPen pen(CreatePen(PS_SOLID, 1, border));
  XSelectObject b(dc, brush.get());
  XSelectObject p(dc, pen.get());
  // RoundRect takes the corner ellipse's width and height, so the radius is doubled.
  RoundRect(dc, r.left, r.top, r.right, r.bottom, radius * 2, radius * 2);
}

void rounded_window_frame(HDC dc, const RECT& r, COLORREF color) {
  XPen pen(CreatePen(PS_SOLID, 1, color));
  XSelectObject p(dc, pen.get());
  // A null brush leaves the interior untouched, so only the outline is drawn.
  XSelectObject b(dc, GetStockObject(NULL_BRUSH));
  const int corner = scale(40);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
}

void draw_text(HDC dc, const std::wstring& text, RECT r, HFONT font, COLORREF color, UINT flags) {
  XSelectObject f(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_color = SetTextColor(dc, color);
  // DT_NOPREFIX makes an ampersand in the text show as itself instead of underlining the next
  // character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_NOPREFIX);
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
}

SIZE text_size(HDC dc, const std::wstring& text, HFONT font) {
  XSelectObject f(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

COLORREF mix(COLORREF a, COLORREF b, int weight, int steps) {
  // This avoids dividing by zero in the channel formula.
  if (steps <= 0) return b;
  // For example, with ca 0, cb 200, weight 1 and steps 4, the result is 0 + 200 * 1 / 4 = 50.
  const auto channel = [&](int ca, int cb) { return ca + (cb - ca) * weight / steps; };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

void draw_icon(HDC dc, HICON icon, int x, int y, int w, int h, bool disabled, COLORREF background) {
  if (!icon) return;
  DrawIconEx(dc, x, y, icon, w, h, 0, nullptr, DI_NORMAL);
  if (!disabled) return;
  // Fade towards the background by blending a filled square over it.
  XBackBuffer veil(dc, w, h);
  fill_rect(veil.dc(), {0, 0, w, h}, background);
  // This is a uniform source alpha of 150 out of 255 with no per-pixel alpha, so the veil covers
  // the icon evenly.
  BLENDFUNCTION half{AC_SRC_OVER, 0, 150, 0};
  AlphaBlend(dc, x, y, w, h, veil.dc(), 0, 0, w, h, half);
}

void vertical_blend(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2] = {};
  v[0].x = r.left;
  v[0].y = r.top;
  // COLOR16 channels are 16-bit; shifting the 8-bit value into the high byte gives the same
  // intensity.
  v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  v[1].x = r.right;
  v[1].y = r.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  // Vertices 0 and 1 are the rectangle's upper-left and lower-right corners.
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

XIcon load_icon(int id, int w96, int h96) {
  return XIcon(static_cast<HICON>(LoadImageW(XWindow::moduleInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                             scale(w96), scale(h96), LR_DEFAULTCOLOR)));
}
