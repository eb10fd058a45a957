#include "toolkit/touch_scroll_list.h"

#include <chrono>

#include "toolkit/toolkit_theme.h"

namespace {
// The platform's switches for pen input in this window: no press-and-hold
// (which would turn a slow drag into a right click) and no flicks (which
// would turn a fling into back and forward commands).
constexpr wchar_t kPenProperty[] = L"MicrosoftTabletPenServiceProperty";
constexpr UINT_PTR kPenPropertyValue = 0x10001;

constexpr auto kPaintWait = std::chrono::milliseconds(500);
// A tick that cannot have the rows soon leaves it to the next one.
constexpr auto kTickWait = std::chrono::milliseconds(50);

ScrollBarCommand scroll_bar_command(WORD code) {
  switch (code) {
    case SB_LINEUP: return ScrollBarCommand::LineUp;
    case SB_LINEDOWN: return ScrollBarCommand::LineDown;
    case SB_PAGEUP: return ScrollBarCommand::PageUp;
    case SB_PAGEDOWN: return ScrollBarCommand::PageDown;
    case SB_TOP: return ScrollBarCommand::Top;
    case SB_BOTTOM: return ScrollBarCommand::Bottom;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ScrollBarCommand::Thumb;
    default: return ScrollBarCommand::Other;
  }
}
}  // namespace

TouchScrollList::TouchScrollList() = default;

// The window goes first, while this object's operations can still see it.
TouchScrollList::~TouchScrollList() {
  if (hwnd()) DestroyWindow(hwnd());
}

bool TouchScrollList::create(HWND parent, int x, int y, int width, int height, int row_height) {
  {
    Lock lock(lock_);
    model_ = TouchScrollModel();
    model_.set_scroll_bar_width(GetSystemMetrics(SM_CXVSCROLL));
    model_.set_row_height(row_height);
    model_.set_window(width, height);
    painter_.drop();
    told_valid_ = false;
    background_ = theme_colorref(ThemeColor::WindowBackground);
    painter_.setBackground(background_);
  }
  const RECT rect{x, y, x + width, y + height};
  if (!XWindow::create(L"", rect, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPSIBLINGS, 0, parent)) return false;
  apply_window_theme(hwnd());
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SetPropW(hwnd(), kPenProperty, reinterpret_cast<HANDLE>(kPenPropertyValue));
  timer_ = addTimer(scroll_list::kTickMs, L"TouchScrollList");
  Lock lock(lock_);
  updateScrollBar();
  return true;
}

void TouchScrollList::resize(int width, int height) {
  setPosition(kKeep, kKeep, width, height);
  Lock lock(lock_);
  model_.set_window(width, height);
  flush();
}

TouchScrollList::Lock TouchScrollList::lockRows() { return Lock(lock_); }

ListRow& TouchScrollList::addRow() {
  Lock lock(lock_);
  return model_.add_row();
}

void TouchScrollList::removeRows() {
  Lock lock(lock_);
  model_.remove_rows();
  painter_.forgetRows();
}

void TouchScrollList::setItemMargins(int horizontal, int vertical) {
  Lock lock(lock_);
  model_.set_item_margins(horizontal, vertical);
}

void TouchScrollList::redrawRow(int index) {
  Lock lock(lock_);
  model_.row_changed(index);
  flush();
}

void TouchScrollList::redrawAll() {
  Lock lock(lock_);
  painter_.forgetRows();
  model_.redraw_all();
  flush();
}

void TouchScrollList::scroll_to(int amount) {
  Lock lock(lock_);
  model_.scroll_to(amount);
}

void TouchScrollList::showStart() {
  Lock lock(lock_);
  model_.show_start();
}

bool TouchScrollList::scrollForKey(UINT virtual_key) {
  ListKey key;
  switch (virtual_key) {
    case VK_UP: key = ListKey::Up; break;
    case VK_DOWN: key = ListKey::Down; break;
    case VK_PRIOR: key = ListKey::PageUp; break;
    case VK_NEXT: key = ListKey::PageDown; break;
    case VK_HOME: key = ListKey::Home; break;
    case VK_END: key = ListKey::End; break;
    default: return false;
  }
  Lock lock(lock_);
  model_.scroll_for_key(key);
  return true;
}

void TouchScrollList::wheel(int delta) {
  Lock lock(lock_);
  model_.wheel(delta);
}

void TouchScrollList::setMomentum(int momentum) {
  Lock lock(lock_);
  model_.set_momentum(momentum);
}

void TouchScrollList::setDrawingShortcuts(bool fast_scroll, bool row_cache) {
  Lock lock(lock_);
  painter_.setShortcuts(fast_scroll, row_cache);
  model_.redraw_all();
  flush();
}

void TouchScrollList::OnLButtonDown(int x, int y, UINT msg, WPARAM) {
  if (msg == WM_RBUTTONDOWN) {
    handled_ = false;
    return;
  }
  press(x, y);
}

// A quick second press arrives as a double click; for the list it is a
// press like any other, or a second tap or stroke would be lost.
void TouchScrollList::OnLButtonDblClk(int x, int y, UINT msg, WPARAM) {
  if (msg == WM_RBUTTONDBLCLK) {
    handled_ = false;
    return;
  }
  press(x, y);
}

void TouchScrollList::press(int x, int y) {
  Lock lock(lock_);
  layoutVisibleRows();
  model_.press(x, y, GetTickCount64());
  SetCapture(hwnd());
  flush();
}

void TouchScrollList::OnMouseMove(int x, int y, WPARAM) {
  Lock lock(lock_);
  layoutVisibleRows();
  model_.move(x, y);
  trackLeave();
  flush();
}

void TouchScrollList::OnLButtonUp(int x, int y, UINT, WPARAM) {
  Lock lock(lock_);
  if (!model_.dragging()) return;
  layoutVisibleRows();
  const ReleaseResult result = model_.release(x, y);
  ReleaseCapture();
  if (result.clicked_row >= 0) {
    flush();
    Sleep(scroll_list::kPressedLookMs);
    model_.finish_row_click(result.clicked_row);
  }
  flush();
  // The owner may rebuild the rows or run a menu in its handlers.
  lock.unlock();
  if (result.clicked_row >= 0) onRowClicked(result.clicked_row);
  if (result.item_click) onItemClicked(result.item_click->row, result.item_click->item);
}

void TouchScrollList::OnPaintUpdate() {
  Lock lock(lock_, std::defer_lock);
  // After the wait the paint goes on without the lock: a stale frame is
  // better than a window that never paints.
  (void)lock.try_lock_for(kPaintWait);
  // Changes not yet shown (rows rebuilt, a resize) go up whole first, as
  // the part this paint asks for may be smaller.
  flush();
  XPaintScope paint(hwnd());
  painter_.copyTo(paint.dc(), paint.dirty());
}

void TouchScrollList::OnTimer(std::uint64_t id, std::uintptr_t) {
  if (id != timer_) {
    handled_ = false;
    return;
  }
  Lock lock(lock_, std::defer_lock);
  if (!lock.try_lock_for(kTickWait)) return;
  model_.tick(GetTickCount64());
  flush();
}

LRESULT TouchScrollList::OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  switch (msg) {
    case WM_VSCROLL: {
      SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(window, SB_VERT, &info);
      Lock lock(lock_);
      model_.scroll_bar_command(scroll_bar_command(LOWORD(wp)), info.nTrackPos);
      handled = true;
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse mid-press: the press ends, clicking
      // nothing.
      if (reinterpret_cast<HWND>(lp) != window && model_.dragging()) {
        Lock lock(lock_);
        model_.cancel_press();
        flush();
      }
      break;
    case WM_MOUSELEAVE: {
      tracking_leave_ = false;
      Lock lock(lock_);
      model_.pointer_left();
      flush();
      break;
    }
    case WM_DESTROY:
      RemovePropW(window, kPenProperty);
      break;
    default:
      break;
  }
  handled = false;
  return 0;
}

void TouchScrollList::onRowClicked(int) {}
void TouchScrollList::onItemClicked(int, int) {}
void TouchScrollList::layoutRow(int, ListRow&) {}
void TouchScrollList::drawRow(const RowPaint&) {}

void TouchScrollList::renderRow(HDC dc, int index, int width, int height) {
  ListRow& r = model_.row(index);
  if (r.needs_layout) {
    layoutRow(index, r);
    r.needs_layout = false;
  }
  drawRow(RowPaint{dc, RECT{0, 0, width, height}, index, r, background_, toolkit_dark()});
}

void TouchScrollList::layoutVisibleRows() {
  const IndexRange visible = model_.visible_rows();
  for (int i = visible.first; i <= visible.last; ++i) {
    ListRow& r = model_.row(i);
    if (!r.needs_layout) continue;
    layoutRow(i, r);
    r.needs_layout = false;
  }
}

void TouchScrollList::flush() {
  if (!hwnd()) return;
  const ScrollGeometry& g = model_.geometry();
  const RECT whole{0, 0, g.row_area_width(), g.window_height()};
  const bool fresh = painter_.ensureBuffer(hwnd(), whole.right, whole.bottom);
  const ViewChanges changes = model_.take_changes();
  for (int r : changes.rows) painter_.forgetRow(r);
  const bool redrawn = fresh || changes.full;
  if (redrawn) {
    painter_.drawAll(model_, *this);
  } else {
    painter_.shift(changes.shift, model_, *this);
    for (int r : changes.rows) painter_.drawRow(r, model_, *this);
  }
  updateScrollBar();
  // An idle tick ends here, without touching the window.
  if (!(redrawn || changes.shift != 0 || !changes.rows.empty())) return;
  // Shown at once rather than at the next paint message: a moving list
  // shows every step, and a tick does its whole work in one go.
  XWindowDC dc(hwnd());
  if (redrawn || (changes.shift != 0 && !painter_.fastScroll())) {
    painter_.copyTo(dc.get(), whole);
    return;
  }
  if (changes.shift != 0) {
    // The window's own picture moves by the same distance; only what came
    // into view, and whatever the platform could not move (a part another
    // window hid), comes from the buffer.
    XRegion missed(CreateRectRgn(0, 0, 0, 0));
    RECT box = whole;
    if (ScrollDC(dc.get(), 0, -changes.shift, &whole, &whole, missed.get(), nullptr)) GetRgnBox(missed.get(), &box);
    painter_.copyTo(dc.get(), box);
  }
  for (int r : changes.rows) {
    if (!model_.visible_rows().contains(r)) continue;
    const int top = model_.row_top(r), left = g.cell_left(r);
    painter_.copyTo(dc.get(), RECT{left, top, left + g.column_width(), top + g.row_height()});
  }
}

// The thumb is drawn again only when it moves on the screen: during a fling
// the position changes every tick, the thumb rarely, and drawing the bar is
// by far the dearest part of a tick.
void TouchScrollList::updateScrollBar() {
  const ScrollBarState state = model_.scroll_bar_state();
  if (told_valid_ && state == told_) return;
  // Kept visible (disabled) when everything fits, so that the rows keep
  // their width.
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, state.max,
                  static_cast<UINT>(state.page), state.pos, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, FALSE);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  const bool known = GetScrollBarInfo(hwnd(), OBJID_VSCROLL, &bar) != FALSE;
  const bool redraw = !known || !told_valid_ || state.max != told_.max || state.page != told_.page ||
                      bar.xyThumbTop != thumb_top_ || bar.xyThumbBottom != thumb_bottom_;
  thumb_top_ = bar.xyThumbTop;
  thumb_bottom_ = bar.xyThumbBottom;
  told_ = state;
  told_valid_ = true;
  if (!redraw) return;
  // Only the bar: a rectangle right of the client area touches nothing but
  // the frame, where the bar is.
  const ScrollGeometry& g = model_.geometry();
  const RECT bar_area{g.row_area_width(), 0, g.window_width(), g.window_height()};
  RedrawWindow(hwnd(), &bar_area, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void TouchScrollList::trackLeave() {
  if (tracking_leave_) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
  tracking_leave_ = TrackMouseEvent(&track) != FALSE;
}
