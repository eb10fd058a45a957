/*
 * Builds and checks crash dump names: a numbered file name per process in the crashes folder,
 * restart parameters that carry only that file name, and the reading of those parameters back,
 * which accepts a name only when it is a plain file name and then joins it to the crashes folder
 * again.
 */
#include "shell/crash_dump_names.h"

#include "base/path_rules.h"
#include "shell/command_line.h"

std::wstring crashes_folder(const std::wstring& data_folder) {
  return data_folder + L"\\" + kCrashesFolderName;
}

// Process 1234 gives "crash-1234.dmp" at attempt 0 and "crash-1234-2.dmp" at attempt 2.
std::wstring crash_dump_file_name(std::uint32_t process_id, int attempt) {
  std::wstring name = L"crash-" + std::to_wstring(process_id);
  if (attempt > 0) name += L"-" + std::to_wstring(attempt);
  return name + L".dmp";
}

std::wstring choose_crash_dump_path(const std::wstring& crashes, std::uint32_t process_id,
                                    const std::function<bool(const std::wstring&)>& exists) {
  // Attempts run from 0 to 99999 in order, and the first free name wins.
  for (int attempt = 0; attempt < kMaxCrashDumpAttempts; ++attempt) {
    std::wstring path = crashes + L"\\" + crash_dump_file_name(process_id, attempt);
    if (!exists(path)) return path;
  }
  return {};
}

std::wstring crash_restart_parameters(const std::wstring& dump_path) {
  return std::wstring(L"-") + kCrashedOption + L" " + file_part(dump_path);
}

bool is_plain_dump_file_name(std::wstring_view name) {
  if (name.empty() || name.find(L"..") != std::wstring_view::npos) return false;
  for (const wchar_t c : name) {
    if (c < 0x20) return false;
    if (std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
  }
  return true;
}

CrashReportRequest read_crash_report_request(std::wstring_view command_line, const std::wstring& data_folder) {
  CrashReportRequest request;
  const std::optional<std::wstring> name = find_option(read_options(command_line), kCrashedOption);
  if (!name) return request;
  // The mode is set even for a refused name, so the caller still acts as the reporter, only with
  // an empty path.
  request.crash_report_mode = true;
  if (is_plain_dump_file_name(*name)) request.dump_path = crashes_folder(data_folder) + L"\\" + *name;
  return request;
}
