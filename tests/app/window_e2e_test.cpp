// The real program end to end: tallydisc.exe of the runtime layout in a
// process of its own, the stand-in scanner, the stand-in rip database and
// lookup service (started by window_e2e.py around this program, which
// passes their ports and the demo library through the environment), a
// private data folder and settings key, and the program's message-box log.
// Screenshots of the main window and the processing dialog in both themes
// go to build/screenshots/.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/program_driver.h"
#include "audio/scanner_protocol.h"
#include "audio/shared_block.h"
#include "base/file_ops.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "library/watch_folder_list.h"
#include "shell/settings_store.h"
#include "support/modal_driver.h"
#include "support/paths.h"
#include "support/scratch_settings.h"
#include "support/temp_folder.h"
#include "support/window_capture.h"
#include "toolkit/dpi_math.h"
#include "toolkit/gdi_objects.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/theme_colors.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_theme.h"
#include "ui/processing_layout.h"

namespace {
constexpr DWORD kWindowMs = 30000;
constexpr DWORD kRunMs = 180000;

std::wstring env(const char* name) {
  const char* value = std::getenv(name);
  return value ? utf8_to_wide(value) : std::wstring();
}

// The base units of the dialogs' template font, Tahoma 8 pt, as the
// program's dialog manager computes them on this screen.
DialogBaseUnits template_base_units() {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(8, screen_dpi(), 72);
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
  const XFont font(CreateFontIndirectW(&lf));
  return font_base_units(font.get());
}

// Cover places of the processing dialog that show something else than the
// dialog's fill.
int covered_places(HWND dialog, COLORREF fill) {
  RECT client{};
  GetClientRect(dialog, &client);
  int covered = 0;
  for (int place = 0; place < kCoverPlaces; ++place) {
    const PxPoint middle = cover_place(place, client.right, template_base_units()).centre();
    if (client_pixel(dialog, middle.x, middle.y) != fill) ++covered;
  }
  return covered;
}

std::wstring combo_text(HWND combo, int index) {
  wchar_t text[128] = {};
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = env("TD_E2E_LIBRARY");
    ASSERT_FALSE(library_.empty()) << "run through window_e2e.py";
    data_ = tmp_.path() + L"Auralith";
    ASSERT_TRUE(WatchFolderList(data_).save({library_}));
    // The settings of the program's key (the scratch key of this test).
    write_setting(env("TD_E2E_RIPDB").c_str(), static_cast<DWORD>((env("TD_E2E_RIPDB").size() + 1) * 2), REG_SZ,
                  setting::kDatabaseServer);
    write_setting(env("TD_E2E_LOOKUP").c_str(), static_cast<DWORD>((env("TD_E2E_LOOKUP").size() + 1) * 2), REG_SZ,
                  setting::kLookupServer);
    write_setting_dword(setting::kDecodeAll, 1);
  }

  EnvironmentVariables environment() const {
    EnvironmentVariables vars{{L"TALLYDISC_APPDATA", tmp_.path()},
                              {L"TALLYDISC_SETTINGS_KEY", key_.path()},
                              {L"TALLYDISC_MESSAGE_BOX_LOG", tmp_.file(L"boxes.txt")},
                              {L"TALLYDISC_SCANNER_LOG", tmp_.file(L"scanner.txt")}};
    if (!hold_.empty()) vars.emplace_back(L"TALLYDISC_SCANNER_HOLD", hold_);
    return vars;
  }
  std::wstring program() const { return dist_folder() + L"tallydisc.exe"; }
  std::string boxes() const {
    std::string text;
    load_whole_file(tmp_.file(L"boxes.txt"), text);
    return text;
  }
  std::string scanner_lines() const {
    std::string text;
    load_whole_file(tmp_.file(L"scanner.txt"), text);
    return text;
  }
  bool in_data(const wchar_t* name) const { return file_exists(data_ + L"\\" + name); }
  PxRect stored_rect() const {
    return {read_setting_signed(setting::kLeft), read_setting_signed(setting::kTop),
            read_setting_signed(setting::kRight), read_setting_signed(setting::kBottom)};
  }

  TempFolder tmp_;
  ScratchSettingsKey key_;
  std::wstring library_, data_;
  std::wstring hold_;  // empty: the scanner is not held
};

PxRect window_rect_of(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return {r.left, r.top, r.right, r.bottom};
}
}  // namespace

TEST_F(ProgramTest, FirstStartRunsTheLibraryWithCoversAndClosesWithItsPlacement) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Each theme starts afresh: no library index, no caches (the records
    // come from the slow server again), no placement.
    for (const wchar_t* name : {L"FileIndex.bin", L"TDResultCache.bin", L"TDTocLookup.bin"})
      DeleteFileW((data_ + L"\\" + name).c_str());
    remove_tree(tmp_.path() + L"Tallydisc");
    for (const wchar_t* name : {setting::kLeft, setting::kTop, setting::kRight, setting::kBottom, setting::kNotMax})
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.path().c_str(), name);
    write_setting_dword(setting::kDarkMode, dark ? 1 : 2);
    switch_toolkit_theme(dark);  // names the screenshots and gives the fill colour

    ProgramRun run(program(), environment());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(wait_until([&] { return run.mainWindow() != nullptr; }, kWindowMs));
    const HWND main = run.mainWindow();
    // Maximised over the work area, a pixel free at the taskbar (bottom).
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(window_rect_of(main), (PxRect{work.left, work.top, work.right, work.bottom - 1}));

    // The processing dialog shows the covers of the albums as they are done.
    ASSERT_TRUE(wait_until([&] { return run.processingDialog() != nullptr; }, kRunMs));
    const HWND dialog = run.processingDialog();
    const COLORREF fill = theme_colorref(ThemeColor::ProcessingFill);
    ASSERT_TRUE(wait_until([&] { return run.processingDialog() && covered_places(dialog, fill) >= 3; }, kRunMs))
        << "no covers while the dialog was shown";
    EXPECT_TRUE(save_screenshot(dialog, L"processing-dialog"));
    EXPECT_EQ(run.processingDialog(), dialog) << "the dialog closed while its picture was taken";

    // The run's end closes it and enables the lists, filled with the
    // categories of the demo library.
    ASSERT_TRUE(wait_until([&] { return run.listsEnabled() && !run.processingDialog(); }, kRunMs));
    const HWND categories = GetDlgItem(main, 1008);
    EXPECT_EQ(SendMessageW(categories, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(combo_text(categories, 0), L"2 Albums With Ripping Errors");
    EXPECT_EQ(combo_text(categories, 3), L"6 Total Albums");
    EXPECT_EQ(SendMessageW(GetDlgItem(main, 1009), CB_GETCURSEL, 0, 0), 0);
    pump_messages(300);
    EXPECT_TRUE(save_screenshot(main, L"main-window"));

    // The scanner started with the command line of a first scan that
    // decodes every song.
    const std::string expected_start = wide_to_utf8(L"\"" + dist_folder() + L"scanner.exe\" --ParentWND=\"" +
                                                    std::to_wstring(reinterpret_cast<std::uintptr_t>(main)) +
                                                    L"\" --IDs=\"sid-dup-");
    const std::string lines = scanner_lines();
    EXPECT_EQ(lines.rfind(expected_start, 0), 0u) << lines;
    EXPECT_EQ(lines.substr(lines.size() - 17), "\" --wantsettings\n") << lines;

    // Closing ends the program with exit code 0 and writes the placement.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.waitForExit(kWindowMs), 0u);
    EXPECT_EQ(read_setting_dword(setting::kNotMax), 0u);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int w = desktop.right - desktop.left, h = desktop.bottom - desktop.top;
    EXPECT_EQ(stored_rect(), (PxRect{w / 5, h / 5, 4 * w / 5, 4 * h / 5}));
    EXPECT_TRUE(in_data(L"TDResultCache.bin"));
    EXPECT_EQ(boxes(), "");
    DeleteFileW(tmp_.file(L"scanner.txt").c_str());
  }
  switch_toolkit_theme(false);
}

TEST_F(ProgramTest, CancelAndTheDialogsCloseButtonEndTheRunQuietly) {
  for (int button : {1016, 3002}) {
    SCOPED_TRACE(button == 1016 ? "Cancel" : "close button");
    ProgramRun run(program(), environment());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(wait_until([&] { return run.processingDialog() != nullptr; }, kRunMs));
    const HWND dialog = run.processingDialog();
    Sleep(300);
    SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
    ASSERT_TRUE(wait_until([&] { return !run.processingDialog(); }, kWindowMs));
    pump_messages(600);
    // No results taken over, no message, nothing of the run kept.
    EXPECT_FALSE(run.listsEnabled());
    PostMessageW(run.mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.waitForExit(kWindowMs), 0u);
    EXPECT_EQ(boxes(), "");
    EXPECT_FALSE(in_data(L"TDResultCache.bin"));
    EXPECT_FALSE(in_data(L"TDTocLookup.bin"));
  }
}

TEST_F(ProgramTest, ARunThatFailsShowsItsErrorSavesThePlacementAndEndsWithExitCodeZero) {
  hold_ = tmp_.write(L"scanner.hold", "held");
  write_setting_dword(setting::kNotMax, 1);
  ProgramRun run(program(), environment());
  ASSERT_TRUE(run.started());
  // The scanner has written the index and is held: its progress is 100.
  std::wstring run_id;
  ASSERT_TRUE(wait_until(
      [&] {
        const std::wstring lines = utf8_to_wide(scanner_lines());
        const std::size_t at = lines.find(L"--IDs=\"");
        if (at == std::wstring::npos) return false;
        run_id = lines.substr(at + 7, lines.find(L'"', at + 7) - at - 7);
        return true;
      },
      kWindowMs));
  XSharedBlock progress;
  ASSERT_TRUE(progress.open(scanner_object_names(run_id).shared_block));
  ASSERT_TRUE(wait_until([&] { return progress.read() == 100; }, kRunMs));
  // A part of the index goes missing; the run cannot read it.
  ASSERT_TRUE(DeleteFileW((data_ + L"\\AlbumArts.bin").c_str()));
  DeleteFileW(hold_.c_str());
  EXPECT_EQ(run.waitForExit(kRunMs), 0u);
  EXPECT_EQ(boxes(), "Auralith\t16\tError reading internal indexes, please clear database and try again\n");
  // The placement was saved before the end: the window opened in the middle
  // of the desktop.
  EXPECT_EQ(read_setting_dword(setting::kNotMax), 1u);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const int w = desktop.right - desktop.left, h = desktop.bottom - desktop.top;
  EXPECT_EQ(stored_rect(), (PxRect{w / 5, h / 5, 4 * w / 5, 4 * h / 5}));
}
