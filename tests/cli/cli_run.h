// Running the console front end from a test: its exit code and output.
#pragma once
#include <windows.h>

#include <string>

#include "support/temp_folder.h"

struct CliRun {
  DWORD exit_code = 0;
  std::string out;
  std::string err;
};

// Runs tallydisc-cli.exe of the build with the arguments; stderr goes to a
// file in `tmp` so that one pipe cannot block the other.
CliRun run_cli(const std::wstring& arguments, const TempFolder& tmp);

// A folder as a quoted argument (without its last backslash, which would
// escape the closing quote).
std::wstring quoted(const TempFolder& tmp);
