// Where the main window opens the settings dialog. The dialog tells the
// window what its changes need: a new scan of the library, and the result
// cache emptied.
#pragma once
#include <windows.h>

struct SettingsOutcome {
  bool restart_scanner = false;
  bool clear_results = false;
};

// Runs the settings dialog modally, owned by `owner`.
SettingsOutcome run_settings_dialog(HWND owner);
