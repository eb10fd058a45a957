// The naming rule of the system's temporary files (reports, decoding
// details, the fingerprinter's and the tag engine's scratch files):
//   <temporary folder><prefix>-<process identifier>-<counter><extension>
// The process identifier is a GUID made once per process (guid_text.h); the
// counter starts at 1 and grows with every name, so names made in one
// process never repeat and names of different processes never meet.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// How many names one request tries before it gives up: an unwritable
// folder must end in an error, not in an endless loop.
inline constexpr int kTempNameAttempts = 1000;

// The folder the platform gives is used with a trailing backslash; this one
// when it gives none.
inline constexpr wchar_t kTempFolderFallback[] = L"C:\\Temp\\";

// `folder` ends with "\"; `extension` includes its dot or is empty.
std::wstring temp_file_name(std::wstring_view folder, std::wstring_view prefix, std::wstring_view process_id,
                            std::uint64_t counter, std::wstring_view extension);
