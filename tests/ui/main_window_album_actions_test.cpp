// The album list's buttons carried out by the main window's album actions,
// end to end: a library made with the host's flac by album_actions_e2e.py
// (which also reads tags back with the host's metaflac for this program),
// indexed by the stand-in scanner and verified here against the stand-in
// servers; the list in dialog 101 with MainWindowAlbumActions as its owner;
// menus and dialogs answered through ModalDriver, message boxes through the
// answerer, and what the shell would open seen through the actions' shell.
#include "ui/main_window_album_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <regex>

#include "app/platform_services.h"
#include "audio/program_folder.h"
#include "base/file_ops.h"
#include "base/known_folders.h"
#include "base/path_rules.h"
#include "base/temp_file.h"
#include "base/text_convert.h"
#include "base/xfile.h"
#include "resources/resource_ids.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "support/modal_driver.h"
#include "support/paths.h"
#include "support/scratch_settings.h"
#include "support/temp_folder.h"
#include "support/window_capture.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/screen_dpi.h"
#include "ui/album_categories.h"
#include "ui/album_list_host.h"
#include "ui/album_list_items.h"
#include "ui/corrupted_file_rules.h"
#include "ui/host_tags.h"
#include "ui/run_list_data.h"
#include "verify/cache_lines.h"

namespace {
std::wstring env(const char* name) {
  const char* value = std::getenv(name);
  return value ? utf8_to_wide(value) : std::wstring();
}

// What album_actions_e2e.py made: three albums and three corrupted files.
struct Library {
  std::wstring root = env("TD_E2E_LIBRARY");

  // The disc identifier of album 1, 2 or 3.
  std::string discId(int number) const {
    const std::string ids = wide_to_utf8(env("TD_E2E_DISC_IDS"));
    std::size_t from = 0;
    for (int n = 1; n < number && from != std::string::npos; ++n) from = ids.find(';', from) + 1;
    return ids.substr(from, ids.find(';', from) - from);
  }

  std::wstring folder(int number, const wchar_t* kind) const {
    const std::wstring n = std::to_wstring(number);
    return root + L"\\Synthetic Artist " + n + L" - Test Album " + n + L" (" + kind + L")\\";
  }
  std::vector<std::wstring> tracks(int number, const wchar_t* kind, int count) const {
    std::vector<std::wstring> paths;
    for (int t = 1; t <= count; ++t) {
      wchar_t name[64];
      swprintf(name, 64, L"%02d - Track %d.flac", t, t);
      paths.push_back(folder(number, kind) + name);
    }
    return paths;
  }
  std::vector<std::wstring> accurate() const { return tracks(1, L"accurate", 3); }
  std::vector<std::wstring> errors() const { return tracks(2, L"errors", 3); }
  std::vector<std::wstring> many() const { return tracks(3, L"unknown", 94); }
  std::wstring broken(const wchar_t* name) const { return root + L"\\Broken Rips\\" + name; }
};

class ActionsRun : public clTallydiscCommon {
 public:
  ActionsRun() : clTallydiscCommon(data_folder(), platform_verification_services()) {}
  void status(int, const std::wstring&) override {}
  void progress(int, const std::shared_ptr<const XPlatformImage>&) override {}
};

// The main window's side of the actions, watched: the title bar's buttons,
// message boxes (answered from `answers`, then OK) and the shell.
struct Rig {
  explicit Rig(ActionsRun& run)
      : run(run),
        actions(
            host, [&run] { return std::optional<AlbumListData>(album_list_data(run)); },
            [this](bool shown) { title_buttons.push_back(shown); }, shell()) {
    host.forward = &actions;
    set_message_box_answerer([this](const MessageBoxCall& call) {
      boxes.push_back(call);
      if (answers.empty()) return IDOK;
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  ~Rig() { set_message_box_answerer({}); }

  MainWindowAlbumActions::Shell shell() {
    return {{[this](const FolderGroup& group) {
               selected.push_back(group);
               return select_result;
             },
             [this](const std::wstring& folder) { opened_folders.push_back(folder); }},
            [this](const std::wstring& path) {
              opened.push_back({path, read_file_bytes(path)});
              return viewer_starts;
            }};
  }

  // Shows the run in the list and runs `body` inside the host's loop.
  void inList(const std::function<void(AlbumListHost&)>& body) {
    const int width = std::min(GetSystemMetrics(SM_CXSCREEN), scale(1240));
    const int height = std::min(GetSystemMetrics(SM_CYSCREEN), scale(560));
    EXPECT_TRUE(host.run(width, height, [&](AlbumListHost& h) {
      h.list.showRun(album_list_data(run), run.ignored_keys, data_file_path(kIgnoredAlbumsFileName), dist_folder());
      pump_dialog(h.hwnd(), 30);
      body(h);
      h.list.releaseRun();
    }));
  }

  struct Opened {
    std::wstring path;
    std::string bytes;
  };
  ActionsRun& run;
  AlbumListHost host;
  std::vector<bool> title_buttons;
  std::vector<MessageBoxCall> boxes;
  std::deque<int> answers;
  std::vector<FolderGroup> selected;
  std::int32_t select_result = 0;
  std::vector<std::wstring> opened_folders;
  std::vector<Opened> opened;
  bool viewer_starts = true;
  MainWindowAlbumActions actions;
};

// The item's place once the list has laid its row out (it does so when it
// paints the row).
bool laid_out(AlbumListHost& h, int row, const wchar_t* id) {
  if (row < 0 || row >= h.list.rowCount()) return false;
  for (const ListItem& i : h.list.row(row).items)
    if (i.id == id) return i.box.width > 0;
  return false;
}

void click(AlbumListHost& h, int row, const wchar_t* id) {
  pump_until(h.hwnd(), [&] { return laid_out(h, row, id); }, 5000);
  const POINT p = item_centre(h.list, row, id);
  ASSERT_GE(p.x, 0) << "row " << row << " has no item " << wide_to_utf8(id);
  send_click(h.list.hwnd(), p.x, p.y);
  pump_dialog(h.hwnd(), 10);
}

// A click whose operation runs menus or dialogs that the driver's steps
// answer.
void click_through(ModalDriver& driver, AlbumListHost& h, int row, const wchar_t* id) {
  driver.run([&] {
    click(h, row, id);
    return 0;
  });
  EXPECT_FALSE(driver.timed_out());
  EXPECT_TRUE(driver.finished());
}

int album_row(AlbumListHost& h, const ActionsRun& run, const std::wstring& artist) {
  for (int r = 1; r < h.list.rowCount(); ++r) {
    const long long album = h.list.row(r).data;
    if (album >= 0 && run.grouping.albums[static_cast<std::size_t>(album)].artist == artist) return r;
  }
  return -1;
}

int file_row(AlbumListHost& h, const ActionsRun& run, const std::wstring& path) {
  for (const CorruptedFile& f : corrupted_file_paths(album_list_data(run)))
    for (int r = 1; r < h.list.rowCount(); ++r)
      if (f.path == path && h.list.row(r).data == static_cast<long long>(f.file_index_position)) return r;
  return -1;
}

HWND shown_menu() {
  const HWND popup = FindWindowW(L"#32768", nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

void press(HWND window, std::initializer_list<WPARAM> keys) {
  for (const WPARAM key : keys) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0);
  }
}

// The visible dialog owned by `owner` that has control `id`.
HWND owned_dialog(HWND owner, int id) {
  struct Search {
    HWND owner;
    int id;
    HWND found;
  } search{owner, id, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM lp) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(lp);
        if (!IsWindowVisible(w) || GetWindow(w, GW_OWNER) != s.owner || !GetDlgItem(w, s.id)) return TRUE;
        s.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The text of a report file: UTF-16LE after its byte-order mark, cut into
// lines at CR LF (the last, empty piece after the final CR LF dropped).
std::vector<std::wstring> report_file_lines(const std::string& bytes) {
  EXPECT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
  std::wstring text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  std::vector<std::wstring> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(L"\r\n", from)) != std::wstring::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  EXPECT_EQ(from, text.size()) << "the file ends with CR LF";
  return lines;
}

// Handed to the viewer while it existed, and gone some seconds later
// without anyone waiting for it.
void expect_deleted_later(AlbumListHost& h, const std::wstring& path) {
  EXPECT_TRUE(file_exists(path)) << "gone before the viewer could open it";
  EXPECT_TRUE(pump_until(h.hwnd(), [&] { return !file_exists(path); }, 30000)) << "never deleted";
}

bool is_temporary_text_file(const std::wstring& path) {
  return directory_part(path) == add_trailing_backslash(temp_folder()) &&
         std::regex_match(wide_to_utf8(file_part(path)), std::regex("_TD-[0-9A-F]{32}-[0-9]+\\.txt"));
}
}  // namespace

class AlbumActions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Only ever over the data folder the script made.
    if (env("TD_E2E_DATA").empty()) return;
    set_appdata_folder_override(env("TD_E2E_DATA"));
    set_program_folder_override(dist_folder());
    settings_ = new ScratchSettingsKey;
    for (const auto& [name, value] : {std::pair{setting::kDatabaseServer, env("TD_E2E_RIPDB")},
                                      std::pair{setting::kLookupServer, env("TD_E2E_LOOKUP")}})
      write_setting(value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)), REG_SZ, name);
    run_ = new ActionsRun;
    const XEvent stop = XEvent::adopt(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    try {
      run_->Run(scale(60), stop);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the run failed: " << e.what();
    }
  }
  static void TearDownTestSuite() {
    delete run_;
    delete settings_;
  }
  void SetUp() override {
    ASSERT_TRUE(run_ && !library_.root.empty()) << "run through album_actions_e2e.py";
    ASSERT_EQ(run_->grouping.albums.size(), 3u);
  }

  std::vector<HostTags> tags(const std::vector<std::wstring>& paths) { return host_tags(bridge_, paths); }

  static ActionsRun* run_;
  static ScratchSettingsKey* settings_;
  const Library library_;
  const std::wstring bridge_ = env("TD_E2E_BRIDGE");
};
ActionsRun* AlbumActions::run_ = nullptr;
ScratchSettingsKey* AlbumActions::settings_ = nullptr;

TEST_F(AlbumActions, RunsAtTheExpectedDpi) {
  if (const char* expected = std::getenv("TD_EXPECTED_DPI")) {
    EXPECT_EQ(screen_dpi(), std::atoi(expected));
  }
}

// "..." → "Write Tallydisc Tags" writes the album's two result tags into
// every track and leaves the other tags; "Clear Tallydisc Tags" removes
// them; a file that cannot be written is named afterwards.
TEST_F(AlbumActions, TagMenuWritesAndClearsTheAlbumsResultTags) {
  const std::vector<std::wstring> files = library_.accurate();
  const std::vector<HostTags> before = tags(files);
  const std::string id = library_.discId(1);
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    ASSERT_TRUE(choose_category(h, category::kAccurate));
    const int row = album_row(h, *run_, L"Synthetic Artist 1");
    ASSERT_GT(row, 0);
    const auto choose = [&](std::initializer_list<WPARAM> keys) {
      ModalDriver driver;
      driver.step([&] {
        const HWND menu = shown_menu();
        if (menu) press(menu, keys);
        return menu != nullptr;
      });
      click_through(driver, h, row, album_item::kMore);
    };

    choose({VK_DOWN, VK_RETURN});
    EXPECT_EQ(rig.title_buttons, (std::vector<bool>{false, true}));
    const std::vector<HostTags> written = tags(files);
    for (std::size_t t = 0; t < files.size(); ++t) {
      SCOPED_TRACE(t + 1);
      const std::vector<std::string> result = tag_values(written[t], "TALLYDISCRESULT");
      ASSERT_EQ(result.size(), 1u);
      EXPECT_TRUE(std::regex_match(result[0], std::regex(R"(Tallydisc: Accurate \(confidence 6\)   \[[0-9A-F]{8}\])")))
          << result[0];
      EXPECT_EQ(tag_values(written[t], "TALLYDISCDISCID"), std::vector<std::string>{id + "-" + std::to_string(t + 1)});
      EXPECT_EQ(other_tags(written[t]), other_tags(before[t]));
    }

    choose({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(rig.title_buttons, (std::vector<bool>{false, true, false, true}));
    const std::vector<HostTags> cleared = tags(files);
    for (std::size_t t = 0; t < files.size(); ++t) {
      EXPECT_TRUE(tag_values(cleared[t], "TALLYDISCRESULT").empty()) << t + 1;
      EXPECT_TRUE(tag_values(cleared[t], "TALLYDISCDISCID").empty()) << t + 1;
      EXPECT_EQ(other_tags(cleared[t]), other_tags(before[t])) << t + 1;
    }

    // The menu dismissed: nothing is written and the buttons stay.
    choose({VK_ESCAPE});
    EXPECT_EQ(rig.title_buttons.size(), 4u);
    EXPECT_TRUE(rig.boxes.empty());

    // A track moved away meanwhile: the others get their tags, and the
    // missing one is named once after the progress.
    const std::wstring moved = files[0] + L".away";
    ASSERT_TRUE(MoveFileW(files[0].c_str(), moved.c_str()));
    choose({VK_DOWN, VK_RETURN});
    MoveFileW(moved.c_str(), files[0].c_str());
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].caption, L"Tallydisc");
    EXPECT_EQ(rig.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    const std::wstring& text = rig.boxes[0].text;
    EXPECT_EQ(text.rfind(L"Tags could not be written to 1 file:\n\n" + files[0].substr(0, 20), 0), 0u)
        << wide_to_utf8(text);
    EXPECT_NE(text.find(L"\\01 - Track 1.flac\n    "), std::wstring::npos) << wide_to_utf8(text);
    EXPECT_EQ(rig.boxes[0].owner, h.hwnd());
    const std::vector<HostTags> partly = tags(files);
    EXPECT_TRUE(tag_values(partly[0], "TALLYDISCRESULT").empty());
    EXPECT_EQ(tag_values(partly[1], "TALLYDISCRESULT").size(), 1u);
    EXPECT_EQ(tag_values(partly[2], "TALLYDISCRESULT").size(), 1u);
  });
}

// "Write Tags to All" over the visible list: a few tracks are written at
// once; from 100 tracks on the user is asked, Cancel writes nothing and OK
// writes every track (album 3, which could not be checked, gets its disc
// identifier only), with the progress shown while the title bar's buttons
// are hidden.
TEST_F(AlbumActions, WriteTagsToAllAsksFromAHundredTracksOn) {
  std::vector<std::wstring> everything;
  // Each file's disc identifier tag, and whether it gets a result tag.
  std::vector<std::pair<std::string, bool>> expected;
  for (const auto& [number, files] : {std::pair{1, library_.accurate()}, std::pair{2, library_.errors()},
                                      std::pair{3, library_.many()}}) {
    for (std::size_t t = 0; t < files.size(); ++t) {
      everything.push_back(files[t]);
      expected.emplace_back(library_.discId(number) + "-" + std::to_string(t + 1), number != 3);
    }
  }
  ASSERT_EQ(everything.size(), 100u);
  const std::vector<std::wstring> errors = library_.errors();
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    const std::vector<HostTags> untouched = tags(errors);
    ASSERT_TRUE(choose_category(h, category::kAccurate));
    click(h, 0, album_item::kWriteTags);
    EXPECT_TRUE(rig.boxes.empty()) << "3 tracks need no question";
    EXPECT_EQ(rig.title_buttons, (std::vector<bool>{false, true}));
    for (const HostTags& t : tags(library_.accurate())) EXPECT_EQ(tag_values(t, "TALLYDISCRESULT").size(), 1u);
    EXPECT_EQ(tags(errors), untouched) << "only the visible albums";

    ASSERT_TRUE(choose_category(h, category::kTotal));
    const std::vector<HostTags> before = tags(everything);
    rig.answers = {IDCANCEL};
    click(h, 0, album_item::kWriteTags);
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].text, L"Write tags to 100 tracks?");
    EXPECT_EQ(rig.boxes[0].caption, L"Tallydisc");
    EXPECT_EQ(rig.boxes[0].type, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(rig.title_buttons.size(), 2u);
    EXPECT_EQ(tags(everything), before) << "Cancel writes nothing";

    rig.answers = {IDOK};
    std::vector<bool> buttons_while_shown;
    ModalDriver driver(60000);
    driver.step([&] {
      if (!owned_dialog(h.hwnd(), IDC_PROGRESS)) return false;
      buttons_while_shown = rig.title_buttons;
      EXPECT_TRUE(save_screenshot(h.hwnd(), L"album-actions-tag-writing"));
      return true;
    });
    click_through(driver, h, 0, album_item::kWriteTags);
    EXPECT_EQ(rig.boxes.size(), 2u) << "the question only";
    EXPECT_EQ(buttons_while_shown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rig.title_buttons, (std::vector<bool>{false, true, false, true}));
    const std::vector<HostTags> after = tags(everything);
    for (std::size_t i = 0; i < everything.size(); ++i) {
      SCOPED_TRACE(wide_to_utf8(everything[i]));
      EXPECT_EQ(tag_values(after[i], "TALLYDISCDISCID"), std::vector<std::string>{expected[i].first});
      EXPECT_EQ(tag_values(after[i], "TALLYDISCRESULT").size(), expected[i].second ? 1u : 0u);
      EXPECT_EQ(other_tags(after[i]), other_tags(before[i]));
    }
  });
}

// "delete" with the real confirmation dialog: Cancel keeps the file and
// its buttons, a file that cannot go is reported and keeps them, OK
// deletes it and the row reads "[Deleted]".
TEST_F(AlbumActions, DeleteAsksAndDeletesOnlyWhatTheUserConfirmed) {
  const std::wstring held = library_.broken(L"03 - Held Open.flac");
  XFile holder(held);
  holder.open(GENERIC_READ, OPEN_EXISTING, true);
  ASSERT_TRUE(holder.is_open());
  const struct {
    const char* name;
    std::wstring path;
    bool permanent;
    int answer;
    bool gone;
    bool reported;
  } cases[] = {
      {"cancelled", library_.broken(L"01 - Cut Short.flac"), false, IDCANCEL, false, false},
      {"held open", held, true, IDOK, false, true},
      {"confirmed", library_.broken(L"01 - Cut Short.flac"), true, IDOK, true, false},
  };
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    ASSERT_TRUE(choose_category(h, category::kCorrupted));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      write_setting_dword(setting::kNoRecyle, c.permanent ? 1 : 0);
      rig.boxes.clear();
      const int row = file_row(h, *run_, c.path);
      ASSERT_GT(row, 0);
      ModalDriver driver;
      driver.step([&] {
        const HWND confirm = owned_dialog(h.hwnd(), IDC_SKIP_CONFIRMATION);
        if (confirm) SendMessageW(confirm, WM_COMMAND, c.answer, 0);
        return confirm != nullptr;
      });
      click_through(driver, h, row, album_item::kDelete);
      EXPECT_EQ(file_exists(c.path), !c.gone);
      EXPECT_EQ(h.list.row(row).items.empty(), c.gone) << "the row's buttons";
      if (c.reported) {
        ASSERT_EQ(rig.boxes.size(), 1u);
        EXPECT_EQ(rig.boxes[0].text, kDeleteFailedText);
        EXPECT_EQ(rig.boxes[0].caption, L"Auralith Tallydisc");
        EXPECT_EQ(rig.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
      } else {
        EXPECT_TRUE(rig.boxes.empty());
      }
    }
  });
  write_setting_dword(setting::kNoRecyle, 0);
}

// "show" opens each folder with the album's tracks or the corrupted file
// selected, and the plain folder when the selection cannot be shown.
TEST_F(AlbumActions, ShowOpensTheFoldersWithTheFilesSelected) {
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    ASSERT_TRUE(choose_category(h, category::kAccurate));
    click(h, 1, album_item::kShow);
    ASSERT_EQ(rig.selected.size(), 1u);
    EXPECT_EQ(rig.selected[0].directory, library_.folder(1, L"accurate"));
    EXPECT_EQ(rig.selected[0].files, library_.accurate());

    ASSERT_TRUE(choose_category(h, category::kCorrupted));
    const std::wstring file = library_.broken(L"02 - Nothing But Noise.flac");
    rig.select_result = static_cast<std::int32_t>(0x80004005);  // a failure other than a cancel
    click(h, file_row(h, *run_, file), album_item::kShow);
    ASSERT_EQ(rig.selected.size(), 2u);
    EXPECT_EQ(rig.selected[1].files, std::vector<std::wstring>{file});
    EXPECT_EQ(rig.opened_folders, std::vector<std::wstring>{library_.root + L"\\Broken Rips\\"});
  });
}

// "details" asks the fingerprinter (a process of its own) while the window
// goes on answering, shows its lines from a temporary text file and
// deletes that file a few seconds later.
TEST_F(AlbumActions, DetailsShowWhyTheFileCannotBeDecoded) {
  const std::wstring file = library_.broken(L"02 - Nothing But Noise.flac");
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    ASSERT_TRUE(choose_category(h, category::kCorrupted));
    bool answered_while_waiting = false;
    ModalDriver driver;
    driver.step([&] {
      // This step runs only while the window's thread goes on with its
      // messages; the window takes no clicks meanwhile.
      answered_while_waiting = !IsWindowEnabled(h.hwnd()) && SendMessageW(h.hwnd(), WM_NULL, 0, 0) == 0;
      return true;
    });
    click_through(driver, h, file_row(h, *run_, file), album_item::kDetails);
    EXPECT_TRUE(answered_while_waiting);
    EXPECT_TRUE(IsWindowEnabled(h.hwnd()));
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_TRUE(is_temporary_text_file(rig.opened[0].path)) << wide_to_utf8(rig.opened[0].path);
    const std::string& text = rig.opened[0].bytes;
    EXPECT_NE(text.find(wide_to_ansi(file)), std::string::npos) << text;
    EXPECT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    expect_deleted_later(h, rig.opened[0].path);
    EXPECT_TRUE(rig.boxes.empty());
  });
}

// "info": the category's report over the visible list in a temporary
// UTF-16 text file, opened and deleted a few seconds later; a temporary
// folder that cannot take it is reported at once.
TEST_F(AlbumActions, ExportWritesTheReportOfTheCategoryShown) {
  Rig rig(*run_);
  rig.inList([&](AlbumListHost& h) {
    ASSERT_TRUE(choose_category(h, category::kAccurate));
    click(h, 0, album_item::kInfo);
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_TRUE(is_temporary_text_file(rig.opened[0].path)) << wide_to_utf8(rig.opened[0].path);
    const std::vector<std::wstring> lines = report_file_lines(rig.opened[0].bytes);
    const std::vector<std::wstring> tracks = library_.accurate();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"Synthetic Artist 1 - Test Album 1 (accurate)   [Tallydisc DiscIDs: " +
                            utf8_to_wide(library_.discId(1)) + L"]");
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      const std::wstring& line = lines[t + 1];
      EXPECT_EQ(line.rfind(L"  Track " + std::to_wstring(t + 1) + L": ", 0), 0u) << wide_to_utf8(line);
      const std::wstring ending = L"  " + tracks[t];
      EXPECT_TRUE(line.size() > ending.size() && line.substr(line.size() - ending.size()) == ending)
          << wide_to_utf8(line);
    }
    EXPECT_EQ(lines[4], L"");
    expect_deleted_later(h, rig.opened[0].path);

    ASSERT_TRUE(choose_category(h, category::kCorrupted));
    click(h, 0, album_item::kInfo);
    ASSERT_EQ(rig.opened.size(), 2u);
    EXPECT_NE(rig.opened[1].path, rig.opened[0].path);
    std::vector<std::wstring> corrupted = report_file_lines(rig.opened[1].bytes);
    ASSERT_EQ(corrupted.size(), 6u);
    std::sort(corrupted.begin() + 3, corrupted.end());
    EXPECT_EQ(corrupted, (std::vector<std::wstring>{L"Corrupted Tracks", L"", L"",
                                                    library_.broken(L"01 - Cut Short.flac"),
                                                    library_.broken(L"02 - Nothing But Noise.flac"),
                                                    library_.broken(L"03 - Held Open.flac")}));
    EXPECT_TRUE(rig.boxes.empty());

    // No viewer: the user is told, and the file goes at once.
    rig.viewer_starts = false;
    click(h, 0, album_item::kInfo);
    ASSERT_EQ(rig.opened.size(), 3u);
    EXPECT_FALSE(file_exists(rig.opened[2].path));
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].caption, L"Auralith");
    rig.viewer_starts = true;

    // A temporary folder below a file can never be made.
    TempFolder folder;
    const std::wstring blocked = folder.write(L"not a folder", "x") + L"\\temp\\";
    wchar_t saved[MAX_PATH + 1] = {};
    GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
    SetEnvironmentVariableW(L"TMP", blocked.c_str());
    click(h, 0, album_item::kInfo);
    SetEnvironmentVariableW(L"TMP", saved[0] ? saved : nullptr);
    EXPECT_EQ(rig.opened.size(), 3u) << "nothing to open";
    ASSERT_EQ(rig.boxes.size(), 2u);
    EXPECT_EQ(rig.boxes[1].caption, L"Auralith");
    EXPECT_EQ(rig.boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(rig.boxes[1].text.rfind(L"Cannot create a temporary file in " + blocked, 0), 0u)
        << wide_to_utf8(rig.boxes[1].text);
  });
}
