// Runs the real windowed program in a process of its own and finds its
// windows from outside, as end-to-end tests, the demo and the benchmark
// drive it: by messages and by what the screen shows.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/win_handles.h"

using EnvironmentVariables = std::vector<std::pair<std::wstring, std::wstring>>;

class ProgramRun {
 public:
  // Starts `program` with this process's environment plus `variables`.
  ProgramRun(const std::wstring& program, const EnvironmentVariables& variables);
  // A program still running is ended.
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return process_.valid(); }
  // Milliseconds since the start.
  ULONGLONG elapsedMs() const { return GetTickCount64() - started_at_; }

  // The main window once it is visible, else null.
  HWND mainWindow() const;
  // The processing dialog while it is visible, else null.
  HWND processingDialog() const;
  // Both drop lists of the main window enabled: a run has ended.
  bool listsEnabled() const;

  // Waits for the process to end; its exit code, or STILL_ACTIVE.
  DWORD waitForExit(DWORD ms);

 private:
  XHandle process_;
  DWORD pid_ = 0;
  ULONGLONG started_at_ = 0;
};

// Checks `condition` every 20 ms (pumping this thread's messages) until it
// holds or `ms` have passed.
bool wait_until(const std::function<bool()>& condition, DWORD ms);
// The colour on the screen at a point of a window's client area.
COLORREF client_pixel(HWND window, int x, int y);
