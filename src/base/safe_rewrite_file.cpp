#include "base/safe_rewrite_file.h"

#include <objbase.h>

#include "base/directory_iterator.h"
#include "base/file_ops.h"
#include "base/path_rules.h"

namespace {
constexpr int kNameAttempts = 100;

// A temporary file that a live writer still has open cannot be deleted
// (it was not opened for deletion by others); the rest are leftovers.
void remove_stale_temp_files(const std::wstring& final_path) {
  const std::wstring name = file_part(final_path);
  XDirectoryIterator it(final_path + L".*.rewrite.tmp", false);
  while (it.next())
    if (!it.is_directory() && is_safe_rewrite_temp_name(name, it.data().cFileName)) delete_file(it.full_path());
}

bool replace_written_through(const std::wstring& from, const std::wstring& to) {
  if (from.empty() || to.empty()) return false;
  return MoveFileExW(make_long_path(from, kLongPathLimitDirectory).c_str(),
                     make_long_path(to, kLongPathLimitDirectory).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
}  // namespace

bool XSafeRewriteFile::begin(const std::wstring& final_path) {
  end();
  final_path_ = final_path;
  commit = false;
  remove_stale_temp_files(final_path);
  for (int n = 0; n < kNameAttempts; ++n) {
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) continue;
    file.path = safe_rewrite_temp_name(final_path, reinterpret_cast<const unsigned char*>(&guid), n);
    file.open(GENERIC_WRITE, CREATE_NEW, true);
    if (file.is_open()) return true;
  }
  file.path.clear();
  return false;
}

bool XSafeRewriteFile::end() {
  if (file.path.empty()) return false;
  // The data must be on the disk before the name points at it; otherwise
  // a system crash could leave the new name over a file of zeros.
  const bool flushed = commit && FlushFileBuffers(file.handle) != 0;
  file.close();
  const std::wstring temp = file.path;
  file.path.clear();
  if (flushed) {
    commit = false;
    for (int attempt = 1; attempt <= rename_attempts; ++attempt) {
      if (replace_written_through(temp, final_path_)) return true;
      if (attempt < rename_attempts) Sleep(rename_retry_ms);
    }
  }
  commit = false;
  delete_file(temp);
  return false;
}
