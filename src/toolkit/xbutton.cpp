/*
 * Implements XButton. Both create and attach funnel into take, which loads the icon, subclasses
 * the control and registers with the owner. After that, the owner's WM_DRAWITEM, WM_COMMAND and
 * WM_TIMER arrive through OnOwnerMessage, and the control's own mouse messages through
 * OnCtrlMessage. The mouse messages set hovered_; tick reads it on each animation tick to step
 * fade_ and to show the tooltip; draw reads fade_ to blend the face.
 */
#include "toolkit/xbutton.h"

#include <algorithm>

#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/xtooltip.h"

namespace {
// A tooltip appears after the pointer has rested this many animation ticks.
constexpr int kToolTipTicks = 10;

COLORREF text_color(bool enabled) {
  return enabled ? theme_colorref(ThemeColor::Text) : theme_colorref(ThemeColor::Disabled);
}
}  // namespace

XButton::~XButton() {
  showToolTip(false);
  if (args_.owner) args_.owner->detachControl(this);
}

bool XButton::create(const CreateArgs& args) {
  // Fails without an owner window to parent the control to.
  if (!args.owner || !args.owner->hwnd()) return false;
  const RECT& r = args.rect;
  // BS_OWNERDRAW makes the platform send WM_DRAWITEM to the owner, where OnOwnerMessage routes it
  // to draw. The id travels in the menu argument as the child control id.
  HWND button = CreateWindowExW(0, L"Button", args.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, args.owner->hwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), XWindow::moduleInstance(),
                                nullptr);
  return button && take(button, args);
}

bool XButton::attach(HWND button, const CreateArgs& args) {
  if (!button || !args.owner) return false;
  CreateArgs a = args;
  // Template values fill only what args leave empty: a zero id, or an empty caption. Template text
  // longer than 127 characters is cut to fit the buffer.
  if (!a.id) a.id = GetDlgCtrlID(button);
  if (a.caption.empty()) {
    wchar_t text[128] = {};
    GetWindowTextW(button, text, 128);
    a.caption = text;
  }
  // TRUE repaints the template button at once, now through draw.
  SendMessageW(button, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  return take(button, a);
}

bool XButton::take(HWND button, const CreateArgs& args) {
  args_ = args;
  if (args_.icon_id) {
    RECT r{};
    GetClientRect(button, &r);
    // Without a given size the icon takes two thirds of the client area: a 36x30 button loads a
    // 24x20 icon.
    const int w = args_.icon_w96 ? scale(args_.icon_w96) : (r.right - r.left) * 2 / 3;
    const int h = args_.icon_h96 ? scale(args_.icon_h96) : (r.bottom - r.top) * 2 / 3;
    icon_ = XIcon(static_cast<HICON>(LoadImageW(XWindow::moduleInstance(), MAKEINTRESOURCEW(args_.icon_id),
                                                IMAGE_ICON, w, h, LR_DEFAULTCOLOR)));
  }
  // If subclassing fails, the owner is never told of the button, so none of its messages reach it.
  if (!XSubClassCtrl::attach(button)) return false;
  args_.owner->attachControl(this);
  // The owner's animation timer sends the WM_TIMER that drives tick; each button asks for it when
  // it is taken over.
  args_.owner->startButtonAnimation();
  // FALSE skips erasing, since draw covers the whole face.
  InvalidateRect(button, nullptr, FALSE);
  return true;
}

void XButton::setBackground(COLORREF color) {
  args_.background = color;
  if (control()) InvalidateRect(control(), nullptr, FALSE);
}

void XButton::setCaption(const std::wstring& caption) {
  args_.caption = caption;
  if (control()) {
    SetWindowTextW(control(), caption.c_str());
    InvalidateRect(control(), nullptr, FALSE);
  }
}

LRESULT XButton::OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (!control()) return 0;
  switch (msg) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item && item->hwndItem == control()) {
        draw(*item);
        handled = true;
        return TRUE;
      }
      break;
    }
    case WM_COMMAND:
      // The tooltip is hidden before onClick runs. The click counts as handled only when onClick
      // is set.
      if (reinterpret_cast<HWND>(lp) == control() && HIWORD(wp) == BN_CLICKED && args_.onClick) {
        showToolTip(false);
        handled = true;
        args_.onClick();
      }
      break;
    case WM_TIMER:
      // Every button of the window sees the tick; it never counts as handled.
      if (wp == owner.buttonAnimationTimer() && wp != 0) tick();
      break;
    default: break;
  }
  return 0;
}

LRESULT XButton::OnCtrlMessage(HWND control, UINT msg, WPARAM, LPARAM, bool& handled) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // TrackMouseEvent is asked for only on entry; WM_MOUSELEAVE clears hovered_, so the next
      // move arms it again. hover_ticks_ restarts so the tooltip delay counts from entry.
      if (!hovered_) {
        hovered_ = true;
        hover_ticks_ = 0;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
        TrackMouseEvent(&track);
      }
      break;
    case WM_MOUSELEAVE:
      hovered_ = false;
      showToolTip(false);
      break;
    case WM_ERASEBKGND:
      handled = true;  // the whole face is drawn by draw()
      return TRUE;
    // Pressing hides the tooltip but leaves the press to the platform's button handling.
    case WM_LBUTTONDOWN:
      showToolTip(false);
      break;
    default: break;
  }
  return 0;
}

void XButton::tick() {
  const int before = fade_;
  const bool enabled = IsWindowEnabled(control());
  // fade_ goes up one step per tick while hovered and enabled, and down otherwise, within
  // 0..kFadeSteps; with 4 steps a full fade takes four ticks. Only a change repaints, so resting
  // buttons do not redraw every tick.
  fade_ = std::clamp(fade_ + (hovered_ && enabled ? 1 : -1), 0, kFadeSteps);
  if (fade_ != before) InvalidateRect(control(), nullptr, FALSE);
  // The equality fires once, on the tenth counted tick of a hover. Later ticks pass it by, and
  // entering again resets the count.
  if (hovered_ && !args_.tooltip.empty() && ++hover_ticks_ == kToolTipTicks) showToolTip(true);
}

void XButton::showToolTip(bool show) {
  // tooltip_shown_ records whether this button showed the shared tooltip, so hiding a tooltip it
  // never showed does nothing.
  if (show == tooltip_shown_ || args_.tooltip.empty()) return;
  tooltip_shown_ = show;
  if (!show) {
    XToolTip::shared().hide();
    return;
  }
  RECT r{};
  GetWindowRect(control(), &r);
  // The position is in screen coordinates from GetWindowRect: the button's lower left, scale(4)
  // pixels below it.
  XToolTip::shared().show(args_.tooltip, POINT{r.left, r.bottom + scale(4)});
}

void XButton::draw(const DRAWITEMSTRUCT& item) {
  const RECT& rc = item.rcItem;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Drawing goes to a back buffer of the item's size at 0,0 and reaches the window in one BitBlt
  // at rcItem's corner.
  XBackBuffer buffer(item.hDC, w, h);
  HDC dc = buffer.dc();
  const RECT all{0, 0, w, h};
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool enabled = !(item.itemState & ODS_DISABLED);
  fill_rect(dc, all, args_.background);

  if (icon_) {
    // Icon buttons shade the background towards the text colour.
    const COLORREF ink = theme_colorref(ThemeColor::Text);
    // Pressed shades at level 6, beyond the hover fade's maximum of kFadeSteps (4), both out of
    // 28.
    const int shade = pressed ? 6 : fade_;
    if (enabled && shade) fill_rect(dc, all, mix(args_.background, ink, shade, 28));
    ICONINFO info{};
    BITMAP bm{};
    // The icon's real size comes from its bitmaps; two thirds of the button is only the fallback.
    // A mask-only icon stacks its AND and XOR halves, hence the halved height. GetIconInfo hands
    // back bitmaps that must be deleted, as below.
    int iw = w * 2 / 3, ih = h * 2 / 3;
    if (GetIconInfo(icon_.get(), &info)) {
      if (GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm)) {
        iw = bm.bmWidth;
        ih = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
      }
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    // Pressed content shifts one pixel down and right; the caption branch does the same downwards.
    const int offset = pressed ? 1 : 0;
    draw_icon(dc, icon_.get(), (w - iw) / 2 + offset, (h - ih) / 2 + offset, iw, ih, !enabled,
              args_.background);
  } else {
    const COLORREF fill = pressed ? theme_colorref(ThemeColor::ButtonFillPressed)
                                  : mix(theme_colorref(ThemeColor::ButtonFill),
                                        theme_colorref(ThemeColor::ButtonFillHover), enabled ? fade_ : 0, kFadeSteps);
    COLORREF border = theme_colorref(ThemeColor::ButtonBorder);
    // Focus moves the border halfway towards the text colour.
    if (item.itemState & ODS_FOCUS) border = mix(border, theme_colorref(ThemeColor::Text), 1, 2);
    // The radius is scale(10) but at most half the height, so a short button gets fully rounded
    // ends.
    round_rect(dc, all, std::min(scale(10), h / 2), fill, border);
    RECT text = all;
    if (pressed) OffsetRect(&text, 0, 1);
    draw_text(dc, args_.caption, text, tahoma(args_.font_px96), text_color(enabled),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  BitBlt(item.hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
}
