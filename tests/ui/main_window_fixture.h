// The main window in the test's own process, with everything real around
// it: a private data folder whose watch list names an empty music folder,
// a scratch settings key, the stand-in scanner of the runtime layout and
// the platform's verification services. Message boxes are answered and
// recorded; the scanner can be held running once it has written the index
// (its hold file), so a test decides when the scan ends.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/modal_driver.h"
#include "support/scratch_settings.h"
#include "support/temp_folder.h"
#include "toolkit/dark_message_box.h"
#include "ui/dlg_tallydisc.h"
#include "ui/pixel_geometry.h"

#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The scanner of the next launch stays running after writing the index
  // until releaseScanner().
  void holdScanner();
  void releaseScanner();

  // Runs the window with the steps; fails when a step did not finish.
  void runWindow(dlgTallydisc& window, ModalDriver& driver);

  // Placement as stored in the settings.
  void storePlacement(const PxRect& normal, bool not_maximized);
  PxRect storedRect() const;

  TempFolder tmp_;
  ScratchSettingsKey key_;
  std::vector<MessageBoxCall> boxes_;
  std::wstring hold_file_;
};

PxRect screen_rect_of(HWND window);
// The state of the run's end: both drop lists enabled.
bool lists_enabled(HWND main);
// Clicks one of the window's buttons as the user would.
void click(HWND button);
