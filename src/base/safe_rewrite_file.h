// XSafeRewriteFile: writes a new version of a file beside it and renames it
// over the old one only when every byte was written and flushed to the
// disk, so that neither a crash of the program nor of the system leaves a
// half-written file in place: the path holds the old file or the new one.
#pragma once
#include <string>

#include "base/rewrite_temp_name.h"
#include "base/xfile.h"

class XSafeRewriteFile {
 public:
  XSafeRewriteFile() = default;
  ~XSafeRewriteFile() { end(); }
  XSafeRewriteFile(const XSafeRewriteFile&) = delete;
  XSafeRewriteFile& operator=(const XSafeRewriteFile&) = delete;

  // Removes the temporary files that earlier writers of the same file left
  // behind (a program killed during a save; one still being written is
  // open and stays), then opens a fresh one "<final>.<GUID>[.n].rewrite.tmp".
  bool begin(const std::wstring& final_path);
  // With `commit` set: flushes the temporary file to the disk and renames
  // it over the final path, the rename itself written through (retried
  // `rename_attempts` times, `rename_retry_ms` apart, while the final file
  // is held open); otherwise, or when that fails, deletes the temporary
  // file. True only when the new file is in place.
  bool end();

  XFile file;
  bool commit = false;
  int rename_attempts = 10;
  DWORD rename_retry_ms = 50;

 private:
  std::wstring final_path_;
};
