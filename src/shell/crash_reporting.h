// Crash reporting: a crash writes a minidump into the data folder's
// "crashes" folder and starts the program again with "-crashed <dump name>",
// which shows the crash report instead of the main window.
#pragma once
#include <string>

// Shows the report of the dump at the given path and returns when the user
// has closed it.
using CrashReportShower = void (*)(const std::wstring& dump_path);

// Start-up, right after the data folder exists. When the command line holds
// "-crashed <name>" this is the crash reporter: it shows the report through
// `show_report` when <name> is a plain file name that exists in the crashes
// folder, and then ends the process with exit code 0 in every case; it does
// not return. Otherwise it chooses this process's dump path, remembers the
// program path and the restart parameters, and installs the filter.
void install_crash_reporting(const std::wstring& data_folder, CrashReportShower show_report);

// Installs the unhandled-exception filter again (the main window's creation
// does, in case something replaced it); does nothing when crash reporting
// was not installed.
void reinstall_crash_filter();

// The dump this process writes when it crashes; empty when not installed.
std::wstring crash_dump_path();
