// Names of the temporary files of XSafeRewriteFile: the final name, a
// fresh GUID, an attempt number, ".rewrite.tmp". Pure text.
//   "<final>.<32 upper-case hex digits>[.<n>].rewrite.tmp", n from 1 to 99
#pragma once
#include <string>
#include <string_view>

// The temporary name for attempt `n` (0 to 99) and a GUID's 16 bytes (in
// memory order, high digit first).
std::wstring safe_rewrite_temp_name(const std::wstring& final_path, const unsigned char guid[16], int n);

// Whether `candidate` (a file name, no folder) is a temporary file of the
// file named `final_name`; names are compared as the file system does,
// ASCII letters in either case.
bool is_safe_rewrite_temp_name(std::wstring_view final_name, std::wstring_view candidate);
