/*
 * Copies a finished check into its album record and files the album index into one of the lists
 * the main window counts. A failed check sends the album to cannot_check. Otherwise the statuses
 * are tallied and the lines copied, and the album goes to accurate, with_errors or not_present. An
 * album already in not_present gets its counts and lines refreshed but keeps its list and its
 * message. album_summary_line reads the lists back in a fixed order of precedence.
 */
#include "verify/harvest.h"

#include <unordered_set>

#include "verify/verdict_texts.h"

// Every count and list is cleared first, so harvesting the same album again never adds to the
// earlier totals. The message is not cleared, and is set only on the failed and not-present paths.
void harvest(const TDAlbumCheck& check, std::size_t album_index, AlbumRecord& album, TDAlbumLists& lists) {
  album.accurate_count = 0;
  album.inaccurate_count = 0;
  album.not_enough_info_count = 0;
  album.lines.clear();
  album.paths.clear();
  album.statuses.clear();
  album.inaccurate_tracks.clear();
  album.not_enough_info_tracks.clear();
  if (check.failed) {
    album.message = verdict_text::kCheckFailed;
    lists.cannot_check.add_once(album_index);
    return;
  }

  for (std::size_t i = 0; i < check.statuses.size(); ++i) {
    // A status with no matching track entry is counted under track number 0.
    const std::int32_t number = i < check.tracks.size() ? check.tracks[i].track_number : 0;
    switch (check.statuses[i]) {
      case track_status::kAccurate:
        ++album.accurate_count;
        break;
      case track_status::kInaccurate:
        ++album.inaccurate_count;
        album.inaccurate_tracks.push_back(number);
        break;
      case track_status::kNotEnoughInformation:
        ++album.not_enough_info_count;
        album.not_enough_info_tracks.push_back(number);
        break;
      default:
        break;
    }
    // Only statuses that have a line are copied, so lines, paths and statuses keep one length. A
    // missing track gives an empty path.
    if (i < check.lines.size()) {
      album.lines.push_back(check.lines[i]);
      album.paths.push_back(i < check.tracks.size() ? check.tracks[i].path : std::wstring());
      album.statuses.push_back(check.statuses[i]);
    }
  }

  // The accurate count is compared with the distinct non-empty paths, not with the status count.
  // For example, three tracks in three files with 3 accurate go to accurate, with 2 accurate to
  // with_errors, and with 0 to not_present.
  std::unordered_set<std::wstring> files;
  for (const auto& path : album.paths)
    if (!path.empty()) files.insert(path);
  const auto file_count = static_cast<std::int32_t>(files.size());

  if (lists.not_present.contains(album_index)) return;
  if (file_count > 0 && album.accurate_count >= file_count) {
    lists.accurate.add(album_index);
  } else if (album.accurate_count > 0) {
    lists.with_errors.add(album_index);
  } else {
    lists.not_present.add(album_index);
    if (!check.album_message.empty()) {
      album.message = check.album_message;
    } else {
      album.message = verdict_text::kAlbumNotPresent;
      // The filler lines follow the record's own track list, not the check.
      if (album.lines.empty()) {
        // Lines and paths stay parallel: the album list and the report pair
        // them up.
        album.lines.assign(album.tracks.size(), verdict_text::kTrackNotPresent);
        album.paths.assign(album.tracks.size(), std::wstring());
        album.statuses.assign(album.tracks.size(), track_status::kNoFile);
      }
    }
  }
}

// The lists are tested in a fixed order, so an index in several lists reports the first of them,
// and one in none reports cannot-check.
std::wstring album_summary_line(const TDAlbumLists& lists, std::size_t album_index, const AlbumRecord& album) {
  std::wstring line = L"album: ";
  if (lists.accurate.contains(album_index)) {
    line += L"accurate";
  } else if (lists.with_errors.contains(album_index)) {
    line += L"errors";
  } else if (lists.not_present.contains(album_index)) {
    line += L"not-present";
  } else {
    line += L"cannot-check";
  }
  if (!album.message.empty()) line += L": " + album.message;
  return line;
}
