/*
 * Builds the list of shown album indexes by picking a category's albums, keeping the ones matching
 * the search and sorting them. It also counts each category and lists the files behind corrupted
 * rows. Searching uses test_lower_case through a SearchFolding, so results do not depend on the
 * platform.
 */
#include "ui/visible_list.h"

#include <gtest/gtest.h>

#include "ui/list_fixture.h"
#include "ui/test_lower_case.h"

namespace {
// One folding object, built on first use and shared by every call.
const SearchFolding& folding() {
  static const SearchFolding f(test_lower_case);
  return f;
}

// The accurate list holds albums 0, 2 and 1, and cannot-check holds album 3. The single index
// record points at file 5 and is listed twice as corrupted.
ListFixture list_fixture() {
  ListFixture f;
  f.add(L"Zed", L"Blue Two", L"zed-bluetwo");
  f.add(L"Amy", L"Red", L"amy-red");
  f.add(L"Éva", L"Blue One", L"eva-blueone");
  f.add(L"Bob", L"Green", L"bob-green");
  f.lists.accurate.add(0);
  f.lists.accurate.add(2);
  f.lists.accurate.add(1);
  f.lists.cannot_check.add(3);
  f.add_file(5, L"C:\\bad.flac");
  f.add_index_record(5);
  f.corrupted = {0, 0};
  return f;
}
}  // namespace

TEST(VisibleList, CategoryThenSearchThenSort) {
  const ListFixture f = list_fixture();
  const AlbumListData d = f.data();
  using V = std::vector<std::size_t>;
  // Sorted by artist: Amy, Éva, Zed. The folded É sorts with E.
  EXPECT_EQ(visible_list(d, category::kAccurate, L"", SortMode::kArtistAlbum, folding()), (V{1, 2, 0}));
  // The placeholder text counts as no search. Sorted by album: Blue One, Blue Two, Red.
  EXPECT_EQ(visible_list(d, category::kAccurate, kSearchPlaceholder, SortMode::kAlbum, folding()), (V{2, 0, 1}));
  EXPECT_EQ(visible_list(d, category::kAccurate, L"blue", SortMode::kArtistAlbum, folding()), (V{2, 0}));
  // Every album contains an "e". Sorted by album: Blue One, Blue Two, Green, Red.
  EXPECT_EQ(visible_list(d, category::kTotal, L"e", SortMode::kAlbum, folding()), (V{2, 0, 3, 1}));
  EXPECT_EQ(visible_list(d, category::kTotal, L"eva", SortMode::kArtistAlbum, folding()), (V{2}));
  EXPECT_EQ(visible_list(d, category::kCannotCheck, L"", SortMode::kNewest, folding()), (V{3}));
  EXPECT_TRUE(visible_list(d, category::kNotPresent, L"", SortMode::kArtistAlbum, folding()).empty());
  // Corrupted rows are not albums, so no album indexes are shown for that category.
  EXPECT_TRUE(visible_list(d, category::kCorrupted, L"", SortMode::kArtistAlbum, folding()).empty());
}

TEST(VisibleList, CountsAndCorruptedRows) {
  const ListFixture f = list_fixture();
  const CategoryCounts counts = category_counts(f.data());
  EXPECT_EQ(counts.accurate, 3u);
  EXPECT_EQ(counts.cannot_check, 1u);
  // The duplicate corrupted entry is counted, giving 2; the total counts albums, giving 4.
  EXPECT_EQ(counts.corrupted_tracks, 2u);
  EXPECT_EQ(counts.total, 4u);
  EXPECT_EQ(counts.with_errors + counts.not_present + counts.user_excluded, 0u);
  EXPECT_EQ(corrupted_file_paths(f.data()),
            (std::vector<CorruptedFile>{{0, L"C:\\bad.flac"}, {0, L"C:\\bad.flac"}}));
}
