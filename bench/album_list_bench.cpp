// The album list's logic over a generated run of 10,000 albums with random
// artists and titles full of accented letters: a search per query, each
// sort mode, the refresh's rebuild (visible list and row texts) and the
// report lines of the whole library.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "support/random_album_words.h"
#include "ui/album_row_texts.h"
#include "ui/album_search.h"
#include "ui/album_sort.h"
#include "ui/report_lines.h"
#include "ui/visible_list.h"

namespace {
constexpr std::size_t kAlbums = 10'000;

// Lower-cases Latin-1 capitals; the platform's lower-casing stands here.
void latin1_lower_case(std::span<wchar_t> text) {
  // Only 0xC0 to 0xDE move, and 0xD7 (the multiplication sign) is left alone, so 'Æ' (0xC6)
  // becomes 'æ' (0xE6). ASCII capitals are not lowered at all.
  for (wchar_t& c : text)
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<wchar_t>(c + 0x20);
}

// Everything the list functions read, built once; data() bundles the five collections for the
// calls that take AlbumListData.
struct GeneratedRun {
  std::vector<AlbumRecord> albums;
  TDAlbumLists lists;
  // It stays empty: no generated album is marked corrupted.
  std::vector<std::size_t> corrupted;
  std::vector<FileIndexRecord> file_index;
  std::vector<FileNameRecord> file_names;
  SearchFolding folding{latin1_lower_case};

  AlbumListData data() const { return {albums, lists, corrupted, file_index, file_names}; }
};

const GeneratedRun& run() {
  // Built on first use and kept; the fixed seed gives every run the same 10,000 albums.
  static const std::unique_ptr<GeneratedRun> made = [] {
    auto r = std::make_unique<GeneratedRun>();
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> artist_words(1, 3), title_words(1, 5), tracks(8, 14), status(0, 9);
    std::uniform_int_distribution<std::uint64_t> stamp(130000000000000000ull, 133000000000000000ull);
    for (std::size_t a = 0; a < kAlbums; ++a) {
      AlbumRecord& album = r->albums.emplace_back();
      album.artist = random_album_words(random, artist_words(random));
      album.title = random_album_words(random, title_words(random));
      // The album index inside the key makes every key unique, even when two albums draw the same
      // artist and title.
      album.key = album.artist + L"-" + album.title + L"-d:\\music\\" + std::to_wstring(a) + L"\\-.flac";
      // All albums share one disc ID.
      album.disc_id = L"012-0001a2b3-000c4d5e-9a0b1c0c";
      const int n = tracks(random);
      for (int t = 1; t <= n; ++t) {
        const std::wstring path = L"D:\\Music\\" + album.artist + L"\\" + album.title + L"\\" + std::to_wstring(t) +
                                  L" - Track.flac";
        // The track's first field is the position the file record pushed on the next line will
        // take, so a track finds its file by that index.
        album.tracks.push_back({static_cast<std::int32_t>(r->file_names.size()), 20000, t, 20000 * 588, true, 0, 0});
        r->file_names.push_back({static_cast<std::int32_t>(r->file_names.size()), stamp(random), stamp(random), path});
        // A status of 0, drawn from 0 to 9, makes the track inaccurate, so about one track in ten
        // is inaccurate.
        const int s = status(random);
        album.lines.push_back(L"Track " + std::to_wstring(t) +
                              (s == 0 ? L": Track InAccurate"
                                      : L": Tallydisc Verified Confidence 12, Pressing Offset +6 [TDv2 CRC 0A1B2C3D]"));
        album.paths.push_back(path);
        if (s == 0) album.inaccurate_tracks.push_back(t);
        else ++album.accurate_count;
      }
      // An album with any inaccurate track goes to with_errors. With 8 to 14 tracks, the chance of
      // none is 0.9^8 ≈ 0.43 down to 0.9^14 ≈ 0.23, so roughly a third of the albums end up in
      // accurate.
      album.inaccurate_count = static_cast<std::int32_t>(album.inaccurate_tracks.size());
      (album.inaccurate_count ? r->lists.with_errors : r->lists.accurate).add(a);
    }
    return r;
  }();
  return *made;
}

void BM_Search(benchmark::State& state, const wchar_t* query) {
  const GeneratedRun& r = run();
  // The candidate list is every album index, 0 to 9,999.
  std::vector<std::size_t> all(kAlbums);
  std::iota(all.begin(), all.end(), std::size_t{0});
  std::size_t found = 0;
  for (auto _ : state) {
    // The query is built inside the loop, so parsing and folding it are part of the timed cost.
    found = search_albums(r.albums, all, AlbumQuery(query, r.folding)).size();
    benchmark::DoNotOptimize(found);
  }
  // The count comes from the last iteration; every iteration searches the same data, so it is the
  // same each time.
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Search, one_word, L"lemo")->Unit(benchmark::kMillisecond);
// An accented capital that matches only after latin1_lower_case lowers it.
BENCHMARK_CAPTURE(BM_Search, accented_capitals, L"\u00C6RKA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_words_and_ss, L"sass ven")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, quoted, L"\"ri ka\"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, repeated_term, L"ka ka ka")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, no_match, L"xyzzy")->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state, SortMode mode) {
  const GeneratedRun& r = run();
  std::vector<std::size_t> all(kAlbums);
  std::iota(all.begin(), all.end(), std::size_t{0});
  for (auto _ : state) {
    // The copy is made inside the loop so each sort starts from the index order; the copy is timed
    // with the sort.
    std::vector<std::size_t> visible = all;
    sort_albums(visible, mode, r.albums, r.file_names);
    benchmark::DoNotOptimize(visible.data());
  }
}
BENCHMARK_CAPTURE(BM_Sort, artist_album, SortMode::kArtistAlbum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, album, SortMode::kAlbum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, newest, SortMode::kNewest)->Unit(benchmark::kMillisecond);

// What a refresh of the total category computes before it draws.
void BM_RefreshRows(benchmark::State& state) {
  const GeneratedRun& r = run();
  // No generated key is "a-b" or "c-d", since every key ends in "-.flac", so these entries never
  // match an album.
  const std::vector<std::wstring> ignored = {L"a-b", L"c-d"};
  for (auto _ : state) {
    const auto visible = visible_list(r.data(), category::kTotal, kSearchPlaceholder, SortMode::kArtistAlbum,
                                      r.folding);
    const auto rows = album_rows(r.albums, visible, category::kTotal, ignored);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_RefreshRows)->Unit(benchmark::kMillisecond);

void BM_ReportLines(benchmark::State& state) {
  const GeneratedRun& r = run();
  std::vector<std::size_t> all(kAlbums);
  std::iota(all.begin(), all.end(), std::size_t{0});
  for (auto _ : state) {
    // The report covers every album of the library.
    const auto lines = report_lines(r.data(), category::kTotal, all);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReportLines)->Unit(benchmark::kMillisecond);
}  // namespace

// It supplies main(), which runs every benchmark registered above.
BENCHMARK_MAIN();
