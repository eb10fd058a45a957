// make_temp_file: reserves a fresh, empty file in the user's temporary
// folder under the naming rule of temp_file_rules.h. Every part of the
// system that needs a temporary file takes it from here.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

struct TempFileName {
  std::wstring path;    // empty when no file could be created
  std::wstring folder;  // the folder it was made (or tried) in
  DWORD error = 0;      // the platform's reason for the last failed attempt

  bool ok() const { return !path.empty(); }
  // "Cannot create a temporary file in <folder> (Windows error <n>)".
  std::wstring failure_text() const;
};

// The user's temporary folder with a trailing backslash ("C:\Temp\" when
// the platform gives none).
std::wstring temp_folder();

// Creates the file with CREATE_NEW (an existing name is never reused; the
// folder is created once when it is missing) and closes it again, so the
// name stays reserved for the caller. Gives up after kTempNameAttempts
// names.
TempFileName make_temp_file(std::wstring_view prefix, std::wstring_view extension = {});
