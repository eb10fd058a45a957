#include "ui/album_row_texts.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "ui/album_categories.h"

namespace {
const wchar_t* tracks_word(std::size_t count) { return count == 1 ? L"Track" : L"Tracks"; }

// A refresh writes numbers for every row: to_chars spares the formatted
// output that std::to_wstring goes through.
std::wstring decimal(std::int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return std::wstring(digits, end);
}
}  // namespace

std::wstring track_number_list(std::span<const std::int32_t> numbers) {
  std::wstring text;
  std::size_t i = 0;
  while (i < numbers.size()) {
    std::size_t end = i + 1;
    while (end < numbers.size() && static_cast<std::int64_t>(numbers[end]) == numbers[end - 1] + std::int64_t{1}) ++end;
    if (!text.empty()) text += L", ";
    text += decimal(numbers[i]);
    if (end - i == 2) text += L", " + decimal(numbers[i + 1]);
    else if (end - i > 2) text += L"-" + decimal(numbers[end - 1]);
    i = end;
  }
  return text;
}

std::vector<ResultGroupText> result_groups(const AlbumRecord& album) {
  std::vector<ResultGroupText> groups;
  if (album.accurate_count > 0) {
    const auto n = static_cast<std::size_t>(album.accurate_count);
    groups.push_back({ResultMarker::kAccurate, decimal(n) + L" " + tracks_word(n) + L" Accurate"});
  }
  if (album.inaccurate_count > 0) {
    const auto n = static_cast<std::size_t>(album.inaccurate_count);
    groups.push_back({ResultMarker::kErrors, std::wstring(tracks_word(n)) + L" " +
                                                 track_number_list(album.inaccurate_tracks) +
                                                 (n > 1 ? L" Have" : L" Has") + L" Errors"});
  }
  if (album.not_enough_info_count > 0) {
    const auto n = static_cast<std::size_t>(album.not_enough_info_count);
    groups.push_back({ResultMarker::kUnverifiable, std::wstring(tracks_word(n)) + L" " +
                                                       track_number_list(album.not_enough_info_tracks) +
                                                       L" Unverifiable"});
  }
  return groups;
}

std::wstring track_count_text(std::size_t tracks) { return decimal(tracks) + L" " + tracks_word(tracks); }

const wchar_t* exclusion_caption(bool ignored) { return ignored ? L"restore" : L"exclude"; }

bool is_ignored(const std::vector<std::wstring>& ignored_keys, std::wstring_view key) {
  return std::find(ignored_keys.begin(), ignored_keys.end(), key) != ignored_keys.end();
}

bool toggle_ignored(std::vector<std::wstring>& ignored_keys, const std::wstring& key) {
  auto at = std::find(ignored_keys.begin(), ignored_keys.end(), key);
  if (at != ignored_keys.end()) {
    ignored_keys.erase(at);
    return false;
  }
  ignored_keys.push_back(key);
  return true;
}

AlbumRowTexts album_row(const AlbumRecord& album, int category, bool ignored) {
  AlbumRowTexts row;
  row.artist = album.artist;
  row.message = album.message;
  row.title = album.title;
  if (category == category::kAccurate || category == category::kWithErrors) row.groups = result_groups(album);
  else row.track_count = track_count_text(album.tracks.size());
  row.exclusion = exclusion_caption(ignored);
  return row;
}

std::vector<AlbumRowTexts> album_rows(const std::vector<AlbumRecord>& albums, std::span<const std::size_t> visible,
                                      int category, const std::vector<std::wstring>& ignored_keys) {
  // Looked up once per row: a set keeps a long ignored list cheap.
  const std::unordered_set<std::wstring_view> ignored(ignored_keys.begin(), ignored_keys.end());
  std::vector<AlbumRowTexts> rows;
  rows.reserve(visible.size());
  for (std::size_t a : visible) rows.push_back(album_row(albums[a], category, ignored.count(albums[a].key) != 0));
  return rows;
}

const wchar_t* report_caption(int category) {
  return category == category::kAccurate || category == category::kWithErrors ? L"Match Details" : L"Export";
}

bool shows_write_tags_to_all(int category) {
  return category != category::kNotPresent && category != category::kCannotCheck &&
         category != category::kCorrupted;
}
