/*
 * Checks the rules behind the album actions: which requests the result and clear actions produce,
 * how many tracks writing to all albums covers and when it asks first, and how files are grouped
 * by folder and opened. It also checks when deleting is permanent and what percentage tag progress
 * shows. pairs flattens a request's tags into name/value pairs for comparison. track builds a
 * track whose file is an index into kFiles, which holds three paths in one folder.
 */
#include <gtest/gtest.h>

#include "library/tag_request_rules.h"
#include "ui/album_tag_requests.h"
#include "ui/corrupted_file_rules.h"
#include "ui/folder_groups.h"
#include "ui/tag_progress.h"

namespace {
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

Pairs pairs(const ItemList& tags) {
  Pairs out;
  for (const Item& item : tags.items) out.emplace_back(item.name, item.value);
  return out;
}

// `file` indexes the file list; an index outside it, such as -1, 5 or 7 here, means the track has
// no file.
TrackRecord track(std::int32_t file, std::int32_t number) {
  TrackRecord t;
  t.file_name_index = file;
  t.track_number = number;
  return t;
}

const std::vector<FileNameRecord> kFiles = {{1, 0, 0, L"C:\\A\\01.flac"}, {2, 0, 0, L"C:\\A\\02.flac"},
                                            {3, 0, 0, L"C:\\A\\03.flac"}};
// Identifier tags carry this value followed by "-N", where N is the track number.
constexpr wchar_t kId[] = L"003-0000abcd-00012345-1f0a2b3c";
}  // namespace

TEST(ResultTagRequests, LinesFirstThenTracks) {
  AlbumRecord album;
  album.disc_id = kId;
  album.lines = {L"Track 1: Tallydisc Verified Confidence 12, Pressing Offset +6 [TDv2 CRC 0A1B2C3D]",
                 L"Track 2: Track InAccurate", L"Track 3: File Corrupted", L"no colon here",
                 L"Track 12:  Not Enough Information in Tallydisc to Verify  "};
  // Paths pair with lines by position: the empty path and the line without a colon give no
  // first-pass request.
  album.paths = {L"C:\\A\\01.flac", L"C:\\A\\02.flac", L"", L"C:\\A\\x.flac", L"C:\\A\\12.flac"};
  album.tracks = {track(0, 1), track(1, 2), track(2, 3), track(7, 4)};
  // A first pass runs over the lines, then one request follows for each track whose file index
  // falls inside kFiles; track(7, 4) gets none.
  const auto requests = result_tag_requests(album, kFiles);

  // The verified line is rewritten to its confidence and bracketed value; other texts are kept,
  // trimmed of surrounding spaces.
  const std::wstring accurate = L"Tallydisc: Accurate (confidence 12)   [0A1B2C3D]";
  const std::vector<std::pair<std::wstring, Pairs>> expected = {
      // First pass: lines with a path and a colon.
      {L"C:\\A\\01.flac", {{L"TALLYDISCRESULT", accurate}, {L"TALLYDISCDISCID", std::wstring(kId) + L"-1"}}},
      {L"C:\\A\\02.flac", {{L"TALLYDISCRESULT", L"Track InAccurate"}, {L"TALLYDISCDISCID", std::wstring(kId) + L"-2"}}},
      {L"C:\\A\\12.flac",
       {{L"TALLYDISCRESULT", L"Not Enough Information in Tallydisc to Verify"},
        {L"TALLYDISCDISCID", std::wstring(kId) + L"-12"}}},
      // Second pass: tracks with a file, by their numbers.
      {L"C:\\A\\01.flac", {{L"TALLYDISCDISCID", std::wstring(kId) + L"-1"}, {L"TALLYDISCRESULT", accurate}}},
      {L"C:\\A\\02.flac", {{L"TALLYDISCDISCID", std::wstring(kId) + L"-2"}, {L"TALLYDISCRESULT", L"Track InAccurate"}}},
      {L"C:\\A\\03.flac", {{L"TALLYDISCDISCID", std::wstring(kId) + L"-3"}, {L"TALLYDISCRESULT", L"File Corrupted"}}},
  };
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(requests[i].path, expected[i].first) << i;
    EXPECT_EQ(pairs(requests[i].tags), expected[i].second) << i;
  }
}

TEST(ResultTagRequests, OddLinesAndAnAlbumWithoutIdentifier) {
  AlbumRecord album;
  // A track number of 0, a short prefix and a non-numeric number still yield result tags.
  album.lines = {L"Track 0: zero", L"Tr: short", L"Track x: text [0A1B2C3D]"};
  album.paths = {L"C:\\A\\0.flac", L"C:\\A\\s.flac", L"C:\\A\\x.flac"};
  album.tracks = {track(0, 9)};
  const auto requests = result_tag_requests(album, kFiles);
  // No identifier: result tags only; a track with neither gets no request.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(pairs(requests[0].tags), (Pairs{{L"TALLYDISCRESULT", L"zero"}}));
  EXPECT_EQ(pairs(requests[1].tags), (Pairs{{L"TALLYDISCRESULT", L"short"}}));
  EXPECT_EQ(pairs(requests[2].tags), (Pairs{{L"TALLYDISCRESULT", L"text [0A1B2C3D]"}}));

  album.disc_id = kId;
  const auto with_id = result_tag_requests(album, kFiles);
  ASSERT_EQ(with_id.size(), 4u);
  EXPECT_EQ(pairs(with_id[0].tags), (Pairs{{L"TALLYDISCRESULT", L"zero"}}));  // N = 0: no identifier tag
  // Track 9 has a file but no line, so it gets only the identifier tag.
  EXPECT_EQ(pairs(with_id[3].tags), (Pairs{{L"TALLYDISCDISCID", std::wstring(kId) + L"-9"}}));
}

TEST(ClearTagRequests, BothTagsOfEveryFileWithAPath) {
  AlbumRecord album;
  album.paths = {L"C:\\A\\01.flac", L"", L"C:\\A\\03.flac"};
  // The empty path is skipped; every other file gets both tags set to the removal marker.
  const auto requests = clear_tag_requests(album);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].path, L"C:\\A\\03.flac");
  EXPECT_EQ(pairs(requests[1].tags),
            (Pairs{{L"TALLYDISCDISCID", kRemoveTagValueMarker}, {L"TALLYDISCRESULT", kRemoveTagValueMarker}}));
}

TEST(WriteTagsToAll, SumOfTheShownAlbumsAndTheQuestion) {
  std::vector<AlbumRecord> albums(3);
  albums[0].tracks.resize(60);
  albums[1].tracks.resize(39);
  albums[2].tracks.resize(1);
  // Sums the track counts of the albums at the given indices: 60 + 39 = 99, and 100 with album 2
  // added.
  EXPECT_EQ(write_all_track_count(albums, {0, 1}), 99u);
  EXPECT_LT(write_all_track_count(albums, {0, 1}), kWriteAllQuestionTracks);
  EXPECT_EQ(write_all_track_count(albums, {2, 0, 1}), 100u);
  EXPECT_EQ(write_all_question(100), L"Write tags to 100 tracks?");
}

TEST(FolderGroups, ByExactFolderInFirstSeenOrder) {
  // Groups by the exact folder text up to the last backslash. Empty paths are dropped, and case
  // differences and subfolders form separate groups.
  const auto groups = group_by_directory(
      {L"C:\\B\\1.flac", L"", L"C:\\A\\1.flac", L"C:\\B\\2.flac", L"c:\\b\\3.flac", L"C:\\B\\Sub\\4.flac"});
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].directory, L"C:\\B\\");
  EXPECT_EQ(groups[0].files, (std::vector<std::wstring>{L"C:\\B\\1.flac", L"C:\\B\\2.flac"}));
  EXPECT_EQ(groups[1].directory, L"C:\\A\\");
  EXPECT_EQ(groups[2].directory, L"c:\\b\\");
  EXPECT_EQ(groups[3].directory, L"C:\\B\\Sub\\");

  AlbumRecord album;
  album.tracks = {track(2, 1), track(-1, 2), track(5, 3), track(0, 4)};
  // Tracks with index -1 or 5 fall outside kFiles and are dropped; the rest keep track order.
  EXPECT_EQ(album_track_paths(album, kFiles), (std::vector<std::wstring>{L"C:\\A\\03.flac", L"C:\\A\\01.flac"}));
}

TEST(FolderGroups, PlainFolderOnlyWhenTheSelectionFailedOtherThanByCancel) {
  std::vector<std::wstring> selected, plain;
  // One result per folder, in order: success, a failure code, then the cancel code.
  const std::int32_t results[] = {0, static_cast<std::int32_t>(0x80004005), kShellAborted};
  std::size_t call = 0;
  const FolderShell shell{[&](const FolderGroup& g) {
                            selected.push_back(g.directory);
                            return results[call++];
                          },
                          [&](const std::wstring& d) { plain.push_back(d); }};
  open_folders({L"C:\\A\\1.flac", L"C:\\B\\1.flac", L"C:\\C\\1.flac"}, shell);
  EXPECT_EQ(selected, (std::vector<std::wstring>{L"C:\\A\\", L"C:\\B\\", L"C:\\C\\"}));
  // Only the folder whose selection failed other than by cancel is opened plainly.
  EXPECT_EQ(plain, std::vector<std::wstring>{L"C:\\B\\"});
  // An empty list calls neither function.
  open_folders({}, shell);
  EXPECT_EQ(selected.size(), 3u);
}

TEST(CorruptedFileRules, PermanentDeletesAndDetailLines) {
  EXPECT_FALSE(deletes_permanently(L"C:\\x.flac", false));
  EXPECT_TRUE(deletes_permanently(L"C:\\x.flac", true));
  EXPECT_TRUE(deletes_permanently(L"\\\\server\\share\\x.flac", false));
  EXPECT_TRUE(deletes_permanently(L"\\\\?\\C:\\x.flac", false));
  EXPECT_EQ(delete_caption(), L"Auralith Tallydisc");
  // Detail lines come back as given, or as the error text alone when there are none.
  EXPECT_EQ(details_lines({L"a", L"b"}, L"error"), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(details_lines({}, L"error"), std::vector<std::wstring>{L"error"});
}

TEST(TagProgress, ShareOfTheJobsDone) {
  // 100 - 100 * pending / total with the division rounding down, e.g. 1 of 4 pending gives 75.
  EXPECT_EQ(tag_progress_percent(1, 4), 75u);
  EXPECT_EQ(tag_progress_percent(4, 4), 0u);
  EXPECT_EQ(tag_progress_percent(0, 4), 100u);
  EXPECT_EQ(tag_progress_percent(2, 3), 34u);  // 100 - 200 / 3
  EXPECT_EQ(tag_progress_percent(9, 4), 0u);   // more queued since: never below 0
  EXPECT_EQ(tag_progress_percent(0, 0), 0u);
}
