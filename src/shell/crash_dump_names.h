// Names of crash dumps: where a crashing process writes its dump, the
// parameters that restart the program in crash-report mode, and which names
// that mode accepts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The option that starts the program in crash-report mode; its value is the
// dump's file name inside the crashes folder.
inline constexpr wchar_t kCrashedOption[] = L"crashed";
// The folder inside the data folder that holds the dumps.
inline constexpr wchar_t kCrashesFolderName[] = L"crashes";

// "<data folder>\crashes".
std::wstring crashes_folder(const std::wstring& data_folder);

// "crash-<pid>.dmp" for attempt 0, "crash-<pid>-<attempt>.dmp" after.
std::wstring crash_dump_file_name(std::uint32_t process_id, int attempt);

// Beyond this many taken names the process writes no dump rather than
// searching on.
inline constexpr int kMaxCrashDumpAttempts = 100000;

// The first dump path in `crashes` (no trailing backslash) whose file does
// not exist; empty when every attempt is taken.
std::wstring choose_crash_dump_path(const std::wstring& crashes, std::uint32_t process_id,
                                    const std::function<bool(const std::wstring&)>& exists);

// "-crashed <file name of the dump>".
std::wstring crash_restart_parameters(const std::wstring& dump_path);

// What the command line asks of start-up: crash-report mode or not, and in
// that mode the dump to report (empty when the name was refused, in which
// case nothing may be read).
struct CrashReportRequest {
  bool crash_report_mode = false;
  std::wstring dump_path;
};
CrashReportRequest read_crash_report_request(std::wstring_view command_line, const std::wstring& data_folder);

// A name that crash-report mode may open: a plain file name, so the mode can
// never point outside the crashes folder. Refused: empty names, path
// separators, "..", drive colons and every other character that a file name
// cannot hold (a quote would also break the folder view's parameters).
bool is_plain_dump_file_name(std::wstring_view name);
