/*
 * Creates uniquely named empty temporary files. make_temp_file builds each name with
 * temp_file_name from the temp folder, a caller prefix, a per-process GUID and a process-wide
 * counter, then claims it with a create-new open. A missing folder is created once per call and
 * that open retried. The last error stays in the result for failure_text.
 */
#include "base/temp_file.h"

#include <objbase.h>

#include <atomic>

#include "base/file_ops.h"
#include "base/guid_text.h"
#include "base/path_rules.h"
#include "base/temp_file_rules.h"
#include "base/win_handles.h"

namespace {
// Kept in a plain array: names may still be made by worker threads while
// the process ends and its other statics go.
struct ProcessIdentifier {
  wchar_t digits[33];
};

const wchar_t* process_identifier() {
  // Made once, on first use, by a static initializer that runs only once even across threads;
  // later calls return the same digits.
  static const ProcessIdentifier id = [] {
    GUID guid{};
    CoCreateGuid(&guid);  // on failure the zero GUID; CREATE_NEW still keeps names apart
    ProcessIdentifier made{};
    // Copies exactly 32 digits; the zero-initialized array keeps the 33rd character as the
    // terminator.
    guid_hex(reinterpret_cast<const unsigned char*>(&guid)).copy(made.digits, 32);
    return made;
  }();
  return id.digits;
}

std::atomic<std::uint64_t> g_counter{0};

DWORD try_create(const std::wstring& path) {
  // CREATE_NEW fails on an existing name, so a collision becomes an error and the loop moves to
  // the next counter. The handle closes on return, leaving an empty file behind.
  XFileHandle file(CreateFileW(make_long_path(path, kLongPathLimitFile).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
  return file ? ERROR_SUCCESS : GetLastError();
}
}  // namespace

std::wstring TempFileName::failure_text() const {
  return L"Cannot create a temporary file in " + folder + L" (Windows error " + std::to_wstring(error) + L")";
}

std::wstring temp_folder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // A zero return, or one larger than the buffer (the size it would need), counts as failure and
  // gives kTempFolderFallback.
  if (n == 0 || n > MAX_PATH) return kTempFolderFallback;
  return add_trailing_backslash(std::wstring(buffer, n));
}

TempFileName make_temp_file(std::wstring_view prefix, std::wstring_view extension) {
  TempFileName result;
  result.folder = temp_folder();
  bool folder_made = false;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::wstring path =
        temp_file_name(result.folder, prefix, process_identifier(), ++g_counter, extension);
    DWORD error = try_create(path);
    // Only the first missing-path error creates the folder; later ones count as failed attempts.
    if (error == ERROR_PATH_NOT_FOUND && !folder_made) {
      folder_made = true;
      create_directory_tree(result.folder);
      error = try_create(path);
    }
    if (error == ERROR_SUCCESS) {
      result.path = path;
      result.error = 0;
      return result;
    }
    // On exhaustion, the path stays empty and error holds the most recent failure.
    result.error = error;
  }
  return result;
}
