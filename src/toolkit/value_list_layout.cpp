/*
 * Computes the value list's scroll limits and maps a client point to a row and to the part of that
 * row under it. Each method reads only the three layout fields and its arguments, so results
 * change only when those fields do.
 */
#include "toolkit/value_list_layout.h"

#include <algorithm>

int ValueListLayout::max_scroll() const { return std::max(content_height() - view_height, 0); }

int ValueListLayout::clamp_scroll(int position) const { return std::clamp(position, 0, max_scroll()); }

int ValueListLayout::scroll_to_show(int row, int scroll) const {
  // An out-of-range row leaves the scroll where it is, only clamped.
  if (row < 0 || row >= rows) return clamp_scroll(scroll);
  const int top = row * row_height, bottom = top + row_height;
  if (top < scroll) return clamp_scroll(top);
  // Worked example: rows of 24, view 100, scroll 0 and row 5 give a bottom of 144 > 100. The
  // scroll becomes 44, putting the row's bottom on the view's bottom.
  if (bottom > scroll + view_height) return clamp_scroll(bottom - view_height);
  return clamp_scroll(scroll);
}

int ValueListLayout::row_at(int y, int scroll) const {
  if (y < 0 || row_height <= 0) return -1;
  const int row = (y + scroll) / row_height;
  return row < rows ? row : -1;
}

ValueListHit ValueListLayout::hit(int x, int y, int scroll, const ValueListRowParts& p, bool check_row) const {
  const int row = row_at(y, scroll);
  if (row < 0) return {};
  // A part with left == right is empty, so the l < r test skips parts the row lacks. Button wins
  // over link, and the icon area counts as a check only when check_row is set.
  const auto inside = [x](int l, int r) { return l < r && x >= l && x < r; };
  if (inside(p.button_left, p.button_right)) return {row, ValueListPart::Button};
  if (inside(p.link_left, p.link_right)) return {row, ValueListPart::Link};
  if (check_row && inside(p.icon_left, p.icon_right)) return {row, ValueListPart::Check};
  return {row, ValueListPart::Row};
}
