/*
 * Keeps one topmost popup that shows a line of text and never takes activation. Callers on any
 * thread write the wanted text, point and visibility under lock_ and post kApply. The popup's own
 * thread then runs apply, which copies that state, records it in shown_, and either hides the
 * window or sizes and shows it. Painting reads shown_, so it draws what apply last put up.
 */
#include "toolkit/xtooltip.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/tooltip_thread.h"

namespace {
constexpr UINT kApply = WM_APP + 1;  // the wanted state changed
constexpr int kFontPx = 13;
}  // namespace

XToolTip& XToolTip::shared() {
  static XToolTip* tip = [] {
    auto* t = new XToolTip;  // lives as long as the tooltip thread
    XToolTipThread::instance().run([t] {
      t->create(L"", RECT{0, 0, 1, 1}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr);
    });
    return t;
  }();
  return *tip;
}

void XToolTip::show(const std::wstring& text, POINT screen_point) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    text_ = text;
    at_ = screen_point;
    visible_ = true;
  }
  if (hwnd()) PostMessageW(hwnd(), kApply, 0, 0);
}

void XToolTip::hide() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    visible_ = false;
  }
  if (hwnd()) PostMessageW(hwnd(), kApply, 0, 0);
}

std::wstring XToolTip::shownText() {
  std::lock_guard<std::mutex> guard(lock_);
  return shown_;
}

LRESULT XToolTip::OnMessage(HWND, UINT msg, WPARAM, LPARAM, bool& handled) {
  handled = msg == kApply || msg == WM_MOUSEACTIVATE;
  if (msg == kApply) apply();
  // Answering MA_NOACTIVATE keeps a click on the popup from taking activation from the window
  // under it.
  return msg == WM_MOUSEACTIVATE ? MA_NOACTIVATE : 0;
}

void XToolTip::apply() {
  std::wstring text;
  POINT at{};
  bool visible = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    text = text_;
    at = at_;
    visible = visible_;
    // shown_ is set here, on the popup's thread, so shownText reports what apply has put on screen
    // rather than what was last asked for.
    shown_ = visible ? text : std::wstring();
  }
  if (!visible) {
    ShowWindow(hwnd(), SW_HIDE);
    return;
  }
  XWindowDC dc(hwnd());
  const SIZE size = text_size(dc.get(), text, tahoma(kFontPx));
  const int pad = scale(6);
  // The width is the text plus pad on each side, and the height is the text plus one pad in all.
  // With an 80 by 16 text and a pad of 6, the popup is 92 by 22.
  SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, size.cx + 2 * pad, size.cy + pad, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void XToolTip::OnPaintUpdate() {
  XPaintScope paint(hwnd());
  RECT r{};
  GetClientRect(hwnd(), &r);
  const COLORREF back = theme_colorref(ThemeColor::TitleBar);
  fill_rect(paint.dc(), r, back);
  frame_rect(paint.dc(), r, theme_colorref(ThemeColor::ButtonBorder));
  std::wstring text;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Reading shown_ rather than text_ keeps the drawn text the same as the text the size was
    // measured from.
    text = shown_;
  }
  draw_text(paint.dc(), text, r, tahoma(kFontPx), theme_colorref(ThemeColor::Text),
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
