/*
 * Turns album list data into the lines of the text report. report_lines either lists the corrupted
 * files or walks the visible albums in display order, giving each album its heading line, its
 * track lines and an empty line after them.
 */
#include "ui/report_lines.h"

#include <algorithm>

#include "ui/album_categories.h"

namespace {
// Trims only the space character; an all-space text becomes empty.
std::wstring trim_spaces(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// Empty identifiers give an empty part, so the album line then ends in the three spaces put before
// it.
std::wstring identifier_part(const std::wstring& disc_id) {
  if (disc_id.empty()) return {};
  std::wstring ids;
  for (wchar_t c : disc_id) {
    if (c == L'#') ids += L"  ";
    else ids.push_back(c);
  }
  return L"[Tallydisc DiscIDs: " + ids + L"]";
}

// Track lines come from the first source that is not empty: the prepared lines paired with paths,
// else the bare paths, else the tracks sorted by number.
void append_track_lines(const AlbumListData& data, const AlbumRecord& album, std::vector<std::wstring>& lines) {
  if (!album.lines.empty()) {
    // Lines and paths are paired only up to the shorter list, and a pair with an empty line is
    // dropped.
    const std::size_t n = std::min(album.lines.size(), album.paths.size());
    for (std::size_t j = 0; j < n; ++j)
      if (!album.lines[j].empty()) lines.push_back(L"  " + album.lines[j] + L"  " + album.paths[j]);
    return;
  }
  if (!album.paths.empty()) {
    for (const std::wstring& path : album.paths) lines.push_back(L"  " + path);
    return;
  }
  // Sorting pointers leaves album.tracks untouched; stable_sort keeps tracks of equal number in
  // their stored order.
  std::vector<const TrackRecord*> tracks;
  for (const TrackRecord& track : album.tracks) tracks.push_back(&track);
  std::stable_sort(tracks.begin(), tracks.end(),
                   [](const TrackRecord* x, const TrackRecord* y) { return x->track_number < y->track_number; });
  for (const TrackRecord* track : tracks) {
    // Tracks whose file index is negative or past file_names are left out.
    if (track->file_name_index < 0 || static_cast<std::size_t>(track->file_name_index) >= data.file_names.size())
      continue;
    // Track number 0 gets no prefix; track 3 gives "  Track 3: " followed by the path.
    const std::wstring number =
        track->track_number == 0 ? std::wstring() : L"Track " + std::to_wstring(track->track_number) + L": ";
    lines.push_back(L"  " + number + data.file_names[static_cast<std::size_t>(track->file_name_index)].path);
  }
}
}  // namespace

std::wstring report_album_line(const AlbumRecord& album, int category) {
  std::wstring line = album.artist + (album.artist.empty() ? L"" : L" - ") + album.title + L"   " +
                      identifier_part(album.disc_id);
  // Only here does a message replace the trailing spaces: "A - B   " with message M becomes "A -
  // B" plus eight spaces plus M.
  if (category == category::kCannotCheck && !album.message.empty()) {
    line = trim_spaces(line);
    if (!line.empty()) line += L"        ";
    line += album.message;
  }
  return line;
}

std::vector<std::wstring> report_lines(const AlbumListData& data, int category, std::span<const std::size_t> visible) {
  std::vector<std::wstring> lines;
  // visible is not used for this category; the files come from corrupted_file_paths.
  if (category == category::kCorrupted) {
    lines = {L"Corrupted Tracks", L"", L""};
    for (const CorruptedFile& file : corrupted_file_paths(data)) lines.push_back(file.path);
    return lines;
  }
  for (std::size_t a : visible) {
    if (a >= data.albums.size()) continue;
    const AlbumRecord& album = data.albums[a];
    lines.push_back(report_album_line(album, category));
    append_track_lines(data, album, lines);
    // The empty line separates albums, and the report also ends with one.
    lines.emplace_back();
  }
  return lines;
}
