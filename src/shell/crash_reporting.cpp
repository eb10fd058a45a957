/*
 * Sets up crash reporting at start-up and handles the crash itself. install_crash_reporting either
 * acts as the reporter for a "-crashed" command line and exits, or fills g_target and installs
 * crash_filter. The filter later reads g_target through dump_and_restart, which starts the
 * reporter only after a dump file was created.
 */
#include "shell/crash_reporting.h"

#include <windows.h>

#include "base/file_ops.h"
#include "base/path_rules.h"
#include "base/program_path.h"
#include "shell/crash_dump_names.h"
#include "shell/crash_dump_writer.h"

namespace {
// Fixed at start-up; the filter only reads them.
struct CrashTarget {
  std::wstring dump_path;
  std::wstring program_path;
  std::wstring restart_parameters;
};
CrashTarget g_target;

void dump_and_restart(DWORD thread_id, EXCEPTION_POINTERS* exception) {
  if (write_crash_dump(g_target.dump_path, thread_id, exception))
    start_crash_reporter(g_target.program_path, g_target.restart_parameters);
}

struct OverflowDump {
  DWORD thread_id;
  EXCEPTION_POINTERS* exception;
};

DWORD WINAPI overflow_dump_thread(void* param) {
  const auto* job = static_cast<const OverflowDump*>(param);
  dump_and_restart(job->thread_id, job->exception);
  return 0;
}

LONG WINAPI crash_filter(EXCEPTION_POINTERS* exception) {
  // Under a debugger the platform's own handling runs instead, so no dump is written.
  if (IsDebuggerPresent()) return UnhandledExceptionFilter(exception);
  const DWORD code = exception && exception->ExceptionRecord ? exception->ExceptionRecord->ExceptionCode : 0;
  if (code == EXCEPTION_STACK_OVERFLOW) {
    // The crashing thread has no stack left for the dump writer.
    OverflowDump job{GetCurrentThreadId(), exception};
    // The job lives on this thread's frame, and waiting without limit keeps it alive until the
    // dump thread is done; when no thread starts, no dump is written.
    const HANDLE thread = CreateThread(nullptr, 0, overflow_dump_thread, &job, 0, nullptr);
    if (thread != nullptr) {
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
    }
  } else {
    dump_and_restart(GetCurrentThreadId(), exception);
  }
  // The process ends here with exit code 0 whether or not a dump was written.
  TerminateProcess(GetCurrentProcess(), 0);
  return EXCEPTION_EXECUTE_HANDLER;
}

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(make_long_path(path, kLongPathLimitDirectory).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
}  // namespace

void install_crash_reporting(const std::wstring& data_folder, CrashReportShower show_report) {
  const CrashReportRequest request = read_crash_report_request(GetCommandLineW(), data_folder);
  if (request.crash_report_mode) {
    if (!request.dump_path.empty() && is_file(request.dump_path) && show_report) show_report(request.dump_path);
    ExitProcess(0);
  }
  const std::wstring crashes = crashes_folder(data_folder);
  create_directory_tree(crashes);
  g_target.dump_path = choose_crash_dump_path(crashes, GetCurrentProcessId(), file_exists);
  g_target.program_path = running_program_path();
  // With no free dump name the parameters stay empty, so start_crash_reporter does nothing; the
  // filter is still installed, and write_crash_dump refuses the empty path.
  g_target.restart_parameters = g_target.dump_path.empty() ? L"" : crash_restart_parameters(g_target.dump_path);
  SetUnhandledExceptionFilter(crash_filter);
}

void reinstall_crash_filter() {
  // An empty dump path means g_target was never filled or no free name was found.
  if (!g_target.dump_path.empty()) SetUnhandledExceptionFilter(crash_filter);
}

std::wstring crash_dump_path() { return g_target.dump_path; }
