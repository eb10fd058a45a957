/*
 * Maps host paths to Windows paths on the Z: drive with backslashes, and builds the distribution
 * and source folders from build-time paths.
 */
#include "support/paths.h"

#include "base/text_convert.h"

std::wstring host_to_windows_path(const std::string& host_path) {
  std::wstring out = L"Z:" + utf8_to_wide(host_path);
  for (auto& c : out)
    if (c == L'/') c = L'\\';
  return out;
}

std::wstring dist_folder() { return host_to_windows_path(TD_DIST_DIR) + L"\\"; }
std::wstring source_folder() { return host_to_windows_path(TD_SOURCE_DIR) + L"\\"; }
