// Writes a report file: the file is created (or replaced) with read and
// write sharing and gets report_file_bytes of the lines. The window's export
// and the console front end both write reports through this.
#pragma once
#include <string>
#include <vector>

// False when the file could not be created or not be written in full; the
// report may then be incomplete.
bool write_report_file(const std::wstring& path, const std::vector<std::wstring>& lines);
