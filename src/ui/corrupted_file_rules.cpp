/*
 * Platform-free rules of the delete flow: its caption, the choice of a permanent delete, and the
 * fallback for the details lines.
 */
#include "ui/corrupted_file_rules.h"

std::wstring delete_caption() { return std::wstring(kDeleteCaptionProduct) + L" " + kDeleteCaptionProgram; }

bool deletes_permanently(const std::wstring& path, bool no_recycle_setting) {
  // An empty path is recycled unless the setting says otherwise.
  return no_recycle_setting || (!path.empty() && path.front() == L'\\');
}

std::vector<std::wstring> details_lines(const std::vector<std::wstring>& log_lines, const std::wstring& error_text) {
  if (!log_lines.empty()) return log_lines;
  return {error_text};
}
