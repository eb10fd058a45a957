// The texts of the album list's header row and album rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/album_records.h"

// "1-3, 5, 7, 8": the numbers in their order, cut into runs of consecutive
// numbers; a run of two is written "%d, %d", a longer one "%d-%d".
std::wstring track_number_list(std::span<const std::int32_t> numbers);

// The three result groups of an album row, each with its marker picture.
enum class ResultMarker { kAccurate, kErrors, kUnverifiable };
struct ResultGroupText {
  ResultMarker marker;
  std::wstring text;
  bool operator==(const ResultGroupText&) const = default;
};
// The non-empty groups in this order: "%d %s Accurate", "%s %s %s Errors"
// (with "Has"/"Have"), "%s %s Unverifiable".
std::vector<ResultGroupText> result_groups(const AlbumRecord& album);

// "%d %s": the number of tracks, "Track" or "Tracks".
std::wstring track_count_text(std::size_t tracks);

// What one album row shows.
struct AlbumRowTexts {
  std::wstring artist;   // line 1, bold; empty: not drawn
  std::wstring message;  // line 1, 256 DLU further; empty: not drawn
  std::wstring title;    // line 2; empty: not drawn
  // Categories 0 and 1: the result groups; others: none.
  std::vector<ResultGroupText> groups;
  // Other categories: "%d %s" tracks; categories 0 and 1: empty.
  std::wstring track_count;
  // The caption of the "ignore" button: "exclude" or "restore".
  std::wstring exclusion;
  bool operator==(const AlbumRowTexts&) const = default;
};

// One row per album of `visible`, for the category shown. `ignored_keys`:
// the ignored-album keys (exact comparison).
std::vector<AlbumRowTexts> album_rows(const std::vector<AlbumRecord>& albums, std::span<const std::size_t> visible,
                                      int category, const std::vector<std::wstring>& ignored_keys);
AlbumRowTexts album_row(const AlbumRecord& album, int category, bool ignored);

// "exclude", or "restore" for an album whose key is ignored.
const wchar_t* exclusion_caption(bool ignored);
bool is_ignored(const std::vector<std::wstring>& ignored_keys, std::wstring_view key);
// The "ignore" click: removes the key when it is there, otherwise appends
// it. Returns whether the album is now ignored.
bool toggle_ignored(std::vector<std::wstring>& ignored_keys, const std::wstring& key);

// The header's caption beside the "info" button: "Match Details" for the
// accurate and ripping-error categories, "Export" for the others.
const wchar_t* report_caption(int category);
// Whether the header carries "Write Tags to All": not for "Not Present",
// "Cannot Check" and the corrupted tracks.
bool shows_write_tags_to_all(int category);
