// Where the main window goes: the stored normal-state rectangle and its
// fall-backs, the refit into a work area, the maximised rectangle with its
// gap on the taskbar's side, and the refit after a change of the screen.
#pragma once
#include "ui/pixel_geometry.h"

// The normal-state rectangle at start: the stored one; when all four stored
// values are 0 (nothing stored yet), the middle of the desktop, a fifth of
// its size in from each side. `on_monitor` tells whether a point lies on any
// monitor; when the rectangle's centre lies on none, the whole desktop.
template <class OnMonitor>
PxRect start_rect(const PxRect& stored, const PxRect& desktop, OnMonitor on_monitor);

// The stored rectangle, or the middle of the desktop when nothing is stored.
PxRect stored_or_centred(const PxRect& stored, const PxRect& desktop);

// A window whose top-left corner lies outside its monitor's work area is
// moved to the middle three fifths of that work area; true when it was.
bool refit_into_work_area(PxRect& window, const PxRect& work_area);

// Where the taskbar sits, read from its rectangle (left edge right of 0:
// right; else top below 0: bottom; else bottom above its right: top; else
// left).
enum class TaskbarSide { Left, Top, Right, Bottom };
TaskbarSide taskbar_side(const PxRect& taskbar);

// The maximised window: `area` (the monitor's work area) less one pixel on
// the taskbar's side, so that a taskbar that hides itself can still be
// reached with the pointer.
PxRect maximized_rect(const PxRect& area, const PxRect& taskbar);

// After a change of the screen's resolution: a normal window that still
// fits stays; a maximised one, or one larger than the new screen, is
// refitted.
bool display_change_needs_refit(bool maximised, int screen_width, int screen_height, const PxRect& window);

template <class OnMonitor>
PxRect start_rect(const PxRect& stored, const PxRect& desktop, OnMonitor on_monitor) {
  const PxRect r = stored_or_centred(stored, desktop);
  return on_monitor(r.centre()) ? r : desktop;
}
