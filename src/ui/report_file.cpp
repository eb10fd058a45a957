/*
 * Writes a report's encoded bytes to a file in a single write.
 */
#include "ui/report_file.h"

#include "base/xfile.h"
#include "ui/report_text.h"

bool write_report_file(const std::wstring& path, const std::vector<std::wstring>& lines) {
  XFile file(path);
  file.open(GENERIC_WRITE, CREATE_ALWAYS, true);
  if (!file.is_open()) return false;
  const std::string bytes = report_file_bytes(lines);
  return file.write(bytes.data(), bytes.size(), XFile::kAtCurrent);
}
