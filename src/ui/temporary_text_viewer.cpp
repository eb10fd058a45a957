/*
 * Makes the temporary text files shown to the user and hands each to a viewer. The file is deleted
 * at once when no viewer starts, and later when one does.
 */
#include "ui/temporary_text_viewer.h"

#include <windows.h>
#include <shellapi.h>

#include "base/deferred_delete.h"
#include "base/file_ops.h"
#include "base/path_rules.h"

namespace {
constexpr wchar_t kTextFilePrefix[] = L"_TD";
constexpr wchar_t kTextFileExtension[] = L".txt";
}  // namespace

TempFileName make_temporary_text_file() { return make_temp_file(kTextFilePrefix, kTextFileExtension); }

bool open_with_shell(const std::wstring& path) {
  const auto opened = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, directory_part(path).c_str(), SW_SHOWNORMAL));
  // Values above 32 mean the viewer was started.
  return opened > 32;
}

bool show_temporary_text_file(const std::wstring& path, const TextFileOpener& open) {
  // An unshown file is removed now; a shown one waits, so the viewer still finds it when it opens
  // the file.
  if (!open(path)) {
    delete_file(path);
    return false;
  }
  delete_file_later(path);
  return true;
}
