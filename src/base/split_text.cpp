/*
 * Finds each separator from the end of the previous one. The piece after the last separator is
 * always added, so n separators give n+1 pieces.
 */
#include "base/split_text.h"

std::vector<std::wstring> split_text(std::wstring_view text, std::wstring_view separator) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::wstring_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}
