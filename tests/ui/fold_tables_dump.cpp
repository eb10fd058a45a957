// Prints both character tables for fold_tables_test.py, one pair per line
// in hexadecimal: "search C T" (search fold table), "sort C T" (base-letter
// table) and "sortfold C T" (sort_fold of every character up to U+024F).
#include <cstdio>

#include "ui/search_fold_table.h"
#include "ui/sort_base_letters.h"

int main() {
  for (const auto& [c, t] : search_fold_pairs()) std::printf("search %04X %04X\n", unsigned(c), unsigned(t));
  for (const BaseLetterGroup& group : sort_base_letter_groups())
    for (char16_t c : group.letters) std::printf("sort %04X %04X\n", unsigned(c), unsigned(group.base));
  for (unsigned c = 0; c < 0x250; ++c)
    std::printf("sortfold %04X %04X\n", c, unsigned(sort_fold(static_cast<wchar_t>(c))));
  return 0;
}
