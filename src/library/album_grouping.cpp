/*
 * Groups the library's file index into albums, and later lays out one album's tracks for
 * verification. group_albums walks the index records in order. It drops flagged records, records
 * with no name and, when asked, tracks that are not CD quality. It then derives an album key from
 * the tags, folder and extension, and either joins an existing album or starts one through
 * start_album, appending a TrackRecord to it. The albums vector, the album_by_key map and
 * new_albums share positions, so an album's position is fixed once it is pushed. The two
 * build_track_list functions then pick one album's tracks by track number or against a table of
 * contents of lengths.
 */
#include "library/album_grouping.h"

#include <algorithm>

#include "library/album_key.h"
#include "library/album_tag_rules.h"
#include "base/number_text.h"
#include "base/path_rules.h"

namespace {
// One CD sector holds 588 stereo 16-bit samples (2352 bytes / 4), so sample counts divide by this
// to give lengths in sectors.
constexpr std::int64_t kSamplesPerSector = 588;
// A length in sectors that no track has: pads a table of contents that
// lists fewer lengths than its track count.
constexpr wchar_t kNoTrackLength[] = L"123456789";
// The count comes from a tag: padding stops at the largest track count a
// disc identifier's three digits can state.
constexpr std::int64_t kMaxTocTracks = 999;

// The album artist comes from the "album artist" tag, then "Various Artists" when Compilation
// reads true, then the track artist; it can be empty when all three are missing.
std::wstring album_artist_of(const ItemList& tags) {
  std::wstring artist = tags.value_of(L"album artist");
  if (!artist.empty()) return artist;
  if (is_true_value(tags.value_of(L"Compilation"))) return L"Various Artists";
  return tags.value_of(L"artist");
}

// The album goes at the end of tables.albums and is indexed in both album_by_key and new_albums;
// the caller reads tables.albums.size() beforehand to know the same position. The total track
// count comes from the creating track only.
void start_album(AlbumGroupingTables& tables, std::wstring key, const std::wstring& artist,
                 const std::wstring& title, std::int32_t total,
                 const ArtFinder& arts, const GroupingOptions& options, const GroupingHooks& hooks,
                 const FileIndexRecord& record) {
  AlbumRecord album;
  album.artist = first_line_trimmed(artist);
  album.title = first_line_trimmed(title);
  album.key = key;
  album.total_tracks = total;
  // Decoded once, from the track that creates the album.
  if (const auto art = arts.find(record); art && hooks.decode_cover)
    album.cover = hooks.decode_cover(*art, options.thumbnail_size);
  // Taken before push_back, so it is the index of the element pushed next.
  const std::size_t position = tables.albums.size();
  tables.albums.push_back(std::move(album));
  tables.album_by_key.emplace(std::move(key), position);
  tables.new_albums.push_back(position);
}

// A display text that a later track disagrees with is blanked for good.
void blank_if_different(std::wstring& display, const std::wstring& tag) {
  // An empty display stays empty, so once it is blanked no later track restores it. The tag is
  // trimmed to its first line, the same way start_album stored it.
  if (!display.empty() && display != first_line_trimmed(tag)) display.clear();
}

// The length is passed separately so that the table of contents path can report the expected
// length instead of the track's own. A track that is not lossless CD quality gets cache_stamp -1.
// The .at call throws std::out_of_range for an index beyond the name records.
VerificationTrackEntry entry_for(const TrackRecord& track, std::int32_t length, std::int32_t number,
                                 const FileNameTable& file_names) {
  VerificationTrackEntry e;
  e.length = length;
  e.track_number = number;
  const FileNameRecord& name = file_names.records.at(static_cast<std::size_t>(track.file_name_index));
  e.file_id = name.file_id;
  e.path = name.path;
  e.file_stamp = name.file_stamp;
  e.cache_stamp = track.lossless_cd_quality ? track.track_stamp : -1;
  return e;
}
}  // namespace

void group_albums(const GroupingInput& input, const GroupingOptions& options, const GroupingHooks& hooks,
                  AlbumGroupingTables& tables) {
  // All outputs are reset first, so a cancelled run leaves only the albums grouped so far.
  tables = {};
  FileNameFinder finder(input.file_names.records);
  const ArtFinder arts(input.art_index, input.album_arts);
  const std::size_t count = input.file_index.size();
  // Guards the progress division on an empty index; with 250 records, i = 125 reports 50.
  const std::size_t divisor = count == 0 ? 1 : count;
  for (std::size_t i = 0; i < count; ++i) {
    if (hooks.cancelled && hooks.cancelled()) return;
    if (hooks.progress) hooks.progress(static_cast<int>(i * 100 / divisor));
    const FileIndexRecord& record = input.file_index[i];
    // Any nonzero state skips the record. Only records without the kStateSkipQuietly bit are
    // listed as corrupted, by their index in file_index.
    if (record.state() != 0) {
      if ((record.state() & kStateSkipQuietly) == 0) tables.corrupted_files.push_back(i);
      continue;
    }
    const std::int64_t name_index = finder.find(record.file_id());
    // A record whose file id has no entry in the name table is dropped without a report.
    if (name_index < 0) continue;
    const std::wstring& path = input.file_names.records[static_cast<std::size_t>(name_index)].path;

    const TrackEntry entry = read_track_entry(input.inf_props_n_tags, record);
    const bool lossless = is_lossless_cd_quality(entry.header, entry.properties.value_of(L"Audio Quality"));
    if (!lossless && options.skip_non_cd_quality != 0) continue;

    const std::wstring artist = album_artist_of(entry.tags);
    const std::wstring title = entry.tags.value_of(L"album");
    const std::wstring track_tag = entry.tags.value_of(L"track");
    const std::int32_t number = track_number_from_tag(track_tag);
    const std::int32_t total = track_total_from_tag(track_tag);
    // A track tag that states a total but yields number 0 is not grouped at all.
    if (number == 0 && total != 0) continue;
    const std::int32_t disc = track_number_from_tag(entry.tags.value_of(L"disc"));

    // With album_defined_by == 0 the folder joins the key, so identical tags in two folders make
    // two albums. The extension always joins it, so copies in different formats stay apart.
    std::wstring key = make_album_key(artist, title, disc, options.album_defined_by == 0 ? directory_part(path) : L"",
                                      extension(path));
    std::size_t position = 0;
    if (const auto found = tables.album_by_key.find(key); found != tables.album_by_key.end()) {
      position = found->second;
      blank_if_different(tables.albums[position].artist, artist);
      blank_if_different(tables.albums[position].title, title);
    } else {
      // Read before start_album pushes, so it equals the new album's index.
      position = tables.albums.size();
      start_album(tables, std::move(key), artist, title, total, arts, options, hooks, record);
    }
    AlbumRecord& album = tables.albums[position];
    // The disc id is taken from the first track of the album that carries a nonempty one.
    if (album.disc_id.empty()) album.disc_id = disc_id_from_tag(entry.tags.value_of(L"TallydiscDiscID"));

    TrackRecord track;
    track.file_name_index = static_cast<std::int32_t>(name_index);
    track.sample_count = sample_count_from_text(entry.properties.value_of(L"Sample Count"));
    const std::int64_t sectors = track.sample_count / kSamplesPerSector;
    // Lengths beyond INT32_MAX sectors clamp instead of wrapping.
    track.length_sectors = sectors > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sectors);
    track.track_number = number;
    track.lossless_cd_quality = lossless;
    track.tag_checksum = tag_checksum_from_result(entry.tags.value_of(L"TallydiscResult"));
    track.track_stamp = record.track_stamp();
    album.tracks.push_back(track);
  }
}

// Requires track numbers 1 to N, where N is the album's track count; each number takes the first
// track with that number. A gap returns false, with entries holding the numbers found so far:
// tracks numbered 1, 2, 2 fail at 3.
bool build_track_list_by_number(const AlbumRecord& album, const FileNameTable& file_names,
                                std::vector<VerificationTrackEntry>& entries) {
  entries.clear();
  for (std::size_t n = 1; n <= album.tracks.size(); ++n) {
    const auto number = static_cast<std::int32_t>(n);
    const TrackRecord* found = nullptr;
    for (const auto& track : album.tracks) {
      if (track.track_number == number) {
        found = &track;
        break;
      }
    }
    if (!found) return false;
    entries.push_back(entry_for(*found, found->length_sectors, number, file_names));
  }
  return true;
}

// Each position of the expected lengths, padded with kNoTrackLength up to the count text (capped
// at 999), takes the first track matching both number and length, else length alone, else number
// alone. One track can fill several positions. An unmatched position gets an entry with no file,
// and the result becomes false.
bool build_track_list_by_toc(const AlbumRecord& album, const FileNameTable& file_names,
                             std::wstring_view count_text, const std::vector<std::wstring>& lengths,
                             std::vector<VerificationTrackEntry>& entries) {
  entries.clear();
  std::vector<std::wstring> expected = lengths;
  if (!count_text.empty()) {
    // A count below lengths.size() adds nothing; the given lengths are never trimmed.
    const std::int64_t count = std::min(parse_decimal_signed(count_text), kMaxTocTracks);
    while (static_cast<std::int64_t>(expected.size()) < count) expected.emplace_back(kNoTrackLength);
  }
  bool all_found = true;
  for (std::size_t j = 0; j < expected.size(); ++j) {
    const auto number = static_cast<std::int32_t>(j + 1);
    const std::int64_t wanted = parse_decimal_signed(expected[j]);
    const auto length = static_cast<std::int32_t>(wanted);
    auto first = [&](auto matches) -> const TrackRecord* {
      for (const auto& track : album.tracks)
        if (matches(track)) return &track;
      return nullptr;
    };
    const TrackRecord* found = first([&](const TrackRecord& t) { return t.track_number == number && t.length_sectors == wanted; });
    if (!found) found = first([&](const TrackRecord& t) { return t.length_sectors == wanted; });
    if (!found) found = first([&](const TrackRecord& t) { return t.track_number == number; });
    if (found) {
      entries.push_back(entry_for(*found, length, number, file_names));
    } else {
      VerificationTrackEntry missing;
      missing.length = length;
      missing.track_number = number;
      entries.push_back(missing);
      all_found = false;
    }
  }
  return all_found;
}
