// The album actions' own windows, driven by messages in both themes: the
// "Writing Tags..." progress dialog, the delete confirmation, the
// result-tags menu and the message naming files whose tags failed, with
// their screenshots.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "resources/resource_ids.h"
#include "support/modal_driver.h"
#include "support/window_capture.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/toolkit_theme.h"
#include "ui/album_tag_menu.h"
#include "ui/dlg_ok_to_del.h"
#include "ui/dlg_processing_id_tags.h"
#include "ui/failed_tags_message.h"

namespace {
// Switches the toolkit theme for the scope and back to light at its end, so later tests start
// light.
struct ThemeScope {
  explicit ThemeScope(bool dark) { switch_toolkit_theme(dark); }
  ~ThemeScope() { switch_toolkit_theme(false); }
};

// The main window's stand-in: a plain window in the theme's background,
// which shows around the dialogs' rounded corners.
class Owner : public XWindow {
 public:
  // Creates a visible 900 by 640 popup at 60,60 as soon as it is constructed.
  Owner() { create(L"owner", RECT{60, 60, 60 + 900, 60 + 640}, WS_POPUP | WS_VISIBLE, 0, nullptr); }
  // Fills the whole client area with the current theme's window background on each paint.
  void OnPaint(HDC dc) override {
    RECT r{};
    GetClientRect(hwnd(), &r);
    const XBrush brush(CreateSolidBrush(theme_colorref(ThemeColor::WindowBackground)));
    FillRect(dc, &r, brush.get());
  }
};

RECT screen_rect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// The position of the dialog's progress bar, that is, the percent it shows.
int bar_position(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_PROGRESS, PBM_GETPOS, 0, 0));
}

// Comparing left+right and top+bottom compares doubled centres, so the tolerance of 2 allows a 1
// pixel offset.
void expect_centred_over(HWND dialog, HWND owner) {
  const RECT d = screen_rect(dialog), o = screen_rect(owner);
  EXPECT_NEAR(d.left + d.right, o.left + o.right, 2);
  EXPECT_NEAR(d.top + d.bottom, o.top + o.bottom, 2);
}

const wchar_t* theme_name(bool dark) { return dark ? L"dark" : L"light"; }
}  // namespace

TEST(AlbumActionDialogs, RunsAtTheExpectedDpi) {
  // Checked only when TD_EXPECTED_DPI is set; its value is read as a decimal integer.
  if (const char* expected = std::getenv("TD_EXPECTED_DPI")) {
    EXPECT_EQ(screen_dpi(), std::atoi(expected));
  }
}

// 4 requests pending when it opens: 1 written shows 25, 3 written 75; it
// cannot be cancelled, and it ends by itself once nothing is pending.
TEST(dlgProcessingIDTags, ShowsTheWrittenShareAndEndsWhenNothingIsPending) {
  // Runs the whole sequence once in light and once in dark.
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ThemeScope theme(dark);
    Owner owner;
    ModalDriver driver;
    std::atomic<std::size_t> pending{4};
    // A test that fails must not leave a dialog that nothing can close.
    dlgProcessingIDTags dialog([&] { return driver.timed_out() ? std::size_t{0} : pending.load(); });
    HWND w = nullptr;
    driver.step([&] {
      w = dialog.hwnd();
      // Waits for a visible dialog that still shows 0%.
      return w && IsWindowVisible(w) && dialog.shownPercent() == 0;
    });
    driver.step([&] {
      EXPECT_EQ(bar_position(w), 0);
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, IDCANCEL))) << "no way to cancel";
      // The icon is 48 pixels at 144 dpi and above, and 32 below that.
      EXPECT_EQ(dialog.iconSize(), screen_dpi() >= 144 ? 48 : 32);
      expect_centred_over(w, owner.hwnd());
      // Escape, Enter and closing leave it open.
      PostMessageW(GetDlgItem(w, IDC_PROGRESS), WM_KEYDOWN, VK_ESCAPE, 0);
      SendMessageW(w, WM_COMMAND, IDCANCEL, 0);
      SendMessageW(w, WM_COMMAND, IDOK, 0);
      SendMessageW(w, WM_CLOSE, 0, 0);
      // 3 of the starting 4 still pending means 1 written, so 25%.
      pending = 3;
      return true;
    });
    driver.step([&] { return bar_position(w) == 25; });
    driver.step([&] {
      EXPECT_TRUE(IsWindowVisible(w));
      // 1 of 4 pending means 3 written, so 75%.
      pending = 1;
      return true;
    });
    driver.step([&] { return bar_position(w) == 75; });
    driver.step([&] {
      EXPECT_TRUE(save_screenshot(w, L"tag-writing")) << theme_name(dark);
      // With nothing pending the dialog ends itself, with no click needed.
      pending = 0;
      return true;
    });
    EXPECT_TRUE(driver.run([&] { return dialog.run(owner.hwnd()); }));
    EXPECT_FALSE(driver.timed_out());
    EXPECT_TRUE(driver.finished());
    // The window is destroyed by the time run returns.
    EXPECT_FALSE(IsWindow(w));
  }
}

TEST(dlgProcessingIDTags, NothingPendingShowsNothing) {
  Owner owner;
  int reads = 0;
  dlgProcessingIDTags dialog([&] {
    ++reads;
    return std::size_t{0};
  });
  // With nothing pending at the start, run reads the count once, shows no window and returns
  // false.
  EXPECT_FALSE(dialog.run(owner.hwnd()));
  EXPECT_EQ(dialog.hwnd(), nullptr);
  EXPECT_EQ(reads, 1);
}

// More requests queued while it shows than when it opened: the bar stays at
// 0 rather than wrapping below it.
TEST(dlgProcessingIDTags, MoreQueuedThanAtTheStartKeepsTheBarAtZero) {
  Owner owner;
  ModalDriver driver;
  std::atomic<std::size_t> pending{2};
  dlgProcessingIDTags dialog([&] { return driver.timed_out() ? std::size_t{0} : pending.load(); });
  driver.step([&] {
    // Once the dialog is shown at 0%, more is queued than there was at the start.
    if (!dialog.hwnd() || dialog.shownPercent() != 0) return false;
    pending = 7;
    return true;
  });
  driver.step([&] {
    // Gives the dialog 60 ms of messages to react before the bar is checked.
    pump_messages(60);
    EXPECT_EQ(bar_position(dialog.hwnd()), 0);
    pending = 0;
    return true;
  });
  EXPECT_TRUE(driver.run([&] { return dialog.run(owner.hwnd()); }));
  EXPECT_FALSE(driver.timed_out());
}

namespace {
// One confirmation case: whether to tick the skip box, how to answer, and the expected confirmed
// and skip flags.
struct ConfirmCase {
  const char* name;
  bool tick;
  void (*answer)(HWND dialog);
  ConfirmAnswer expected;
};

// Clicks the middle of the control's client area.
void click_control(HWND dialog, int id) {
  RECT r{};
  GetClientRect(GetDlgItem(dialog, id), &r);
  send_click(GetDlgItem(dialog, id), r.right / 2, r.bottom / 2);
}
}  // namespace

// Skip comes back only together with OK.
TEST(dlgOkToDel, SkipOnlyTogetherWithOk) {
  // Only OK or Enter with the box ticked returns skip; Cancel, Escape and closing return neither
  // flag, even when ticked.
  const ConfirmCase cases[] = {
      {"OK", false, [](HWND w) { click_control(w, IDOK); }, {true, false}},
      {"ticked, OK", true, [](HWND w) { click_control(w, IDOK); }, {true, true}},
      {"ticked, Enter", true, [](HWND w) { PostMessageW(GetDlgItem(w, IDOK), WM_KEYDOWN, VK_RETURN, 0); },
       {true, true}},
      {"ticked, Cancel", true, [](HWND w) { click_control(w, IDCANCEL); }, {false, false}},
      {"ticked, Escape", true, [](HWND w) { PostMessageW(GetDlgItem(w, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); },
       {false, false}},
      {"ticked, closed", true, [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); }, {false, false}},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    Owner owner;
    dlgOkToDel dialog(L"Recycle File?   (subject to drive support)");
    ModalDriver driver;
    driver.step([&] { return dialog.hwnd() && IsWindowVisible(dialog.hwnd()); });
    driver.step([&] {
      const HWND box = GetDlgItem(dialog.hwnd(), IDC_SKIP_CONFIRMATION);
      // Each new dialog starts with the box unticked.
      EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
      if (c.tick) {
        click_control(dialog.hwnd(), IDC_SKIP_CONFIRMATION);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "a click ticks the box";
      }
      c.answer(dialog.hwnd());
      return true;
    });
    // run returns the ConfirmAnswer once the dialog has closed.
    const ConfirmAnswer answer = driver.run([&] { return dialog.run(owner.hwnd()); });
    EXPECT_FALSE(driver.timed_out());
    EXPECT_EQ(answer.confirmed, c.expected.confirmed);
    EXPECT_EQ(answer.skip, c.expected.skip);
  }
}

TEST(dlgOkToDel, BoxTogglesAndSitsInItsPlace) {
  Owner owner;
  dlgOkToDel dialog(L"This file is read only, delete?");
  ModalDriver driver;
  driver.step([&] { return dialog.hwnd() && IsWindowVisible(dialog.hwnd()); });
  driver.step([&] {
    const HWND w = dialog.hwnd();
    const HWND box = GetDlgItem(w, IDC_SKIP_CONFIRMATION);
    expect_centred_over(w, owner.hwnd());
    RECT r = screen_rect(box);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    // The box's top-left corner, in client pixels, must equal 80,44 dialog units converted for
    // this dialog.
    EXPECT_EQ(r.left, dlu_x(w, 80));
    EXPECT_EQ(r.top, dlu_y(w, 44));
    // Ticked, unticked by a second click, and set by the check message.
    click_control(w, IDC_SKIP_CONFIRMATION);
    click_control(w, IDC_SKIP_CONFIRMATION);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // OK with the box set by BM_SETCHECK returns both flags.
    SendMessageW(w, WM_COMMAND, IDOK, 0);
    return true;
  });
  const ConfirmAnswer answer = driver.run([&] { return dialog.run(owner.hwnd()); });
  EXPECT_TRUE(answer.confirmed && answer.skip);
}

TEST(dlgOkToDel, Screenshots) {
  const struct {
    const wchar_t* name;
    const wchar_t* message;
    bool tick;
  } shots[] = {
      {L"confirm-delete", L"Permanently Delete File?", false},
      {L"confirm-delete-recycle", L"Recycle File?   (subject to drive support)", true},
  };
  // Each shot is saved once per theme.
  for (const bool dark : {false, true}) {
    ThemeScope theme(dark);
    for (const auto& shot : shots) {
      Owner owner;
      dlgOkToDel dialog(shot.message);
      ModalDriver driver;
      driver.step([&] { return dialog.hwnd() && IsWindowVisible(dialog.hwnd()); });
      driver.step([&] {
        if (shot.tick) click_control(dialog.hwnd(), IDC_SKIP_CONFIRMATION);
        EXPECT_TRUE(save_screenshot(dialog.hwnd(), shot.name)) << theme_name(dark);
        // Closes without OK once the screenshot is taken.
        SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
        return true;
      });
      driver.run([&] { return dialog.run(owner.hwnd()); });
      EXPECT_FALSE(driver.timed_out());
    }
  }
}

namespace {
// #32768 is the system class of popup menus; only a visible one counts as shown.
HWND shown_menu() {
  const HWND popup = FindWindowW(L"#32768", nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

// Posts a key press and its release to the popup's queue.
void press(HWND popup, WPARAM key) {
  PostMessageW(popup, WM_KEYDOWN, key, 0);
  PostMessageW(popup, WM_KEYUP, key, 0);
}
}  // namespace

TEST(AlbumTagMenu, ChoosesWriteClearOrNothing) {
  const struct {
    const char* name;
    std::initializer_list<WPARAM> keys;
    TagMenuChoice expected;
  } cases[] = {
      {"first entry", {VK_DOWN, VK_RETURN}, TagMenuChoice::kWrite},
      {"second entry", {VK_DOWN, VK_DOWN, VK_RETURN}, TagMenuChoice::kClear},
      {"dismissed", {VK_ESCAPE}, TagMenuChoice::kNothing},
  };
  Owner owner;
  AlbumTagMenu menu;  // loaded once, shown again and again
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver;
    driver.step([&] {
      const HWND popup = shown_menu();
      if (!popup) return false;
      for (const WPARAM key : c.keys) press(popup, key);
      return true;
    });
    // Each showing of the same menu returns the choice made in that showing.
    EXPECT_EQ(driver.run([&] { return menu.showAt(owner, 300, 200); }), c.expected);
    EXPECT_FALSE(driver.timed_out());
  }
}

TEST(AlbumTagMenu, AtTheCursorAndScreenshots) {
  for (const bool dark : {false, true}) {
    ThemeScope theme(dark);
    Owner owner;
    AlbumTagMenu menu;
    // The cursor is read back because the position it actually reaches is the one the menu should
    // use.
    SetCursorPos(320, 240);
    POINT cursor{};
    GetCursorPos(&cursor);
    ModalDriver driver;
    driver.step([&] {
      const HWND popup = shown_menu();
      if (!popup) return false;
      const RECT r = screen_rect(popup);
      // show opens the menu with its top-left corner at the cursor.
      EXPECT_EQ(r.left, cursor.x);
      EXPECT_EQ(r.top, cursor.y);
      press(popup, VK_DOWN);  // the first entry hovered
      return true;
    });
    driver.step([&] {
      const HWND popup = shown_menu();
      RECT r = screen_rect(popup);
      // Captures the menu with a margin of scale(40) by scale(30) on each side.
      InflateRect(&r, scale(40), scale(30));
      std::wstring error;
      EXPECT_TRUE(capture_screen_png(r, themed_png_path(screenshot_folder(), L"tag-menu"), &error)) << error;
      press(popup, VK_ESCAPE);
      return true;
    });
    // Escape makes show return kNothing.
    EXPECT_EQ(driver.run([&] { return menu.show(owner); }), TagMenuChoice::kNothing);
    EXPECT_FALSE(driver.timed_out());
  }
}

// The message after tag writing that failed for many files with long
// paths stays on the screen, in both themes.
TEST(FailedTagsMessage, FitsOnTheScreenAndScreenshots) {
  std::vector<FailedTagJob> failed;
  // 40 failed files, each with a long path and two messages, so the text is large.
  for (int i = 1; i <= 40; ++i)
    failed.push_back({L"C:\\Users\\Someone\\Music\\The Quiet Harbour Ensemble - Songs From The Lighthouse Keeper's "
                      L"Notebook (Deluxe Anniversary Edition)\\" +
                          std::to_wstring(i) + L" - A Track Title Of Some Length For Wrapping.flac",
                      {L"Cannot open the file for writing: it is in use by another program", L"Tag update failed"}});
  const std::wstring text = failed_tags_message(failed);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(theme_name(dark));
    ThemeScope theme(dark);
    // Without an owner it is centred on the screen, as the main window,
    // maximised, would place it.
    ModalDriver driver;
    HWND box = nullptr;
    driver.step([&] {
      // The box is found by its caption.
      box = FindWindowW(nullptr, kFailedTagsCaption);
      if (!box || !IsWindowVisible(box)) return false;
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      const RECT r = screen_rect(box);
      // The whole box must lie inside the work area.
      EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
          << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
      return true;
    });
    driver.step([&] {
      pump_messages(150);  // its first paint
      EXPECT_TRUE(save_screenshot(box, L"failed-tags-message"));
      // OK closes the box and lets themed_message_box return.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return true;
    });
    driver.run([&] { return themed_message_box(nullptr, text, kFailedTagsCaption, MB_OK | MB_ICONWARNING); });
    EXPECT_FALSE(driver.timed_out());
  }
}
