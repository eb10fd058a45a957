// The crash report window, driven by messages, in both themes; its links
// go to recording launchers.
#include "ui/dlg_crash_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/modal_driver.h"
#include "support/window_capture.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/crash_report_content.h"

namespace {
// A blank in a folder name, so the quoted Explorer arguments are exercised through the window as
// well.
constexpr wchar_t kDump[] = LR"(C:\Users\A B\AppData\Roaming\Auralith\crashes\crash-4242.dmp)";

// Records what the window's links would open instead of opening it: addresses go to the first
// launcher, program and argument pairs to the second. The lambdas capture this, so a Launched must
// outlive any dialog built with its launchers.
struct Launched {
  std::vector<std::wstring> addresses;
  std::vector<std::pair<std::wstring, std::wstring>> programs;
  CrashReportLaunchers launchers() {
    return {[this](const std::wstring& a) { addresses.push_back(a); },
            [this](const std::wstring& p, const std::wstring& args) { programs.emplace_back(p, args); }};
  }
};

// The destructor always restores the light theme, so a failed assertion in a dark pass does not
// leave later tests dark.
struct ThemeScope {
  explicit ThemeScope(bool dark) { switch_toolkit_theme(dark); }
  ~ThemeScope() { switch_toolkit_theme(false); }
};

RECT window_rect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

RECT child_rect(HWND parent, HWND child) {
  RECT r = window_rect(child);
  // A count of 2 converts the RECT as its two corner POINTs, from screen coordinates (nullptr) to
  // the parent's client coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring window_text(HWND w) {
  // Zeroed first so a failed read gives an empty string; longer titles are cut at 255 characters.
  wchar_t text[256] = {};
  GetWindowTextW(w, text, 256);
  return text;
}

// Clicks the link of a row of the value list, found by its hit test.
bool click_link(const XValueList& list, int row) {
  RECT client{};
  GetClientRect(list.hwnd(), &client);
  // Rows are taken as scale(24) tall from the top of the client area; at 96 dpi row 2 is probed at
  // y = 48 + 12 = 60.
  const int h = scale(24);
  const int y = row * h + h / 2;
  // Scans every second pixel, and the click lands 4 pixels past the first link pixel found so it
  // falls inside the link rather than on its edge.
  for (int x = 0; x < client.right; x += 2) {
    if (list.hitTest(x, y).part == ValueListPart::Link) {
      send_click(list.hwnd(), x + 4, y);
      return true;
    }
  }
  return false;
}
}  // namespace

TEST(dlgCrashReport, WindowRowsButtonAndPlace) {
  Launched launched;
  dlgCrashReport report(kDump, launched.launchers());
  ASSERT_TRUE(report.create());
  const HWND w = report.hwnd();
  EXPECT_EQ(window_text(w), L"Auralith: Tallydisc");
  const DWORD style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
  for (const DWORD bit : {DWORD{WS_POPUP}, DWORD{WS_VISIBLE}, DWORD{WS_BORDER}, DWORD{WS_SYSMENU}})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  // WS_CAPTION includes WS_BORDER, so masking WS_BORDER off leaves only the title-bar bit; a
  // border alone is allowed.
  EXPECT_FALSE(style & WS_CAPTION & ~WS_BORDER) << "no title bar of the platform's";

  const RECT frame = window_rect(w);
  EXPECT_EQ(frame.right - frame.left, scale(500));
  EXPECT_EQ(frame.bottom - frame.top, scale(250));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // A 1-pixel slack, because halving odd sums can round either way.
  EXPECT_NEAR((frame.left + frame.right) / 2, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1) << "centred";
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (monitor.rcWork.top + monitor.rcWork.bottom) / 2, 1);

  const XValueList& list = report.valueList();
  ASSERT_EQ(list.count(), 4);
  const auto rows = crash_report_rows();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.row(i).caption, rows[static_cast<std::size_t>(i)].text);
    EXPECT_EQ(list.row(i).link, rows[static_cast<std::size_t>(i)].link_caption);
  }
  EXPECT_TRUE(list.row(0).heading);
  // The forum's address is shown whole: its link ends inside the list.
  RECT list_client{};
  GetClientRect(list.hwnd(), &list_client);
  const int forum_y = 2 * scale(24) + scale(24) / 2;
  int link_end = -1;
  // Scans scale(400) past the client edge so a link drawn beyond the visible area is still found;
  // link_end ends as the rightmost x reported as link.
  for (int x = 0; x < list_client.right + scale(400); ++x)
    if (list.hitTest(x, forum_y).part == ValueListPart::Link) link_end = x;
  EXPECT_GT(link_end, 0);
  EXPECT_LT(link_end, list_client.right - scale(6)) << "the address is cut off";

  RECT client{};
  GetClientRect(w, &client);
  const CrashReportLayout layout = crash_report_layout(client.right, client.bottom, screen_dpi());
  const RECT list_rect = child_rect(w, list.hwnd());
  EXPECT_EQ(list_rect.left, layout.list.x);
  EXPECT_EQ(list_rect.top, scale(16));
  EXPECT_EQ(list_rect.bottom, client.bottom - scale(38));

  const HWND exit = GetDlgItem(w, IDOK);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(window_text(exit), L"Exit");
  const RECT button = child_rect(w, exit);
  EXPECT_EQ(button.right - button.left, scale(120));
  EXPECT_EQ(button.bottom - button.top, scale(24));
  EXPECT_EQ(button.top, client.bottom - scale(38));
  // Comparing left + right with the width avoids halving: they are equal when centred, within 1
  // when the spare pixel goes to one side.
  EXPECT_LE(std::abs((button.left + button.right) - client.right), 1) << "centred";
  EXPECT_EQ(real_face_name(tahoma(kCrashReportFontPx)), L"Tahoma");
  // Only checked when the variable is set, so a run on a known screen can confirm that the DPI
  // under test is the expected one.
  if (const char* expected = std::getenv("TD_EXPECTED_DPI")) {
    EXPECT_EQ(screen_dpi(), std::atoi(expected));
  }
}

TEST(dlgCrashReport, LinksOpenTheForumAndTheDumpInExplorer) {
  Launched launched;
  dlgCrashReport report(kDump, launched.launchers());
  ASSERT_TRUE(report.create());
  pump_messages(50);
  ASSERT_TRUE(click_link(report.valueList(), 2));
  ASSERT_TRUE(click_link(report.valueList(), 3));
  // A row without a link must not be clickable, so the counts below still see exactly one launch
  // of each kind.
  EXPECT_FALSE(click_link(report.valueList(), 1)) << "the second row has no link";

  EXPECT_EQ(launched.addresses, std::vector<std::wstring>{kSupportForumAddress});
  ASSERT_EQ(launched.programs.size(), 1u);
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_EQ(launched.programs[0].first, std::wstring(windows) + L"\\Explorer.exe");
  // The same quoted form as the content test, here built from kDump through the window's own link.
  EXPECT_EQ(launched.programs[0].second, std::wstring(L" /n, /e, /select, \"") + kDump + L"\"");
  EXPECT_TRUE(IsWindow(report.hwnd())) << "the links leave the report open";
}

TEST(dlgCrashReport, ExitCloseAndEscapeEndTheLoop) {
  const struct {
    const char* how;
    void (*close)(HWND);
  } ways[] = {
      {"Exit", [](HWND w) { SendMessageW(GetDlgItem(w, IDOK), BM_CLICK, 0, 0); }},
      {"close", [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); }},
      {"Escape", [](HWND w) {
         // Posted rather than sent, so the key arrives through runMessageLoop below, as a real key
         // press would.
         PostMessageW(GetDlgItem(w, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Launched launched;
    dlgCrashReport report(kDump, launched.launchers());
    ASSERT_TRUE(report.create());
    const HWND w = report.hwnd();
    ModalDriver driver;
    driver.step([&] {
      way.close(w);
      return true;
    });
    // runMessageLoop blocks until the window is gone, so the close has to come from the driver
    // step while this loop runs.
    driver.run([&] {
      report.runMessageLoop();
      return 0;
    });
    EXPECT_FALSE(driver.timed_out());
    EXPECT_FALSE(IsWindow(w));
    // The report must forget its handle once the window is destroyed.
    EXPECT_EQ(report.hwnd(), nullptr);
    // None of the three ways of closing may launch anything.
    EXPECT_TRUE(launched.addresses.empty() && launched.programs.empty());
  }
}

TEST(dlgCrashReport, Screenshots) {
  for (const bool dark : {false, true}) {
    ThemeScope theme(dark);
    Launched launched;
    dlgCrashReport report(kDump, launched.launchers());
    ASSERT_TRUE(report.create());
    pump_messages(100);
    // Both passes use the same base name; the message only tells which theme failed.
    EXPECT_TRUE(save_screenshot(report.hwnd(), L"crash-report")) << (dark ? "dark" : "light");
  }
}
