/*
 * Themed popup menus: a menu is loaded from resources or built from entries, and every item is
 * then turned owner-drawn with its label saved by position. While show() runs TrackPopupMenu, the
 * owner's WM_MEASUREITEM and WM_DRAWITEM messages for tagged items are answered here from those
 * saved labels, in the theme's colours. An empty label means a separator.
 */
#include "toolkit/popup_menu.h"

#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"

namespace {
// Item data of our owner-drawn items, so foreign menu items are left alone.
constexpr ULONG_PTR kTag = 0x584D0000;
}  // namespace

HFONT menu_font() { return tahoma(16); }  // 16 × DPI / 96 = DPI / 6

// Only the first submenu is shown; menu_ owns the whole loaded menu and popup_ points into it.
bool XPopupMenu::load(int id) {
  menu_ = XMenu(LoadMenuW(XWindow::moduleInstance(), MAKEINTRESOURCEW(id)));
  popup_ = menu_ ? GetSubMenu(menu_.get(), 0) : nullptr;
  if (popup_) ownerDraw();
  return popup_ != nullptr;
}

// An entry with an empty label becomes a separator, and its command id is passed along but not
// used for it.
void XPopupMenu::build(const std::vector<std::pair<UINT, std::wstring>>& entries) {
  menu_ = XMenu(CreatePopupMenu());
  popup_ = menu_.get();
  for (const auto& [command, label] : entries)
    AppendMenuW(popup_, label.empty() ? MF_SEPARATOR : MF_STRING, command, label.c_str());
  ownerDraw();
}

// Once an item is owner-drawn, its text is no longer drawn by the menu, so the labels are copied
// into texts_ first, indexed by position.
void XPopupMenu::ownerDraw() {
  texts_.clear();
  const int n = GetMenuItemCount(popup_);
  for (int i = 0; i < n; ++i) {
    wchar_t label[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_FTYPE;
    info.dwTypeData = label;
    info.cch = 256;
    GetMenuItemInfoW(popup_, static_cast<UINT>(i), TRUE, &info);
    // Separators are stored as empty text, which the measure and draw code treat as a separator.
    texts_.emplace_back((info.fType & MFT_SEPARATOR) ? L"" : label);
    MENUITEMINFOW set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_FTYPE | MIIM_DATA;
    set.fType = (info.fType & MFT_SEPARATOR) | MFT_OWNERDRAW;
    // The low 16 bits carry the item's index, and the high bits carry the tag that WM_MEASUREITEM
    // and WM_DRAWITEM check.
    set.dwItemData = kTag | static_cast<ULONG_PTR>(i);
    SetMenuItemInfoW(popup_, static_cast<UINT>(i), TRUE, &set);
  }
  // The brush is kept in a member so it stays alive while the menu uses it as its background.
  background_ = XBrush(CreateSolidBrush(theme_colorref(ThemeColor::ControlFill)));
  MENUINFO mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIM_BACKGROUND;
  mi.hbrBack = background_.get();
  SetMenuInfo(popup_, &mi);
}

// An out-of-range index yields empty text, so the item is measured and drawn as a separator.
std::wstring XPopupMenu::text(UINT index) const { return index < texts_.size() ? texts_[index] : L""; }

UINT XPopupMenu::show(XWindow& owner, int x, int y) {
  if (!popup_ || !owner.hwnd()) return 0;
  // The menu is attached only while TrackPopupMenu runs; the owner-draw messages arrive at the
  // owner during that call.
  owner.attachControl(this);
  SetForegroundWindow(owner.hwnd());  // so a click elsewhere closes the menu
  const auto chosen = static_cast<UINT>(
      TrackPopupMenu(popup_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner.hwnd(), nullptr));
  owner.detachControl(this);
  return chosen;
}

LRESULT XPopupMenu::OnOwnerMessage(XWindow&, UINT msg, WPARAM, LPARAM lp, bool& handled) {
  if (msg == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    // Items without the tag fall through with handled left false.
    if (!m || m->CtlType != ODT_MENU || (m->itemData & 0xFFFF0000) != kTag) return 0;
    const std::wstring label = text(static_cast<UINT>(m->itemData & 0xFFFF));
    if (label.empty()) {
      m->itemWidth = static_cast<UINT>(scale(40));
      m->itemHeight = static_cast<UINT>(scale(7));
    } else {
      XWindowDC dc(nullptr);
      const SIZE size = text_size(dc.get(), label, menu_font());
      // The extra 40 (scaled) covers the 20-pixel left indent at drawing time plus room on the
      // right.
      m->itemWidth = static_cast<UINT>(size.cx + scale(40));
      m->itemHeight = static_cast<UINT>(size.cy + scale(10));
    }
    handled = true;
    return TRUE;
  }
  if (msg == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    if (!d || d->CtlType != ODT_MENU || (d->itemData & 0xFFFF0000) != kTag) return 0;
    const std::wstring label = text(static_cast<UINT>(d->itemData & 0xFFFF));
    const RECT& r = d->rcItem;
    // A disabled item never shows the selection colour, even while the cursor is over it.
    const bool hot = (d->itemState & ODS_SELECTED) && !(d->itemState & ODS_DISABLED);
    fill_rect(d->hDC, r, theme_colorref(hot ? ThemeColor::Selection : ThemeColor::ControlFill));
    if (label.empty()) {
      const int mid = (r.top + r.bottom) / 2;
      // The separator is a 1-pixel line across the middle, inset by 6 pixels (scaled) on each
      // side.
      fill_rect(d->hDC, {r.left + scale(6), mid, r.right - scale(6), mid + 1}, theme_colorref(ThemeColor::ButtonBorder));
    } else {
      RECT t = r;
      t.left += scale(20);
      const ThemeColor ink = (d->itemState & ODS_DISABLED) ? ThemeColor::Disabled
                             : hot                         ? ThemeColor::SelectionText
                                                           : ThemeColor::Text;
      draw_text(d->hDC, label, t, menu_font(), theme_colorref(ink), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    handled = true;
    return TRUE;
  }
  return 0;
}
