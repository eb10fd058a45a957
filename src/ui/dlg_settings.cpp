/*
 * Builds the settings dialog from a dialog-unit layout, a background painted once, two value lists
 * and a close button, and keeps folders_ in step with the library list's rows. Adding and removing
 * a folder change the list and the vector at the same index. close() is the only exit: when
 * saving, it writes the folder list to the store and each option, found by caption, to its
 * setting, then ends the dialog, and ended_ makes any later call do nothing. A left-button press
 * drags the captionless window, measured in screen coordinates.
 */
#include "ui/dlg_settings.h"

#include <algorithm>

#include "base/known_folders.h"
#include "library/watch_folder_list.h"
#include "resources/resource_ids.h"
#include "shell/settings_store.h"
#include "toolkit/owner_placement.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"
#include "ui/dlg_settings_background.h"
#include "ui/dlg_settings_folders.h"
#include "ui/dlg_settings_options.h"

namespace {
// Dialog units of the dialog: the headings and the two lists below them.
constexpr POINT kLibraryHeading{7, 25};
constexpr POINT kOptionsHeading{7, 132};
// Rectangles are written as left, top, then left plus width and top plus height.
constexpr RECT kLibraryList{7, 38, 7 + 405, 38 + 87};
constexpr RECT kOptionsList{7, 145, 7 + 405, 145 + 87};
// Pixels at 96 DPI.
constexpr int kFolderIcon96 = 20;
constexpr int kCheckBox96 = 16;  // DPI / 6
constexpr int kCloseSize96 = 24;
constexpr int kCloseFromRight96 = 34;
constexpr int kCloseTop96 = 4;  // clear of the rounded corner
// Headings are 1.3 times the dialog font's height.
constexpr int kHeadingScale10 = 13;

// MapDialogRect converts dialog units to pixels with the dialog's font; callers that pass a point
// with zero right and bottom use only left and top.
RECT dialog_rect(HWND dialog, RECT units) {
  MapDialogRect(dialog, &units);
  return units;
}

// Builds the heading font as the bold dialog font scaled by 13/10. An lfHeight of -11 becomes
// -143/10 = -14. An empty XFont is returned when the dialog has no font or it cannot be read.
XFont heading_font_of(HWND dialog) {
  LOGFONTW font{};
  const auto dialog_font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  if (!dialog_font || !GetObjectW(dialog_font, sizeof font, &font)) return XFont();
  font.lfHeight = font.lfHeight * kHeadingScale10 / 10;
  // A width of 0 lets GDI choose the width that matches the new height.
  font.lfWidth = 0;
  font.lfWeight = FW_BOLD;
  font.lfQuality = CLEARTYPE_QUALITY;  // as every font of the toolkit
  return XFont(CreateFontIndirectW(&font));
}
}  // namespace

dlgSettings::dlgSettings(std::vector<std::wstring> folders, WatchFolderList& store, FolderPicker picker)
    : folders_(std::move(folders)), store_(store), picker_(std::move(picker)) {}

INT_PTR dlgSettings::run(HWND owner) { return runModal(moduleInstance(), IDD_SETTINGS, owner); }

void dlgSettings::OnCreate() {
  SetWindowTextW(hwnd(), kSettingsTitle);
  centre_over_owner(hwnd());
  setRoundedRegion();
  RECT client{};
  GetClientRect(hwnd(), &client);
  const XFont heading_font = heading_font_of(hwnd());
  const RECT library = dialog_rect(hwnd(), {kLibraryHeading.x, kLibraryHeading.y, 0, 0});
  const RECT options = dialog_rect(hwnd(), {kOptionsHeading.x, kOptionsHeading.y, 0, 0});
  const SettingsHeading headings[] = {{L"Music Library", {library.left, library.top}},
                                      {L"Options", {options.left, options.top}}};
  XWindowDC screen(hwnd());
  background_ = paint_settings_background(screen.get(), {client.right, client.bottom}, heading_font.get(), headings);
  // This must come before createLists, because folderRow uses it to caption the music folder.
  music_folder_ = get_folder(kCsidlMyMusic);
  createLists();
  createCloseButton();
  startButtonAnimation();
}

void dlgSettings::createLists() {
  XValueList::CreateArgs args;
  args.parent = hwnd();
  args.rect = dialog_rect(hwnd(), kLibraryList);
  args.icon96 = kFolderIcon96;
  library_.create(args);
  // Rows follow folders_ in order, so row i is folders_[i] and the "Add Folder" row comes last, at
  // index folders_.size().
  for (const std::wstring& folder : folders_) library_.addRow(folderRow(folder));
  XValueRow add;
  add.caption = kAddFolderCaption;
  add.note = kAddFolderNote;
  add.onClick = [this](int) { addFolder(); };
  library_.addRow(std::move(add));

  args.rect = dialog_rect(hwnd(), kOptionsList);
  args.icon96 = kCheckBox96;
  options_.create(args);
  for (const SettingsOption& option : settings_options()) {
    XValueRow row;
    row.check = true;
    row.caption = option.caption;
    // The stored DWORD becomes the tick through option_ticked, which handles the negated settings.
    row.checked = option_ticked(option, read_setting_dword(option.setting));
    options_.addRow(std::move(row));
  }
}

void dlgSettings::createCloseButton() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  XButton::CreateArgs args;
  args.owner = this;
  args.id = IDCLOSE;
  // The button is placed from the right edge. With a 600-pixel client at 96 DPI it spans 566 to
  // 590 across and 4 to 28 down.
  const int left = client.right - scale(kCloseFromRight96);
  args.rect = {left, scale(kCloseTop96), left + scale(kCloseSize96), scale(kCloseTop96) + scale(kCloseSize96)};
  args.caption = L"X";
  args.icon_id = toolkit_dark() ? IDI_TITLE_CLOSE_DARK : IDI_TITLE_CLOSE_LIGHT;
  args.icon_w96 = args.icon_h96 = kCloseSize96;
  args.background = theme_colorref(ThemeColor::ProcessingFill);
  args.onClick = [this] { close(true); };
  close_.create(args);
}

XValueRow dlgSettings::folderRow(const std::wstring& folder) {
  XValueRow row;
  row.icon_id = IDI_SHOW;
  row.caption = folder_caption(folder, music_folder_);
  row.button = L"X";
  row.onButton = [this](int index) { removeFolder(index); };
  return row;
}

void dlgSettings::addFolder() {
  // Without a picker nothing is added, and a folder picked after the dialog has ended is dropped.
  const std::optional<std::wstring> folder = picker_ ? picker_(library_.hwnd()) : std::nullopt;
  if (!folder || ended_) return;
  // Inserting at folders_.size() puts the new row just above "Add Folder", so row and vector
  // indices stay aligned.
  const int at = static_cast<int>(folders_.size());
  library_.insertRow(at, folderRow(*folder));
  library_.select(at);
  library_.ensureVisible(at);
  folders_.push_back(*folder);
}

// The row whose "X" was pressed becomes the selected one and goes, with the
// folder at the same position.
void dlgSettings::removeFolder(int row) {
  library_.select(row);
  // The selection is read back, and the bounds check rejects -1 and the "Add Folder" row, whose
  // index equals folders_.size().
  const int selected = library_.selected();
  if (selected < 0 || selected >= static_cast<int>(folders_.size())) return;
  library_.removeRow(selected);
  folders_.erase(folders_.begin() + selected);
}

void dlgSettings::close(bool save) {
  // A second close (a close message queued behind Escape) changes nothing.
  if (ended_) return;
  ended_ = true;
  if (save) {
    store_.save(folders_);
    for (int i = 0; i < options_.count(); ++i) {
      const XValueRow& row = options_.row(i);
      // A row whose caption matches no option is skipped, and its setting is left as it was.
      if (const SettingsOption* option = option_by_caption(row.caption))
        write_setting_dword(option->setting, option_value(*option, row.checked));
    }
  }
  // run() returns this value: 1 after saving, 0 without.
  endDialog(save ? 1 : 0);
}

void dlgSettings::OnClose() { close(true); }
void dlgSettings::OnIdOk() { close(true); }
void dlgSettings::OnIdCancel() { close(false); }

void dlgSettings::OnPaint(HDC) {}  // OnPaintUpdate covers the whole surface

// Copies the back buffer painted in OnCreate to the window.
void dlgSettings::OnPaintUpdate() {
  XPaintScope paint(hwnd());
  BitBlt(paint.dc(), 0, 0, background_.width(), background_.height(), background_.dc(), 0, 0, SRCCOPY);
}

// Screen coordinates are used because client coordinates shift as the window moves during a drag.
POINT dlgSettings::screenPoint(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(hwnd(), &p);
  return p;
}

void dlgSettings::OnLButtonDown(int x, int y, UINT, WPARAM) {
  dragging_ = true;
  drag_from_ = screenPoint(x, y);
  // Capture keeps mouse moves arriving while the pointer is outside the window.
  SetCapture(hwnd());
}

void dlgSettings::OnMouseMove(int x, int y, WPARAM) {
  if (!dragging_) {
    handled_ = false;
    return;
  }
  const POINT now = screenPoint(x, y);
  RECT r{};
  GetWindowRect(hwnd(), &r);
  // The window moves by the pointer's change since the last move, keeping its size. drag_from_
  // then advances so that deltas do not add up twice.
  setPosition(r.left + now.x - drag_from_.x, r.top + now.y - drag_from_.y, kKeep, kKeep);
  drag_from_ = now;
}

void dlgSettings::OnLButtonUp(int, int, UINT, WPARAM) {
  if (!dragging_) {
    handled_ = false;
    return;
  }
  dragging_ = false;
  ReleaseCapture();
}

LRESULT dlgSettings::OnMessage(HWND, UINT msg, WPARAM, LPARAM, bool& handled) {
  // Losing capture without a button-up also ends the drag. The message is always passed on to
  // default handling.
  if (msg == WM_CAPTURECHANGED) dragging_ = false;
  handled = false;
  return 0;
}
