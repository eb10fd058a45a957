/*
 * Answers known-folder queries through resolve_folder, using the shell and the Windows directory.
 * The application-data folder may be replaced by an override kept in globals guarded by
 * g_override_lock. The override is mirrored in an environment variable, so a child process picks
 * it up on its first application-data lookup.
 */
#include "base/known_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <mutex>

#include "base/path_rules.h"

namespace {
// The override travels to child processes (the scanner) in this variable.
constexpr wchar_t kOverrideVariable[] = L"TALLYDISC_APPDATA";

std::mutex g_override_lock;
bool g_override_read = false;
std::wstring g_appdata_override;

// Takes the override a parent process handed down, once.
void read_inherited_override() {
  // The flag is set before reading, so the variable is consulted at most once per process even
  // when it is unset. set_appdata_folder_override also sets the flag, so an inherited value never
  // replaces an explicit one.
  if (g_override_read) return;
  g_override_read = true;
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(kOverrideVariable, buffer, MAX_PATH);
  // A value that does not fit in MAX_PATH is ignored; n is then the size the value would need.
  if (n > 0 && n < MAX_PATH) g_appdata_override = add_trailing_backslash(buffer);
}

std::wstring shell_folder(int csidl) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || list == nullptr) return {};
  wchar_t buffer[MAX_PATH] = {};
  const BOOL ok = SHGetPathFromIDListW(list, buffer);
  // The item list is freed whatever the path lookup returned.
  CoTaskMemFree(list);
  return ok ? std::wstring(buffer) : std::wstring();
}

std::wstring windows_directory() {
  wchar_t buffer[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
  // A result that needs more room than the buffer counts as failure.
  return (n == 0 || n >= MAX_PATH) ? std::wstring() : std::wstring(buffer, n);
}
}  // namespace

void set_appdata_folder_override(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(g_override_lock);
  g_override_read = true;
  g_appdata_override = folder.empty() ? folder : add_trailing_backslash(folder);
  // Passing null removes the variable, so child processes of a cleared override also use the
  // platform's answer.
  SetEnvironmentVariableW(kOverrideVariable, folder.empty() ? nullptr : g_appdata_override.c_str());
}

std::wstring get_folder(int csidl) {
  if (csidl == kCsidlAppData) {
    std::lock_guard<std::mutex> lock(g_override_lock);
    read_inherited_override();
    if (!g_appdata_override.empty()) return g_appdata_override;
  }
  return resolve_folder(csidl, FolderSources{shell_folder, windows_directory});
}
