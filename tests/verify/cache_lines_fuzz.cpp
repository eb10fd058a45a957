// Fuzz target of the cache line formats, which are read back from files the
// program wrote before and that anything may have changed since. Input:
// UTF-16LE text, split into lines at LF. Every line that parses must be
// written back as the same line and parse to the same entry; the fields of
// a line are the line itself once joined again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/split_text.h"
#include "verify/cache_lines.h"

namespace {
void require(bool condition) {
  if (!condition) std::abort();
}

std::wstring without_line_end(std::wstring text) {
  require(text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0);
  text.resize(text.size() - 2);
  return text;
}

void check_line(std::wstring_view line) {
  const std::vector<std::wstring> fields = split_text(line, kCacheFieldSeparator);
  std::wstring joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) joined += kCacheFieldSeparator;
    joined += fields[i];
  }
  require(joined == line);

  if (const auto result = parse_result_cache_line(line)) {
    const std::wstring written = without_line_end(format_result_cache_line(result->file_id, result->entry));
    const auto again = parse_result_cache_line(written);
    require(again && again->file_id == result->file_id && again->entry == result->entry);
  }
  if (const auto toc = parse_toc_lookup_line(line)) {
    const std::wstring written = without_line_end(format_toc_lookup_line(*toc));
    const auto again = parse_toc_lookup_line(written);
    require(again && *again == *toc);
    toc_key_hash(toc->key);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    check_line(std::wstring_view(text).substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
