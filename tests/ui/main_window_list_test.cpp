// The main window over the demo library (six albums: accurate, with errors
// and unknown to the database), in the test's own process with the
// stand-in scanner and the stand-in servers that window_e2e.py starts: the
// run fills the album list, which the window's own controls, keys and
// timer drive, whose buttons reach the window's album actions, and the next
// run rebuilds it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/platform_services.h"
#include "base/file_ops.h"
#include "base/text_convert.h"
#include "library/watch_folder_list.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "ui/album_categories.h"
#include "ui/album_list_items.h"
#include "ui/main_window_fixture.h"
#include "ui/title_bar_layout.h"
#include "verify/cache_lines.h"

namespace {
constexpr DWORD kRunMs = 180000;

std::wstring env(const char* name) {
  const char* value = std::getenv(name);
  return value ? utf8_to_wide(value) : std::wstring();
}

void write_text_setting(const wchar_t* name, const std::wstring& value) {
  write_setting(value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)), REG_SZ, name);
}

// Keys as typed into the search box: the window's dialog loop makes the
// characters of them.
void type(HWND box, const std::wstring& text) {
  for (wchar_t c : text) {
    const UINT key = static_cast<UINT>(VkKeyScanW(c) & 0xFF);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(box, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(box, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
  }
}

void choose(HWND window, XDropList& list, int index) {
  list.select(index);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.control()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list.control()));
}

int entry_of(XDropList& list, int category_number) {
  for (int i = 0; i < list.count(); ++i)
    if (list.itemData(i) == category_number) return i;
  return -1;
}

std::wstring text_of(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

// The artists of the visible list, in display order.
std::vector<std::wstring> artists(dlgTallydisc& w) {
  std::vector<std::wstring> names;
  for (std::size_t album : w.albumList().visibleList()) names.push_back(w.grouping.albums[album].artist);
  return names;
}

// Clicks the middle of a row's item as a tap.
bool click_item(AlbumList& list, int row, const wchar_t* id) {
  if (row >= list.rowCount()) return false;
  for (const ListItem& i : list.row(row).items) {
    if (i.id != id) continue;
    send_click(list.hwnd(), i.box.left + i.box.width / 2,
               row * list.rowHeight() - list.position() + i.box.top + i.box.height / 2);
    return true;
  }
  return false;
}

// The FLAC files below `folder` whose tags hold an accurate result.
int tracks_with_result_tag(const std::wstring& folder) {
  int count = 0;
  WIN32_FIND_DATAW found{};
  const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      count += tracks_with_result_tag(path);
    } else if (name.size() > 5 && name.compare(name.size() - 5, 5, L".flac") == 0) {
      std::string bytes;
      if (load_whole_file(path, bytes) && bytes.find("Tallydisc: Accurate (confidence") != std::string::npos) ++count;
    }
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return count;
}

class MainWindowListTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    const std::wstring library = env("TD_E2E_LIBRARY");
    ASSERT_FALSE(library.empty()) << "run through window_e2e.py";
    ASSERT_TRUE(WatchFolderList(data_folder()).save({library}));
    write_text_setting(setting::kDatabaseServer, env("TD_E2E_RIPDB"));
    write_text_setting(setting::kLookupServer, env("TD_E2E_LOOKUP"));
  }
};
}  // namespace

TEST_F(MainWindowListTest, TheRunFillsTheListWhichTheWindowsControlsDriveAndTheNextRunRebuilds) {
  dlgTallydisc window(platform_verification_services());
  AlbumList& list = window.albumList();
  ModalDriver driver(kRunMs);
  const auto run_over = [&] { return lists_enabled(window.hwnd()) && !window.processingDialog(); };
  const auto search_box = [&] { return list.searchBox().hwnd(); };
  driver.step(run_over);
  driver.step([&] {
    // The first category chosen: the two albums with ripping errors, under
    // the header row.
    EXPECT_EQ(list.categories().count(), 4);
    EXPECT_EQ(list.categories().itemText(list.categories().selected()), L"2 Albums With Ripping Errors");
    EXPECT_EQ(list.shownCategory(), category::kWithErrors);
    EXPECT_EQ(list.visibleList().size(), 2u);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.row(0).data, kHeaderRowData);
    EXPECT_EQ(GetFocus(), search_box());

    // Every album, sorted by artist; then a search typed into the box.
    choose(window.hwnd(), list.categories(), entry_of(list.categories(), category::kTotal));
    EXPECT_EQ(artists(window), (std::vector<std::wstring>{L"Synthetic Artist 1", L"Synthetic Artist 2",
                                                          L"Synthetic Artist 3", L"Synthetic Artist 4",
                                                          L"Synthetic Artist 5", L"Synthetic Artist 6"}));
    type(search_box(), L"artist 4");
    return true;
  });
  driver.step([&] { return list.visibleList().size() == 1; });
  driver.step([&] {
    EXPECT_EQ(artists(window), std::vector<std::wstring>{L"Synthetic Artist 4"});
    EXPECT_EQ(text_of(search_box()), L"artist 4");
    // A navigation key in the box scrolls and leaves the text alone.
    SendMessageW(search_box(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(text_of(search_box()), L"artist 4");
    // Emptied, the box shows the placeholder again and the whole category.
    for (int i = 0; i < 8; ++i) {
      PostMessageW(search_box(), WM_KEYDOWN, VK_BACK, 0x000E0001);
      PostMessageW(search_box(), WM_KEYUP, VK_BACK, 0xC00E0001);
    }
    return true;
  });
  driver.step([&] { return list.visibleList().size() == 6 && list.searchBox().showsPlaceholder(); });
  driver.step([&] {
    // "exclude" on the first album saves its key at once.
    EXPECT_TRUE(click_item(list, 1, album_item::kIgnore));
    return true;
  });
  driver.step([&] { return window.ignored_keys.size() == 1; });
  driver.step([&] {
    std::string saved;
    EXPECT_TRUE(load_whole_file(data_file_path(kIgnoredAlbumsFileName), saved));
    EXPECT_EQ(saved, wide_to_utf8(window.grouping.albums[list.visibleList()[0]].key) + "\r\n");
    // "Write Tags to All" over the three accurate albums goes to the
    // window's album actions: the tag-writing progress, then the result
    // tag in each of their nine tracks.
    choose(window.hwnd(), list.categories(), entry_of(list.categories(), category::kAccurate));
    EXPECT_TRUE(click_item(list, 0, album_item::kWriteTags));
    return true;
  });
  driver.step([&] { return tracks_with_result_tag(env("TD_E2E_LIBRARY")) == 9; });
  driver.step([&] {
    EXPECT_TRUE(IsWindowVisible(window.titleBar().button(TitleButton::Close)));
    // "Rescan All": the list lets go of the rows while the next run
    // rebuilds the records, then shows the new run, with the excluded
    // album in its own category.
    SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(1018, 0), 0);
    return true;
  });
  driver.step([&] { return window.processingDialog() != nullptr || list.rowCount() == 0; });
  driver.step(run_over);
  driver.step([&] {
    EXPECT_EQ(list.categories().itemText(entry_of(list.categories(), category::kUserExcluded)),
              L"1 Album User Excluded");
    EXPECT_EQ(list.categories().itemText(entry_of(list.categories(), category::kTotal)), L"6 Total Albums");
    EXPECT_GT(list.rowCount(), 1);
    PostMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    return true;
  });
  runWindow(window, driver);
  EXPECT_TRUE(boxes_.empty());
}
