/*
 * Gives the folder that program files are looked up in: the override when one is set, otherwise
 * the running program's directory. A mutex guards the override between threads, and setting an
 * empty string brings back the default.
 */
#include "audio/program_folder.h"

#include <windows.h>

#include <mutex>

#include "base/path_rules.h"
#include "base/program_path.h"

namespace {
std::mutex g_override_lock;
std::wstring g_override;
}  // namespace

std::wstring program_folder() {
  {
    std::lock_guard<std::mutex> lock(g_override_lock);
    if (!g_override.empty()) return add_trailing_backslash(g_override);
  }
  return directory_part(running_program_path());
}

void set_program_folder_override(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(g_override_lock);
  g_override = folder;
}
