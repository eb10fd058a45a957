/*
 * launch_scanner derives a run id from the tick count, builds the command line, and creates the
 * four manual-reset named events and the progress block before starting the process. poll reports
 * the process end, the minimised state, and pause or progress only when they differ from the
 * remembered values. restart is request_quit, a bounded wait, then a new launch.
 */
#include "audio/scanner_control.h"

#include <cstdio>
#include <vector>

#include "audio/scanner_protocol.h"
#include "audio/program_folder.h"
#include "shell/settings_store.h"

namespace {
// How long a restart waits for the old scanner to leave.
constexpr DWORD kRestartWaitMs = 2000;

// A zero-timeout wait only tests the state. Manual-reset events stay set until ResetEvent, and an
// empty handle reads as not set.
bool is_set(const XHandle& event) { return event && WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0; }
}  // namespace

std::wstring scanner_launch_error_text(DWORD code) {
  return L"Could not start scanner.\nError code: " + std::to_wstring(code);
}

bool XScannerControl::launch_scanner(bool force, HWND parent) {
  run_id_ = scanner_run_id(GetTickCount());
  ScannerLaunch launch;
  launch.program_folder = ::program_folder();
  launch.parent_window = reinterpret_cast<std::uintptr_t>(parent);
  launch.run_id = run_id_;
  launch.decode_all = read_setting_dword(setting::kDecodeAll) != 0;
  launch.force = force;
  command_line_ = scanner_command_line(launch);

  const ScannerObjectNames names = scanner_object_names(run_id_);
  // Each reset closes the previous run's handle. The events exist before CreateProcessW, so the
  // new scanner can open them by name.
  minimized_.reset(CreateEventW(nullptr, TRUE, FALSE, names.minimized.c_str()));
  paused_.reset(CreateEventW(nullptr, TRUE, FALSE, names.paused.c_str()));
  settings_clicked_.reset(CreateEventW(nullptr, TRUE, FALSE, names.settings_clicked.c_str()));
  quit_.reset(CreateEventW(nullptr, TRUE, FALSE, names.quit.c_str()));
  shared_.open(names.shared_block);
  // Progress starts at 0 together with percent_, so stale progress from an earlier run is not
  // reported.
  shared_.write(0);
  paused_state_ = false;
  percent_ = 0;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into its command-line buffer, so it gets a writable, zero-terminated
  // copy.
  std::vector<wchar_t> line(command_line_.begin(), command_line_.end());
  line.push_back(L'\0');
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &info)) {
    last_error_ = GetLastError();
    return false;
  }
  // Only the process handle is kept; the thread handle is closed at once.
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  return true;
}

void XScannerControl::request_quit() {
  if (quit_) SetEvent(quit_.get());
}

bool XScannerControl::restart(HWND parent) {
  request_quit();
  // The wait is capped at 2000 ms. The handle is dropped whether or not the old scanner has ended.
  if (process_) WaitForSingleObject(process_.get(), kRestartWaitMs);
  process_.reset();
  return launch_scanner(false, parent);
}

bool XScannerControl::take_settings_click() {
  if (!is_set(settings_clicked_)) return false;
  ResetEvent(settings_clicked_.get());
  return true;
}

ScannerPoll XScannerControl::poll() {
  ScannerPoll result;
  if (!process_) return result;
  if (WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0) {
    // Ended is reported once; with the handle released, later polls return an empty ScannerPoll.
    process_.reset();
    result.ended = true;
  }
  result.minimized = is_set(minimized_);
  const bool paused = is_set(paused_);
  // paused_state_ is cleared at launch, so a scanner already paused is reported on the first poll.
  if (paused != paused_state_) {
    paused_state_ = paused;
    result.paused = paused;
  }
  const std::uint32_t percent = shared_.read();
  if (percent != percent_) {
    percent_ = percent;
    result.percent = percent;
  }
  return result;
}
