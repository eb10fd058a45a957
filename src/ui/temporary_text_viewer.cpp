#include "ui/temporary_text_viewer.h"

#include <windows.h>
#include <shellapi.h>

#include "base/deferred_delete.h"
#include "base/file_ops.h"
#include "base/path_rules.h"

bool show_temporary_text_file(const std::wstring& path) {
  const auto opened = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, directory_part(path).c_str(), SW_SHOWNORMAL));
  // Values above 32 mean the viewer was started.
  if (opened <= 32) {
    delete_file(path);
    return false;
  }
  delete_file_later(path);
  return true;
}
