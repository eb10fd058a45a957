/*
 * Repaints a common-controls progress bar in the theme's colours and leaves its position and range
 * to the control. attach subclasses the bar and asks for a repaint. OnCtrlMessage then takes over
 * WM_PAINT and WM_ERASEBKGND. Range and position messages run through the control first and are
 * then invalidated, so paint reads the range and position the control holds.
 */
#include "toolkit/xprogress_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/draw_helpers.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"

namespace {
// The bar's fill: a green that reads on the light and the dark field.
constexpr COLORREF kBar = RGB(46, 160, 90);
}  // namespace

bool XProgressBar::attach(HWND progress) {
  if (!XSubClassCtrl::attach(progress)) return false;
  InvalidateRect(progress, nullptr, FALSE);
  return true;
}

LRESULT XProgressBar::OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  switch (msg) {
    case WM_PAINT:
      paint();
      handled = true;
      return 0;
    case WM_ERASEBKGND:
      handled = true;
      return TRUE;
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT:
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      // The control may draw the change itself; draw it our way instead.
      const LRESULT result = DefSubclassProc(control, msg, wp, lp);
      InvalidateRect(control, nullptr, FALSE);
      handled = true;
      return result;
    }
    default: return 0;
  }
}

void XProgressBar::paint() {
  XPaintScope ps(control());
  RECT r{};
  GetClientRect(control(), &r);
  XBackBuffer buffer(ps.dc(), r.right, r.bottom);
  HDC dc = buffer.dc();
  fill_rect(dc, r, theme_colorref(ThemeColor::ControlFill));
  const int low = static_cast<int>(SendMessageW(control(), PBM_GETRANGE, TRUE, 0));
  const int high = static_cast<int>(SendMessageW(control(), PBM_GETRANGE, FALSE, 0));
  const int pos = static_cast<int>(SendMessageW(control(), PBM_GETPOS, 0, 0));
  if (high > low) {
    const long long inner = r.right - 2;
    // The fill spans the client width less the two frame pixels, in proportion to the clamped
    // position. Width 102, range 0 to 100 and position 25 give 100 * 25 / 100 = 25 pixels, filled
    // from x 1 to 26. The product is taken in long long so that a wide range cannot overflow int.
    const int filled = static_cast<int>(inner * (std::clamp(pos, low, high) - low) / (high - low));
    fill_rect(dc, {1, 1, 1 + filled, r.bottom - 1}, kBar);
  }
  frame_rect(dc, r, theme_colorref(ThemeColor::ButtonBorder));
  BitBlt(ps.dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
}
