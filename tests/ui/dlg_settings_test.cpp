// The settings dialog run through the main window's entry point, driven by
// messages inside its modal loop, with a private settings key and data
// folder; the folder picker answered by the test (and once the real one).
#include "ui/dlg_settings_run.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/known_folders.h"
#include "base/win_handles.h"
#include "library/watch_folder_list.h"
#include "resources/resource_ids.h"
#include "shell/settings_store.h"
#include "support/modal_driver.h"
#include "support/temp_folder.h"
#include "support/window_capture.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_theme.h"
#include "ui/dlg_settings.h"
#include "ui/dlg_settings_options.h"

namespace {
// How a test ends the dialog; the last: IDCANCEL, and a close message
// arriving before the dialog's loop has ended.
enum class Close { Button, Message, IdOk, Escape, CancelThenMessage };

struct ThemeScope {
  explicit ThemeScope(bool dark) { switch_toolkit_theme(dark); }
  ~ThemeScope() { switch_toolkit_theme(false); }
};

// "#32770" is the platform's dialog class; the handle is mapped back to the toolkit object, and
// the result is nullptr while the dialog is not up yet or is already gone.
dlgSettings* find_dialog() {
  const HWND window = FindWindowW(L"#32770", kSettingsTitle);
  return window ? dynamic_cast<dlgSettings*>(XWindow::fromHandle(window)) : nullptr;
}

// A client point on `row` of a value list (scrolled into view): on its
// button, or on its caption.
POINT point_on(XValueList& list, int row, bool button) {
  // Scrolls first so the row lies in the client area. The scan then takes the first and last y
  // that the hit test puts on the row and returns their midpoint, so no row height is assumed.
  list.ensureVisible(row);
  RECT client{};
  GetClientRect(list.hwnd(), &client);
  // The button is probed scale(12) in from the right edge and the caption scale(100) from the
  // left.
  const int x = button ? client.right - scale(12) : scale(100);
  int first = -1, last = -1;
  for (int y = 0; y < client.bottom; ++y) {
    if (list.hitTest(x, y).row != row) continue;
    if (first < 0) first = y;
    last = y;
  }
  EXPECT_GE(first, 0) << "row " << row << " not visible";
  return {x, (first + last) / 2};
}

void click(XValueList& list, int row, bool button = false) {
  const POINT p = point_on(list, row, button);
  if (button) {
    // Makes sure the point really hits the button, so a layout change fails here instead of
    // silently clicking the caption.
    EXPECT_EQ(list.hitTest(p.x, p.y).part, ValueListPart::Button);
  }
  send_click(list.hwnd(), p.x, p.y);
}

int option_row(std::wstring_view caption) {
  const auto options = settings_options();
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].caption == caption) return static_cast<int>(i);
  return -1;  // no such row: clicking it fails the test
}

// Row indices come from the caption table, so the tests follow any reordering of the options.
const int kRequireTwo = option_row(L"Require Confidence 2 or More for Tallydisc Match");
const int kDecodeAll = option_row(L"Decode all songs, report corrupted files");

std::vector<std::wstring> captions(const XValueList& list) {
  std::vector<std::wstring> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.row(i).caption);
  return out;
}

class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // One key per process so runs at the same time do not share settings. It is cleared before and
    // after, and set_settings_location sends every setting read and write to it.
    key_ = L"Software\\Lumenvale\\AuralithSettingsTest-" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    set_settings_location(HKEY_CURRENT_USER, key_);
    ASSERT_TRUE(host_.create(L"owner", RECT{100, 100, 900, 700}, WS_POPUP | WS_VISIBLE, 0, nullptr));
    music_ = get_folder(kCsidlMyMusic);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    // Puts the settings location back to the real key for whatever runs next.
    set_settings_location(HKEY_CURRENT_USER, kSettingsKeyPath);
  }

  // A fresh start: only `values` in the settings key, `folders` in the
  // watch-folder list (none: no list file, so the default list).
  void reset(const std::vector<std::pair<const wchar_t*, DWORD>>& values,
             std::optional<std::vector<std::wstring>> folders) {
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
    for (const auto& [name, value] : values) ASSERT_TRUE(write_setting_dword(name, value));
    // The old list object is dropped before its file is deleted and rewritten, and a new one is
    // then built on the result.
    list_.reset();
    DeleteFileW(list_file().c_str());
    if (folders) {
      std::wstring text;
      // Raw UTF-16 with CRLF after every folder, the last one included.
      for (const auto& f : *folders) text += f + L"\r\n";
      data_.write(kWatchFolderListFile,
                  std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
    }
    list_ = std::make_unique<WatchFolderList>(data_.path());
  }

  std::wstring list_file() const { return data_.file(kWatchFolderListFile); }

  XRegKey open_key() const {
    HKEY key = nullptr;
    // A missing key gives an empty XRegKey, which value_count reads as zero values.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return XRegKey();
    return XRegKey(key);
  }

  DWORD value_count() const {
    const XRegKey key = open_key();
    DWORD values = 0;
    if (key)
      RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr);
    return values;
  }

  // Runs the dialog through the entry point: `act` once it is up, then the
  // close; the picker hands out `picks` in turn.
  SettingsDialogFlags run(const std::function<void(dlgSettings&)>& act, Close close,
                          std::deque<std::optional<std::wstring>> picks = {}) {
    ModalDriver driver;
    dlgSettings* dialog = nullptr;
    // The first step reports false while the dialog is not found, so the action cannot run before
    // the dialog is up.
    driver.step([&] { return (dialog = find_dialog()) != nullptr; });
    driver.step([&] {
      act(*dialog);
      return true;
    });
    driver.step([&] {
      switch (close) {
        case Close::Button: SendMessageW(dialog->closeButton(), BM_CLICK, 0, 0); break;
        case Close::Message: SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0); break;
        case Close::IdOk: SendMessageW(dialog->hwnd(), WM_COMMAND, IDOK, 0); break;
        case Close::Escape: {
          // Through the dialog's own loop, as a key press arrives.
          const HWND focus = GetFocus();
          const bool inside = focus && (focus == dialog->hwnd() || IsChild(dialog->hwnd(), focus));
          PostMessageW(inside ? focus : dialog->hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
          break;
        }
        case Close::CancelThenMessage:
          // IDCANCEL ends the dialog, and the close message follows before the loop returns; it
          // must not turn the cancel into a save.
          SendMessageW(dialog->hwnd(), WM_COMMAND, IDCANCEL, 0);
          SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
          break;
      }
      return true;
    });
    // Stands in for the folder dialog: it checks that the owner is the library list and hands out
    // picks in order, where a nullopt pick acts as a cancelled picker.
    FolderPicker picker = [&](HWND owner) -> std::optional<std::wstring> {
      EXPECT_EQ(owner, dialog->libraryList().hwnd());
      if (picks.empty()) {
        ADD_FAILURE() << "picker asked once too often";
        return std::nullopt;
      }
      auto pick = picks.front();
      picks.pop_front();
      return pick;
    };
    // run_settings_dialog blocks in its modal loop while the driver's steps run; its return value
    // is the flags the test checks.
    const SettingsDialogFlags flags = driver.run([&] { return run_settings_dialog(host_.hwnd(), *list_, picker); });
    EXPECT_FALSE(driver.timed_out());
    EXPECT_EQ(find_dialog(), nullptr);
    return flags;
  }

  std::wstring key_;
  std::wstring music_;
  TempFolder data_;
  XWindow host_;
  std::unique_ptr<WatchFolderList> list_;
};
}  // namespace

TEST_F(SettingsDialog, EscapeWritesNothingAndSetsNoFlag) {
  for (const Close close : {Close::Escape, Close::CancelThenMessage}) {
    // Both ways of cancelling must discard every edit: two ticks, a removal and an addition.
    reset({}, std::vector<std::wstring>{L"D:\\Audio", L"E:\\Rips"});
    const std::string before = read_file_bytes(list_file());
    const SettingsDialogFlags flags = run(
        [&](dlgSettings& d) {
          click(d.optionsList(), kRequireTwo);
          click(d.optionsList(), kDecodeAll);
          click(d.libraryList(), 0, true);                      // removes "D:\Audio"
          click(d.libraryList(), d.libraryList().count() - 1);  // "Add Folder"
          // The edits did reach the screen before the close: D:\Audio is gone and F:\New sits
          // above the Add Folder row.
          EXPECT_EQ(captions(d.libraryList()),
                    (std::vector<std::wstring>{L"E:\\Rips", L"F:\\New", kAddFolderCaption}));
        },
        close, {L"F:\\New"});
    EXPECT_EQ(flags, (SettingsDialogFlags{false, false}));
    // Cancelling writes no value at all, not even unchanged ones, and leaves both the list file's
    // bytes and the loaded list as they were.
    EXPECT_EQ(value_count(), 0u);
    EXPECT_EQ(read_file_bytes(list_file()), before);
    EXPECT_EQ(list_->folders(), (std::vector<std::wstring>{L"D:\\Audio", L"E:\\Rips"}));
  }
}

TEST_F(SettingsDialog, EachChangeGivesItsFlagsAndEveryCloseSaves) {
  using Folders = std::vector<std::wstring>;
  const Folders two = {L"D:\\Audio", L"E:\\Rips"};
  const struct {
    const char* what;
    std::vector<std::pair<const wchar_t*, DWORD>> values;
    std::function<void(dlgSettings&)> act;
    std::deque<std::optional<std::wstring>> picks;
    Close close;
    SettingsDialogFlags flags;
    DWORD require_two, decode_all;
    Folders folders;
  } cases[] = {
      {"only the confidence rule", {}, [](dlgSettings& d) { click(d.optionsList(), kRequireTwo); }, {},
       Close::Button, {true, true}, 1, 0, two},
      {"decoding every song switched on", {}, [](dlgSettings& d) { click(d.optionsList(), kDecodeAll); }, {},
       Close::Message, {true, false}, 0, 1, two},
      {"decoding every song switched off", {{setting::kDecodeAll, 1}},
       [](dlgSettings& d) { click(d.optionsList(), kDecodeAll); }, {}, Close::IdOk, {false, false}, 0, 0, two},
      {"a folder added and removed again", {},
       [](dlgSettings& d) {
         // A new folder takes index 2, just above Add Folder, and is selected. Removing it leaves
         // the list as it started, so no flag is raised.
         XValueList& l = d.libraryList();
         click(l, l.count() - 1);
         EXPECT_EQ(l.selected(), 2);
         click(l, 2, true);
       },
       {L"F:\\New"}, Close::Button, {false, false}, 0, 0, two},
      {"a folder added", {},
       [](dlgSettings& d) {
         XValueList& l = d.libraryList();
         // Even with row 0 selected beforehand, the new folder takes the selection.
         click(l, 0);  // another row selected first
         click(l, l.count() - 1);
         EXPECT_EQ(l.selected(), 2);
         EXPECT_EQ(l.row(2).caption, L"F:\\New");
         EXPECT_EQ(l.row(3).caption, kAddFolderCaption);
       },
       {L"F:\\New"}, Close::IdOk, {true, false}, 0, 0, {L"D:\\Audio", L"E:\\Rips", L"F:\\New"}},
      {"the X of an unselected row removes that row", {},
       [](dlgSettings& d) {
         // The X on row 1 removes E:\Rips although row 0 is the selected one.
         click(d.libraryList(), 0);
         click(d.libraryList(), 1, true);
       },
       {}, Close::Message, {true, false}, 0, 0, {L"D:\\Audio"}},
      {"a cancelled picker adds nothing", {},
       [](dlgSettings& d) { click(d.libraryList(), d.libraryList().count() - 1); }, {std::nullopt}, Close::IdOk,
       {false, false}, 0, 0, two},
  };
  // Every close other than cancel saves, even when the net change is nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(c.values, two);
    EXPECT_EQ(run(c.act, c.close, c.picks), c.flags);
    EXPECT_EQ(read_setting_dword(setting::kReqTwoOrMore), c.require_two);
    EXPECT_EQ(read_setting_dword(setting::kDecodeAll), c.decode_all);
    // All nine options are written, changed or not.
    EXPECT_EQ(value_count(), settings_options().size());  // every option written
    // Reads the list file back through a fresh object, so this checks what reached the disk.
    EXPECT_EQ(WatchFolderList(data_.path()).load(), c.folders);
  }
}

TEST_F(SettingsDialog, OptionsShowTheirSettingsAndSaveNegatedWhereTheNameSaysNo) {
  // Three settings start non-zero, and 7 checks that any non-zero value counts as set. Negated
  // NoRecyle=1 and Tag-NoUndo=7 show unticked, plain SkipNonCD=1 shows ticked, negated zeros show
  // ticked and plain zeros show unticked.
  reset({{setting::kNoRecyle, 1}, {setting::kSkipNonCDQualityReport, 1}, {setting::kTagNoUndo, 7}}, std::nullopt);
  const std::array<bool, 9> shown = {true, false, true, true, true, false, false, false, false};
  run(
      [&](dlgSettings& d) {
        XValueList& l = d.optionsList();
        ASSERT_EQ(l.count(), 9);
        for (int i = 0; i < 9; ++i) {
          EXPECT_TRUE(l.row(i).check);
          EXPECT_EQ(l.row(i).caption, settings_options()[static_cast<std::size_t>(i)].caption);
          EXPECT_EQ(l.row(i).checked, shown[static_cast<std::size_t>(i)]) << i;
          // Each box is flipped once, so every option saves the opposite of its shown state.
          click(l, i);
        }
      },
      Close::IdOk);
  // Worked: row 0 flips from ticked to unticked and, being negated, stores 1; row 1 flips to
  // ticked and stores 0; plain row 4 flips to unticked and stores 0; plain row 5 flips to ticked
  // and stores 1.
  const std::array<DWORD, 9> stored = {1, 0, 1, 1, 0, 1, 0, 1, 1};
  const XRegKey key = open_key();
  ASSERT_TRUE(key);
  for (std::size_t i = 0; i < 9; ++i) {
    // Starts at 99 so a read that fills nothing cannot pass as 0 or 1.
    DWORD type = 0, value = 99, size = sizeof value;
    EXPECT_EQ(RegQueryValueExW(key.get(), settings_options()[i].setting, nullptr, &type,
                               reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, stored[i]) << i;
  }
}

TEST_F(SettingsDialog, TheDefaultListShowsMusic) {
  reset({}, std::nullopt);
  ASSERT_EQ(list_->folders(), std::vector<std::wstring>{music_});
  // The music folder ends in a backslash, the form folder_caption needs to show it as Music.
  ASSERT_EQ(music_.back(), L'\\');
  run(
      [&](dlgSettings& d) {
        const XValueList& l = d.libraryList();
        EXPECT_EQ(captions(l), (std::vector<std::wstring>{L"Music", kAddFolderCaption}));
        EXPECT_EQ(l.row(0).icon_id, IDI_SHOW);
        EXPECT_EQ(l.row(0).button, L"X");
        // The Add Folder row has no remove button, only its note.
        EXPECT_TRUE(l.row(1).button.empty());
        EXPECT_EQ(l.row(1).note, kAddFolderNote);
      },
      Close::Escape);
}

TEST_F(SettingsDialog, ThePlatformPickerIsTitledAndOwnedAndGivesTheChosenFolder) {
  reset({}, std::vector<std::wstring>{L"D:\\Audio"});
  const std::wstring chosen = data_.path() + L"Picked Folder";
  ASSERT_TRUE(CreateDirectoryW(chosen.c_str(), nullptr));
  ModalDriver driver;
  dlgSettings* dialog = nullptr;
  HWND picker = nullptr;
  driver.step([&] { return (dialog = find_dialog()) != nullptr; });
  // First cancelled, then a folder typed into the picker's name box.
  for (const bool choose : {false, true}) {
    driver.step([&] {
      // Posted: the picker's own loop must not run inside this step.
      XValueList& list = dialog->libraryList();
      // Targets the Add Folder row, the last one.
      const POINT p = point_on(list, list.count() - 1, false);
      PostMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      PostMessageW(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
      return true;
    });
    // Waits for the platform picker by its title; the step below acts on it only once it exists.
    driver.step([&] { return (picker = FindWindowW(nullptr, kFolderPickerTitle)) != nullptr; });
    driver.step([&, choose] {
      // The picker's owner may be a child such as the list, so its root window is compared with
      // the dialog.
      EXPECT_EQ(GetAncestor(GetWindow(picker, GW_OWNER), GA_ROOT), dialog->hwnd());
      if (choose) {
        SetWindowTextW(FindWindowExW(picker, nullptr, L"Edit", nullptr), chosen.c_str());
        PostMessageW(GetDlgItem(picker, IDOK), BM_CLICK, 0, 0);
      } else {
        PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
      }
      return true;
    });
    // Waits until the picker has closed before the next pass or the final check.
    driver.step([&] { return !IsWindow(picker); });
  }
  driver.step([&] {
    XValueList& list = dialog->libraryList();
    EXPECT_EQ(captions(list), (std::vector<std::wstring>{L"D:\\Audio", chosen, kAddFolderCaption}));
    // The cancelled first pass added nothing; the chosen folder is inserted before Add Folder and
    // selected.
    EXPECT_EQ(list.selected(), 1);
    SendMessageW(dialog->hwnd(), WM_COMMAND, IDOK, 0);
    return true;
  });
  // No picker argument, so the platform's folder picker is the one used.
  const SettingsDialogFlags flags = driver.run([&] { return run_settings_dialog(host_.hwnd(), *list_); });
  EXPECT_FALSE(driver.timed_out());
  EXPECT_EQ(flags, (SettingsDialogFlags{true, false}));
  EXPECT_EQ(list_->folders(), (std::vector<std::wstring>{L"D:\\Audio", chosen}));
}

TEST_F(SettingsDialog, AnyMouseButtonDragsTheDialogBySurface) {
  reset({}, std::vector<std::wstring>{L"D:\\Audio"});
  run(
      [&](dlgSettings& d) {
        RECT client{};
        GetClientRect(d.hwnd(), &client);
        // The margin right of the lists: the dialog's own surface.
        const int x = client.right - scale(4), y = client.bottom / 2;
        const UINT buttons[][2] = {
            {WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_RBUTTONDOWN, WM_RBUTTONUP}, {WM_MBUTTONDOWN, WM_MBUTTONUP}};
        for (const auto& b : buttons) {
          RECT before{}, after{};
          GetWindowRect(d.hwnd(), &before);
          SendMessageW(d.hwnd(), b[0], 0, MAKELPARAM(x, y));
          SendMessageW(d.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x + 25, y + 15));
          // Client points are relative to the window, which has moved by now.
          SendMessageW(d.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x + 15, y + 5));
          SendMessageW(d.hwnd(), b[1], 0, MAKELPARAM(x, y));
          GetWindowRect(d.hwnd(), &after);
          // Worked: the first move shifts the window by (25, 15). The second point, read against
          // the moved window, lies (15 + 25, 5 + 15) from the press, so the total is 40 and 20.
          EXPECT_EQ(after.left - before.left, 40) << b[0];
          EXPECT_EQ(after.top - before.top, 20) << b[0];
          // Releasing the button must give up the mouse capture.
          EXPECT_EQ(GetCapture(), nullptr);
          // Without a button down the pointer moves nothing.
          SendMessageW(d.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x + 50, y + 50));
          RECT still{};
          GetWindowRect(d.hwnd(), &still);
          EXPECT_EQ(still.left, after.left);
        }
      },
      Close::Escape);
}

TEST_F(SettingsDialog, LooksInBothThemes) {
  const std::vector<std::wstring> folders = {music_, L"D:\\Audio\\Lossless", L"E:\\Archive\\Vinyl rips",
                                             L"\\\\nas\\music\\Classical"};
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ThemeScope theme(dark);
    // The first folder is the music folder, so row 0 reads Music in both themes.
    reset({{setting::kReqTwoOrMore, 1}, {setting::kNoRecyle, 1}, {setting::kDecodeAll, 1}}, folders);
    run(
        [&](dlgSettings& d) {
          XWindowDC dc(d.hwnd());
          RECT client{};
          GetClientRect(d.hwnd(), &client);
          // Centred over its owner.
          RECT owner{}, self{};
          GetWindowRect(host_.hwnd(), &owner);
          GetWindowRect(d.hwnd(), &self);
          // A 1-pixel slack for halving odd sums.
          EXPECT_NEAR((self.left + self.right) / 2, (owner.left + owner.right) / 2, 1);
          EXPECT_NEAR((self.top + self.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
          wchar_t text[64] = {};
          GetWindowTextW(d.hwnd(), text, 64);
          EXPECT_STREQ(text, kSettingsTitle);
          XRegion region(CreateRectRgn(0, 0, 0, 0));
          EXPECT_EQ(GetWindowRgn(d.hwnd(), region.get()), COMPLEXREGION);  // the rounded corners
          // A non-zero timer id shows that the button animation is running while the dialog is
          // open.
          EXPECT_NE(d.buttonAnimationTimer(), 0u);
          EXPECT_EQ(captions(d.libraryList())[0], L"Music");

          // A selected row and a hovered row, so both states are drawn in the screenshot.
          d.libraryList().select(1);
          // The screen's own pointer away from the dialog, so only this one hovers.
          SetCursorPos(0, 0);
          const POINT hover = point_on(d.optionsList(), 1, false);
          SendMessageW(d.optionsList().hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(hover.x, hover.y));
          RedrawWindow(d.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
          // Border, plain fill in the middle third, the blend at the top.
          const int mid = client.bottom / 2;
          // Column 0 is the dialog's border, and the point scale(4) from the right is plain
          // background.
          EXPECT_EQ(GetPixel(dc.get(), 0, mid), theme_colorref(ThemeColor::DialogBorder));
          EXPECT_EQ(GetPixel(dc.get(), client.right - scale(4), mid), theme_colorref(ThemeColor::WindowBackground));
          const COLORREF top = GetPixel(dc.get(), client.right / 8, scale(2));
          const COLORREF blend = theme_colorref(ThemeColor::SettingsBlend);
          // Red and blue are each compared within 3; green is not compared.
          EXPECT_NEAR(GetRValue(top), GetRValue(blend), 3);
          EXPECT_NEAR(GetBValue(top), GetBValue(blend), 3);
          EXPECT_TRUE(save_screenshot(d.hwnd(), L"settings-dialog"));
        },
        Close::Escape);
  }
}
