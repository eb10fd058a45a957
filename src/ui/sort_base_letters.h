// The base-letter table of the album sort: accented and stroked letters of
// Latin-1 and Latin Extended-A that sort as their base letter.
#pragma once
#include <span>
#include <string_view>

struct BaseLetterGroup {
  char16_t base;
  std::u16string_view letters;
};

std::span<const BaseLetterGroup> sort_base_letter_groups();

// How a character sorts: ASCII letters lower-cased, other ASCII characters
// as they are, a character of the table as its base letter (lower-cased),
// any other character above U+007F as "_".
wchar_t sort_fold(wchar_t c);
