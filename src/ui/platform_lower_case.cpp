#include "ui/platform_lower_case.h"

#include <windows.h>

#include <algorithm>

void platform_lower_case(std::span<wchar_t> text) {
  // CharLowerBuffW takes a DWORD count: long spans go in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  for (std::size_t at = 0; at < text.size(); at += kPiece)
    CharLowerBuffW(text.data() + at, static_cast<DWORD>(std::min(kPiece, text.size() - at)));
}

const SearchFolding& platform_search_folding() {
  static const SearchFolding folding(platform_lower_case);
  return folding;
}
