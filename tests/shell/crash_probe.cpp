// crash_probe.exe: starts as the windowed program does (data folder, then
// crash reporting) and then crashes on command. It notes each step in
// "<data folder>\probe-notes.txt" so the tests can follow both the crashing
// copy and the copy that the crash starts:
//   start <pid> <command line>
//   report <pid> <dump path>      the crash report window is about to open
//   main <pid>                    start-up went on to the main window
// Options: --data DIR (the application-data folder, handed down to the
// restarted copy), --crash access|stack, --reinstall (something else takes
// the unhandled-exception filter, then the main window's creation installs
// crash reporting's again).
#include <windows.h>

#include <cstdint>
#include <string>

#include "base/known_folders.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "shell/command_line.h"
#include "shell/crash_reporting.h"
#include "shell/data_folder.h"
#include "ui/dlg_crash_report.h"

namespace {
void note(const std::wstring& line) {
  XFile notes(data_file_path(L"probe-notes.txt"));
  notes.open(GENERIC_WRITE, OPEN_ALWAYS, true);
  const std::string bytes = wide_to_utf8(line + L"\n");
  notes.write(bytes.data(), bytes.size(), XFile::kAppend);
}

std::wstring pid() { return std::to_wstring(GetCurrentProcessId()); }

void show_report(const std::wstring& dump_path) {
  note(L"report " + pid() + L" " + dump_path);
  show_crash_report(dump_path);
}

// The address comes from memory at run time, so the compiler cannot know
// the store faults and drop it.
__attribute__((noinline)) void write_to_address_zero() {
  static volatile std::uintptr_t address = 0;
  *reinterpret_cast<volatile int*>(address) = 1;
}

// Large frames reach the guard page quickly; the volatile frame, read after
// the call, keeps the compiler from turning the recursion into a loop.
__attribute__((noinline)) int overflow_stack(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (frame[0] == 0 && depth < 0) return 0;
  return overflow_stack(depth + 1) + frame[0];
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const auto options = read_options(GetCommandLineW());
  if (const auto data = find_option(options, L"data")) set_appdata_folder_override(*data);
  create_data_folder();
  note(L"start " + pid() + L" " + GetCommandLineW());

  install_crash_reporting(data_folder(), show_report);
  note(L"main " + pid());
  if (find_option(options, L"reinstall")) {
    SetUnhandledExceptionFilter(nullptr);
    reinstall_crash_filter();
  }

  const std::wstring crash = find_option(options, L"crash").value_or(L"");
  if (crash == L"access") {
    write_to_address_zero();
  } else if (crash == L"stack") {
    return overflow_stack(0);
  }
  return 0;
}
