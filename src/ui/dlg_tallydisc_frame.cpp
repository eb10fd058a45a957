// The main window's frame: its placement, the system's own maximise and
// restore (the window has no platform caption), dragging by the title area
// and the refit after a change of the screen.
#include "ui/dlg_tallydisc.h"

#include <shellapi.h>

#include "toolkit/screen_dpi.h"
#include "ui/help_page.h"
#include "ui/main_window_placement.h"
#include "ui/window_placement.h"

namespace {
// A window pulled out of maximised hangs this far below the pointer.
constexpr int kPointerBelowTop96 = 10;
}  // namespace

// Moves the window to the stored normal rectangle, fitted to the desktop, and records it as
// normal_ before any maximising, so that a later restore has a rectangle to return to.
void dlgTallydisc::restorePlacement() {
  const StoredPlacement stored = read_stored_placement();
  move_window(hwnd(), start_rect(stored.normal, desktop_rect(), point_on_monitor));
  rememberNormalRect();
  if (stored.maximized) {
    maximize();
    return;
  }
  PxRect r = window_rect(hwnd());
  // A rectangle that now reaches outside its monitor's work area is moved inside it, and normal_
  // follows it.
  if (refit_into_work_area(r, work_area_of(hwnd()))) {
    move_window(hwnd(), r);
    normal_ = r;
  }
}

void dlgTallydisc::rememberNormalRect() {
  if (!maximized_ && !IsIconic(hwnd())) normal_ = window_rect(hwnd());
}

// The flag is set before the move, so that rememberNormalRect ignores the moves and sizes the move
// may bring, and normal_ keeps the last normal rectangle; without the thick frame there is no
// sizing border while maximised.
void dlgTallydisc::maximize() {
  maximized_ = true;
  SetWindowLongW(hwnd(), GWL_STYLE, GetWindowLongW(hwnd(), GWL_STYLE) & ~WS_THICKFRAME);
  move_window(hwnd(), maximized_rect_for(hwnd()));
}

// The flag is cleared first, so the window's moves are remembered again from here on.
void dlgTallydisc::restore() {
  maximized_ = false;
  SetWindowLongW(hwnd(), GWL_STYLE, GetWindowLongW(hwnd(), GWL_STYLE) | WS_THICKFRAME);
  move_window(hwnd(), normal_);
}

void dlgTallydisc::toggleMaximized() {
  if (maximized_) restore();
  else maximize();
}

PxPoint dlgTallydisc::toScreen(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(hwnd(), &p);
  return {p.x, p.y};
}

void dlgTallydisc::OnMove(int, int) { rememberNormalRect(); }

void dlgTallydisc::OnSize(int width, int height, UINT type) {
  // A minimised window keeps its layout and normal_, so restoring brings back the earlier sizes.
  if (type == SIZE_MINIMIZED) return;
  rememberNormalRect();
  title_bar_.redraw(hwnd());
  title_bar_.layout(width);
  layoutListArea(width, height);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void dlgTallydisc::OnLButtonDown(int x, int y, UINT, WPARAM) {
  // Only presses in the title area start a drag; the others go on to the default handling, and the
  // capture keeps mouse moves coming while the pointer is outside the window.
  if (y >= titleAreaHeight()) {
    handled_ = false;
    return;
  }
  dragging_ = true;
  SetCapture(hwnd());
  press_ = last_pointer_ = toScreen(x, y);
}

void dlgTallydisc::OnLButtonUp(int, int, UINT, WPARAM) {
  if (!dragging_) {
    handled_ = false;
    return;
  }
  dragging_ = false;
  ReleaseCapture();
}

void dlgTallydisc::OnMouseMove(int x, int y, WPARAM) {
  if (!dragging_) {
    handled_ = false;
    return;
  }
  const PxPoint pointer = toScreen(x, y);
  // A maximised window stays put until drag_leaves_maximized says the pointer has gone far enough
  // from press_. It is then restored with normal_ moved under the pointer, 10 pixels at 96 DPI,
  // scaled to the screen.
  if (maximized_) {
    if (!drag_leaves_maximized(press_, pointer, screen_dpi())) return;
    normal_ = rect_under_pointer(normal_, pointer, scale(kPointerBelowTop96));
    restore();
  } else {
    // A normal window moves by the pointer's step since the last move: from (100,5) to (130,8) it
    // goes 30 pixels right and 3 down.
    const PxRect r = window_rect(hwnd());
    SetWindowPos(hwnd(), nullptr, r.left + pointer.x - last_pointer_.x, r.top + pointer.y - last_pointer_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  last_pointer_ = pointer;
}

void dlgTallydisc::openHelpPage() {
  // The user's locale name picks the help page's address, which the shell opens with its default
  // handler.
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
  ShellExecuteW(hwnd(), L"open", help_page_address(locale).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
