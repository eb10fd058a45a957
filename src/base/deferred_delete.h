// delete_file_later: removes a temporary file some time after it was handed
// to a viewer (the report, the decoding details), without making the caller
// wait. One background thread serves the whole process; files still waiting
// when the process ends are deleted then.
#pragma once
#include <windows.h>

#include <string>

// How long a viewer is given to open a file before it goes.
inline constexpr DWORD kViewerOpenDelayMs = 3000;

void delete_file_later(const std::wstring& path, DWORD delay_ms = kViewerOpenDelayMs);
