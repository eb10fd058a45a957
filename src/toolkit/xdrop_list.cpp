/*
 * Implements XDropList, an owner-drawn drop list built on the platform combo box. Both create and
 * attach go through take, which subclasses the control, sets the font and row heights, applies the
 * theme, creates the brush for the list's empty area, then registers with the owner. Items, their
 * data and the selection live in the control itself and are read back with combo messages. The
 * owner's WM_DRAWITEM draws each row, WM_COMMAND reports selection changes to the callback and
 * WM_CTLCOLORLISTBOX colours the dropped list. The closed field is painted by paintField from the
 * control's own WM_PAINT.
 */
#include "toolkit/xdrop_list.h"

#include <algorithm>

#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"

XDropList::~XDropList() {
  if (args_.owner) args_.owner->detachControl(this);
  // The list brush belongs to this object; take replaces it the same way, deleting the old one
  // first.
  if (list_brush_) DeleteObject(list_brush_);
}

bool XDropList::create(const CreateArgs& args) {
  if (!args.owner || !args.owner->hwnd()) return false;
  const RECT& r = args.rect;
  // The height of a drop list's window includes its dropped-down list.
  const int dropped = scale(args.item_height96) * (args.visible_items + 1) + scale(4);
  HWND combo = CreateWindowExW(0, L"ComboBox", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                                   CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               r.left, r.top, r.right - r.left, dropped, args.owner->hwnd(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), XWindow::moduleInstance(),
                               nullptr);
  return combo && take(combo, args);
}

bool XDropList::attach(HWND combo, const CreateArgs& args) {
  if (!combo || !args.owner) return false;
  CreateArgs a = args;
  // Only a missing id is taken from the template.
  if (!a.id) a.id = GetDlgCtrlID(combo);
  return take(combo, a);
}

bool XDropList::take(HWND combo, const CreateArgs& args) {
  args_ = args;
  // Subclassing comes first; if it fails, nothing else is changed and the owner is not told.
  if (!XSubClassCtrl::attach(combo)) return false;
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(args_.font_px96)), FALSE);
  // The closed field and the rows of the list take the same height.
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scale(args_.item_height96));
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, scale(args_.item_height96));
  apply_control_theme(combo);
  if (list_brush_) DeleteObject(list_brush_);
  // Colour for the dropped list's area below its last row, handed out by OnOwnerMessage.
  list_brush_ = CreateSolidBrush(theme_colorref(ThemeColor::ControlFill));
  args_.owner->attachControl(this);
  return true;
}

int XDropList::addItem(const std::wstring& text, std::intptr_t data) {
  // CB_ADDSTRING returns the new index, or a negative error code; on an error no data is attached
  // and the negative value is returned.
  const auto index = static_cast<int>(SendMessageW(control(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (index >= 0) SendMessageW(control(), CB_SETITEMDATA, index, static_cast<LPARAM>(data));
  return index;
}

void XDropList::clear() { SendMessageW(control(), CB_RESETCONTENT, 0, 0); }
int XDropList::count() const { return static_cast<int>(SendMessageW(control(), CB_GETCOUNT, 0, 0)); }

std::wstring XDropList::itemText(int index) const {
  // The length excludes the terminator. The buffer gets one more character for it and is trimmed
  // back afterwards, and an invalid index yields an empty string.
  const auto length = SendMessageW(control(), CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(control(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::intptr_t XDropList::itemData(int index) const {
  // An invalid index comes back as CB_ERR, which is -1.
  return static_cast<std::intptr_t>(SendMessageW(control(), CB_GETITEMDATA, index, 0));
}

int XDropList::selected() const { return static_cast<int>(SendMessageW(control(), CB_GETCURSEL, 0, 0)); }

std::intptr_t XDropList::selectedData() const {
  const int index = selected();
  // With no selection CB_GETCURSEL gives CB_ERR (-1), and -1 is returned without asking for item
  // data.
  return index < 0 ? -1 : itemData(index);
}

void XDropList::select(int index) { SendMessageW(control(), CB_SETCURSEL, index, 0); }
void XDropList::enable(bool on) { EnableWindow(control(), on); }

LRESULT XDropList::OnOwnerMessage(XWindow&, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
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
      // The callback receives only CBN_SELCHANGE from this control. handled stays false, so the
      // owner sees the notification too.
      if (reinterpret_cast<HWND>(lp) == control() && HIWORD(wp) == CBN_SELCHANGE && args_.onSelectionChanged) {
        const int index = selected();
        args_.onSelectionChanged(index, index < 0 ? -1 : itemData(index));
      }
      break;
    case WM_CTLCOLORLISTBOX: {
      // The dropped list's area below its last row.
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      // The dropped list's handle comes from GetComboBoxInfo. A colour message from any other list
      // box is left to the owner, and the same brush is returned for each message.
      if (GetComboBoxInfo(control(), &info) && reinterpret_cast<HWND>(lp) == info.hwndList) {
        handled = true;
        return reinterpret_cast<LRESULT>(list_brush_);
      }
      break;
    }
    default: break;
  }
  return 0;
}

void XDropList::draw(const DRAWITEMSTRUCT& item) {
  const RECT& rc = item.rcItem;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // An empty rectangle draws nothing, so no zero-sized buffer is made.
  if (w <= 0 || h <= 0) return;
  XBackBuffer buffer(item.hDC, w, h);
  HDC dc = buffer.dc();
  const RECT all{0, 0, w, h};
  // ODS_COMBOBOXEDIT marks the closed field's row; the highlight applies only in the dropped list,
  // so the field never shows as selected.
  const bool field = item.itemState & ODS_COMBOBOXEDIT;
  const bool disabled = item.itemState & ODS_DISABLED;
  const bool chosen = (item.itemState & ODS_SELECTED) && !field;
  fill_rect(dc, all, theme_colorref(chosen ? ThemeColor::Selection : ThemeColor::ControlFill));
  // itemID -1 means there is no item to show, as with an empty list, and only the background is
  // drawn.
  if (item.itemID != static_cast<UINT>(-1)) {
    RECT text = all;
    text.left += scale(6);
    text.right -= scale(4);
    const COLORREF color = disabled ? theme_colorref(ThemeColor::Disabled)
                                    : theme_colorref(chosen ? ThemeColor::SelectionText : ThemeColor::Text);
    draw_text(dc, itemText(static_cast<int>(item.itemID)), text, tahoma(args_.font_px96), color,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  BitBlt(item.hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
}

LRESULT XDropList::OnCtrlMessage(HWND, UINT msg, WPARAM, LPARAM, bool& handled) {
  // The closed field is drawn whole, arrow included, so that it carries the
  // theme's colours where the platform would draw its own light frame.
  if (msg == WM_PAINT) {
    // Marking WM_PAINT handled keeps the platform's own field painting from running after
    // paintField.
    paintField();
    handled = true;
  } else if (msg == WM_ERASEBKGND) {
    handled = true;
    return TRUE;
  }
  return 0;
}

void XDropList::paintField() {
  XPaintScope paint(control());
  RECT r{};
  GetClientRect(control(), &r);
  const int w = r.right, h = r.bottom;
  XBackBuffer buffer(paint.dc(), w, h);
  HDC dc = buffer.dc();
  const bool enabled = IsWindowEnabled(control());
  // Focus moves the frame halfway towards the text colour, as in XButton's draw.
  const bool focused = GetFocus() == control();
  fill_rect(dc, r, theme_colorref(ThemeColor::ControlFill));
  COLORREF border = theme_colorref(ThemeColor::ButtonBorder);
  if (focused) border = mix(border, theme_colorref(ThemeColor::Text), 1, 2);
  frame_rect(dc, r, border);
  const COLORREF ink = enabled ? theme_colorref(ThemeColor::Text) : theme_colorref(ThemeColor::Disabled);
  const int arrow_w = scale(18);
  const int index = selected();
  // With no selection the field shows only its frame and chevron.
  if (index >= 0) {
    RECT text{scale(6), 0, w - arrow_w, h};
    draw_text(dc, itemText(index), text, tahoma(args_.font_px96), ink, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  // A chevron, drawn as shrinking rows so that it stays crisp at any DPI.
  const int half = scale(4);
  // Centred in the arrow strip. With half 4, row i spans from cx-3+i to cx+4-i, giving widths 7,
  // 5, 3 and 1: a downward triangle starting at h/2 - 2.
  const int cx = w - arrow_w / 2 - 1, top = h / 2 - half / 2;
  for (int i = 0; i < half; ++i) fill_rect(dc, {cx - half + i + 1, top + i, cx + half - i, top + i + 1}, ink);
  // The finished field reaches the window in one BitBlt.
  BitBlt(paint.dc(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
}
