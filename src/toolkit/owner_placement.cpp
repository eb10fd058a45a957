/*
 * Centres a dialog over its owner's window rectangle, or over the monitor's work area when there
 * is no owner, and then clamps it into that work area.
 */
#include "toolkit/owner_placement.h"

#include <algorithm>

void centre_over_owner(HWND dialog) {
  const HWND owner = GetWindow(dialog, GW_OWNER);
  RECT self{}, around{};
  GetWindowRect(dialog, &self);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  if (!owner || !GetWindowRect(owner, &around)) around = monitor.rcWork;
  const int w = self.right - self.left, h = self.bottom - self.top;
  const RECT& work = monitor.rcWork;
  // For example, with a work area of 0 to 1920, an owner at 1800 to 2400 and w 400, the centre is
  // 1900 and the clamp gives 1520; when the dialog is wider than the work area, the left edge
  // wins.
  const int x = std::max(work.left, std::min(around.left + (around.right - around.left - w) / 2, work.right - w));
  const int y = std::max(work.top, std::min(around.top + (around.bottom - around.top - h) / 2, work.bottom - h));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
