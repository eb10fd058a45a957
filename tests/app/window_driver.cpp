// window-driver: starts the windowed program of the runtime layout with this
// process's environment, waits for its first run to end (both drop lists
// enabled, the processing dialog gone) and reports how long that took from
// the program's start; then optionally saves a picture of the window and
// closes it. A tool of the demo and the benchmark (build/win/tests), not
// part of the program.
//
//   window-driver.exe [--program PATH] [--screenshot FILE.png] [--close] [--timeout SECONDS]
//
// --program runs another copy of tallydisc.exe (an unpacked package).
// Prints "run-ended-ms N", "screenshot PATH" and "exit-code N"; exit code
// 0 when every step worked.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "app/program_driver.h"
#include "support/modal_driver.h"
#include "support/paths.h"
#include "support/window_capture.h"

int wmain(int argc, wchar_t** argv) {
  std::wstring program = dist_folder() + L"tallydisc.exe";
  std::wstring screenshot;
  bool close = false;
  DWORD timeout_ms = 600000;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--program" && i + 1 < argc) program = argv[++i];
    else if (a == L"--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (a == L"--close") close = true;
    else if (a == L"--timeout" && i + 1 < argc) timeout_ms = static_cast<DWORD>(_wtoi(argv[++i])) * 1000;
    else {
      std::fwprintf(stderr,
                    L"usage: window-driver [--program PATH] [--screenshot FILE.png] [--close] [--timeout SECONDS]\n");
      return 1;
    }
  }
  ProgramRun run(program, {});
  if (!run.started()) {
    std::fwprintf(stderr, L"%ls could not be started\n", program.c_str());
    return 2;
  }
  if (!wait_until([&] { return run.listsEnabled() && !run.processingDialog(); }, timeout_ms)) {
    std::fwprintf(stderr, L"the run did not end within %lu s\n", timeout_ms / 1000);
    return 2;
  }
  std::printf("run-ended-ms %llu\n", run.elapsedMs());
  std::fflush(stdout);
  int result = 0;
  if (!screenshot.empty()) {
    pump_messages(500);  // the list's last paint
    std::wstring error;
    if (capture_window_png(run.mainWindow(), screenshot, &error)) {
      std::printf("screenshot %ls\n", screenshot.c_str());
    } else {
      std::fwprintf(stderr, L"no screenshot: %ls\n", error.c_str());
      result = 2;
    }
  }
  if (close) {
    PostMessageW(run.mainWindow(), WM_CLOSE, 0, 0);
    const DWORD code = run.waitForExit(30000);
    std::printf("exit-code %lu\n", code);
    if (code != 0) result = 2;
  }
  return result;
}
