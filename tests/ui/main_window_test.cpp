// The main window in a real modal loop, with the stand-in scanner and the
// platform's verification run over an empty library: its frame, placement,
// work cycle, scanner mirroring and error path.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/program_folder.h"
#include "audio/scanner_protocol.h"
#include "audio/shared_block.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "support/paths.h"
#include "toolkit/draw_helpers.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/main_window_fixture.h"
#include "ui/processing_progress.h"
#include "ui/title_bar_layout.h"
#include "ui/window_placement.h"
#include "app/platform_services.h"

namespace {
PxRect work_area() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

PxRect taskbar() {
  APPBARDATA bar{};
  bar.cbSize = sizeof bar;
  if (!SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) return {};
  return {bar.rc.left, bar.rc.top, bar.rc.right, bar.rc.bottom};
}

HWND title_button(const dlgTallydisc& w, TitleButton b) { return w.titleBar().button(b); }

// Client x and y of a screen point.
LPARAM client_point(HWND window, PxPoint screen) {
  POINT p{screen.x, screen.y};
  ScreenToClient(window, &p);
  return MAKELPARAM(p.x, p.y);
}

// The columns of the title bitmap that hold text-coloured pixels, as the
// window paints its background into a bitmap of its own.
struct InkSpan {
  int first = -1, last = -1;
};
InkSpan title_ink(HWND window, int title_height) {
  RECT client{};
  GetClientRect(window, &client);
  XWindowDC screen(window);
  XBackBuffer buffer(screen.get(), client.right, title_height);
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(buffer.dc()), 0);
  const COLORREF bar = theme_colorref(ThemeColor::TitleBar);
  InkSpan ink;
  for (int x = 0; x < client.right; ++x)
    for (int y = 0; y < title_height; ++y)
      if (GetPixel(buffer.dc(), x, y) != bar) {
        if (ink.first < 0) ink.first = x;
        ink.last = x;
        break;
      }
  return ink;
}

// A taskbar list that records what the window asks of it.
class RecordingTaskbar : public ITaskbarList3 {
 public:
  std::vector<TBPFLAG> states;
  std::vector<ULONGLONG> values;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
    values.push_back(done * 100 / total);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG state) override {
    states.push_back(state);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return S_OK; }
};

XHandle open_event(const std::wstring& name) { return XHandle(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str())); }
}  // namespace

TEST_F(MainWindowTest, FirstStartOpensMaximizedRunsTheScannerAndEndsWithTheListsEnabled) {
  holdScanner();
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  const int dpi = screen_dpi();
  driver.step([&] {
    const HWND w = window.hwnd();
    // Maximised over the work area, one pixel free on the taskbar's side
    // (wine reports its taskbar along the bottom).
    EXPECT_TRUE(window.maximized());
    EXPECT_EQ(taskbar_side(taskbar()), TaskbarSide::Bottom);
    PxRect expected = work_area();
    expected.bottom -= 1;
    EXPECT_EQ(screen_rect_of(w), expected);
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_THICKFRAME);
    // Its normal size for later: the middle of the desktop.
    EXPECT_EQ(window.normalRect(), stored_or_centred(PxRect{}, screen_rect_of(GetDesktopWindow())));

    // The title in Tahoma, centred on the title bar.
    wchar_t text[64] = {};
    GetWindowTextW(w, text, 64);
    EXPECT_STREQ(text, L"Auralith Tallydisc");
    EXPECT_EQ(real_face_name(window.titleBar().font()), L"Tahoma");
    EXPECT_TRUE(window.titleBar().titleShown());
    const InkSpan ink = title_ink(w, window.titleBar().height());
    XWindowDC screen(w);
    const SIZE title = text_size(screen.get(), L"Auralith Tallydisc", window.titleBar().font());
    const int left = (expected.width() - title.cx) / 2;
    EXPECT_GE(ink.first, left);
    EXPECT_LE(ink.last, left + title.cx);
    EXPECT_GT(ink.last - ink.first, title.cx * 3 / 4);

    // The five buttons at their places, 24 pixels at 96 DPI, one below the top.
    for (int b = 0; b < kTitleButtonCount; ++b) {
      const PxRect r = screen_rect_of(title_button(window, static_cast<TitleButton>(b)));
      EXPECT_EQ(r.left - expected.left, title_button_left(static_cast<TitleButton>(b), expected.width(), dpi)) << b;
      EXPECT_EQ(r.top - expected.top, scale(1));
      EXPECT_EQ(r.width(), scale(24));
    }

    // The scanner started with the command line of a first scan.
    const std::wstring line = window.scanner().command_line();
    EXPECT_EQ(line, L"\"" + dist_folder() + L"scanner.exe\" --ParentWND=\"" +
                        std::to_wstring(reinterpret_cast<std::uintptr_t>(w)) + L"\" --IDs=\"" +
                        window.scanner().run_id() + L"\" --wantsettings --OnlyReadTags");
    EXPECT_TRUE(window.scanner().running());
    EXPECT_FALSE(lists_enabled(w));
    releaseScanner();
    return true;
  });
  driver.step([&] { return lists_enabled(window.hwnd()) && !window.processingDialog(); });
  driver.step([&] {
    const HWND sort = GetDlgItem(window.hwnd(), 1009), categories = GetDlgItem(window.hwnd(), 1008);
    EXPECT_EQ(SendMessageW(sort, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(sort, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(categories, CB_GETCURSEL, 0, 0), 0);
    wchar_t first[64] = {};
    SendMessageW(categories, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"0 Total Albums");
    EXPECT_FALSE(window.scanner().running());

    // The search box: its placeholder is never selected, navigation keys
    // do not reach it, any other key takes the placeholder away.
    const HWND search = GetDlgItem(window.hwnd(), 1001);
    wchar_t text[32] = {};
    GetWindowTextW(search, text, 32);
    EXPECT_STREQ(text, L" search albums");
    SendMessageW(search, EM_SETSEL, 0, -1);
    DWORD from = 1, to = 1;
    SendMessageW(search, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 0u);
    SendMessageW(search, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(GetWindowTextLengthW(search), 14);
    SendMessageW(search, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(GetWindowTextLengthW(search), 0);

    // The processing dialog's minimise button asks the window to minimise.
    ProgressLock progress;
    progress->minimize_requested = true;
    return true;
  });
  driver.step([&] { return IsIconic(window.hwnd()) != FALSE; });
  driver.step([&] {
    ShowWindow(window.hwnd(), SW_RESTORE);
    EXPECT_TRUE(window.maximized());
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_TRUE(boxes_.empty());
  // Closing wrote the five values: maximised, and the normal rectangle.
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 0u);
  EXPECT_EQ(storedRect(), window.normalRect());
}

TEST_F(MainWindowTest, PlacementIsRestoredOrFallsBack) {
  const PxRect desktop = screen_rect_of(GetDesktopWindow());
  const PxRect work = work_area();
  const struct {
    const char* what;
    PxRect stored;
    bool not_maximized;
    PxRect expected;
  } cases[] = {
      // Nothing stored: the middle of the desktop.
      {"nothing stored", {}, true, stored_or_centred({}, desktop)},
      // Off every monitor: the whole desktop.
      {"off every monitor", {5000, 5000, 5800, 5600}, true, desktop},
      // Centre on the monitor, top-left corner outside the work area: the
      // middle three fifths of the work area.
      {"corner outside the work area", {-200, 100, 600, 700}, true,
       {work.left + work.width() / 5, work.top + work.height() / 5, work.left + work.width() / 5 + 3 * work.width() / 5,
        work.top + work.height() / 5 + 3 * work.height() / 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    holdScanner();
    storePlacement(c.stored, c.not_maximized);
    dlgTallydisc window(platform_verification_services());
    ModalDriver driver;
    driver.step([&] {
      EXPECT_FALSE(window.maximized());
      EXPECT_EQ(screen_rect_of(window.hwnd()), c.expected);
      EXPECT_TRUE(GetWindowLongW(window.hwnd(), GWL_STYLE) & WS_THICKFRAME);
      click(title_button(window, TitleButton::Close));
      return true;
    });
    runWindow(window, driver);
    EXPECT_EQ(read_setting_dword(setting::kNotMax), 1u);
    EXPECT_EQ(storedRect(), c.expected);
    releaseScanner();
  }
}

TEST_F(MainWindowTest, NegativeCoordinatesOfAMaximizedWindowComeBackAsStored) {
  // A normal rectangle reaching left of and above the primary monitor (its
  // centre on it), kept while the window is maximised.
  const PxRect left_monitor{-300, -60, 500, 500};
  holdScanner();
  storePlacement(left_monitor, false);
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver;
  driver.step([&] {
    EXPECT_TRUE(window.maximized());
    EXPECT_EQ(window.normalRect(), left_monitor);
    click(title_button(window, TitleButton::Maximize));  // restore
    EXPECT_FALSE(window.maximized());
    EXPECT_EQ(screen_rect_of(window.hwnd()), left_monitor);
    click(title_button(window, TitleButton::Maximize));  // and maximise again
    EXPECT_TRUE(window.maximized());
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 0u);
  EXPECT_EQ(storedRect(), left_monitor);
}

TEST_F(MainWindowTest, DraggingTheTitleAreaAndDoubleClicks) {
  const PxRect normal{100, 80, 900, 680};
  holdScanner();
  storePlacement(normal, true);
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver;
  driver.step([&] {
    const HWND w = window.hwnd();
    const int title = window.titleAreaHeight();
    EXPECT_EQ(title, dlu_y(w, 14));
    // A double-click just below the title area does nothing; in it, it
    // toggles maximised.
    SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, title));
    EXPECT_FALSE(window.maximized());
    SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, title - 1));
    EXPECT_TRUE(window.maximized());

    // Dragging the maximised window: nothing until the pointer has moved
    // more than a twelfth of an inch, then the normal size under the
    // pointer, its top 10 pixels (at 96 DPI) above it.
    const PxRect max = screen_rect_of(w);
    const PxPoint press{max.left + 400, max.top + title / 2};
    const int limit = screen_dpi() / 12;
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, client_point(w, press));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, client_point(w, {press.x + limit, press.y + limit}));
    EXPECT_TRUE(window.maximized());
    EXPECT_EQ(screen_rect_of(w), max);
    const PxPoint out{press.x + limit + 1, press.y};
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, client_point(w, out));
    EXPECT_FALSE(window.maximized());
    const PxRect restored = screen_rect_of(w);
    EXPECT_EQ(restored, rect_under_pointer(normal, out, scale(10)));
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_THICKFRAME);
    // From there the window follows the pointer.
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, client_point(w, {out.x - 30, out.y + 20}));
    EXPECT_EQ(screen_rect_of(w), (PxRect{restored.left - 30, restored.top + 20, restored.right - 30,
                                         restored.bottom + 20}));
    SendMessageW(w, WM_LBUTTONUP, 0, client_point(w, {out.x - 30, out.y + 20}));
    EXPECT_EQ(GetCapture(), nullptr);
    // After the release the pointer moves the window no more.
    const PxRect dropped = screen_rect_of(w);
    SendMessageW(w, WM_MOUSEMOVE, 0, client_point(w, {out.x + 200, out.y + 200}));
    EXPECT_EQ(screen_rect_of(w), dropped);
    // A press below the title area does not drag.
    const PxPoint below{dropped.left + 300, dropped.top + title + 10};
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, client_point(w, below));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, client_point(w, {below.x + 50, below.y + 50}));
    SendMessageW(w, WM_LBUTTONUP, 0, client_point(w, {below.x + 50, below.y + 50}));
    EXPECT_EQ(screen_rect_of(w), dropped);
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 1u);
}

TEST_F(MainWindowTest, RescanAllDoesNothingWhileTheScannerRunsAndForcesAScanAfterTheRun) {
  holdScanner();
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  std::wstring first_run;
  const auto rescan = [&] {
    SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(1018, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window.hwnd(), 1018)));
  };
  driver.step([&] {
    first_run = window.scanner().run_id();
    rescan();
    EXPECT_EQ(window.scanner().run_id(), first_run);
    EXPECT_EQ(window.scanner().command_line().find(L"--Force"), std::wstring::npos);
    releaseScanner();
    return true;
  });
  driver.step([&] { return lists_enabled(window.hwnd()) && !window.processingDialog(); });
  driver.step([&] {
    Sleep(20);  // a new tick count, so a new run identifier
    rescan();
    EXPECT_TRUE(window.scanner().running());
    EXPECT_NE(window.scanner().run_id(), first_run);
    const std::wstring line = window.scanner().command_line();
    const std::wstring tail = L" --wantsettings --OnlyReadTags --Force";
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    return true;
  });
  // The forced scan ends and a second run follows.
  driver.step([&] { return !window.scanner().running() && !window.processingDialog(); });
  driver.step([&] {
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, SettingsThatNeedANewScanRestartTheScannerAndClearTheResults) {
  holdScanner();
  const std::wstring results = data_file_path(L"TDResultCache.bin");
  tmp_.write(L"Auralith\\TDResultCache.bin", "a result from before\r\n");
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  std::wstring first_run;
  HWND settings = nullptr;
  driver.step([&] {
    first_run = window.scanner().run_id();
    EXPECT_FALSE(window.settings.require_two);
    // The settings button, clicked as the user does (posted: the dialog's
    // own loop then runs the next steps).
    const HWND button = title_button(window, TitleButton::Settings);
    PostMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
  });
  driver.step([&] {
    settings = GetActiveWindow();
    if (!settings || settings == window.hwnd()) return false;
    // Changed while the dialog is open: decoding every song and the
    // confidence rule. Escape leaves them as they are now.
    write_setting_dword(setting::kDecodeAll, 1);
    write_setting_dword(setting::kReqTwoOrMore, 1);
    SendMessageW(settings, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return true;
  });
  driver.step([&] {
    if (window.scanner().run_id() == first_run) return false;
    EXPECT_TRUE(window.scanner().running());
    EXPECT_EQ(window.scanner().command_line().find(L"--OnlyReadTags"), std::wstring::npos);
    EXPECT_EQ(GetFileAttributesW(results.c_str()) == INVALID_FILE_ATTRIBUTES ? 1 : 0, 0);
    EXPECT_EQ(read_file_bytes(results), "");
    EXPECT_TRUE(window.settings.require_two);
    releaseScanner();
    return true;
  });
  driver.step([&] { return lists_enabled(window.hwnd()) && !window.processingDialog(); });
  driver.step([&] {
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ScannerStateIsMirroredOntoTheWindowAndTheTaskbar) {
  RecordingTaskbar taskbar;
  TaskbarProgress::setFactory([&](ITaskbarList3** out) {
    *out = &taskbar;
    return S_OK;
  });
  holdScanner();
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  XHandle minimized, paused, settings;
  XSharedBlock block;
  driver.step([&] {
    // The shell announces the taskbar button.
    SendMessageW(window.hwnd(), RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
    const ScannerObjectNames names = scanner_object_names(window.scanner().run_id());
    minimized = open_event(names.minimized);
    paused = open_event(names.paused);
    settings = open_event(names.settings_clicked);
    EXPECT_TRUE(minimized && paused && settings);
    EXPECT_TRUE(block.open(names.shared_block));
    return true;
  });
  // The scanner has written the index (its last progress) and is held.
  driver.step([&] { return block.read() == 100; });
  driver.step([&] {
    SetEvent(minimized.get());
    SetEvent(paused.get());
    block.write(42);
    SetEvent(settings.get());
    return true;
  });
  driver.step([&] {
    return IsIconic(window.hwnd()) && !taskbar.values.empty() && taskbar.values.back() == 42 &&
           WaitForSingleObject(settings.get(), 0) != 0;
  });
  driver.step([&] {
    EXPECT_EQ(taskbar.states, std::vector<TBPFLAG>{TBPF_PAUSED});
    EXPECT_EQ(taskbar.values.back(), 42u);
    // The scanner's settings request opened the settings dialog.
    const HWND settings = GetActiveWindow();
    EXPECT_NE(settings, window.hwnd());
    wchar_t title[64] = {};
    GetWindowTextW(settings, title, 64);
    EXPECT_STREQ(title, L"Auralith Tallydisc Settings");
    SendMessageW(settings, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    ResetEvent(minimized.get());
    ResetEvent(paused.get());
    return true;
  });
  driver.step([&] { return !IsIconic(window.hwnd()) && taskbar.states.size() == 2; });
  driver.step([&] {
    EXPECT_EQ(taskbar.states.back(), TBPF_NORMAL);
    // The same value again is no news.
    const std::size_t told = taskbar.values.size();
    block.write(42);
    Sleep(600);
    EXPECT_EQ(taskbar.values.size(), told);
    releaseScanner();
    return true;
  });
  // A run that completes takes the indicator away.
  driver.step([&] {
    return lists_enabled(window.hwnd()) && !window.processingDialog() && taskbar.states.back() == TBPF_NOPROGRESS;
  });
  driver.step([&] {
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  TaskbarProgress::setFactory(nullptr);
}

TEST_F(MainWindowTest, AScannerThatCannotStartIsReportedAndRescanAllTriesAgain) {
  set_program_folder_override(tmp_.path());  // no scanner.exe there
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver;
  driver.step([&] {
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(window.scanner().running());
    SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(1018, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window.hwnd(), 1018)));
    EXPECT_EQ(boxes_.size(), 2u);
    // Nothing to wait for: no run starts, the lists stay off.
    pump_messages(600);
    EXPECT_FALSE(lists_enabled(window.hwnd()));
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  ASSERT_EQ(boxes_.size(), 2u);
  for (const MessageBoxCall& box : boxes_) {
    EXPECT_EQ(box.text, L"Could not start scanner.\nError code: 2");
    EXPECT_EQ(box.caption, L"Auralith");
    EXPECT_TRUE(box.type & MB_ICONERROR);
  }
}

TEST_F(MainWindowTest, ARunThatFailsShowsItsMessageAndClosesTheWindow) {
  holdScanner();
  storePlacement({150, 120, 950, 720}, true);
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  driver.step([&] {
    // The scanner has written the index; a missing part of it makes the
    // run fail as soon as it starts.
    if (!window.scanner().running() || GetFileAttributesW(data_file_path(L"AlbumArts.bin").c_str()) ==
                                           INVALID_FILE_ATTRIBUTES)
      return false;
    EXPECT_TRUE(DeleteFileW(data_file_path(L"AlbumArts.bin").c_str()));
    releaseScanner();
    return true;
  });
  runWindow(window, driver);  // the window closes itself
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, L"Auralith");
  EXPECT_EQ(boxes_[0].text, L"Error reading internal indexes, please clear database and try again");
  EXPECT_TRUE(boxes_[0].type & MB_ICONERROR);
  // The placement was saved on the way out.
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 1u);
  EXPECT_EQ(storedRect(), (PxRect{150, 120, 950, 720}));
}

TEST_F(MainWindowTest, AScreenThatShrinksBelowTheWindowRefitsItFiveSecondsLater) {
  holdScanner();
  storePlacement({100, 100, 900, 700}, true);
  dlgTallydisc window(platform_verification_services());
  ModalDriver driver(60000);
  ULONGLONG changed = 0;
  driver.step([&] {
    // A resolution it still fits in changes nothing.
    SendMessageW(window.hwnd(), WM_DISPLAYCHANGE, 24, MAKELPARAM(800, 600));
    Sleep(300);
    SendMessageW(window.hwnd(), WM_DISPLAYCHANGE, 24, MAKELPARAM(799, 600));
    changed = GetTickCount64();
    return true;
  });
  driver.step([&] {
    if (!window.maximized()) return false;
    EXPECT_GE(GetTickCount64() - changed, 5000u);
    click(title_button(window, TitleButton::Close));
    return true;
  });
  runWindow(window, driver);
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 0u);
}
