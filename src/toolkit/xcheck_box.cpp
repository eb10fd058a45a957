/*
 * Implements XCheckBox. attach loads the four check pictures, turns the template box owner-drawn
 * at the picture's size, subclasses it and registers with the owner. From then on checked_ is the
 * box's state. The control's BM_GETCHECK and BM_SETCHECK are answered from it, and the owner's
 * click notifications toggle it. draw picks the picture from checked_ and from the hover flag kept
 * by the mouse messages.
 */
#include "toolkit/xcheck_box.h"

#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"

namespace {
// The check pictures' size at 96 DPI: DPI / 6.
constexpr int kCheck96 = 16;
}  // namespace

int check_icon_id(bool checked, bool hovered) {
  // The theme is read when the pictures are loaded, and attach loads them only once. A theme
  // switch therefore shows only in boxes attached after it.
  if (toolkit_dark())
    return checked ? (hovered ? IDI_CHECK_DARK_ON_HOVERED : IDI_CHECK_DARK_ON)
                   : (hovered ? IDI_CHECK_DARK_OFF_HOVERED : IDI_CHECK_DARK_OFF);
  return checked ? (hovered ? IDI_CHECK_LIGHT_ON_HOVERED : IDI_CHECK_LIGHT_ON)
                 : (hovered ? IDI_CHECK_LIGHT_OFF_HOVERED : IDI_CHECK_LIGHT_OFF);
}

XCheckBox::~XCheckBox() {
  if (args_.owner) args_.owner->detachControl(this);
}

bool XCheckBox::attach(HWND box, const CreateArgs& args) {
  if (!box || !args.owner) return false;
  args_ = args;
  // The template's initial check is read before the style change turns the box owner-drawn.
  checked_ = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
  for (int c = 0; c < 2; ++c)
    for (int h = 0; h < 2; ++h) icons_[c][h] = load_icon(check_icon_id(c != 0, h != 0), kCheck96, kCheck96);
  // An owner-drawn button keeps its clicks and keyboard but no check state
  // of its own: the state lives here and answers the check messages.
  SendMessageW(box, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  // SWP_NOMOVE keeps the template's top-left corner; only the size becomes scale(kCheck96) square.
  SetWindowPos(box, nullptr, 0, 0, scale(kCheck96), scale(kCheck96), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!XSubClassCtrl::attach(box)) return false;
  args_.owner->attachControl(this);
  InvalidateRect(box, nullptr, FALSE);
  return true;
}

void XCheckBox::setChecked(bool checked) {
  // An unchanged state returns without repainting.
  if (checked == checked_) return;
  checked_ = checked;
  InvalidateRect(control(), nullptr, FALSE);
}

LRESULT XCheckBox::OnOwnerMessage(XWindow&, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (!control()) return 0;
  if (msg == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (item && item->hwndItem == control()) {
      draw(*item);
      handled = true;
      return TRUE;
    }
  }
  // The second click of a quick pair comes as a double click; it toggles
  // too. The owner still sees the notification.
  if (msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == control() &&
      (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED))
    setChecked(!checked_);
  // handled stays false, so the owner's own WM_COMMAND handling still runs, after the toggle, and
  // reads the new state.
  return 0;
}

LRESULT XCheckBox::OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  switch (msg) {
    case BM_GETCHECK:
      handled = true;
      // Answered here and marked handled, so the platform never sees the query.
      return checked_ ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      handled = true;
      // Only BST_CHECKED checks the box; BST_INDETERMINATE or any other value unchecks it.
      setChecked(wp == BST_CHECKED);
      return 0;
    case WM_MOUSEMOVE:
      if (!hovered_) {
        hovered_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
        TrackMouseEvent(&track);
        // The repaint swaps in the hovered picture; the leave below swaps it back.
        InvalidateRect(control, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      hovered_ = false;
      InvalidateRect(control, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      handled = true;
      return TRUE;
    default: break;
  }
  return 0;
}

void XCheckBox::draw(const DRAWITEMSTRUCT& item) {
  const RECT& rc = item.rcItem;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  XBackBuffer buffer(item.hDC, w, h);
  HDC dc = buffer.dc();
  RECT in_owner = rc;
  // rcItem is in the box's client pixels. Mapping both corners gives the box's rectangle in the
  // owner's client pixels.
  MapWindowPoints(control(), args_.owner->hwnd(), reinterpret_cast<POINT*>(&in_owner), 2);
  if (args_.paint_background) {
    // The owner paints in its own coordinates; the buffer shows the box's part.
    POINT old{};
    // The viewport shift makes owner coordinates land in the buffer. For a box at (40,12) in the
    // owner, the owner's pixel (40,12) is drawn at buffer (0,0). The old origin is restored before
    // the picture goes on top.
    SetViewportOrgEx(dc, -in_owner.left, -in_owner.top, &old);
    args_.paint_background(dc, in_owner);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  } else {
    fill_rect(dc, {0, 0, w, h}, theme_colorref(ThemeColor::DialogFill));
  }
  // A press counts as hot too, so a press shows the hovered picture.
  const bool hot = hovered_ || (item.itemState & ODS_SELECTED);
  // The picture stays square: it is sized to the smaller side and centred in the other.
  const int s = w < h ? w : h;
  draw_icon(dc, icons_[checked_ ? 1 : 0][hot ? 1 : 0].get(), (w - s) / 2, (h - s) / 2, s, s,
            (item.itemState & ODS_DISABLED) != 0, theme_colorref(ThemeColor::DialogFill));
  if (item.itemState & ODS_FOCUS) {
    RECT focus{0, 0, w, h};
    DrawFocusRect(dc, &focus);
  }
  BitBlt(item.hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
}
