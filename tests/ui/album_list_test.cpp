// The album list in dialog 101 under the display, driven by messages (keys,
// drop-list changes, clicks) and by synthesised mouse input where the
// pointer's path matters; the owner records which operation a click
// reached.
#include "ui/album_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/modal_driver.h"
#include "support/paths.h"
#include "support/temp_folder.h"
#include "support/window_capture.h"
#include "toolkit/screen_dpi.h"
#include "ui/album_categories.h"
#include "ui/album_list_host.h"
#include "ui/album_list_items.h"
#include "ui/list_fixture.h"
#include "ui/visible_list.h"

namespace {
using Visible = std::vector<std::size_t>;

// A finished run: albums, their lists, corrupted files, the ignored keys
// and the folder of the ignored-albums file.
struct FinishedRun : ListFixture {
  // The list gets these keys through showRun. Excluding an album appends its key, and restoring it
  // removes the key.
  std::vector<std::wstring> ignored;
  TempFolder folder;
  std::wstring ignored_file() const { return folder.file(L"TD-IgnoredAlbums.txt"); }

  // Builds an album with `accurate + errors.size()` tracks, keyed "artist|title". For example, 8
  // accurate and errors {3, 4} gives 10 tracks, 8 accurate and 2 inaccurate. The album goes into
  // `list` when one is given, and the function returns its index in `albums`.
  std::size_t album(const std::wstring& artist, const std::wstring& title, TDAlbumList* list, int accurate = 10,
                    std::vector<std::int32_t> errors = {}) {
    AlbumRecord& a = add(artist, title, artist + L"|" + title);
    for (int t = 1; t <= accurate + static_cast<int>(errors.size()); ++t) a.tracks.push_back({0, 0, t});
    a.accurate_count = accurate;
    a.inaccurate_count = static_cast<std::int32_t>(errors.size());
    a.inaccurate_tracks = std::move(errors);
    const std::size_t index = albums.size() - 1;
    if (list) list->add(index);
    return index;
  }
  // The corrupted entry is the position of the index record just added. The second call therefore
  // records position 1, which the owner calls later report.
  void corrupted_file(std::int32_t id, const std::wstring& path) {
    add_file(id, path);
    add_index_record(id);
    corrupted.push_back(file_index.size() - 1);
  }
};

// The screen's width at most, so that every point of the host can be
// reached by the pointer.
int host_width() { return std::min(GetSystemMetrics(SM_CXSCREEN), scale(1240)); }
int host_height() { return std::min(GetSystemMetrics(SM_CYSCREEN), scale(560)); }

// The short pump lets the list lay out and draw the new run before the test looks at it.
void show(AlbumListHost& host, FinishedRun& run) {
  host.list.showRun(run.data(), run.ignored, run.ignored_file(), dist_folder());
  pump_dialog(host.hwnd(), 30);
}


std::vector<std::wstring> category_texts(XDropList& list) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i));
  return texts;
}



// Reads the font the box currently uses; the placeholder is shown in italics and typed text is
// not.
bool italic_font(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfItalic != 0;
}

std::vector<std::wstring> item_ids(const ListRow& row) {
  std::vector<std::wstring> ids;
  for (const ListItem& i : row.items) ids.push_back(i.id);
  return ids;
}


// A failed ASSERT here returns only from click, so the calling test goes on. send_click takes
// client coordinates of the list.
void click(AlbumListHost& host, int row, const wchar_t* id) {
  const POINT p = item_centre(host.list, row, id);
  ASSERT_GE(p.x, 0) << "row " << row << " has no item " << std::string(id, id + wcslen(id));
  send_click(host.list.hwnd(), p.x, p.y);
  pump_dialog(host.hwnd(), 10);
}

// An absent file reads as an empty string, so a comparison fails instead of throwing.
std::string file_text(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? std::string() : read_file_bytes(path);
}

}  // namespace

TEST(AlbumList, AnAllAccurateLibraryShowsItsTwoCategoriesWithTheFirstChosen) {
  struct Case {
    int albums;
    std::vector<std::wstring> entries;
  } cases[] = {
      {1, {L"1 Album Accurately Ripped", L"1 Total Album"}},
      {3, {L"3 Albums Accurately Ripped", L"3 Total Albums"}},
  };
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    // Before any run, both drop lists are disabled.
    EXPECT_FALSE(IsWindowEnabled(h.list.categories().control()));
    EXPECT_FALSE(IsWindowEnabled(h.list.sorts().control()));
    for (const Case& c : cases) {
      FinishedRun run;
      for (int i = 0; i < c.albums; ++i) run.album(L"Artist " + std::to_wstring(i), L"Title", &run.lists.accurate);
      // The previous run's choice is not kept: the first entry is shown.
      h.list.categories().select(h.list.categories().count() - 1);
      show(h, run);
      EXPECT_EQ(category_texts(h.list.categories()), c.entries);
      EXPECT_EQ(h.list.categories().selected(), 0);
      EXPECT_EQ(h.list.shownCategory(), category::kAccurate);
      EXPECT_EQ(h.list.sorts().selected(), 0);
      EXPECT_TRUE(IsWindowEnabled(h.list.categories().control()));
      EXPECT_TRUE(IsWindowEnabled(h.list.sorts().control()));
      // The rows are one header row plus one row per album.
      ASSERT_EQ(h.list.rowCount(), 1 + c.albums);
      EXPECT_EQ(h.list.row(0).data, kHeaderRowData);
      EXPECT_EQ(item_ids(h.list.row(0)), (std::vector<std::wstring>{L"info", L"write_tags"}));
      EXPECT_EQ(item_ids(h.list.row(1)), (std::vector<std::wstring>{L"show", L"ignore", L"more"}));
      EXPECT_EQ(h.list.visibleList().size(), static_cast<std::size_t>(c.albums));
      EXPECT_TRUE(h.list.searchBox().showsPlaceholder());
      EXPECT_EQ(GetFocus(), h.list.searchBox().hwnd());
      // releaseRun empties the rows, so the next case starts from an empty list in the same host.
      h.list.releaseRun();
      EXPECT_EQ(h.list.rowCount(), 0);
    }
  });
  EXPECT_TRUE(shown);
}

// In a narrow window the results and the buttons move into the artist and
// title cell, so that "..." stays in reach; a wide window puts them back.
TEST(AlbumList, ANarrowWindowKeepsTheButtonsInReach) {
  FinishedRun run;
  run.album(L"Brass Lantern", L"Harbour Nights (Remastered Deluxe Anniversary Edition)", &run.lists.with_errors, 10,
            {2, 7});
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    ASSERT_EQ(h.list.shownCategory(), category::kWithErrors);
    RECT client{};
    GetClientRect(h.list.hwnd(), &client);
    // The 50 ms pump lets the list lay out again after a resize before the "..." box is read.
    const auto more_box = [&] {
      pump_dialog(h.hwnd(), 50);
      for (const ListItem& i : h.list.row(1).items)
        if (i.id == album_item::kMore) return i.box;
      return ItemBox{};
    };
    // Wide enough for the whole row at any DPI, then 100 pixels fewer than
    // the row needs.
    const int scroll_bar = client.right - h.list.row(1).width;
    h.list.resize(scale(2000), client.bottom);
    const ItemBox wide = more_box();
    // If the wide "..." box ended at 981, the row becomes 881 pixels wide, so the results and
    // buttons must move 100 pixels left.
    h.list.resize(wide.left + wide.width - 100 + scroll_bar, client.bottom);
    const ItemBox narrow = more_box();
    EXPECT_LT(narrow.left, wide.left);
    EXPECT_LE(narrow.left + narrow.width, h.list.row(1).width);
    // "..." ends at the row's end minus a small gap, at most 12 scaled pixels.
    EXPECT_GE(narrow.left + narrow.width, h.list.row(1).width - scale(12));
    const POINT at = item_centre(h.list, 1, album_item::kMore);
    send_click(h.list.hwnd(), at.x, at.y);
    pump_dialog(h.hwnd(), 30);
    ASSERT_EQ(h.calls.size(), 1u);
    EXPECT_EQ(h.calls[0].operation, L"showTagMenu");
    h.list.resize(scale(2000), client.bottom);
    EXPECT_EQ(more_box().left, wide.left);
    // The list goes back to the client size so the host ends as it began.
    h.list.resize(client.right, client.bottom);
  });
  EXPECT_TRUE(shown);
}

TEST(AlbumList, TypingFiltersAfterThePauseAndAnEmptiedBoxBringsBackThePlaceholderAndTheCategory) {
  FinishedRun run;
  run.album(L"Cora Vell", L"Paper Boats", &run.lists.accurate);
  run.album(L"Brass Lantern", L"Harbour Nights", &run.lists.accurate);
  run.album(L"Joelle Durand", L"PAPER MOON", &run.lists.accurate);
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    const HWND box = h.list.searchBox().hwnd();
    EXPECT_TRUE(italic_font(box));
    // The focus does not select the placeholder, even when asked to.
    SendMessageW(box, EM_SETSEL, 0, -1);
    // Both values start equal to 1.
    DWORD from = 1, to = 1;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, to);
    type(h, L"paper");
    EXPECT_EQ(h.list.searchBox().text(), L"paper");
    EXPECT_FALSE(italic_font(box));
    // Filtering waits for the typing pause, so the test pumps until it happens. Matching ignores
    // case ("paper" finds "PAPER MOON"), and the result stays in key order: Cora Vell (0), then
    // Joelle Durand (2).
    ASSERT_TRUE(pump_until(h.hwnd(), [&] { return h.list.visibleList().size() == 2; }));
    EXPECT_EQ(h.list.visibleList(), (Visible{0, 2}));
    EXPECT_EQ(h.list.rowCount(), 3);
    EXPECT_EQ(h.list.searchBox().lastKeyAt(), 0u);

    // A change of sort keeps the search; a change of category clears it.
    choose(h, h.list.sorts(), 1);
    EXPECT_EQ(h.list.searchBox().text(), L"paper");
    EXPECT_EQ(h.list.visibleList().size(), 2u);

    // Everything selected and deleted: the placeholder comes back and the
    // whole category is shown again.
    SendMessageW(box, EM_SETSEL, 0, -1);
    // Backspace over the whole selection empties the box.
    press_key(h, VK_BACK);
    ASSERT_TRUE(pump_until(h.hwnd(), [&] {
      return h.list.searchBox().showsPlaceholder() && h.list.visibleList().size() == 3;
    }));
    EXPECT_TRUE(italic_font(box));

    type(h, L"harbour");
    ASSERT_TRUE(pump_until(h.hwnd(), [&] { return h.list.visibleList() == Visible{1}; }));
    // A change of category clears the search.
    choose_category(h, category::kTotal);
    EXPECT_TRUE(h.list.searchBox().showsPlaceholder());
    EXPECT_EQ(h.list.visibleList().size(), 3u);
  });
  EXPECT_TRUE(shown);
}

TEST(AlbumList, NavigationKeysInTheSearchBoxScrollTheListAndTheWheelPushesIt) {
  FinishedRun run;
  for (int i = 0; i < 40; ++i) run.album(L"Artist " + std::to_wstring(i), L"Title", &run.lists.accurate);
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    AlbumList& list = h.list;
    // A page is the list window's height; the bottom is the last position the list can scroll to.
    const int page = list.model().geometry().window_height(), row = list.rowHeight();
    const int bottom = list.model().geometry().end_position();
    const auto settles_at = [&](int position) {
      // A position counts as settled only when it is reached and no scroll target remains.
      return pump_until(h.hwnd(), [&] { return list.position() == position && !list.model().target(); });
    };
    press_key(h, VK_NEXT);
    EXPECT_TRUE(settles_at(page));
    press_key(h, VK_DOWN);
    EXPECT_TRUE(settles_at(page + row));
    // Up then PgUp goes back a row and a page, from page + row to 0.
    press_key(h, VK_UP);
    press_key(h, VK_PRIOR);
    EXPECT_TRUE(settles_at(0));
    press_key(h, VK_END);
    EXPECT_TRUE(settles_at(bottom));
    press_key(h, VK_HOME);
    EXPECT_TRUE(settles_at(0));
    // None of them reached the box.
    EXPECT_TRUE(list.searchBox().showsPlaceholder());
    EXPECT_EQ(list.searchBox().lastKeyAt(), 0u);
    // Left and Right belong to the box.
    press_key(h, VK_RIGHT);
    EXPECT_FALSE(list.searchBox().showsPlaceholder());
    EXPECT_NE(list.searchBox().lastKeyAt(), 0u);

    // The window's own keys scroll the list too.
    SendMessageW(h.hwnd(), WM_KEYDOWN, VK_END, 0);
    // The key is sent, not posted, so the target is already set when SendMessageW returns, before
    // any scrolling.
    EXPECT_EQ(list.model().target(), bottom);
    SendMessageW(h.hwnd(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_TRUE(settles_at(0));

    // The wheel: three times its delta, reversed, into the momentum; a turn
    // against the motion stops it.
    POINT centre{100, 100};
    ClientToScreen(list.hwnd(), &centre);
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    // A delta of −120 puts +360 into the momentum.
    SendMessageW(h.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), at);
    EXPECT_EQ(list.momentum(), 3 * WHEEL_DELTA);
    SendMessageW(h.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
    EXPECT_EQ(list.momentum(), 0);

    // With every row in sight the wheel does nothing.
    FinishedRun few;
    few.album(L"A", L"B", &few.lists.accurate);
    show(h, few);
    // With one album every row fits, so the wheel adds nothing.
    SendMessageW(h.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), at);
    EXPECT_EQ(list.momentum(), 0);
    h.list.releaseRun();
  });
  EXPECT_TRUE(shown);
}

TEST(AlbumList, SortsByNaturalKeyByTitleAndByNewestOfTheTwoStamps) {
  FinishedRun run;
  // Adds a file-name record with the two stamps and points the album's first track at it. The
  // album's date is the smaller stamp.
  const auto dated = [&](std::size_t album, std::uint64_t first, std::uint64_t second) {
    run.file_names.push_back({static_cast<std::int32_t>(album + 100), first, second, L"C:\\x.flac"});
    run.albums[album].tracks.front().file_name_index = static_cast<std::int32_t>(run.file_names.size() - 1);
  };
  run.album(L"Joelle Durand", L"Songs 10", &run.lists.accurate);  // 0
  run.album(L"Joelle Durand", L"Songs 2", &run.lists.accurate);   // 1
  run.album(L"Amber Fields", L"Zephyr", &run.lists.accurate);     // 2
  dated(0, 500, 100);  // its date is 100, the smaller stamp
  dated(1, 300, 400);  // 300
  dated(2, 200, 900);  // 200
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    EXPECT_EQ(h.list.visibleList(), (Visible{2, 1, 0}));  // "...2" before "...10"
    choose(h, h.list.sorts(), 1);
    EXPECT_EQ(h.list.visibleList(), (Visible{0, 1, 2}));  // by title
    choose(h, h.list.sorts(), 2);
    // The dates are 300, 200 and 100, so newest first gives albums 1, 2, 0.
    EXPECT_EQ(h.list.visibleList(), (Visible{1, 2, 0}));  // newest first
    // The rows follow the visible list.
    for (int r = 1; r <= 3; ++r)
      EXPECT_EQ(h.list.row(r).data, static_cast<long long>(h.list.visibleList()[static_cast<std::size_t>(r - 1)]));
  });
  EXPECT_TRUE(shown);
}

TEST(AlbumList, EveryButtonReachesItsOperationAndOnlySomeHeadersWriteTags) {
  FinishedRun run;
  run.album(L"Cora Vell", L"Paper Boats", &run.lists.accurate);
  run.album(L"Brass Lantern", L"Harbour Nights", &run.lists.with_errors, 8, {3, 4});
  run.album(L"Mira Tanaka", L"Second Wind", &run.lists.not_present);
  run.album(L"Nils Okafor", L"Live", &run.lists.cannot_check);
  run.album(L"Lumen Street", L"Echoes", &run.lists.user_excluded);
  run.corrupted_file(7, L"C:\\Music\\bad one.flac");
  run.corrupted_file(8, L"C:\\Music\\bad two.flac");
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    // Five album categories, the corrupted files and the total make seven entries.
    EXPECT_EQ(h.list.categories().count(), 7);
    EXPECT_EQ(h.list.shownCategory(), category::kCorrupted);  // first in the list's order
    struct Header {
      int category;
      bool write_tags;
    } headers[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {5, false}, {6, true}};
    for (const Header& c : headers) {
      ASSERT_TRUE(choose_category(h, c.category));
      ASSERT_EQ(h.list.shownCategory(), c.category);
      const std::vector<std::wstring> expected =
          c.write_tags ? std::vector<std::wstring>{L"info", L"write_tags"} : std::vector<std::wstring>{L"info"};
      EXPECT_EQ(item_ids(h.list.row(0)), expected) << c.category;
    }

    // On the total, each click records one call: the header's buttons pass the category and the
    // visible list, and row 1's buttons pass the first visible album.
    choose_category(h, category::kTotal);
    h.calls.clear();
    click(h, 0, album_item::kInfo);
    click(h, 0, album_item::kWriteTags);
    click(h, 1, album_item::kShow);
    click(h, 1, album_item::kMore);
    ASSERT_EQ(h.calls.size(), 4u);
    EXPECT_EQ(h.calls[0].operation, L"exportReport");
    EXPECT_EQ(h.calls[0].category, category::kTotal);
    EXPECT_EQ(h.calls[0].visible, h.list.visibleList());
    EXPECT_EQ(h.calls[1].operation, L"writeTagsToAll");
    EXPECT_EQ(h.calls[1].visible, h.list.visibleList());
    const std::size_t first = h.list.visibleList().front();
    EXPECT_EQ(h.calls[2].operation, L"showFiles");
    EXPECT_EQ(h.calls[2].files.kind, FilesToShow::Kind::kAlbum);
    EXPECT_EQ(h.calls[2].files.album, first);
    EXPECT_EQ(h.calls[3].operation, L"showTagMenu");
    EXPECT_EQ(h.calls[3].album, first);

    // The corrupted files: a failed deletion keeps the buttons, a
    // successful one leaves "[Deleted]" alone, also after a refresh.
    choose_category(h, category::kCorrupted);
    // One header row plus one row per corrupted file; row 2 is the second file, at index position
    // 1.
    ASSERT_EQ(h.list.rowCount(), 3);
    EXPECT_EQ(item_ids(h.list.row(0)), std::vector<std::wstring>{L"info"});
    h.calls.clear();
    click(h, 0, album_item::kInfo);
    click(h, 2, album_item::kShow);
    click(h, 2, album_item::kDetails);
    // While the owner reports failure, the row keeps its three buttons; the next, successful
    // deletion removes them.
    h.delete_succeeds = false;
    click(h, 2, album_item::kDelete);
    EXPECT_EQ(h.list.row(2).items.size(), 3u);
    h.delete_succeeds = true;
    click(h, 2, album_item::kDelete);
    EXPECT_TRUE(h.list.row(2).items.empty());
    ASSERT_EQ(h.calls.size(), 5u);
    EXPECT_EQ(h.calls[0].operation, L"exportReport");
    EXPECT_EQ(h.calls[0].category, category::kCorrupted);
    EXPECT_EQ(h.calls[1].operation, L"showFiles");
    EXPECT_EQ(h.calls[1].files.kind, FilesToShow::Kind::kCorruptedFile);
    EXPECT_EQ(h.calls[1].files.file, (CorruptedFile{1, L"C:\\Music\\bad two.flac"}));
    EXPECT_EQ(h.calls[2].operation, L"showDecodingDetails");
    EXPECT_EQ(h.calls[2].file, (CorruptedFile{1, L"C:\\Music\\bad two.flac"}));
    for (int i : {3, 4}) {
      EXPECT_EQ(h.calls[static_cast<std::size_t>(i)].operation, L"deleteCorruptedFile");
      EXPECT_EQ(h.calls[static_cast<std::size_t>(i)].file.file_index_position, 1u);
    }
    // Leaving the category and coming back rebuilds the rows, but the deleted file stays without
    // buttons while the other file keeps its buttons.
    choose_category(h, category::kTotal);
    choose_category(h, category::kCorrupted);
    EXPECT_TRUE(h.list.row(2).items.empty());
    EXPECT_EQ(h.list.row(1).items.size(), 3u);
  });
  EXPECT_TRUE(shown);
}

TEST(AlbumList, ExcludeSavesTheKeyAtOnceAndTheAlbumStaysInItsCategory) {
  FinishedRun run;
  run.album(L"Cora Vell", L"Paper Boats", &run.lists.accurate);
  run.album(L"Brass Lantern", L"Harbour Nights", &run.lists.accurate);
  run.ignored = {L"Some|Other"};
  AlbumListHost host;
  const bool shown = host.run(host_width(), host_height(), [&](AlbumListHost& h) {
    show(h, run);
    // Row 1 is "Brass Lantern" (sorted by key), album 1.
    ASSERT_EQ(h.list.row(1).data, 1);
    // items[1] is the exclude button. The rectangle starts one row height down because row 1
    // begins there while the list is unscrolled, and it grows by one pixel on the right and bottom
    // to take in the box's last column and row.
    const ItemBox box = h.list.row(1).items[1].box;
    const RECT button{box.left, h.list.rowHeight() + box.top, box.left + box.width + 1,
                      h.list.rowHeight() + box.top + box.height + 1};
    // The button's picture before the exclusion, to compare against after.
    const std::vector<std::uint32_t> exclude = window_pixels(h.list.hwnd(), button);

    // The pointer comes over the button, presses and lets go on it.
    const POINT at = item_centre(h.list, 1, album_item::kIgnore);
    // The pointer starts 40 pixels left of the button and moves onto it, so the list sees it enter
    // before the press.
    mouse(h, 0, {at.x - 40, at.y});
    mouse(h, 0, at);
    mouse(h, MOUSEEVENTF_LEFTDOWN, at);
    mouse(h, MOUSEEVENTF_LEFTUP, at);
    ASSERT_TRUE(pump_until(h.hwnd(), [&] { return run.ignored.size() == 2; }));
    EXPECT_EQ(run.ignored, (std::vector<std::wstring>{L"Some|Other", L"Brass Lantern|Harbour Nights"}));
    // The file is written at once, one key per CRLF line, with the earlier key kept first.
    EXPECT_EQ(file_text(run.ignored_file()), "Some|Other\r\nBrass Lantern|Harbour Nights\r\n");
    EXPECT_EQ(h.list.visibleList(), (Visible{1, 0}));
    EXPECT_EQ(h.list.rowCount(), 3);
    // The button now reads "restore": its picture changed.
    mouse(h, 0, {at.x, h.list.rowHeight() * 3 + 10});
    pump_dialog(h.hwnd(), 50);
    const std::vector<std::uint32_t> restore = window_pixels(h.list.hwnd(), button);
    EXPECT_NE(restore, exclude);

    // A second click restores the album: its key leaves both the vector and the file.
    click(h, 1, album_item::kIgnore);
    EXPECT_EQ(run.ignored, (std::vector<std::wstring>{L"Some|Other"}));
    EXPECT_EQ(file_text(run.ignored_file()), "Some|Other\r\n");
    SendMessageW(h.list.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, h.list.rowHeight() * 3 + 10));  // no hover
    pump_dialog(h.hwnd(), 50);
    EXPECT_EQ(window_pixels(h.list.hwnd(), button), exclude);

    // A file that cannot be written: the user is told, and the album keeps
    // its state.
    std::vector<std::wstring> errors;
    h.list.reportError = [&](const std::wstring& message) { errors.push_back(message); };
    FinishedRun unwritable;
    unwritable.album(L"Cora Vell", L"Paper Boats", &unwritable.lists.accurate);
    // The file lies in a subfolder "gone" that was never created, so writing it fails.
    h.list.showRun(unwritable.data(), unwritable.ignored, unwritable.folder.file(L"gone\\TD-IgnoredAlbums.txt"),
                   dist_folder());
    pump_dialog(h.hwnd(), 30);
    click(h, 1, album_item::kIgnore);
    // After the failed write, the key is not added and one error naming the file is reported.
    EXPECT_TRUE(unwritable.ignored.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(L"gone\\TD-IgnoredAlbums.txt"), std::wstring::npos);
    h.list.releaseRun();
  });
  EXPECT_TRUE(shown);
}
