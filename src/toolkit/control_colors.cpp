/*
 * Answers colour messages by setting the text and background colours on the control's device
 * context and returning a brush for the rest of its area. The field brush serves edit boxes, list
 * boxes and, in the dark theme, scroll bars. The static brush and its colour serve static texts
 * and buttons in both themes.
 */
#include "toolkit/control_colors.h"

#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"

XControlColors::XControlColors()
    : field_(CreateSolidBrush(theme_colorref(ThemeColor::ControlFill))),
      static_(CreateSolidBrush(theme_colorref(ThemeColor::WindowBackground))),
      static_color_(theme_colorref(ThemeColor::WindowBackground)) {}

void XControlColors::setStaticBackground(COLORREF color) {
  static_ = XBrush(CreateSolidBrush(color));
  // The colour is kept beside the brush so that SetBkColor matches the brush behind the text.
  static_color_ = color;
}

LRESULT XControlColors::OnOwnerMessage(XWindow&, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  const auto dc = reinterpret_cast<HDC>(wp);
  switch (msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Leaving handled false passes the message on to default processing.
      if (!toolkit_dark()) return 0;  // the platform's own light look
      SetTextColor(dc, theme_colorref(IsWindowEnabled(reinterpret_cast<HWND>(lp)) ? ThemeColor::Text
                                                                                   : ThemeColor::Disabled));
      SetBkColor(dc, theme_colorref(ThemeColor::ControlFill));
      handled = true;
      return reinterpret_cast<LRESULT>(field_.get());
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Disabled edit boxes ask here too: their text greys out.
      SetTextColor(dc, theme_colorref(IsWindowEnabled(reinterpret_cast<HWND>(lp)) ? ThemeColor::Text
                                                                                   : ThemeColor::Disabled));
      SetBkColor(dc, static_color_);
      handled = true;
      return reinterpret_cast<LRESULT>(static_.get());
    case WM_CTLCOLORSCROLLBAR:
      if (!toolkit_dark()) return 0;
      handled = true;
      return reinterpret_cast<LRESULT>(field_.get());
    default: return 0;
  }
}
