/*
 * Pixel arithmetic of the title bar: button positions, the width test for the title, the drag
 * threshold that leaves the maximised state, and the rectangle restored under the pointer.
 */
#include "ui/title_bar_layout.h"

#include <cstdlib>

#include "toolkit/dpi_math.h"

namespace {
constexpr int kFromRight96[kTitleButtonCount] = {130, 104, 78, 52, 26};
}  // namespace

int title_button_left(TitleButton button, int client_width, int dpi) {
  return client_width - usable_dpi(dpi) / 12 - scale_px(kFromRight96[static_cast<int>(button)], dpi);
}

// For example, a title 180 wide gives 180 × 30 / 18 = 300, so the window must be wider than 600.
bool title_fits(int window_width, int title_width) { return window_width > 2 * (title_width * 30 / 18); }

bool drag_leaves_maximized(PxPoint press, PxPoint now, int dpi) {
  const int limit = usable_dpi(dpi) / 12;
  // Either axis past the limit counts; a move of exactly the limit keeps the window maximised.
  return std::abs(now.x - press.x) > limit || std::abs(now.y - press.y) > limit;
}

PxRect rect_under_pointer(const PxRect& normal, PxPoint pointer, int below_top) {
  const int w = normal.width(), h = normal.height();
  const int left = pointer.x - w / 2, top = pointer.y - below_top;
  return {left, top, left + w, top + h};
}
