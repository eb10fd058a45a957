#include "ui/search_folding.h"

#include <numeric>

#include "base/text_convert.h"
#include "ui/search_fold_table.h"

namespace {
constexpr std::size_t kPlane = 0x10000;
constexpr std::size_t kSurrogatesFirst = 0xD800;
constexpr std::size_t kSurrogatesEnd = 0xE000;
}  // namespace

SearchFolding::SearchFolding(const LowerCaseFunction& lower_case) : keys_(kPlane) {
  std::vector<wchar_t> lower(kPlane);
  std::iota(lower.begin(), lower.end(), wchar_t{0});
  // Surrogate halves are not characters: they stay as they are.
  lower_case(std::span<wchar_t>(lower.data() + 0x80, kSurrogatesFirst - 0x80));
  lower_case(std::span<wchar_t>(lower.data() + kSurrogatesEnd, kPlane - kSurrogatesEnd));

  std::vector<char16_t> fold(kPlane, 0);
  for (const auto& [from, to] : search_fold_pairs()) fold[from] = to;
  auto folded = [&](std::size_t c) -> wchar_t {
    return c < kPlane && fold[c] != 0 ? ascii_lower(static_cast<wchar_t>(fold[c])) : wchar_t{0};
  };
  for (std::size_t c = 0; c < kPlane; ++c) {
    if (c < 0x80) {
      keys_[c] = ascii_lower(static_cast<wchar_t>(c));
    } else if (wchar_t f = folded(c)) {
      keys_[c] = f;
    } else {
      // A capital outside the table may lower-case into it (the angstrom
      // sign to å): it then folds like its lower-case form.
      const wchar_t l = lower[c];
      const wchar_t f_lower = folded(static_cast<std::size_t>(l));
      keys_[c] = f_lower ? f_lower : ascii_lower(l);
    }
  }
  ae_key_ = keys_[0x00E6];
  sharp_s_key_ = keys_[0x00DF];
}
