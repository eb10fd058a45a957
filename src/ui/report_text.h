// The bytes of a report file: UTF-16LE with a byte-order mark, every line
// followed by CR LF, nothing after the last one.
#pragma once
#include <string>
#include <vector>

std::string report_file_bytes(const std::vector<std::wstring>& lines);
