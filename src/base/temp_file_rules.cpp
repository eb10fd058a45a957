/*
 * Builds a temporary file's path by plain concatenation of folder, prefix, process identifier,
 * decimal counter and extension, checking nothing.
 */
#include "base/temp_file_rules.h"

std::wstring temp_file_name(std::wstring_view folder, std::wstring_view prefix, std::wstring_view process_id,
                            std::uint64_t counter, std::wstring_view extension) {
  std::wstring name(folder);
  name += prefix;
  name += L'-';
  name += process_id;
  name += L'-';
  name += std::to_wstring(counter);
  name += extension;
  return name;
}
