/*
 * Reads a file as UTF-16 lines handed to a callback, and replaces a whole file with given bytes
 * through a safe-rewrite writer.
 */
#include "verify/cache_file_io.h"

#include "base/file_view.h"
#include "base/safe_rewrite_file.h"

void for_each_utf16_line(const std::wstring& path, const std::function<void(std::wstring_view)>& take) {
  XFileView view(path);
  // A file that cannot be mapped yields no lines.
  if (!view.map()) return;
  std::wstring line;
  while (read_line_utf16(view, line)) take(line);
}

bool rewrite_whole_file(const std::wstring& path, const std::string& bytes) {
  XSafeRewriteFile writer;
  if (!writer.begin(path)) return false;
  writer.commit = writer.file.write(bytes.data(), bytes.size(), XFile::kAtCurrent);
  return writer.end();
}
