// Presses Ctrl+C in a console program's own console, the way a user does,
// once the program has reached a given point.
//   console_interrupt TRIGGER_FILE ERR_FILE COMMAND_LINE
// Starts COMMAND_LINE in a new console with its standard error going to
// ERR_FILE (standard output is discarded), waits until TRIGGER_FILE exists
// and is not empty, sends the console a Ctrl+C event and waits for the
// program to end. Prints "exit=N after_ms=M", M being the time from the
// event to the end; "no-trigger" or "timeout" when it got no further.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/win_handles.h"

namespace {
constexpr DWORD kTriggerWaitMs = 120000;
constexpr DWORD kEndWaitMs = 60000;

XFileHandle inheritable_file(const wchar_t* path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return XFileHandle{CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr)};
}

bool file_has_bytes(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExW(path, GetFileExInfoStandard, &data) && (data.nFileSizeLow | data.nFileSizeHigh) != 0;
}

// Our standard output may be a pipe that outlives our console.
void report(HANDLE out, const char* text) {
  DWORD written = 0;
  WriteFile(out, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: console_interrupt TRIGGER_FILE ERR_FILE COMMAND_LINE\n");
    return 1;
  }
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const XFileHandle err_file = inheritable_file(argv[2], GENERIC_WRITE, CREATE_ALWAYS);
  const XFileHandle nul = inheritable_file(L"NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (!err_file.valid() || !nul.valid()) {
    std::fprintf(stderr, "console_interrupt: cannot open %ls\n", argv[2]);
    return 1;
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nul.get();
  si.hStdOutput = nul.get();
  si.hStdError = err_file.get();
  PROCESS_INFORMATION pi{};
  std::wstring command = argv[3];
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr, nullptr, &si,
                      &pi)) {
    std::fprintf(stderr, "console_interrupt: cannot start (%lu)\n", GetLastError());
    return 1;
  }
  const XHandle process{pi.hProcess};
  const XHandle thread{pi.hThread};

  const ULONGLONG give_up = GetTickCount64() + kTriggerWaitMs;
  while (!file_has_bytes(argv[1])) {
    if (WaitForSingleObject(process.get(), 20) == WAIT_OBJECT_0 || GetTickCount64() > give_up) {
      TerminateProcess(process.get(), 1);
      report(out, "no-trigger\n");
      return 1;
    }
  }

  // Only a process attached to a console can raise its events; we must not
  // stop at our own event.
  FreeConsole();
  if (!AttachConsole(pi.dwProcessId)) {
    TerminateProcess(process.get(), 1);
    std::fprintf(stderr, "console_interrupt: cannot attach (%lu)\n", GetLastError());
    return 1;
  }
  SetConsoleCtrlHandler(nullptr, TRUE);
  const ULONGLONG pressed = GetTickCount64();
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  if (WaitForSingleObject(process.get(), kEndWaitMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
    report(out, "timeout\n");
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  char line[64];
  std::snprintf(line, sizeof line, "exit=%lu after_ms=%llu\n", code, GetTickCount64() - pressed);
  report(out, line);
  return 0;
}
