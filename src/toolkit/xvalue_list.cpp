/*
 * Draws and runs a scrolling list of XValueRow rows in a custom window. Rows live in rows_;
 * selected_ (-1 for none), scroll_ in pixels and hover_ are kept in step by every insert, remove
 * and clear. Geometry comes from layout(), built from the scaled row height, the row count and the
 * client height. partsOf places a row's icon, link and button both for hitTest and for drawRow.
 * Clicks, the wheel, the scroll bar and the arrow keys change selection or scroll, then invalidate
 * the whole client area, which OnPaintUpdate redraws through a back buffer.
 */
#include "toolkit/xvalue_list.h"

#include <algorithm>

#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "toolkit/xcheck_box.h"

bool XValueList::create(const CreateArgs& args) {
  args_ = args;
  const RECT& r = args.rect;
  if (!XWindow::create(L"", r, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, args.parent)) return false;
  apply_control_theme(hwnd());
  updateScrollBar();
  return true;
}

ValueListLayout XValueList::layout() const {
  RECT r{};
  // Before the window exists the client rect stays zero, so the view height is zero or less.
  if (hwnd()) GetClientRect(hwnd(), &r);
  // A border takes one pixel at the top and one at the bottom of the view height.
  const int inset = args_.border ? 2 : 0;
  return {scale(args_.row_height96), count(), r.bottom - inset};
}

int XValueList::addRow(XValueRow row) {
  insertRow(count(), std::move(row));
  return count() - 1;
}

void XValueList::insertRow(int at, XValueRow row) {
  at = std::clamp(at, 0, count());
  rows_.insert(rows_.begin() + at, std::move(row));
  // A selection at or after the insert point moves down with its row. selected_ = -1 is below any
  // at, so it stays -1.
  if (selected_ >= at) ++selected_;
  updateScrollBar();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::removeRow(int index) {
  if (index < 0 || index >= count()) return;
  rows_.erase(rows_.begin() + index);
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  // Fewer rows can leave scroll_ past the new end, so it is clamped again.
  scroll_ = layout().clamp_scroll(scroll_);
  // The hovered row index may now point at a different row, so hover is dropped.
  hover_ = {};
  updateScrollBar();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::clear() {
  rows_.clear();
  selected_ = -1;
  scroll_ = 0;
  hover_ = {};
  updateScrollBar();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::updateRow(int index, const std::function<void(XValueRow&)>& change) {
  if (index < 0 || index >= count()) return;
  change(rows_[static_cast<std::size_t>(index)]);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::select(int index) {
  // Indexes past the end and heading rows select nothing.
  if (index >= count() || (index >= 0 && rows_[static_cast<std::size_t>(index)].heading)) index = -1;
  if (index == selected_) return;
  selected_ = index;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::ensureVisible(int index) { scrollTo(layout().scroll_to_show(index, scroll_)); }

void XValueList::scrollTo(int position) {
  position = layout().clamp_scroll(position);
  if (position == scroll_) return;
  scroll_ = position;
  updateScrollBar();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void XValueList::updateScrollBar() {
  if (!hwnd()) return;
  const ValueListLayout l = layout();
  // The range is the content height in pixels and the page is the view height. With 10 rows of 24
  // and a view of 100, the range is 0 to 239 with a page of 100, and the thumb reaches 140.
  // SIF_DISABLENOSCROLL keeps the bar shown but disabled when everything fits.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                std::max(l.content_height() - 1, 0), static_cast<UINT>(std::max(l.view_height, 0)), scroll_, 0};
  SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

// A check row shows its check picture in the icon slot, so it gets no icon of its own.
HICON XValueList::iconFor(const XValueRow& row) { return row.check ? nullptr : icon(row.icon_id); }

HICON XValueList::icon(int id) {
  if (!id) return nullptr;
  // A linear search over the loaded ids; each id is loaded once and reused by later draws.
  for (auto& [icon_id, icon] : icons_)
    if (icon_id == id) return icon.get();
  icons_.emplace_back(id, load_icon(id, args_.icon96, args_.icon96));
  return icons_.back().second.get();
}

ValueListRowParts XValueList::partsOf(HDC dc, int index) const {
  const XValueRow& row = rows_[static_cast<std::size_t>(index)];
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int pad = scale(6);
  ValueListRowParts p;
  // Parts are laid out from the left in client pixels. With pad 6 and icon 16, the icon spans 6 to
  // 22 and the caption starts at 28. A caption 50 wide puts x at 78, and the link then starts at
  // 86.
  int x = pad;
  if (row.check || row.icon_id) {
    p.icon_left = x;
    p.icon_right = x + scale(args_.icon96);
    x = p.icon_right + pad;
  }
  x += text_size(dc, row.caption, tahoma(args_.font_px96, row.heading ? FW_BOLD : FW_NORMAL)).cx;
  if (!row.link.empty()) {
    // A link with no caption starts right at x, with no gap.
    p.link_left = x + (row.caption.empty() ? 0 : scale(8));
    p.link_right = p.link_left + text_size(dc, row.link, tahoma(args_.font_px96)).cx;
  }
  if (!row.button.empty()) {
    const int w = text_size(dc, row.button, tahoma(args_.font_px96)).cx + 2 * scale(10);
    p.button_right = client.right - pad;
    // The button is right-aligned one pad from the client edge: its text width plus 10 on each
    // side, and never narrower than 24.
    p.button_left = p.button_right - std::max(w, scale(24));
  }
  return p;
}

ValueListHit XValueList::hitTest(int x, int y) const {
  const ValueListLayout l = layout();
  // The one-pixel top border is taken off y before the row lookup, matching the inset used by
  // OnPaintUpdate.
  const int row = l.row_at(y - (args_.border ? 1 : 0), scroll_);
  if (row < 0) return {};
  XWindowDC dc(hwnd());
  return l.hit(x, y - (args_.border ? 1 : 0), scroll_, partsOf(dc.get(), row), rows_[static_cast<std::size_t>(row)].check);
}

void XValueList::drawRow(HDC dc, int index, int top, int width) {
  const XValueRow& row = rows_[static_cast<std::size_t>(index)];
  const int h = scale(args_.row_height96);
  const RECT area{0, top, width, top + h};
  const bool chosen = index == selected_;
  if (chosen) fill_rect(dc, area, theme_colorref(ThemeColor::Selection));
  const ValueListRowParts p = partsOf(dc, index);
  const bool hovered_row = hover_.row == index;
  if (HICON picture = iconFor(row)) {
    const int s = scale(args_.icon96);
    draw_icon(dc, picture, p.icon_left, top + (h - s) / 2, s, s);
  }
  if (row.check) {
    const int s = scale(args_.icon96);
    // The check picture shows hot while the pointer is anywhere on its row except the button.
    const bool hot = hovered_row && hover_.part != ValueListPart::Button;
    draw_icon(dc, icon(check_icon_id(row.checked, hot)), p.icon_left, top + (h - s) / 2, s, s);
  }
  const COLORREF ink = theme_colorref(chosen ? ThemeColor::SelectionText : ThemeColor::Text);
  const int pad = scale(6);
  int x = (row.check || row.icon_id) ? p.icon_right + pad : pad;
  // Caption, link and note are clipped one pad short of the button, or of the row's right end when
  // there is no button.
  const int right_edge = (row.button.empty() ? width : p.button_left) - pad;
  const HFONT caption_font = tahoma(args_.font_px96, row.heading ? FW_BOLD : FW_NORMAL);
  draw_text(dc, row.caption, {x, top, right_edge, top + h}, caption_font, ink,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  x += text_size(dc, row.caption, caption_font).cx;
  if (!row.link.empty()) {
    const COLORREF link = theme_colorref(ThemeColor::Link);
    draw_text(dc, row.link, {p.link_left, top, right_edge, top + h}, tahoma(args_.font_px96), link,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (hovered_row && hover_.part == ValueListPart::Link) {
      // The underline sits one pixel above the bottom of the vertically centred link text, and it
      // is cut off at right_edge.
      const int base = top + (h + text_size(dc, row.link, tahoma(args_.font_px96)).cy) / 2 - 1;
      fill_rect(dc, {p.link_left, base, std::min(p.link_right, right_edge), base + 1}, link);
    }
    // A note follows the link when there is one, and otherwise follows the caption.
    x = p.link_right;
  }
  if (!row.note.empty()) {
    draw_text(dc, row.note, {x + scale(6), top, right_edge, top + h}, tahoma(args_.font_px96),
              theme_colorref(ThemeColor::NoteText), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (!row.button.empty()) {
    const int bh = h - scale(6);
    const RECT face{p.button_left, top + (h - bh) / 2, p.button_right, top + (h - bh) / 2 + bh};
    const bool hot = hovered_row && hover_.part == ValueListPart::Button;
    round_rect(dc, face, scale(6), theme_colorref(hot ? ThemeColor::ButtonFillHover : ThemeColor::ButtonFill),
               theme_colorref(ThemeColor::ButtonBorder));
    draw_text(dc, row.button, face, tahoma(args_.font_px96), theme_colorref(ThemeColor::Text),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// Leaving handled_ set makes the WM_ERASEBKGND answer nonzero, so the platform does not erase the
// background before OnPaintUpdate paints over it.
void XValueList::OnPaint(HDC) {}  // everything is drawn by OnPaintUpdate

void XValueList::OnPaintUpdate() {
  XPaintScope paint(hwnd());
  RECT client{};
  GetClientRect(hwnd(), &client);
  XBackBuffer buffer(paint.dc(), client.right, client.bottom);
  HDC dc = buffer.dc();
  fill_rect(dc, client, theme_colorref(ThemeColor::ControlFill));
  const int inset = args_.border ? 1 : 0;
  const ValueListLayout l = layout();
  // Painting starts at the first row in view and stops at the first row whose top is past the
  // client bottom. With row 24 and scroll_ 50, row 2 starts at inset + 48 - 50, one pixel above
  // the window.
  for (int i = l.first_visible(scroll_); i < count(); ++i) {
    const int top = inset + i * l.row_height - scroll_;
    if (top >= client.bottom) break;
    drawRow(dc, i, top, client.right - inset);
  }
  if (args_.border) frame_rect(dc, client, theme_colorref(ThemeColor::ButtonBorder));
  BitBlt(paint.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void XValueList::OnLButtonDown(int x, int y, UINT msg, WPARAM) {
  // Right and middle presses are routed here too, and they are ignored.
  if (msg != WM_LBUTTONDOWN) return;
  SetFocus(hwnd());
  const ValueListHit hit = hitTest(x, y);
  if (hit.row < 0) return;
  const XValueRow& row = rows_[static_cast<std::size_t>(hit.row)];
  const int index = hit.row;
  // A callback runs from a copy: it may remove its own row, and with it the
  // function it is running from.
  switch (hit.part) {
    case ValueListPart::Button:
      // A button or link click runs only its own callback; it neither selects the row nor toggles
      // its check.
      if (const auto onButton = row.onButton) onButton(index);
      return;
    case ValueListPart::Link:
      if (const auto onLink = row.onLink) onLink(index);
      return;
    default: break;
  }
  if (!row.heading && index != selected_) {
    select(index);
    if (args_.onSelectionChanged) args_.onSelectionChanged(index);
  }
  // The selection callback may have removed rows, so the index is checked again before rows_ is
  // read.
  if (index >= count()) return;  // a callback removed rows
  if (rows_[static_cast<std::size_t>(index)].check) {
    const bool now = !rows_[static_cast<std::size_t>(index)].checked;
    // The check toggles on any click outside the button and link, whether or not the row was
    // already selected.
    updateRow(index, [now](XValueRow& r) { r.checked = now; });
    if (args_.onCheckChanged) args_.onCheckChanged(index, now);
  }
  if (index >= count()) return;
  // Copied first, like the callbacks above, because onClick may remove its own row.
  if (const auto onClick = rows_[static_cast<std::size_t>(index)].onClick) onClick(index);
}

void XValueList::OnMouseMove(int x, int y, WPARAM) {
  const ValueListHit hit = hitTest(x, y);
  if (!(hit == hover_)) {
    hover_ = hit;
    InvalidateRect(hwnd(), nullptr, FALSE);
  }
  // Tracking is renewed on every move so that WM_MOUSELEAVE arrives and clears the hover state.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
  TrackMouseEvent(&track);
}

void XValueList::OnMouseWheel(int, int, int delta, WPARAM) {
  // One wheel notch moves one row: a delta of +120 with rows of 24 scrolls up 24 pixels, and -240
  // scrolls down 48.
  scrollTo(scroll_ - delta * layout().row_height / WHEEL_DELTA);
}

void XValueList::OnSize(int, int, UINT) {
  // A new client height changes the largest scroll position, so scroll_ is clamped and the bar is
  // updated.
  scroll_ = layout().clamp_scroll(scroll_);
  updateScrollBar();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

bool XValueList::OnSetCursor(HWND, UINT hit_test, UINT) {
  if (hit_test != HTCLIENT) return false;
  // hover_ is the part last found by OnMouseMove, so the hand shows over links and buttons.
  const bool hand = hover_.part == ValueListPart::Link || hover_.part == ValueListPart::Button;
  SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
  return true;
}

LRESULT XValueList::OnMessage(HWND, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  if (msg == WM_MOUSELEAVE) {
    hover_ = {};
    InvalidateRect(hwnd(), nullptr, FALSE);
    handled = true;
  } else if (msg == WM_VSCROLL) {
    const ValueListLayout l = layout();
    int position = scroll_;
    switch (LOWORD(wp)) {
      case SB_LINEUP: position -= l.row_height; break;
      case SB_LINEDOWN: position += l.row_height; break;
      case SB_PAGEUP: position -= l.view_height; break;
      case SB_PAGEDOWN: position += l.view_height; break;
      case SB_TOP: position = 0; break;
      case SB_BOTTOM: position = l.max_scroll(); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS};
        GetScrollInfo(hwnd(), SB_VERT, &si);
        // nTrackPos is read because the message's own position field holds only 16 bits.
        position = si.nTrackPos;
        break;
      }
      default: break;
    }
    scrollTo(position);
    handled = true;
  } else if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN)) {
    // With no selection, Down goes to row 0 and Up stays at row 0. A heading next in line stops
    // the move, because the selection does not jump over it.
    const int next = std::clamp(selected_ + (wp == VK_DOWN ? 1 : -1), 0, count() - 1);
    if (next >= 0 && next != selected_ && !rows_[static_cast<std::size_t>(next)].heading) {
      select(next);
      ensureVisible(next);
      if (args_.onSelectionChanged) args_.onSelectionChanged(next);
    }
    handled = true;
  } else if (msg == WM_GETDLGCODE) {
    handled = true;
    // DLGC_WANTARROWS keeps a dialog from using the arrow keys to move focus away from the list.
    return DLGC_WANTARROWS;
  }
  return 0;
}
