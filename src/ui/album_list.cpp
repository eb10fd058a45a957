/*
 * A scrolling list with a header row at index 0, followed by album rows or corrupted-file rows,
 * filled from one run's data for the chosen category, sort and search text. create makes the
 * painter and the list, then attachControls wires the category list, the sort list and the search
 * box. showRun binds a run and refresh rebuilds the rows; releaseRun drops them. Rows are changed
 * under lockRows. Clicks on row buttons are passed to the owner with copied values, after the lock
 * is released.
 */
#include "ui/album_list.h"

#include <commctrl.h>

#include "resources/resource_ids.h"
#include "toolkit/dark_message_box.h"
#include "toolkit/screen_dpi.h"
#include "ui/album_categories.h"
#include "ui/album_list_items.h"
#include "ui/album_row_texts.h"
#include "ui/platform_lower_case.h"
#include "ui/search_box_rules.h"
#include "ui/sort_list_entries.h"
#include "ui/visible_list.h"
#include "verify/ignored_albums.h"

namespace {
constexpr wchar_t kErrorCaption[] = L"Auralith";

// Keeps a window from drawing while its contents are rebuilt.
class RedrawOff {
 public:
  // The destructor turns drawing back on along every path out of the scope, but repaints nothing
  // itself; refresh repaints afterwards.
  explicit RedrawOff(HWND window) : window_(window) { SendMessageW(window_, WM_SETREDRAW, FALSE, 0); }
  ~RedrawOff() { SendMessageW(window_, WM_SETREDRAW, TRUE, 0); }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  HWND window_;
};
}  // namespace

AlbumList::AlbumList(AlbumListOwner& owner) : owner_(owner) {
  // The default error report shows its box owned by the top-level ancestor of the list.
  reportError = [this](const std::wstring& message) {
    themed_message_box(GetAncestor(hwnd(), GA_ROOT), message, kErrorCaption, MB_OK | MB_ICONERROR);
  };
}

AlbumList::~AlbumList() {
  // window_ is set only by create; detaching keeps the window from offering messages to a
  // destroyed object.
  if (window_) window_->detachControl(this);
}

AlbumListMetrics AlbumList::metrics() const {
  // Without a window, default dialog base units are used.
  return {window_ ? dialog_base_units(window_->hwnd()) : DialogBaseUnits{}, screen_dpi()};
}

bool AlbumList::create(XWindow& window, int x, int y, int width, int height) {
  window_ = &window;
  painter_ = std::make_unique<AlbumRowPainter>(metrics());
  if (!TouchScrollList::create(window.hwnd(), x, y, width, height, metrics().row_height())) return false;
  // The window routes messages to this object only once the list was created.
  window.attachControl(this);
  return true;
}

void AlbumList::attachControls(XWindow& window) {
  XDropList::CreateArgs args;
  args.owner = &window;
  // A category change also clears the search text; a sort change keeps it.
  args.onSelectionChanged = [this](int, std::intptr_t) { refresh(true, true); };
  categories_.attach(GetDlgItem(window.hwnd(), IDC_CATEGORY_LIST), args);
  args.onSelectionChanged = [this](int, std::intptr_t) { refresh(false, true); };
  sorts_.attach(GetDlgItem(window.hwnd(), IDC_SORT_LIST), args);
  sorts_.clear();
  // Each sort entry's item data is its SortMode, which fillAlbumRows reads back.
  for (const SortListEntry& e : kSortListEntries) sorts_.addItem(e.text, static_cast<std::intptr_t>(e.mode));
  // Both lists stay disabled until showRun enables them.
  categories_.enable(false);
  sorts_.enable(false);
  search_.attach(GetDlgItem(window.hwnd(), IDC_SEARCH));
}

int AlbumList::coverEdge() const { return metrics().cover_edge(); }

void AlbumList::releaseRun() {
  {
    Lock lock = lockRows();
    removeRows();
    data_.reset();
    // With data_ reset and ignored_keys_ null, albumOf, toggleIgnored and the ignored check in
    // drawRow find nothing.
    ignored_keys_ = nullptr;
    visible_.clear();
    files_.clear();
    category_ = -1;
  }
  // Repainting happens after the lock is released.
  redrawAll();
}

void AlbumList::showRun(const AlbumListData& data, std::vector<std::wstring>& ignored_keys, std::wstring ignored_file,
                        const std::wstring& picture_folder) {
  {
    Lock lock = lockRows();
    data_.emplace(data);
    // Only a pointer is kept: the caller's vector must outlive the run until releaseRun.
    ignored_keys_ = &ignored_keys;
    ignored_file_ = std::move(ignored_file);
    // Positions of deleted files from an earlier run mean nothing here.
    deleted_files_.clear();
    painter_->loadDefaultPictures(picture_folder);
  }
  sorts_.enable(true);
  // A sort chosen in an earlier run is kept; the first mode is selected only when none is.
  if (sorts_.selected() < 0) sorts_.select(0);
  categories_.enable(true);
  refillCategories();
  // The first entry is selected regardless of the clamped selection that refillCategories just
  // made.
  categories_.select(0);
  refresh(true, true);
}

void AlbumList::refillCategories() {
  if (!data_) return;
  // previous is an index, not a category number, so after a refill it may name another category.
  // For example, index 2 with now 1 entry selects 0, the total.
  const int previous = categories_.selected();
  const std::vector<CategoryEntry> entries = category_entries(category_counts(*data_));
  categories_.clear();
  for (const CategoryEntry& e : entries) categories_.addItem(e.text, e.number);
  categories_.select(category_selection_after_refill(previous, entries.size()));
}

void AlbumList::refresh(bool clear_search, bool wait_cursor) {
  // visible_ is emptied even when the method returns early below.
  visible_.clear();
  const int selected = categories_.selected();
  if (selected < 0 || !data_) return;
  if (wait_cursor) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  search_.forgetLastKey();
  // The item data holds the category number given in refillCategories.
  const int category = static_cast<int>(categories_.itemData(selected));
  if (clear_search) search_.putPlaceholder();
  EnableWindow(search_.hwnd(), TRUE);
  SetFocus(search_.hwnd());
  {
    Lock lock = lockRows();
    category_ = category;
    header_text_ = categories_.itemText(selected);
    files_.clear();
    // RedrawOff is destroyed before the lock, so drawing resumes while the rows are still locked.
    RedrawOff redraw_off(hwnd());
    removeRows();
    // Row 0 is always the header; fileOf and deleteFile count file rows from 1.
    ListRow& header = addRow();
    header.data = kHeaderRowData;
    header.items = header_items(shows_write_tags_to_all(category));
    if (category == category::kCorrupted) {
      fillCorruptedFileRows();
    } else {
      fillAlbumRows(category);
    }
    // A new choice is seen from its start.
    showStart();
  }
  redrawAll();
  InvalidateRect(hwnd(), nullptr, FALSE);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void AlbumList::fillAlbumRows(int category) {
  // With no sort selected, mode 0 is used.
  const auto sort = static_cast<SortMode>(sorts_.selected() < 0 ? 0 : sorts_.selectedData());
  // visible_ holds indexes into data_->albums, and each album row's data is one of these indexes.
  visible_ = visible_list(*data_, category, search_.text(), sort, platform_search_folding());
  const std::vector<ListItem> items = album_items();
  for (std::size_t album : visible_) {
    ListRow& r = addRow();
    r.data = static_cast<long long>(album);
    r.items = items;
  }
}

void AlbumList::fillCorruptedFileRows() {
  // A file row's data is its file_index_position; its place in files_ is its row minus 1.
  files_ = corrupted_file_paths(*data_);
  for (const CorruptedFile& f : files_) {
    ListRow& r = addRow();
    r.data = static_cast<long long>(f.file_index_position);
    // Deleted files keep their rows, with the items that mark them as deleted.
    r.items = corrupted_file_items(deleted_files_.count(f.file_index_position) != 0);
  }
}

void AlbumList::cycleTick(std::uint64_t now) {
  // Once the typing pause is over, the rows are rebuilt without clearing the search text and
  // without the wait cursor.
  if (typing_pause_over(search_.lastKeyAt(), now)) refresh(false, false);
  if (rowCount() > 0 && search_.blank()) search_.putPlaceholder();
}

LRESULT AlbumList::searchBoxMessage(HWND box, UINT msg, WPARAM wp, LPARAM, bool& handled) {
  handled = false;
  if (box != search_.hwnd()) return 0;
  // With the placeholder shown, a selection request becomes (0, 0), so nothing is selected.
  if (msg == EM_SETSEL && search_.showsPlaceholder()) {
    // Focus would select the whole placeholder, which is no text to select.
    handled = true;
    return DefSubclassProc(box, EM_SETSEL, 0, 0);
  }
  if (msg != WM_KEYDOWN) return 0;
  const auto key = static_cast<UINT>(wp);
  if (scrolls_album_list(key)) {
    // Scroll keys move the list, and they do not count as typing.
    scrollForKey(key);
    handled = true;
    return 0;
  }
  // Any other key stamps the time that cycleTick later checks for the end of the typing pause.
  search_.typed(GetTickCount64());
  return 0;
}

LRESULT AlbumList::OnOwnerMessage(XWindow&, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  // Only the search box's colour message is answered; every other message is left unhandled.
  if (msg == WM_CTLCOLOREDIT && search_.hwnd() && reinterpret_cast<HWND>(lp) == search_.hwnd()) {
    handled = true;
    return reinterpret_cast<LRESULT>(search_.colors(reinterpret_cast<HDC>(wp)));
  }
  return 0;
}

const AlbumRecord* AlbumList::albumOf(long long data) const {
  // A negative or out-of-range value gives null, as does having no run.
  if (!data_ || data < 0 || static_cast<std::size_t>(data) >= data_->albums.size()) return nullptr;
  return &data_->albums[static_cast<std::size_t>(data)];
}

const CorruptedFile* AlbumList::fileOf(int row) const {
  // Row 1 maps to files_[0]. The header row, rows past files_, and any other category give null.
  if (category_ != category::kCorrupted || row < 1 || static_cast<std::size_t>(row) > files_.size()) return nullptr;
  return &files_[static_cast<std::size_t>(row) - 1];
}

void AlbumList::onItemClicked(int row, int item) {
  std::wstring id;
  long long data = 0;
  {
    // Only copies leave the lock; the owner is called after the lock is released.
    Lock lock = lockRows();
    if (row < 0 || row >= rowCount() || item < 0 || static_cast<std::size_t>(item) >= this->row(row).items.size())
      return;
    id = this->row(row).items[static_cast<std::size_t>(item)].id;
    data = this->row(row).data;
  }
  // The owner's operations may run dialogs and menus, and refresh the list:
  // each gets copies, never a row.
  if (data == kHeaderRowData) {
    if (id == album_item::kWriteTags) owner_.writeTagsToAll(std::vector<std::size_t>(visible_));
    if (id == album_item::kInfo) owner_.exportReport(category_, std::vector<std::size_t>(visible_));
    return;
  }
  if (const CorruptedFile* file = fileOf(row)) {
    // The file is copied before deleteFile runs, so the calls below never use the row.
    const CorruptedFile copy = *file;
    if (id == album_item::kDelete) deleteFile(row);
    if (id == album_item::kShow) owner_.showFiles({FilesToShow::Kind::kCorruptedFile, 0, copy});
    if (id == album_item::kDetails) owner_.showDecodingDetails(copy);
    return;
  }
  // Data that no longer names an album ends the click here.
  if (!albumOf(data)) return;
  const auto album = static_cast<std::size_t>(data);
  if (id == album_item::kShow) owner_.showFiles({FilesToShow::Kind::kAlbum, album, {}});
  if (id == album_item::kIgnore) toggleIgnored(row, album);
  if (id == album_item::kMore) owner_.showTagMenu(album);
}

void AlbumList::toggleIgnored(int row, std::size_t album) {
  if (!ignored_keys_) return;
  const std::wstring key = data_->albums[album].key;
  toggle_ignored(*ignored_keys_, key);
  // After toggling, the file is written; if that fails, toggling again restores the list as it
  // was.
  if (!write_ignored_albums(ignored_file_, *ignored_keys_)) {
    // What the button says is what the file holds: the change is undone.
    toggle_ignored(*ignored_keys_, key);
    if (reportError) reportError(L"The excluded albums could not be saved to " + ignored_file_ + L".");
  }
  redrawRow(row);
}

void AlbumList::deleteFile(int row) {
  // fileOf is dereferenced unchecked: onItemClicked calls this only for a row fileOf resolved.
  const CorruptedFile file = *fileOf(row);
  if (owner_.deleteCorruptedFile(file)) {
    // The lock is taken only after the owner's delete has returned.
    Lock lock = lockRows();
    deleted_files_.insert(file.file_index_position);
    // The list may have been rebuilt meanwhile; the row is found again.
    for (int i = 1; i < rowCount(); ++i) {
      if (this->row(i).data != static_cast<long long>(file.file_index_position)) continue;
      // Clearing the items removes the row's buttons; drawRow shows it as deleted through
      // deleted_files_.
      this->row(i).items.clear();
      redrawRow(i);
    }
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void AlbumList::layoutRow(int, ListRow& row) {
  const AlbumListMetrics m = painter_->metrics();
  if (row.data == kHeaderRowData) {
    const HeaderLayout h = painter_->headerLayout(category_);
    // Every header item other than info gets the write-tags box.
    for (ListItem& item : row.items) item.box = item.id == album_item::kInfo ? h.info : h.write_tags;
    return;
  }
  if (category_ == category::kCorrupted) {
    const CorruptedRowLayout c = corrupted_row_layout(m);
    for (ListItem& item : row.items)
      item.box = item.id == album_item::kDelete ? c.remove : item.id == album_item::kShow ? c.show : c.details;
    return;
  }
  const AlbumRecord* album = albumOf(row.data);
  if (!album) return;
  // The layout is computed with ignored false, while drawRow passes the real ignored state.
  const AlbumRowLayout a = painter_->albumLayout(album_row(*album, category_, false), row.width);
  for (ListItem& item : row.items)
    item.box = item.id == album_item::kShow ? a.show : item.id == album_item::kIgnore ? a.ignore : a.more;
}

void AlbumList::drawRow(const RowPaint& paint) {
  const POINT origin{paint.rect.left, paint.rect.top};
  const ListRow& row = paint.row;
  if (row.data == kHeaderRowData) {
    painter_->drawHeader(paint.dc, origin, row, header_text_, category_);
    return;
  }
  // The row's position, not its data, finds the file.
  if (const CorruptedFile* file = fileOf(paint.index)) {
    painter_->drawCorruptedFile(paint.dc, origin, row, file->path, deleted_files_.count(file->file_index_position) != 0);
    return;
  }
  const AlbumRecord* album = albumOf(row.data);
  if (!album) return;
  // Without an ignored list, no album is drawn as ignored.
  const bool ignored = ignored_keys_ && is_ignored(*ignored_keys_, album->key);
  painter_->drawAlbum(paint.dc, origin, row, *album, album_row(*album, category_, ignored));
}
