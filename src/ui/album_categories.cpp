/*
 * Turns the album counts into the category list's entries and clamps that list's selection after a
 * refill. Each entry carries its category number, a counted text and the count.
 */
#include "ui/album_categories.h"

namespace {
// Only exactly 1 takes the singular word: counted(1, L"Track", L"Tracks") gives "1 Track", while 0
// and 2 both take "Tracks".
std::wstring counted(std::size_t n, const wchar_t* one, const wchar_t* many) {
  return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}
}  // namespace

std::vector<CategoryEntry> category_entries(const CategoryCounts& c) {
  std::vector<CategoryEntry> out;
  auto add = [&](int number, std::size_t n, std::wstring text) {
    // A zero count adds no entry, so the list can end up holding the total alone.
    if (n != 0) out.push_back({number, std::move(text), n});
  };
  add(category::kCorrupted, c.corrupted_tracks, counted(c.corrupted_tracks, L"Track", L"Tracks") + L" Corrupted");
  add(category::kWithErrors, c.with_errors, counted(c.with_errors, L"Album", L"Albums") + L" With Ripping Errors");
  add(category::kAccurate, c.accurate, counted(c.accurate, L"Album", L"Albums") + L" Accurately Ripped");
  add(category::kNotPresent, c.not_present, counted(c.not_present, L"Album", L"Albums") + L" Not Present in Tallydisc");
  add(category::kCannotCheck, c.cannot_check, counted(c.cannot_check, L"Album", L"Albums") + L" Cannot Check");
  add(category::kUserExcluded, c.user_excluded, counted(c.user_excluded, L"Album", L"Albums") + L" User Excluded");
  // The total is added unconditionally and last, even when it is 0.
  out.push_back({category::kTotal, std::to_wstring(c.total) + L" Total " + (c.total == 1 ? L"Album" : L"Albums"),
                 c.total});
  return out;
}

int category_selection_after_refill(int previous, std::size_t entries) {
  if (previous < 0 || entries == 0) return -1;
  // For example, previous 5 with 3 entries gives 2, and previous 1 with 3 entries stays 1.
  return static_cast<std::size_t>(previous) < entries ? previous : static_cast<int>(entries - 1);
}
