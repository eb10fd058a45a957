#include "ui/settings_launch.h"

// The settings dialog is not part of the program yet: with no dialog there
// is no change, so neither a rescan nor emptied results are asked for.
SettingsOutcome run_settings_dialog(HWND) { return {}; }
