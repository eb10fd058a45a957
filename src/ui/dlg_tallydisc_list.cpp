// The album list's place in the main window: the list below the row of
// controls, the category and sort lists, the search box, and the refresh
// after a run. The album list plugs in here: it is created in
// createListArea (where it is to be attached to the window before the drop
// lists, so that it sees the window's messages after the title-bar buttons
// and before the drop lists), sized in layoutListArea, rebuilt in
// refreshAlbumList and given the keys and the wheel. Until the album list's
// rows exist it is a plain touch-scrolling list, empty.
#include "ui/dlg_tallydisc.h"

#include <commctrl.h>

#include "resources/resource_ids.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/album_categories.h"
#include "ui/run_list_data.h"
#include "ui/visible_list.h"

namespace {
// The list starts 36 dialog units below the client's top: the title area
// and the row of controls.
constexpr int kListTopDlu = 36;
// A row of the album list: 52 horizontal dialog units.
constexpr int kRowHeightDlu = 52;
constexpr int kSearchFontPx96 = 15;
// "Rescan All" fits its 50 dialog units with room to spare.
constexpr int kRescanFontPx96 = 13;

struct SortEntry {
  const wchar_t* text;
  SortMode mode;
};
constexpr SortEntry kSortEntries[] = {{L"Sort by Artist - Album", SortMode::kArtistAlbum},
                                      {L"Sort by Album", SortMode::kAlbum},
                                      {L"Sort by Newest Albums", SortMode::kNewest}};

// The search box's placeholder font: DPI / 6 pixels, italic.
HFONT placeholder_font() { return tahoma(16, FW_NORMAL, true); }
}  // namespace

void dlgTallydisc::createListArea() {
  XDropList::CreateArgs lists;
  lists.owner = this;
  lists.onSelectionChanged = [this](int, std::intptr_t) { refreshAlbumList(true, true); };
  category_.attach(GetDlgItem(hwnd(), IDC_CATEGORY_LIST), lists);
  lists.onSelectionChanged = [this](int, std::intptr_t) { refreshAlbumList(false, true); };
  sort_.attach(GetDlgItem(hwnd(), IDC_SORT_LIST), lists);
  category_.enable(false);
  sort_.enable(false);
  for (const SortEntry& e : kSortEntries) sort_.addItem(e.text, static_cast<std::intptr_t>(e.mode));

  XButton::CreateArgs rescan;
  rescan.owner = this;
  rescan.background = theme_colorref(ThemeColor::WindowBackground);
  rescan.font_px96 = kRescanFontPx96;
  rescan_.attach(GetDlgItem(hwnd(), IDC_RESCAN), rescan);
  search_ = GetDlgItem(hwnd(), IDC_SEARCH);
  SendMessageW(search_, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(kSearchFontPx96)), FALSE);
  apply_control_theme(search_);
  putSearchPlaceholder();
  // The drop lists' closed fields as high as the search box beside them.
  RECT box{};
  GetWindowRect(search_, &box);
  for (XDropList* list : {&category_, &sort_}) {
    RECT field{};
    GetWindowRect(list->control(), &field);
    const auto item = static_cast<int>(SendMessageW(list->control(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int wanted = item - ((field.bottom - field.top) - (box.bottom - box.top));
    if (wanted > 0) SendMessageW(list->control(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
  }

  RECT client{};
  GetClientRect(hwnd(), &client);
  const int top = dlu_y(hwnd(), kListTopDlu);
  album_list_.create(hwnd(), 0, top, client.right, std::max<int>(client.bottom - top, 1), albumRowHeight());
}

void dlgTallydisc::layoutListArea(int width, int height) {
  if (!album_list_.hwnd()) return;
  const int top = dlu_y(hwnd(), kListTopDlu);
  album_list_.setPosition(0, top, XWindow::kKeep, XWindow::kKeep);
  album_list_.resize(width, std::max(height - top, 1));
}

int dlgTallydisc::albumRowHeight() const { return dlu_x(hwnd(), kRowHeightDlu); }

void dlgTallydisc::refillCategoryList() {
  const int previous = category_.selected();
  const std::vector<CategoryEntry> entries = category_entries(category_counts(album_list_data(*this)));
  category_.clear();
  for (const CategoryEntry& e : entries) category_.addItem(e.text, e.number);
  category_.select(category_selection_after_refill(previous, entries.size()));
}

void dlgTallydisc::refreshAlbumList(bool clear_search, bool wait_cursor) {
  if (category_.selected() < 0) return;
  if (wait_cursor) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  last_keystroke_at_ = 0;
  if (clear_search) putSearchPlaceholder();
  EnableWindow(search_, TRUE);
  SetFocus(search_);
  {
    TouchScrollList::Lock rows = album_list_.lockRows();
    album_list_.removeRows();
    album_list_.redrawAll();
  }
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

bool dlgTallydisc::albumListHasRows() const { return album_list_.rowCount() > 0; }

void dlgTallydisc::OnKeyDown(UINT key, LPARAM) {
  if (!album_list_.scrollForKey(key)) handled_ = false;
}

void dlgTallydisc::OnMouseWheel(int, int, int delta, WPARAM) { album_list_.wheel(delta); }

bool dlgTallydisc::searchShowsPlaceholder() const {
  wchar_t text[64] = {};
  const int n = GetWindowTextW(search_, text, 64);
  return std::wstring_view(text, static_cast<std::size_t>(n)) == kSearchPlaceholder;
}

void dlgTallydisc::putSearchPlaceholder() {
  SendMessageW(search_, WM_SETFONT, reinterpret_cast<WPARAM>(placeholder_font()), FALSE);
  SetWindowTextW(search_, std::wstring(kSearchPlaceholder).c_str());
}

LRESULT dlgTallydisc::searchBoxColors(HDC dc) {
  // The box keeps the theme's field colour, placeholder or not, so it does
  // not change colour under the user's first key.
  if (searchShowsPlaceholder()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, theme_colorref(ThemeColor::Placeholder));
  } else {
    SetTextColor(dc, theme_colorref(ThemeColor::Text));
  }
  SetBkColor(dc, theme_colorref(ThemeColor::ControlFill));
  return reinterpret_cast<LRESULT>(search_brush_.get());
}

LRESULT dlgTallydisc::OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  handled = false;
  if (control != search_) return 0;
  if (msg == EM_SETSEL && searchShowsPlaceholder()) {
    // Focus would select the whole placeholder; it is no text to select.
    handled = true;
    return DefSubclassProc(control, EM_SETSEL, 0, 0);
  }
  if (msg != WM_KEYDOWN) return 0;
  switch (wp) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
      // Navigation keys scroll the album list and never reach the box.
      album_list_.scrollForKey(static_cast<UINT>(wp));
      handled = true;
      return 0;
    default: break;
  }
  if (searchShowsPlaceholder()) {
    SetWindowTextW(search_, L"");
    SendMessageW(search_, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(kSearchFontPx96)), TRUE);
  }
  last_keystroke_at_ = GetTickCount64();
  return 0;
}
