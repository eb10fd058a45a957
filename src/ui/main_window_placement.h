// The main window's placement on the platform: the settings that keep it
// ("TD-l", "TD-t", "TD-r", "TD-b" and "TD-NotMax"), the monitors, work areas
// and taskbar it is fitted to.
#pragma once
#include <windows.h>

#include "ui/pixel_geometry.h"

struct StoredPlacement {
  PxRect normal;  // normal-state rectangle, screen pixels
  bool maximized = true;
};
StoredPlacement read_stored_placement();
// "TD-NotMax" first, then "TD-l", "TD-r", "TD-t", "TD-b".
void write_stored_placement(const StoredPlacement& placement);

PxRect desktop_rect();
bool point_on_monitor(PxPoint point);
PxRect window_rect(HWND window);
void move_window(HWND window, const PxRect& rect);
// The work area of the window's monitor (the nearest one).
PxRect work_area_of(HWND window);
// Where a maximised window goes: its monitor's work area, or the desktop
// when that area's centre lies on no monitor, less the gap on the
// taskbar's side.
PxRect maximized_rect_for(HWND window);
