/*
 * Tests the helpers that turn an AlbumRecord into the texts of a list row. Track lists keep their
 * stored order and fold only runs of three or more consecutive numbers into ranges. Result groups
 * pick singular or plural wording from the counts. album_rows emits rows in the order of the given
 * indices and fills different fields depending on the category. The ignored-key list is matched
 * exactly, case included, and the same category constants decide the header caption and the
 * write-tags-to-all flag.
 */
#include "ui/album_row_texts.h"

#include <gtest/gtest.h>

#include "ui/album_categories.h"

// A run of two such as 4, 5 stays as two numbers while 1, 2, 3 becomes 1-3, and the last case
// expects 2147483647 followed by the lowest int to stay unjoined.
TEST(AlbumRowTexts, TrackNumberLists) {
  const struct {
    std::vector<std::int32_t> numbers;
    const wchar_t* text;
  } cases[] = {
      {{1, 2, 3, 5, 7, 8}, L"1-3, 5, 7, 8"},
      {{4, 5}, L"4, 5"},
      {{9}, L"9"},
      {{}, L""},
      {{1, 2, 3, 4, 10, 11, 12}, L"1-4, 10-12"},
      {{3, 1, 2}, L"3, 1, 2"},  // stored order, not sorted
      {{5, 5, 6}, L"5, 5, 6"},
      {{2147483646, 2147483647, -2147483647 - 1}, L"2147483646, 2147483647, -2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(track_number_list(c.numbers), c.text);
}

TEST(AlbumRowTexts, ResultGroupsWithSingularAndPluralWords) {
  AlbumRecord a;
  // A default-constructed record has zero counts and gives no groups at all.
  EXPECT_TRUE(result_groups(a).empty());
  a.accurate_count = 1;
  a.inaccurate_count = 1;
  a.inaccurate_tracks = {4};
  a.not_enough_info_count = 1;
  a.not_enough_info_tracks = {2};
  // With counts of 1 the wording is singular ("Track", "Has"), and the order is always accurate,
  // errors, unverifiable. The accurate group shows a count, but the other two list track numbers.
  EXPECT_EQ(result_groups(a), (std::vector<ResultGroupText>{{ResultMarker::kAccurate, L"1 Track Accurate"},
                                                             {ResultMarker::kErrors, L"Track 4 Has Errors"},
                                                             {ResultMarker::kUnverifiable, L"Track 2 Unverifiable"}}));
  a.accurate_count = 0;
  a.inaccurate_count = 3;
  a.inaccurate_tracks = {1, 2, 3};
  a.not_enough_info_count = 2;
  a.not_enough_info_tracks = {5, 7};
  // A zero accurate count drops that group, and counts above 1 switch to "Tracks" and "Have".
  EXPECT_EQ(result_groups(a), (std::vector<ResultGroupText>{{ResultMarker::kErrors, L"Tracks 1-3 Have Errors"},
                                                             {ResultMarker::kUnverifiable, L"Tracks 5, 7 Unverifiable"}}));
  a.inaccurate_count = a.not_enough_info_count = 0;
  a.accurate_count = 12;
  EXPECT_EQ(result_groups(a), (std::vector<ResultGroupText>{{ResultMarker::kAccurate, L"12 Tracks Accurate"}}));
}

TEST(AlbumRowTexts, RowsByCategoryAndExclusionCaption) {
  std::vector<AlbumRecord> albums(2);
  albums[0].artist = L"Artist";
  albums[0].title = L"Title";
  albums[0].message = L"Cannot Check: Incomplete Album";
  albums[0].key = L"artist-title";
  albums[0].tracks.resize(1);
  albums[0].accurate_count = 1;
  albums[1].key = L"other";
  albums[1].tracks.resize(11);
  // "ARTIST-TITLE" differs from the key "artist-title" only in case, so album 0 still counts as
  // not ignored, while "other" matches album 1 exactly.
  const std::vector<std::wstring> ignored = {L"ARTIST-TITLE", L"other"};

  const auto accurate = album_rows(albums, std::vector<std::size_t>{0, 1}, category::kAccurate, ignored);
  ASSERT_EQ(accurate.size(), 2u);
  // In the accurate category the track-count text is empty, the result groups are filled and a
  // non-ignored album offers "exclude".
  EXPECT_EQ(accurate[0], (AlbumRowTexts{L"Artist", L"Cannot Check: Incomplete Album", L"Title",
                                        {{ResultMarker::kAccurate, L"1 Track Accurate"}}, L"", L"exclude"}));
  EXPECT_EQ(accurate[1].exclusion, L"restore");
  EXPECT_TRUE(accurate[1].groups.empty());

  // In these categories each row shows its track count, "1 Track" or "11 Tracks", and no groups
  // even when the counts are set; rows follow the index order {1, 0}.
  for (int c : {category::kNotPresent, category::kCannotCheck, category::kTotal, category::kUserExcluded}) {
    const auto rows = album_rows(albums, std::vector<std::size_t>{1, 0}, c, ignored);
    EXPECT_EQ(rows[0].track_count, L"11 Tracks");
    EXPECT_EQ(rows[1].track_count, L"1 Track");
    EXPECT_TRUE(rows[1].groups.empty());
  }
}

TEST(AlbumRowTexts, ToggleAddsAndRemovesTheExactKey) {
  std::vector<std::wstring> keys = {L"a", L"B"};
  // Adding "b" leaves "B" in place because matching is exact, and a true result means the key was
  // added.
  EXPECT_TRUE(toggle_ignored(keys, L"b"));
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"a", L"B", L"b"}));
  // False means the key was found and removed.
  EXPECT_FALSE(toggle_ignored(keys, L"a"));
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"B", L"b"}));
  EXPECT_TRUE(is_ignored(keys, L"B"));
  EXPECT_FALSE(is_ignored(keys, L"a"));
}

// Only the two match categories use "Match Details", and the write-tags flag does not follow the
// caption.
TEST(AlbumRowTexts, HeaderCaptionsAndWriteTagsToAll) {
  const struct {
    int category;
    const wchar_t* caption;
    bool write_tags;
  } cases[] = {
      {category::kAccurate, L"Match Details", true},  {category::kWithErrors, L"Match Details", true},
      {category::kNotPresent, L"Export", false},      {category::kCannotCheck, L"Export", false},
      {category::kTotal, L"Export", true},            {category::kCorrupted, L"Export", false},
      {category::kUserExcluded, L"Export", true},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(report_caption(c.category), c.caption) << c.category;
    EXPECT_EQ(shows_write_tags_to_all(c.category), c.write_tags) << c.category;
  }
}
