/*
 * Reads and writes the stored window placement through the settings store and supplies the
 * platform measurements the placement arithmetic needs: the desktop, monitor presence, window
 * rectangles, work areas and the taskbar. maximized_rect_for combines them and hands them to
 * maximized_rect.
 */
#include "ui/main_window_placement.h"

#include <shellapi.h>

#include "shell/settings_store.h"
#include "ui/window_placement.h"

namespace {
PxRect from_rect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The int is stored as its bit pattern, so -8 becomes 0xFFFFFFF8 and negative coordinates, left of
// or above the main monitor, survive.
void write_signed(const wchar_t* name, int value) { write_setting_dword(name, static_cast<std::uint32_t>(value)); }
}  // namespace

StoredPlacement read_stored_placement() {
  StoredPlacement p;
  p.normal = {read_setting_signed(setting::kLeft), read_setting_signed(setting::kTop),
              read_setting_signed(setting::kRight), read_setting_signed(setting::kBottom)};
  // Only a stored zero for TD-NotMax means maximised; any other value means the normal state.
  p.maximized = read_setting_dword(setting::kNotMax) == 0;
  return p;
}

void write_stored_placement(const StoredPlacement& p) {
  write_setting_dword(setting::kNotMax, p.maximized ? 0 : 1);
  write_signed(setting::kLeft, p.normal.left);
  write_signed(setting::kRight, p.normal.right);
  write_signed(setting::kTop, p.normal.top);
  write_signed(setting::kBottom, p.normal.bottom);
}

PxRect desktop_rect() {
  RECT r{};
  GetWindowRect(GetDesktopWindow(), &r);
  return from_rect(r);
}

bool point_on_monitor(PxPoint point) {
  return MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONULL) != nullptr;
}

PxRect window_rect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return from_rect(r);
}

void move_window(HWND window, const PxRect& r) {
  SetWindowPos(window, nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

PxRect work_area_of(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // If the monitor's information cannot be read, the whole desktop is used as the work area.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return desktop_rect();
  return from_rect(info.rcWork);
}

PxRect maximized_rect_for(HWND window) {
  PxRect area = work_area_of(window);
  // A work area whose centre lies on no monitor falls back to the desktop.
  if (!point_on_monitor(area.centre())) area = desktop_rect();
  APPBARDATA bar{};
  bar.cbSize = sizeof bar;
  PxRect taskbar;
  // If the taskbar's position cannot be read, taskbar stays default-constructed.
  if (SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) taskbar = from_rect(bar.rc);
  return maximized_rect(area, taskbar);
}
