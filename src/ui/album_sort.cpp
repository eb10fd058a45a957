#include "ui/album_sort.h"

#include <algorithm>

#include "base/text_convert.h"
#include "ui/sort_base_letters.h"

namespace {
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int sign(long long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Compares the digit runs a[i..) and b[j..) by value and moves both
// positions past them. The shorter run counts as padded with leading zeros.
int compare_digit_runs(std::wstring_view a, std::size_t& i, std::wstring_view b, std::size_t& j) {
  std::size_t a_end = i, b_end = j;
  while (a_end < a.size() && is_digit(a[a_end])) ++a_end;
  while (b_end < b.size() && is_digit(b[b_end])) ++b_end;
  std::size_t a_start = i, b_start = j;
  while (a_start + 1 < a_end && a[a_start] == L'0') ++a_start;
  while (b_start + 1 < b_end && b[b_start] == L'0') ++b_start;
  i = a_end;
  j = b_end;
  if (a_end - a_start != b_end - b_start) return a_end - a_start < b_end - b_start ? -1 : 1;
  for (; a_start < a_end; ++a_start, ++b_start)
    if (a[a_start] != b[b_start]) return a[a_start] < b[b_start] ? -1 : 1;
  return 0;
}
}  // namespace

int compare_album_keys(std::wstring_view a, std::wstring_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      if (int c = compare_digit_runs(a, i, b, j)) return c;
      continue;
    }
    // A digit never equals a folded other character, so a digit against
    // anything else decides here whichever digit it is.
    const wchar_t fa = is_digit(a[i]) ? a[i] : sort_fold(a[i]);
    const wchar_t fb = is_digit(b[j]) ? b[j] : sort_fold(b[j]);
    if (fa != fb) return fa < fb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return sign(a.compare(b));
}

int compare_titles(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t ca = ascii_lower(a[i]), cb = ascii_lower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

std::optional<std::uint64_t> album_date(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names) {
  if (album.tracks.empty()) return std::nullopt;
  const std::int32_t at = album.tracks.front().file_name_index;
  if (at < 0 || static_cast<std::size_t>(at) >= file_names.size()) return std::nullopt;
  const FileNameRecord& file = file_names[static_cast<std::size_t>(at)];
  return std::min(file.file_stamp, file.second_stamp);
}

void sort_albums(std::vector<std::size_t>& visible, SortMode mode, const std::vector<AlbumRecord>& albums,
                 const std::vector<FileNameRecord>& file_names) {
  switch (mode) {
    case SortMode::kArtistAlbum:
      std::stable_sort(visible.begin(), visible.end(), [&](std::size_t x, std::size_t y) {
        return compare_album_keys(albums[x].key, albums[y].key) < 0;
      });
      return;
    case SortMode::kAlbum:
      std::stable_sort(visible.begin(), visible.end(), [&](std::size_t x, std::size_t y) {
        return compare_titles(albums[x].title, albums[y].title) < 0;
      });
      return;
    case SortMode::kNewest: {
      std::vector<std::pair<std::uint64_t, std::size_t>> dated;
      std::vector<std::size_t> undated;
      for (std::size_t a : visible) {
        if (auto date = album_date(albums[a], file_names)) dated.emplace_back(*date, a);
        else undated.push_back(a);
      }
      std::stable_sort(dated.begin(), dated.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      visible.clear();
      for (const auto& d : dated) visible.push_back(d.second);
      visible.insert(visible.end(), undated.begin(), undated.end());
      return;
    }
  }
}
