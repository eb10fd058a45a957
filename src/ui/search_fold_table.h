// The fold table of the album search: characters that a search treats as
// one ASCII character (see search_fold_table.cpp for what it holds).
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

struct SearchFoldGroup {
  char16_t target;
  std::u16string_view sources;
};

// The listed groups: symbols and letters, without the full-width forms.
std::span<const SearchFoldGroup> search_fold_groups();

// The full-width forms fold by a fixed distance to the ASCII range.
inline constexpr char16_t kFullWidthFirst = 0xFF01;
inline constexpr char16_t kFullWidthLast = 0xFF5E;
inline constexpr char16_t kFullWidthDistance = 0xFF01 - 0x21;

// Every (character, ASCII character) pair of the table: 372 pairs.
std::vector<std::pair<char16_t, char16_t>> search_fold_pairs();
