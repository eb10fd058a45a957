/*
 * Hosts the album list inside dialog IDD_MAIN for tests and tools. run() drives the modal loop,
 * and the On* handlers size the list, route keys, wheel and timer ticks to it, and subclass its
 * search box so that box's messages come back through OnCtrlMessage. The list calls the owner
 * operations on this same object. Each one is appended to `calls` and passed on to `forward` when
 * a test has set it. The free helpers feed input through the thread's message queue, or through
 * SendInput, the way a user's input would arrive.
 */
#include "ui/album_list_host.h"

#include "resources/resource_ids.h"
#include "support/modal_driver.h"
#include "toolkit/screen_dpi.h"

namespace {
// The list starts below the title area and the row of controls.
constexpr int kListTopDlu = 36;
// The period of the "cycle" timer; each tick hands the current tick count to the list's cycleTick.
constexpr UINT kCycleMs = 250;
}  // namespace

namespace {
OwnerCall owner_call(const wchar_t* operation) {
  OwnerCall c;
  c.operation = operation;
  return c;
}
}  // namespace

AlbumListHost::AlbumListHost() : list(*this) {}

// Undoes the attach made in OnCreate before the window and the list go away.
AlbumListHost::~AlbumListHost() { XSubClassCtrl::detach(); }

// The first driver step waits until the dialog window exists. The second runs `body` and then ends
// the dialog. runModal returning -1 is the only failure reported.
bool AlbumListHost::run(int width, int height, const std::function<void(AlbumListHost&)>& body) {
  width_ = width;
  height_ = height;
  ModalDriver driver(600000);
  driver.step([&] { return hwnd() != nullptr; });
  driver.step([&] {
    body(*this);
    endDialog(0);
    return true;
  });
  return driver.run([&] { return runModal(XWindow::moduleInstance(), IDD_MAIN, nullptr); }) != -1;
}

// The list top is kListTopDlu converted to pixels for this window. The subclassing uses the search
// box's handle, so it must come after the list is created and its controls are attached.
void AlbumListHost::OnCreate() {
  setPosition(0, 0, width_, height_);
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int top = dlu_y(hwnd(), kListTopDlu);
  list.create(*this, 0, top, client.right, client.bottom - top);
  list.attachControls(*this);
  XSubClassCtrl::attach(list.searchBox().hwnd());
  cycle_timer_ = addTimer(kCycleMs, L"cycle");
  ShowWindow(hwnd(), SW_SHOW);
}

void AlbumListHost::OnClose() { endDialog(0); }
void AlbumListHost::OnIdCancel() { endDialog(0); }

// Keys the list does not take as navigation are marked unhandled, so they keep their default
// processing.
void AlbumListHost::OnKeyDown(UINT key, LPARAM) {
  if (!list.navigationKey(key)) handled_ = false;
}

void AlbumListHost::OnMouseWheel(int, int, int delta, WPARAM) { list.mouseWheel(delta); }

// This handler can run before OnCreate has created the list, hence the handle check. A minimized
// size is skipped so the list is not resized to nothing.
void AlbumListHost::OnSize(int width, int height, UINT type) {
  if (type == SIZE_MINIMIZED || !list.hwnd()) return;
  const int top = dlu_y(hwnd(), kListTopDlu);
  list.resize(width, height - top);
}

// Any other timer is left unhandled.
void AlbumListHost::OnTimer(std::uint64_t id, std::uintptr_t) {
  if (id != cycle_timer_) {
    handled_ = false;
    return;
  }
  list.cycleTick(GetTickCount64());
}

LRESULT AlbumListHost::OnCtrlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  return list.searchBoxMessage(control, msg, wp, lp, handled);
}

// Every owner operation below follows one pattern: record an OwnerCall holding its arguments, then
// hand the call on to `forward` if one is set.
void AlbumListHost::writeTagsToAll(const std::vector<std::size_t>& visible) {
  OwnerCall c = owner_call(L"writeTagsToAll");
  c.visible = visible;
  calls.push_back(c);
  if (forward) forward->writeTagsToAll(visible);
}
void AlbumListHost::exportReport(int category, const std::vector<std::size_t>& visible) {
  OwnerCall c = owner_call(L"exportReport");
  c.visible = visible;
  c.category = category;
  calls.push_back(c);
  if (forward) forward->exportReport(category, visible);
}
bool AlbumListHost::deleteCorruptedFile(const CorruptedFile& file) {
  OwnerCall c = owner_call(L"deleteCorruptedFile");
  c.file = file;
  calls.push_back(c);
  // With a forward owner, its answer decides whether the row counts as deleted; without one,
  // delete_succeeds decides.
  return forward ? forward->deleteCorruptedFile(file) : delete_succeeds;
}
void AlbumListHost::showFiles(const FilesToShow& files) {
  OwnerCall c = owner_call(L"showFiles");
  c.files = files;
  calls.push_back(c);
  if (forward) forward->showFiles(files);
}
void AlbumListHost::showDecodingDetails(const CorruptedFile& file) {
  OwnerCall c = owner_call(L"showDecodingDetails");
  c.file = file;
  calls.push_back(c);
  if (forward) forward->showDecodingDetails(file);
}
void AlbumListHost::showTagMenu(std::size_t album) {
  OwnerCall c = owner_call(L"showTagMenu");
  c.album = album;
  calls.push_back(c);
  if (forward) forward->showTagMenu(album);
}

// The do-while empties the queue at least once even when `ms` is 0. IsDialogMessageW gives the
// dialog its keyboard handling and swallows the messages it takes. Sleep(1) keeps the wait from
// spinning.
void pump_dialog(HWND dialog, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (GetTickCount64() < end);
}

// select() alone sends no notification, so the CBN_SELCHANGE that a user's choice would raise is
// sent to the host by hand.
void choose(AlbumListHost& host, XDropList& list, int index) {
  list.select(index);
  SendMessageW(host.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.control()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list.control()));
}

// Entries are matched by item data, not by position, because categories with a count of zero are
// left out and positions shift.
bool choose_category(AlbumListHost& host, int number) {
  XDropList& list = host.list.categories();
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemData(i) != number) continue;
    choose(host, list, i);
    return true;
  }
  return false;
}

void press_key(AlbumListHost& host, UINT key) {
  const HWND box = host.list.searchBox().hwnd();
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  // lParam carries a repeat count of 1 and the scan code in bits 16–23. On key-up, bits 30 and 31
  // mark the key as previously down and released. The messages are posted, not sent, so they pass
  // through pump_dialog's IsDialogMessageW and TranslateMessage as typed keys do.
  PostMessageW(box, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(box, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
  pump_dialog(host.hwnd(), 5);
}

void type(AlbumListHost& host, const std::wstring& text) {
  // Only VkKeyScanW's low byte, the virtual key, is kept. The shift state is dropped, so each
  // character is typed unshifted.
  for (wchar_t c : text) press_key(host, static_cast<UINT>(VkKeyScanW(c) & 0xFF));
}

// An item box is relative to its row, and a row's top in client coordinates is row × rowHeight
// minus the scroll position. For example, row 2 with height 78 at position 100 and a box at top 20
// and height 20 gives y = 156 − 100 + 20 + 10 = 86.
POINT item_centre(AlbumList& list, int row, const wchar_t* id) {
  if (row < 0 || row >= list.rowCount()) return {-1, -1};
  for (const ListItem& i : list.row(row).items)
    if (i.id == id)
      return {i.box.left + i.box.width / 2, row * list.rowHeight() - list.position() + i.box.top + i.box.height / 2};
  return {-1, -1};
}

// Absolute input is scaled to 0–65535 across the screen. Rounding up keeps the point on the
// intended pixel: x = 960 on a 1920-wide screen gives 32768. MOVE is always included, so the
// pointer reaches the point before any button flag takes effect.
void mouse(AlbumListHost& host, DWORD flags, POINT p) {
  ClientToScreen(host.list.hwnd(), &p);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = (p.x * 65536 + w - 1) / w;
  in.mi.dy = (p.y * 65536 + h - 1) / h;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof(INPUT));
  pump_dialog(host.hwnd(), 30);
}
