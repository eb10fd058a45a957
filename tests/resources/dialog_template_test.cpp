// The dialog templates instantiate with their controls at the dialog-unit
// positions the windows are laid out by, the menu carries its commands, and
// the manifest makes the program aware of the system DPI.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "resources/resource_ids.h"

namespace {

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

INT_PTR CALLBACK plain_dialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

OwnedWindow create_dialog(int id) {
  static const bool controls_ready = [] {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  EXPECT_TRUE(controls_ready);
  return OwnedWindow(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, plain_dialog, 0));
}

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring text_of(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

// Dialog units, as in the template.
struct Units {
  int x, y, width, height;
};

struct ControlCase {
  int dialog;
  int id;
  const wchar_t* window_class;
  const wchar_t* text;
  Units at;
  // A drop list's template height is its dropped list's; the closed box
  // takes the height of its font.
  bool closed_height_free = false;
  bool visible = true;
  DWORD style = 0;  // bits that must be set
};

const ControlCase kControls[] = {
    {IDD_MAIN, IDC_CATEGORY_LIST, L"ComboBox", L"", {16, 20, 185, 0}, true, true, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS},
    {IDD_MAIN, IDC_SORT_LIST, L"ComboBox", L"", {202, 20, 161, 0}, true, true, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS},
    {IDD_MAIN, IDC_SEARCH, L"Edit", L"", {365, 20, 130, 14}},
    {IDD_MAIN, IDC_RESCAN, L"Button", L"Rescan All", {500, 20, 50, 14}},
    {IDD_PROCESSING, IDC_PROGRESS, PROGRESS_CLASSW, L"", {7, 43, 259, 11}},
    {IDD_PROCESSING, IDC_PROCESSING_CANCEL, L"Button", L"Cancel", {112, 104, 50, 14}},
    {IDD_TAG_WRITING, IDC_PROGRESS, PROGRESS_CLASSW, L"", {7, 37, 259, 11}},
    {IDD_TAG_WRITING, IDCANCEL, L"Button", L"Cancel", {112, 52, 50, 14}, false, false},
    {IDD_CONFIRM, IDOK, L"Button", L"OK", {113, 65, 50, 14}},
    {IDD_CONFIRM, IDCANCEL, L"Button", L"Cancel", {167, 65, 50, 14}},
    {IDD_CONFIRM, IDC_SKIP_CONFIRMATION, L"Button", L"", {80, 44, 9, 9}, false, true, BS_AUTOCHECKBOX},
};

// The dialog manager converts position and size apart, so the right edge is
// x converted plus width converted (which may differ from x + width
// converted by a pixel).
RECT pixels_of(HWND dialog, Units units) {
  RECT converted{units.x, units.y, units.width, units.height};
  MapDialogRect(dialog, &converted);
  return {converted.left, converted.top, converted.left + converted.right, converted.top + converted.bottom};
}

RECT rect_in_dialog(HWND dialog, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(DialogTemplates, ControlsStandWhereTheLayoutPutsThem) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", control " + std::to_string(c.id));
    const OwnedWindow dialog = create_dialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    HWND control = GetDlgItem(dialog.get(), c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(class_of(control), c.window_class);
    EXPECT_EQ(text_of(control), c.text);
    const RECT expected = pixels_of(dialog.get(), c.at);
    const RECT actual = rect_in_dialog(dialog.get(), control);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    if (!c.closed_height_free) {
      EXPECT_EQ(actual.bottom, expected.bottom);
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    EXPECT_EQ(style & c.style, c.style);
    EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible);
  }
}

struct DialogCase {
  int id;
  Units size;  // only where the layout fixes it
};

const DialogCase kDialogs[] = {
    {IDD_MAIN, {}},
    {IDD_PROCESSING, {0, 0, 273, 124}},
    {IDD_TAG_WRITING, {0, 0, 273, 72}},
    {IDD_CONFIRM, {0, 0, 330, 85}},
    {IDD_SETTINGS, {}},
};

// The windows draw their own title bars and borders, and their layout is in
// dialog units of Tahoma 8 pt.
TEST(DialogTemplates, AreCaptionlessPopupsInTahoma) {
  for (const DialogCase& d : kDialogs) {
    SCOPED_TRACE("dialog " + std::to_string(d.id));
    const OwnedWindow dialog = create_dialog(d.id);
    ASSERT_NE(dialog, nullptr);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog.get(), GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_NE(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_FALSE(style & WS_SYSMENU);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog.get(), WM_GETFONT, 0, 0));
    LOGFONTW face{};
    ASSERT_NE(font, nullptr);
    ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
    EXPECT_STREQ(face.lfFaceName, L"Tahoma");
    if (d.size.width > 0) {
      const RECT expected = pixels_of(dialog.get(), d.size);
      RECT client;
      GetClientRect(dialog.get(), &client);
      EXPECT_EQ(client.right, expected.right);
      EXPECT_EQ(client.bottom, expected.bottom);
    }
  }
}

struct MenuDestroyer {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

TEST(ResultTagsMenu, OnePopupWithTheTwoCommands) {
  const OwnedMenu menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_RESULT_TAGS)));
  ASSERT_NE(menu, nullptr);
  HMENU popup = GetSubMenu(menu.get(), 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 2);
  const struct {
    UINT command;
    const wchar_t* text;
  } items[] = {{IDM_WRITE_TAGS, L"Write Tallydisc Tags"}, {IDM_CLEAR_TAGS, L"Clear Tallydisc Tags"}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(GetMenuItemID(popup, i), items[i].command);
    wchar_t text[64] = {};
    GetMenuStringW(popup, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, items[i].text);
  }
}

std::wstring manifest_setting(const wchar_t* schema, const wchar_t* name) {
  wchar_t value[64] = {};
  SIZE_T length = 0;
  if (!QueryActCtxSettingsW(0, nullptr, schema, name, value, 64, &length)) return L"(none)";
  return value;
}

// The programs read the DPI once at start-up and lay everything out with
// it: the manifest that every program carries must declare system
// awareness ("true"; "true/pm" or "per monitor" would claim more).
TEST(Manifest, DeclaresSystemDpiAwareness) {
  EXPECT_EQ(manifest_setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true");
}

}  // namespace
