// Pictures of the album list over a real library, and the exclusion's way
// into the next run. A test tool run by album_list_shots_test.py after it
// made the library, started the stand-in servers and scanned:
//
//   album-list-shots.exe DATA_DIR
//
// It verifies the library (the application-data folder is DATA_DIR), shows
// the result in dialog 101 as the main window does, excludes an accurate
// album with the pointer and verifies again: the album must then be user
// excluded. Then it writes a picture of every category (and of a search, a
// hovered button and the end of the list) in both themes into
// build/screenshots/album-list/. Prints one line per check; exits 1 when a
// check failed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "audio/program_folder.h"
#include "base/known_folders.h"
#include "shell/data_folder.h"
#include "support/paths.h"
#include "support/window_capture.h"
#include "toolkit/screen_dpi.h"
#include "toolkit/toolkit_theme.h"
#include "ui/album_categories.h"
#include "ui/album_list_host.h"
#include "ui/album_list_items.h"
#include "ui/run_list_data.h"
#include "verify/cache_lines.h"
#include "verify/ignored_albums.h"
#include "app/platform_services.h"

namespace {
class ShotsRun : public clTallydiscCommon {
 public:
  ShotsRun() : clTallydiscCommon(data_folder(), platform_verification_services()) {}
  void status(int, const std::wstring&) override {}
  void progress(int, const std::shared_ptr<const XPlatformImage>&) override {}
};

int g_failures = 0;
void check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!ok) ++g_failures;
}

std::wstring ignored_file() { return data_file_path(kIgnoredAlbumsFileName); }

bool run_once(ShotsRun& run, int cover_edge) {
  const XEvent stop = XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  try {
    run.Run(cover_edge, stop);
    return true;
  } catch (const std::exception& e) {
    std::printf("run failed: %s\n", e.what());
    return false;
  }
}

void show(AlbumListHost& h, ShotsRun& run) {
  h.list.showRun(album_list_data(run), run.ignored_keys, ignored_file(), dist_folder());
  pump_dialog(h.hwnd(), 100);
}

// The album excluded with the pointer is user excluded by the next run.
void exclusion_round_trip(AlbumListHost& h, ShotsRun& run) {
  check(choose_category(h, category::kAccurate), "an accurate category after the first run");
  pump_dialog(h.hwnd(), 100);
  if (h.list.rowCount() < 2) return;
  const std::wstring key = run.grouping.albums[static_cast<std::size_t>(h.list.row(1).data)].key;
  const POINT at = item_centre(h.list, 1, album_item::kIgnore);
  mouse(h, 0, {at.x - 30, at.y});
  mouse(h, 0, at);
  mouse(h, MOUSEEVENTF_LEFTDOWN, at);
  mouse(h, MOUSEEVENTF_LEFTUP, at);
  pump_until(h.hwnd(), [&] { return run.ignored_keys.size() == 1; }, 3000);
  check(run.ignored_keys == std::vector<std::wstring>{key}, "exclude adds the album's key");
  check(read_ignored_albums(ignored_file()) == std::vector<std::wstring>{key}, "TD-IgnoredAlbums.txt holds it at once");
  check(h.list.shownCategory() == category::kAccurate && h.list.row(1).data >= 0 &&
            run.grouping.albums[static_cast<std::size_t>(h.list.row(1).data)].key == key,
        "the album stays in its category until the next run");
  mouse(h, 0, {at.x, h.list.rowHeight() * 4});

  h.list.releaseRun();
  check(run_once(run, h.list.coverEdge()), "the next run");
  bool excluded = false;
  for (std::size_t a : run.lists.user_excluded.items()) excluded = excluded || run.grouping.albums[a].key == key;
  check(excluded, "the next run has the album user excluded");
  check(!run.lists.accurate.items().empty() || run.lists.user_excluded.size() == 1, "the other albums stay");
}

void shoot(AlbumListHost& h, const std::wstring& name) {
  pump_dialog(h.hwnd(), 150);
  const std::wstring path = themed_png_path(screenshot_folder() + L"album-list", name);
  std::wstring error;
  check(capture_window_png(h.hwnd(), path, &error), "picture written");
  if (!error.empty()) std::printf("  %ls\n", error.c_str());
}

void shoot_everything(AlbumListHost& h) {
  XDropList& categories = h.list.categories();
  for (int i = 0; i < categories.count(); ++i) {
    choose(h, categories, i);
    shoot(h, L"album-list-category-" + std::to_wstring(categories.itemData(i)));
  }
  // The whole library, its end, a search and a hovered row.
  choose_category(h, category::kTotal);
  SendMessageW(h.hwnd(), WM_KEYDOWN, VK_END, 0);
  pump_until(h.hwnd(), [&] { return !h.list.model().target(); }, 5000);
  shoot(h, L"album-list-total-end");
  SendMessageW(h.hwnd(), WM_KEYDOWN, VK_HOME, 0);
  pump_until(h.hwnd(), [&] { return !h.list.model().target(); }, 5000);
  const POINT at = item_centre(h.list, 2, album_item::kIgnore);
  mouse(h, 0, at);
  shoot(h, L"album-list-hover");
  mouse(h, 0, {at.x, 5});
  type(h, L"joelle");
  pump_until(h.hwnd(), [&] { return h.list.searchBox().lastKeyAt() == 0; }, 3000);
  check(!h.list.visibleList().empty(), "\"joelle\" finds the accented names");
  shoot(h, L"album-list-search");
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: album-list-shots DATA_DIR\n");
    return 2;
  }
  set_appdata_folder_override(argv[1]);
  set_program_folder_override(dist_folder());
  create_data_folder();
  ShotsRun run;
  const int width = GetSystemMetrics(SM_CXSCREEN) - 20, height = GetSystemMetrics(SM_CYSCREEN) - 40;
  bool ran = false;
  for (const bool dark : {false, true}) {
    switch_toolkit_theme(dark);
    AlbumListHost host;
    const bool shown = host.run(width, height, [&](AlbumListHost& h) {
      if (!ran) {
        ran = true;
        check(run_once(run, h.list.coverEdge()), "the first run");
        check(run.grouping.albums.size() >= 30, "a library of at least 30 albums");
        show(h, run);
        exclusion_round_trip(h, run);
      }
      show(h, run);
      shoot_everything(h);
    });
    check(shown, "the host window");
  }
  switch_toolkit_theme(false);
  std::printf("%d albums, %d failures\n", static_cast<int>(run.grouping.albums.size()), g_failures);
  return g_failures == 0 ? 0 : 1;
}
