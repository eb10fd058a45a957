// tallydisc.exe: start-up in its fixed order, then the main window until the
// user closes it. The process always ends with exit code 0.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/test_seams.h"
#include "shell/crash_reporting.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "ui/dlg_crash_report.h"
#include "ui/dlg_tallydisc.h"
#include "app/platform_services.h"

namespace {
// COM on the user-interface thread, for the shell's taskbar interface.
struct ComScope {
  ComScope() : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (initialised) CoUninitialize();
  }
  bool initialised;
};
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  set_settings_location(HKEY_CURRENT_USER, settings_key_path_from_environment());
  install_test_seams_from_environment();
  create_data_folder();
  // In crash-report mode this shows the report and ends the process.
  install_crash_reporting(data_folder(), show_crash_report);

  ComScope com;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  {
    dlgTallydisc window(platform_verification_services());
    window.run();
  }
  return 0;
}
