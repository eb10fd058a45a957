/*
 * Builds tag-engine requests for one album from its result lines and its tracks. Lines paired with
 * paths give a result tag, plus a disc-id tag when the track number parses. Each track whose file
 * is in the table gives a disc-id tag and the result of its "Track N: " line. Clear requests mark
 * both tags for removal on every path that is not empty, and the write-all helpers count the
 * tracks and word the question.
 */
#include "ui/album_tag_requests.h"

#include <cstdint>

#include "base/number_text.h"
#include "library/tag_request_rules.h"
#include "verify/result_tag_text.h"

namespace {
// "Track N: " puts the colon after the first six characters; the number
// stands from the space after "Track" up to the colon.
constexpr std::size_t kTrackNumberStart = 5;

// Only spaces are trimmed; text made only of spaces becomes empty.
std::wstring trim_spaces(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void add_disc_id(ItemList& tags, const AlbumRecord& album, std::int32_t track_number) {
  if (album.disc_id.empty()) return;
  tags.items.push_back({kDiscIdTagName, disc_id_tag_text(album.disc_id, track_number), {}});
}

bool valid_file(std::int32_t index, const std::vector<FileNameRecord>& file_names) {
  return index >= 0 && static_cast<std::size_t>(index) < file_names.size();
}
}  // namespace

std::vector<TagRequest> result_tag_requests(const AlbumRecord& album, const std::vector<FileNameRecord>& file_names) {
  std::vector<TagRequest> requests;
  // Lines and paths pair by index, so the shorter list bounds the loop. A line without a colon, or
  // whose path is empty, gives no request.
  for (std::size_t i = 0; i < album.lines.size() && i < album.paths.size(); ++i) {
    const std::wstring& line = album.lines[i];
    const std::size_t colon = line.find(L':');
    if (album.paths[i].empty() || colon == std::wstring::npos) continue;
    TagRequest request{album.paths[i], {}};
    request.tags.items.push_back({kResultTagName, result_tag_text(std::wstring_view(line).substr(colon + 1)), {}});
    // Example: in "Track 12: ..." the colon sits at 8, so " 12" is parsed as 12. Numbers outside
    // 1..INT32_MAX, or a colon at or before index 5, give only the result tag.
    if (colon > kTrackNumberStart) {
      const std::int64_t n = parse_decimal_signed(trim_spaces(line.substr(kTrackNumberStart, colon - kTrackNumberStart)));
      if (n > 0 && n <= INT32_MAX) add_disc_id(request.tags, album, static_cast<std::int32_t>(n));
    }
    requests.push_back(std::move(request));
  }
  // The second pass matches lines by the exact prefix "Track N: " and uses only the first match. A
  // request with no items (no disc id and no matching line) is dropped.
  for (const TrackRecord& track : album.tracks) {
    if (!valid_file(track.file_name_index, file_names)) continue;
    TagRequest request{file_names[static_cast<std::size_t>(track.file_name_index)].path, {}};
    add_disc_id(request.tags, album, track.track_number);
    const std::wstring prefix = L"Track " + std::to_wstring(track.track_number) + L": ";
    for (const std::wstring& line : album.lines) {
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      request.tags.items.push_back({kResultTagName, result_tag_text(std::wstring_view(line).substr(prefix.size())), {}});
      break;
    }
    if (!request.tags.items.empty()) requests.push_back(std::move(request));
  }
  return requests;
}

TagRequest clear_tag_request(const std::wstring& path) {
  TagRequest request{path, {}};
  request.tags.items.push_back({kDiscIdTagName, kRemoveTagValueMarker, {}});
  request.tags.items.push_back({kResultTagName, kRemoveTagValueMarker, {}});
  return request;
}

// Each path that is not empty gets both tags marked with kRemoveTagValueMarker.
std::vector<TagRequest> clear_tag_requests(const AlbumRecord& album) {
  std::vector<TagRequest> requests;
  for (const std::wstring& path : album.paths)
    if (!path.empty()) requests.push_back(clear_tag_request(path));  // empty: a track without a file
  return requests;
}

// Indexes outside `albums` add nothing to the count.
std::size_t write_all_track_count(const std::vector<AlbumRecord>& albums, const std::vector<std::size_t>& shown) {
  std::size_t tracks = 0;
  for (std::size_t a : shown)
    if (a < albums.size()) tracks += albums[a].tracks.size();
  return tracks;
}

std::wstring write_all_question(std::size_t tracks) {
  return L"Write tags to " + std::to_wstring(tracks) + L" tracks?";
}
