#include "ui/album_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

TEST(AlbumSort, NaturalOrderOfKeys) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int order;
  } cases[] = {
      {L"artist-album2", L"artist-album10", -1},
      {L"a9b", L"a10a", -1},
      {L"a99999999999999999999", L"a100000000000000000000", -1},  // beyond 64 bits
      {L"a02", L"a2", -1},      // equal values: the code units decide
      {L"a2x", L"a02y", -1},    // ... but only when all else is equal
      {L"élan", L"elephant", -1},  // as if without the accent
      {L"elan", L"élan", -1},
      {L"Zebra", L"apple", 1},
      {L"apple", L"Apple", 1},  // 'A' < 'a' breaks the tie
      {L"ğ", L"h", -1},
      {L"ÿ", L"a", -1},  // not in the table: "_" (0x5F) sorts before letters
      {L"ÿ", L"\x4E00", -1},
      {L"a1", L"a_", -1},  // digits before "_"
      {L"a", L"a0", -1},
      {L"same", L"same", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compare_album_keys(c.a, c.b)), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(compare_album_keys(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
  }
}

namespace {
// Keys that mix digit runs, leading zeros, accents, case and short texts.
const std::vector<std::wstring> kMixedKeys = {
    L"",   L"a",   L"A",  L"á",    L"Á",   L"a1",   L"a01", L"a001", L"a10", L"a9", L"a_", L"a-",
    L"a\x4E00", L"aÿ", L"b", L"B2", L"b02", L"b2a", L"b02a", L"0",  L"00",  L"007", L"7",  L"ð",
    L"o",  L"ø",   L"z",  L"Ž",    L"{",   L"~1",   L"ÿ9",  L"_",    L"1a",  L"01b"};
}  // namespace

// Sorting relies on a strict weak ordering: antisymmetry and transitivity.
TEST(AlbumSort, KeyOrderIsConsistentOverEveryTriple) {
  const std::vector<std::wstring>& keys = kMixedKeys;
  for (const auto& x : keys) {
    EXPECT_EQ(compare_album_keys(x, x), 0);
    for (const auto& y : keys) {
      EXPECT_EQ(sign(compare_album_keys(x, y)), -sign(compare_album_keys(y, x))) << x << " " << y;
      if (x != y) {
        EXPECT_NE(compare_album_keys(x, y), 0) << x << " " << y;
      }
      for (const auto& z : keys) {
        if (compare_album_keys(x, y) < 0 && compare_album_keys(y, z) < 0) {
          EXPECT_LT(compare_album_keys(x, z), 0) << x << " " << y << " " << z;
        }
      }
    }
  }
}

namespace {
struct SortFixture {
  std::vector<AlbumRecord> albums;
  std::vector<FileNameRecord> file_names;

  // An album whose first track has these two stamps; no track for stamps
  // of 0, a track outside the file-name table for `missing`.
  void add(std::wstring key, std::wstring title, std::uint64_t stamp1 = 0, std::uint64_t stamp2 = 0,
           bool missing = false) {
    AlbumRecord a;
    a.key = std::move(key);
    a.title = std::move(title);
    if (stamp1 != 0 || missing) {
      TrackRecord t;
      t.file_name_index = missing ? 999 : static_cast<std::int32_t>(file_names.size());
      a.tracks.push_back(t);
      file_names.push_back({static_cast<std::int32_t>(file_names.size()), stamp1, stamp2, L"p"});
    }
    albums.push_back(std::move(a));
  }
  std::vector<std::size_t> sorted(SortMode mode) const {
    std::vector<std::size_t> v(albums.size());
    std::iota(v.begin(), v.end(), std::size_t{0});
    sort_albums(v, mode, albums, file_names);
    return v;
  }
};
}  // namespace

TEST(AlbumSort, EachModeOrdersTheVisibleList) {
  SortFixture f;
  f.add(L"b-album10", L"Zeta", 100, 50);   // date 50
  f.add(L"b-album2", L"alpha", 70, 80);    // date 70
  f.add(L"a-x", L"Beta");                  // no tracks
  f.add(L"é-y", L"ALPHA", 60, 90);         // date 60
  f.add(L"c", L"gamma", 0, 0, true);       // first track not in the table
  EXPECT_EQ(f.sorted(SortMode::kArtistAlbum), (std::vector<std::size_t>{2, 1, 0, 4, 3}));
  // Equal titles keep their order.
  EXPECT_EQ(f.sorted(SortMode::kAlbum), (std::vector<std::size_t>{1, 3, 2, 4, 0}));
  // Newest first by the smaller stamp; albums without a date follow.
  EXPECT_EQ(f.sorted(SortMode::kNewest), (std::vector<std::size_t>{1, 3, 0, 2, 4}));
  EXPECT_EQ(album_date(f.albums[0], f.file_names), 50u);
  EXPECT_FALSE(album_date(f.albums[4], f.file_names));
}

TEST(AlbumSort, TitlesIgnoreTheCaseOfAsciiLettersOnly) {
  SortFixture f;
  for (const wchar_t* title : {L"z", L"\u00E9", L"ABD", L"abc", L"\u00C9", L"ab", L"ABC"}) f.add(L"k", title);
  // Equal titles keep their order; É (U+00C9) and é (U+00E9) by code point.
  EXPECT_EQ(f.sorted(SortMode::kAlbum), (std::vector<std::size_t>{5, 3, 6, 2, 0, 4, 1}));
}

// The artist - album sort compares precomputed texts; it must give the
// order of compare_album_keys.
TEST(AlbumSort, ArtistAlbumSortFollowsTheKeyOrder) {
  SortFixture f;
  for (const auto& key : kMixedKeys) f.add(key, L"t");
  for (const wchar_t* key : {L"artist-albu", L"artist-album", L"artist-album 2", L"artist-album 10", L"artis"})
    f.add(key, L"t");
  std::vector<std::size_t> expected(f.albums.size());
  std::iota(expected.begin(), expected.end(), std::size_t{0});
  std::sort(expected.begin(), expected.end(), [&](std::size_t x, std::size_t y) {
    return compare_album_keys(f.albums[x].key, f.albums[y].key) < 0;
  });
  EXPECT_EQ(f.sorted(SortMode::kArtistAlbum), expected);
}
