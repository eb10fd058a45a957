/*
 * Builds the strings that album rows and the list header show. album_rows makes one AlbumRowTexts
 * per visible album: the artist, message and title are copied, and the category picks either the
 * result groups or a plain track count. The result groups write their track-number lists as runs,
 * and numbers are appended digit by digit through to_chars. The ignored-key helpers keep a plain
 * vector of album keys that both the row captions and the "ignore" click read.
 */
#include "ui/album_row_texts.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "ui/album_categories.h"

namespace {
// Only a count of exactly 1 is singular, so 0 reads "Tracks".
const wchar_t* tracks_word(std::size_t count) { return count == 1 ? L"Track" : L"Tracks"; }

// A refresh makes these texts for every row: numbers go in through
// to_chars (std::to_wstring formats through the C library) and each text
// is built in one string.
void append_decimal(std::wstring& out, std::int64_t n) {
  char digits[24];
  // 24 chars hold any int64 (at most 19 digits and a sign); the ASCII digits widen one to one into
  // wchar_t.
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  for (const char* d = digits; d != end; ++d) out.push_back(static_cast<wchar_t>(*d));
}

// Example {1, 2, 3, 5, 7, 8}: the run 1..3 gives "1-3", then 5 alone, then the run 7..8 gives "7,
// 8", so the result is "1-3, 5, 7, 8". The numbers are not sorted, so {3, 2} makes two runs, "3,
// 2". An empty span appends nothing.
void append_track_number_list(std::wstring& out, std::span<const std::int32_t> numbers) {
  std::size_t i = 0;
  while (i < numbers.size()) {
    // The scan widens to int64 so that numbers[end - 1] + 1 cannot overflow at INT32_MAX.
    std::size_t end = i + 1;
    while (end < numbers.size() && static_cast<std::int64_t>(numbers[end]) == numbers[end - 1] + std::int64_t{1}) ++end;
    if (i != 0) out += L", ";
    append_decimal(out, numbers[i]);
    // A run of exactly two is written as two numbers, because "7-8" would save nothing.
    if (end - i == 2) {
      out += L", ";
      append_decimal(out, numbers[i + 1]);
    } else if (end - i > 2) {
      out += L'-';
      append_decimal(out, numbers[end - 1]);
    }
    i = end;
  }
}

// "Track"/"Tracks", the track-number list and the ending.
std::wstring numbered_tracks_text(std::size_t count, std::span<const std::int32_t> numbers, const wchar_t* ending) {
  std::wstring text;
  // This is a guess of about four units per number (digits plus ", ") over the word and ending,
  // made to avoid regrowth.
  text.reserve(32 + 4 * numbers.size());
  text += tracks_word(count);
  text += L' ';
  append_track_number_list(text, numbers);
  text += ending;
  return text;
}
}  // namespace

std::wstring track_number_list(std::span<const std::int32_t> numbers) {
  std::wstring text;
  append_track_number_list(text, numbers);
  return text;
}

std::vector<ResultGroupText> result_groups(const AlbumRecord& album) {
  std::vector<ResultGroupText> groups;
  groups.reserve(3);
  // Groups come in the order accurate, errors, unverifiable, and a count of 0 or less leaves its
  // group out. The accurate group shows only a count, never a number list.
  if (album.accurate_count > 0) {
    const auto n = static_cast<std::size_t>(album.accurate_count);
    std::wstring text = track_count_text(n);
    text += L" Accurate";
    groups.push_back({ResultMarker::kAccurate, std::move(text)});
  }
  if (album.inaccurate_count > 0) {
    const auto n = static_cast<std::size_t>(album.inaccurate_count);
    // "Track"/"Tracks" and "Has"/"Have" follow inaccurate_count, while the numbers come from
    // inaccurate_tracks.
    groups.push_back({ResultMarker::kErrors,
                      numbered_tracks_text(n, album.inaccurate_tracks, n > 1 ? L" Have Errors" : L" Has Errors")});
  }
  if (album.not_enough_info_count > 0) {
    const auto n = static_cast<std::size_t>(album.not_enough_info_count);
    groups.push_back(
        {ResultMarker::kUnverifiable, numbered_tracks_text(n, album.not_enough_info_tracks, L" Unverifiable")});
  }
  return groups;
}

std::wstring track_count_text(std::size_t tracks) {
  std::wstring text;
  text.reserve(24);
  append_decimal(text, static_cast<std::int64_t>(tracks));
  text += L' ';
  text += tracks_word(tracks);
  return text;
}

const wchar_t* exclusion_caption(bool ignored) { return ignored ? L"restore" : L"exclude"; }

bool is_ignored(const std::vector<std::wstring>& ignored_keys, std::wstring_view key) {
  return std::find(ignored_keys.begin(), ignored_keys.end(), key) != ignored_keys.end();
}

// A key is appended only when it is absent, so toggling never creates a duplicate, and erase
// removes the single match.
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
  // Only the accurate and with-errors categories show result groups; every other category shows "N
  // Tracks" from the size of album.tracks.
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
  // The set holds views into ignored_keys, which stays alive for the whole call. The lookup
  // matches the exact key.
  for (std::size_t a : visible) rows.push_back(album_row(albums[a], category, ignored.count(albums[a].key) != 0));
  return rows;
}

const wchar_t* report_caption(int category) {
  return category == category::kAccurate || category == category::kWithErrors ? L"Match Details" : L"Export";
}

// Every category passes except the three that are named, including any value unknown here.
bool shows_write_tags_to_all(int category) {
  return category != category::kNotPresent && category != category::kCannotCheck &&
         category != category::kCorrupted;
}
