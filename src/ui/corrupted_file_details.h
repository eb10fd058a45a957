// The details of a corrupted file (the "details" button): why it could not
// be decoded, as the out-of-process fingerprinter saw it, shown in the
// user's text viewer from a temporary file.
#pragma once
#include <string>
#include <vector>

#include "base/temp_file.h"

struct CorruptedFileDetails {
  // The fingerprinter's decode-error log lines, or the request's error
  // text when the log is empty.
  std::vector<std::wstring> lines;
  // False when the fingerprinter could not be started at all.
  bool fingerprinter_ran = false;
};
CorruptedFileDetails corrupted_file_details(const std::wstring& path);

// A new "_TD-...txt" temporary file holding the lines in the ANSI code
// page, each ended by CR LF.
TempFileName write_details_file(const std::vector<std::wstring>& lines);
