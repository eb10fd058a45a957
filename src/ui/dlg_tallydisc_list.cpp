// The album list's place in the main window: below the title area and the
// row of controls, over the whole width. The list runs the category list,
// the sort list and the search box itself; the window sizes it, matches the
// drop lists' height to the search box, and hands it the keys and the wheel
// that reach the window.
#include "ui/dlg_tallydisc.h"

#include <commctrl.h>

#include <algorithm>

#include "resources/resource_ids.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"

namespace {
// The list starts 36 dialog units below the client's top: the title area
// and the row of controls.
constexpr int kListTopDlu = 36;
// "Rescan All" fits its 50 dialog units with room to spare.
constexpr int kRescanFontPx96 = 13;
}  // namespace

void dlgTallydisc::createListArea() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int top = dlu_y(hwnd(), kListTopDlu);
  // Made before the drop lists are taken over, so that the list sees the
  // window's messages after the title-bar buttons and before the drop lists.
  album_list_.create(*this, 0, top, client.right, std::max<int>(client.bottom - top, 1));
  album_list_.attachControls(*this);

  XButton::CreateArgs rescan;
  rescan.owner = this;
  rescan.background = theme_colorref(ThemeColor::WindowBackground);
  rescan.font_px96 = kRescanFontPx96;
  rescan_.attach(GetDlgItem(hwnd(), IDC_RESCAN), rescan);

  // The drop lists' closed fields as high as the search box beside them.
  RECT box{};
  GetWindowRect(album_list_.searchBox().hwnd(), &box);
  for (XDropList* list : {&album_list_.categories(), &album_list_.sorts()}) {
    RECT field{};
    GetWindowRect(list->control(), &field);
    const auto item = static_cast<int>(SendMessageW(list->control(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int wanted = item - ((field.bottom - field.top) - (box.bottom - box.top));
    if (wanted > 0) SendMessageW(list->control(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
  }
}

void dlgTallydisc::layoutListArea(int width, int height) {
  if (!album_list_.hwnd()) return;
  const int top = dlu_y(hwnd(), kListTopDlu);
  album_list_.setPosition(0, top, XWindow::kKeep, XWindow::kKeep);
  album_list_.resize(width, std::max(height - top, 1));
}

void dlgTallydisc::OnKeyDown(UINT key, LPARAM) {
  if (!album_list_.navigationKey(key)) handled_ = false;
}

void dlgTallydisc::OnMouseWheel(int, int, int delta, WPARAM) { album_list_.mouseWheel(delta); }

LRESULT dlgTallydisc::OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  return album_list_.searchBoxMessage(control, msg, wp, lp, handled);
}
