/*
 * Passes each path through make_long_path with the directory limit (via dir_long), then calls the
 * platform. root_length measures the start of such a path that must not be split, so
 * create_directory_tree can build the folders one component at a time below it. The helpers share
 * no state and can be called in any order.
 */
#include "base/file_ops.h"

#include <vector>

#include "base/path_rules.h"
#include "base/win_handles.h"

namespace {
std::wstring dir_long(const std::wstring& path) { return make_long_path(path, kLongPathLimitDirectory); }

// Length of the part of a long-form path that is never split: the "\\?\"
// prefix with its drive ("\\?\C:\"), a drive ("C:\"), or a UNC share.
std::size_t root_length(const std::wstring& p) {
  std::size_t start = 0;
  // The UNC prefix (8 characters) is tested before the plain "\\?\" (4), because the UNC prefix
  // also starts with "\\?\".
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) start = 8;
  else if (p.rfind(L"\\\\?\\", 0) == 0) start = 4;
  // Drive case: "\\?\C:\x" gives 7, "C:\x" gives 3, and a bare "C:" with no backslash gives 2.
  if (start != 8 && p.size() >= start + 2 && p[start + 1] == L':') {
    return (p.size() > start + 2 && p[start + 2] == L'\\') ? start + 3 : start + 2;
  }
  // Skips the server and the share, each ended by a backslash. For "\\srv\share\a", pos goes 2 to
  // 6 to 12, just after "share\". A path that lacks a part ends at its length.
  if (start == 8 || p.rfind(L"\\\\", 0) == 0) {  // \\server\share\ stays whole
    std::size_t pos = start == 8 ? 8 : 2;
    for (int parts = 0; parts < 2 && pos < p.size(); ++parts) {
      const auto slash = p.find(L'\\', pos);
      pos = slash == std::wstring::npos ? p.size() : slash + 1;
    }
    return pos;
  }
  // A relative path has no root beyond any prefix.
  return start;
}
}  // namespace

bool file_exists(const std::wstring& path) {
  if (path.empty()) return false;
  // Trailing backslashes are dropped so that a folder is searched by its own name.
  std::wstring trimmed = path;
  while (!trimmed.empty() && trimmed.back() == L'\\') trimmed.pop_back();
  if (!trimmed.empty()) {
    WIN32_FIND_DATAW data;
    XFindHandle find(FindFirstFileW(dir_long(trimmed).c_str(), &data));
    if (find) return true;
  }
  // Reached when the search finds nothing or the path was only backslashes. The text is then tried
  // as a drive root, so "D:" becomes "D:\".
  const std::wstring root = add_trailing_backslash(trimmed);
  return GetDriveTypeW(root.c_str()) != DRIVE_NO_ROOT_DIR;
}

bool create_directory_tree(const std::wstring& path) {
  std::wstring full = dir_long(path);
  while (full.size() > 1 && full.back() == L'\\') full.pop_back();
  const std::size_t root = root_length(full);
  std::vector<std::size_t> ends;  // end of each component below the root
  for (std::size_t i = root; i <= full.size(); ++i) {
    if (i == full.size() || full[i] == L'\\') {
      // Testing the previous character skips empty components. For "C:\a\\b" (root 3), the ends
      // are 4 and 7, so "C:\a" and "C:\a\\b" are created.
      if (i > root && full[i - 1] != L'\\') ends.push_back(i);
    }
  }
  for (std::size_t end : ends) {
    const std::wstring part = full.substr(0, end);
    // Each prefix is created from the top down, and an existing folder counts as success, so
    // shared parents and repeated calls do not fail.
    if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return true;
}

bool delete_file(const std::wstring& path) {
  if (path.empty()) return false;
  const std::wstring p = dir_long(path);
  if (DeleteFileW(p.c_str())) return true;
  // Only an access-denied failure gets the read-only retry; any other error returns false at once.
  if (GetLastError() != ERROR_ACCESS_DENIED) return false;
  const DWORD attributes = GetFileAttributesW(p.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The result of clearing the attribute is not checked; the second delete decides.
  SetFileAttributesW(p.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  return DeleteFileW(p.c_str()) != 0;
}

bool move_file(const std::wstring& from, const std::wstring& to) {
  if (from.empty() || to.empty()) return false;
  return MoveFileExW(dir_long(from).c_str(), dir_long(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool change_attributes(const std::wstring& path, DWORD set_bits, DWORD clear_bits) {
  if (path.empty()) return false;
  const std::wstring p = dir_long(path);
  WIN32_FIND_DATAW data;
  {
    // The search only confirms that the path exists and reads its current attributes. The block
    // closes the handle before the attributes are changed.
    XFindHandle find(FindFirstFileW(p.c_str(), &data));
    if (!find) return false;
  }
  // Set bits are applied before clear bits, so a bit given in both ends up cleared.
  return SetFileAttributesW(p.c_str(), (data.dwFileAttributes | set_bits) & ~clear_bits) != 0;
}
