/*
 * Wraps FindFirstFileW and FindNextFileW. The constructor fetches the first entry and marks it
 * pending; next() hands that out first and only then advances. It skips . and .., and also files
 * when only directories are wanted. Each accepted name is joined to the pattern's folder.
 */
#include "base/directory_iterator.h"

#include <cwchar>

#include "base/path_rules.h"

XDirectoryIterator::XDirectoryIterator(const std::wstring& pattern, bool directories_only)
    : folder_(directory_part(pattern)), directories_only_(directories_only) {
  find_.reset(FindFirstFileW(make_long_path(pattern, kLongPathLimitDirectory).c_str(), &data_));
  // If the first find fails, find_ is invalid and the first next() returns false.
  first_pending_ = find_.valid();
}

bool XDirectoryIterator::accept() const {
  if (std::wcscmp(data_.cFileName, L".") == 0 || std::wcscmp(data_.cFileName, L"..") == 0) return false;
  return !directories_only_ || is_directory();
}

bool XDirectoryIterator::next() {
  while (find_) {
    if (first_pending_) {
      first_pending_ = false;
    } else if (!FindNextFileW(find_.get(), &data_)) {
      // The handle is closed when the listing ends, so further calls return false without touching
      // the system.
      find_.reset();
      return false;
    }
    if (accept()) {
      full_path_ = folder_ + data_.cFileName;
      return true;
    }
  }
  return false;
}
