/*
 * Builds the test fixture. SetUp sends the app-data folder to the scratch folder, writes a watch
 * list that names an empty music folder, points the program folder at the runtime layout, and
 * records every message box. TearDown undoes these steps in reverse order. The scanner is held by
 * a file that an environment variable names, and deleting that file releases it.
 */
#include "ui/main_window_fixture.h"

#include "audio/program_folder.h"
#include "base/file_ops.h"
#include "base/known_folders.h"
#include "library/watch_folder_list.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "support/paths.h"

namespace {
constexpr wchar_t kHoldVariable[] = L"TALLYDISC_SCANNER_HOLD";
}  // namespace

void MainWindowTest::SetUp() {
  // This override comes before create_data_folder and the watch list, so both are written inside
  // tmp_.
  set_appdata_folder_override(tmp_.path());
  create_data_folder();
  create_directory_tree(tmp_.file(L"music"));
  ASSERT_TRUE(WatchFolderList(data_folder()).save({tmp_.file(L"music")}));
  set_program_folder_override(dist_folder());
  set_message_box_answerer([this](const MessageBoxCall& call) {
    boxes_.push_back(call);
    // Each box gets IDOK without waiting for a user, and the tests inspect boxes_ afterwards.
    return IDOK;
  });
}

void MainWindowTest::TearDown() {
  // This runs before the variable is cleared, so a scanner a test left held is freed.
  releaseScanner();
  SetEnvironmentVariableW(kHoldVariable, nullptr);
  set_message_box_answerer(nullptr);
  set_program_folder_override(L"");
  set_appdata_folder_override(L"");
}

void MainWindowTest::holdScanner() {
  hold_file_ = tmp_.write(L"scanner.hold", "held");
  SetEnvironmentVariableW(kHoldVariable, hold_file_.c_str());
}

void MainWindowTest::releaseScanner() {
  if (!hold_file_.empty()) DeleteFileW(hold_file_.c_str());
}

void MainWindowTest::runWindow(dlgTallydisc& window, ModalDriver& driver) {
  driver.run([&] {
    window.run();
    return 0;
  });
  // A false result means the modal loop returned with steps still queued.
  EXPECT_TRUE(driver.finished()) << "the window closed before every step had run";
  EXPECT_FALSE(driver.timed_out());
}

void MainWindowTest::storePlacement(const PxRect& r, bool not_maximized) {
  // A negative edge is stored as its unsigned bit pattern, and storedRect reads it back signed, so
  // -300 round-trips.
  write_setting_dword(setting::kLeft, static_cast<std::uint32_t>(r.left));
  write_setting_dword(setting::kTop, static_cast<std::uint32_t>(r.top));
  write_setting_dword(setting::kRight, static_cast<std::uint32_t>(r.right));
  write_setting_dword(setting::kBottom, static_cast<std::uint32_t>(r.bottom));
  write_setting_dword(setting::kNotMax, not_maximized ? 1 : 0);
}

PxRect MainWindowTest::storedRect() const {
  return {read_setting_signed(setting::kLeft), read_setting_signed(setting::kTop), read_setting_signed(setting::kRight),
          read_setting_signed(setting::kBottom)};
}

PxRect screen_rect_of(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

bool lists_enabled(HWND main) {
  // The controls are 1008, the category list, and 1009, the sort list, as main_window_test reads
  // them.
  return IsWindowEnabled(GetDlgItem(main, 1008)) && IsWindowEnabled(GetDlgItem(main, 1009));
}

void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
