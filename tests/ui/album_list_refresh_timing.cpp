// The timing program of bench/album_list_refresh_bench.py: a full refresh
// of the album list over 10,000 albums with random artists and titles full
// of accented letters, in dialog 101 under wine. A refresh rebuilds the
// visible list (search, sort) and every row, then draws the rows in sight;
// each is timed alone, ROUNDS times per case, and the median, 95th
// percentile and worst are printed in milliseconds.
//
//   album-list-refresh-timing.exe [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/random_album_words.h"
#include "support/temp_folder.h"
#include "toolkit/screen_dpi.h"
#include "ui/album_categories.h"
#include "ui/album_list_host.h"
#include "ui/list_fixture.h"

namespace {
// The library size; every case without a search must show this many album rows plus the header
// row.
constexpr std::size_t kAlbums = 10'000;

void generate(ListFixture& run) {
  // The fixed seed gives every run of the program the same library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> artist_words(1, 3), title_words(1, 5), tracks(8, 14), errors(0, 4);
  std::uniform_int_distribution<std::uint64_t> stamp(130000000000000000ull, 133000000000000000ull);
  for (std::size_t a = 0; a < kAlbums; ++a) {
    AlbumRecord& album = run.add(random_album_words(random, artist_words(random)),
                                 random_album_words(random, title_words(random)), L"");
    // The album index `a` in the key keeps every key distinct, even when the random artist and
    // title repeat.
    album.key = album.artist + L"-" + album.title + L"-d:\\music\\" + std::to_wstring(a) + L"\\-.flac";
    // errors() returns 0 once in five draws on average, and such an album gets 2 inaccurate
    // tracks. Tracks 3 and 4 always exist, since n is at least 8.
    const int n = tracks(random), bad = errors(random) == 0 ? 2 : 0;
    for (int t = 1; t <= n; ++t) {
      // Each track points at the file-name record appended on the next line, whose index is
      // file_names.size() before that push.
      album.tracks.push_back({static_cast<std::int32_t>(run.file_names.size()), 20000, t, 20000 * 588, true, 0, 0});
      run.file_names.push_back({static_cast<std::int32_t>(run.file_names.size()), stamp(random), stamp(random),
                                L"D:\\Music\\" + std::to_wstring(a) + L"\\" + std::to_wstring(t) + L".flac"});
    }
    album.accurate_count = n - bad;
    album.inaccurate_count = bad;
    if (bad) album.inaccurate_tracks = {3, 4};
    (bad ? run.lists.with_errors : run.lists.accurate).add(a);
  }
}

struct Figures {
  double median, p95, worst;
};
// The vector is sorted and indexed by rank, so it must not be empty (wmain runs at least 3
// rounds). For 30 rounds the indices are median 15, p95 28 (30 × 95 / 100), and worst 29.
Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

double now_ms() {
  // The counter frequency is fixed while the system runs, so it is queried once on the first call.
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  // _wtoi yields 0 for a non-number, and any value below 3 is raised to 3.
  const int rounds = argc > 1 ? std::max(_wtoi(argv[1]), 3) : 30;
  ListFixture run;
  generate(run);
  std::vector<std::wstring> ignored;
  TempFolder folder;
  AlbumListHost host;
  int failures = 0;
  const bool shown = host.run(scale(1200), scale(700), [&](AlbumListHost& h) {
    h.list.showRun(run.data(), ignored, folder.file(L"TD-IgnoredAlbums.txt"), dist_folder());
    struct Case {
      const char* name;
      int sort;
      const wchar_t* search;
    } cases[] = {{"artist - album", 0, nullptr}, {"album", 1, nullptr}, {"newest", 2, nullptr},
                 {"search \"ka\", artist - album", 0, L"ka"}};
    choose_category(h, category::kTotal);
    for (const Case& c : cases) {
      h.list.sorts().select(c.sort);
      if (c.search) {
        type(h, c.search);
        // A typed search runs only after the typing pause, and lastKeyAt returns to 0 once it has.
        // Timing starts only after that, so the timed refreshes work on the filtered list.
        pump_until(h.hwnd(), [&] { return h.list.searchBox().lastKeyAt() == 0; });
      }
      std::vector<double> ms;
      for (int i = 0; i < rounds; ++i) {
        const double start = now_ms();
        h.list.refresh(false, false);
        ms.push_back(now_ms() - start);
        // Messages are pumped between rounds, outside the timed span, so drawing and timer work
        // left by one refresh is not counted in the next.
        pump_dialog(h.hwnd(), 5);
      }
      const Figures f = figures(ms);
      std::printf("refresh of %zu rows, sort by %s: median %.2f ms, p95 %.2f ms, worst %.2f ms\n",
                  static_cast<std::size_t>(h.list.rowCount()), c.name, f.median, f.p95, f.worst);
      if (!c.search && h.list.rowCount() != static_cast<int>(kAlbums) + 1) ++failures;
    }
  });
  std::fflush(stdout);
  // Exit code 1 if the dialog could not be shown or any unsearched case had the wrong row count.
  return shown && failures == 0 ? 0 : 1;
}
