// AlbumList: the list of the main window in which the user sees the results
// of a run: a header row for the category shown, then one row per album of
// the visible list (or per corrupted file), drawn by AlbumRowPainter, on
// the touch-scrolling list. It also runs the controls above it that choose
// what it shows: the category list (1008), the sort list (1009) and the
// search box (1001) of the main window.
//
// Clicks on a row's buttons go by identifier to the owner's operation for
// it; "ignore" (exclude / restore) is carried out here and saved at once.
//
// The window that holds the list calls:
//   create, attachControls   when it is created;
//   resize                   on every size change;
//   releaseRun               before a run starts (the run rebuilds what the
//                            rows show), showRun after it finished;
//   cycleTick                from its 250 ms timer;
//   searchBoxMessage         with the messages of the search box it
//                            subclasses; navigationKey and mouseWheel with
//                            its own keys and wheel messages.
// The list answers the search box's WM_CTLCOLOREDIT itself (the window
// offers it its messages).
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/touch_scroll_list.h"
#include "toolkit/xdrop_list.h"
#include "ui/album_list_data.h"
#include "ui/album_list_owner.h"
#include "ui/album_row_painter.h"
#include "ui/album_search_box.h"

class AlbumList : public TouchScrollList, private XOwnedControl {
 public:
  explicit AlbumList(AlbumListOwner& owner);
  ~AlbumList() override;

  // A child of `window` (the main window, whose dialog units size the
  // rows) at x, y in its client area.
  bool create(XWindow& window, int x, int y, int width, int height);
  // Takes over the window's category list, sort list and search box: the
  // drop lists start disabled, the sort list gets its three entries and
  // the box its placeholder; a change of category refreshes clearing the
  // search, a change of sort keeping it.
  void attachControls(XWindow& window);

  // The edge of the cover square, at which the run decodes the covers.
  int coverEdge() const;

  // The rows let go of the run's results, which a new run is about to
  // rebuild: the list is empty until showRun.
  void releaseRun();
  // A finished run: its results, and its ignored-album keys, which the
  // "ignore" button changes and saves to `ignored_file` at once. Enables the
  // drop lists (the sort list's first entry when none is chosen), refills
  // the category list, selects its first entry and refreshes clearing the
  // search. `picture_folder` holds the two default pictures.
  void showRun(const AlbumListData& data, std::vector<std::wstring>& ignored_keys, std::wstring ignored_file,
               const std::wstring& picture_folder);

  // Refills the category list for the run's counters, keeping the index of
  // its selection, clamped to the new number of entries.
  void refillCategories();
  // Rebuilds every row for the category, search and sort chosen.
  void refresh(bool clear_search, bool wait_cursor);
  // The main window's 250 ms timer: the search after the typing pause, and
  // the placeholder back in an emptied box.
  void cycleTick(std::uint64_t now);

  // A message of the search box, before the box's own handling: navigation
  // keys scroll the list and are kept from the box; any other key leaves
  // the placeholder and goes on to the box; the placeholder is never
  // selected. `handled` is set for what must not reach the box.
  LRESULT searchBoxMessage(HWND box, UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  // Home, End, Page Up, Page Down, Up and Down; false for other keys.
  bool navigationKey(UINT virtual_key) { return scrollForKey(virtual_key); }
  void mouseWheel(int delta) { wheel(delta); }

  // What is shown: the category number (-1 before the first refresh) and
  // the visible list.
  int shownCategory() const { return category_; }
  const std::vector<std::size_t>& visibleList() const { return visible_; }
  XDropList& categories() { return categories_; }
  XDropList& sorts() { return sorts_; }
  AlbumSearchBox& searchBox() { return search_; }

  // Tells the user that the exclusions could not be saved (a message box;
  // tests replace it).
  std::function<void(const std::wstring& message)> reportError;

  void onItemClicked(int row, int item) override;
  void layoutRow(int index, ListRow& row) override;
  void drawRow(const RowPaint& paint) override;

 private:
  LRESULT OnOwnerMessage(XWindow& owner, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  void fillAlbumRows(int category);
  void fillCorruptedFileRows();
  // The row's album or corrupted file, when the row is one and its index
  // still fits the run's tables.
  const AlbumRecord* albumOf(long long data) const;
  const CorruptedFile* fileOf(int row) const;
  void toggleIgnored(int row, std::size_t album);
  void deleteFile(int row);
  AlbumListMetrics metrics() const;

  AlbumListOwner& owner_;
  XWindow* window_ = nullptr;
  XDropList categories_, sorts_;
  AlbumSearchBox search_;
  std::unique_ptr<AlbumRowPainter> painter_;

  std::optional<AlbumListData> data_;
  std::vector<std::wstring>* ignored_keys_ = nullptr;
  std::wstring ignored_file_;
  // Corrupted files deleted since the run; their rows read "[Deleted]".
  std::set<std::size_t> deleted_files_;

  int category_ = -1;
  std::wstring header_text_;
  std::vector<std::size_t> visible_;
  // The corrupted-file view: the file of each row after the header.
  std::vector<CorruptedFile> files_;
};
