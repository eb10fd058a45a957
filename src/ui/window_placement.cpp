/*
 * Geometry of the main window's placement: the starting rectangle, the refit into a work area, the
 * maximised rectangle, and the check after a display change. Of these functions,
 * refit_into_work_area alone changes its argument.
 */
#include "ui/window_placement.h"

PxRect stored_or_centred(const PxRect& stored, const PxRect& desktop) {
  // Any non-zero edge counts as stored, even in a rectangle of zero size.
  if (stored.left != 0 || stored.top != 0 || stored.right != 0 || stored.bottom != 0) return stored;
  const int w = desktop.width(), h = desktop.height();
  // For example, a desktop of 0,0,1000,800 gives 200,160,800,640.
  return {desktop.left + w / 5, desktop.top + h / 5, desktop.left + 4 * w / 5, desktop.top + 4 * h / 5};
}

bool refit_into_work_area(PxRect& window, const PxRect& work_area) {
  // Only the top-left corner is tested, so a window reaching past the right or bottom edge is left
  // alone.
  if (work_area.contains({window.left, window.top})) return false;
  const int w = work_area.width(), h = work_area.height();
  const int left = work_area.left + w / 5, top = work_area.top + h / 5;
  // For example, a work area of 0,0,1000,800 gives 200,160,800,640.
  window = {left, top, left + 3 * w / 5, top + 3 * h / 5};
  return true;
}

TaskbarSide taskbar_side(const PxRect& taskbar) {
  if (taskbar.left > 0) return TaskbarSide::Right;
  if (taskbar.top > 0) return TaskbarSide::Bottom;
  // With left and top not above 0, a rectangle wider than its bottom edge is a top bar:
  // 0,0,1920,40 gives Top, and 0,0,60,1080 gives Left.
  if (taskbar.bottom < taskbar.right) return TaskbarSide::Top;
  return TaskbarSide::Left;
}

PxRect maximized_rect(const PxRect& area, const PxRect& taskbar) {
  PxRect r = area;
  switch (taskbar_side(taskbar)) {
    case TaskbarSide::Right: r.right -= 1; break;
    case TaskbarSide::Bottom: r.bottom -= 1; break;
    case TaskbarSide::Top: r.top += 1; break;
    case TaskbarSide::Left: r.left += 1; break;
  }
  return r;
}

bool display_change_needs_refit(bool maximised, int screen_width, int screen_height, const PxRect& window) {
  return maximised || screen_width < window.width() || screen_height < window.height();
}
