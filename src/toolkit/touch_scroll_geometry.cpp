/*
 * Lays out items in equal cells of a grid and answers, for a scroll position, which cell is under
 * a point and which cells a band of window rows covers. Each setter of width, row height or count
 * recomputes column width, column count, row count and content height, which hit and cells_between
 * read. Margins only narrow hit tests and recompute nothing.
 */
#include "toolkit/touch_scroll_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

int floor_div(int a, int b) {
  const int q = a / b;
  // Division truncates toward zero, so -5 / 16 is 0; a nonzero remainder with differing signs
  // drops the quotient by one, giving -1.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

void ScrollGeometry::set_window(int width, int height) {
  window_width_ = width;
  // Width is not clamped here; recompute keeps its derived values at 1 or more.
  window_height_ = std::max(height, 0);
  recompute();
}

void ScrollGeometry::set_scroll_bar_width(int width) {
  scroll_bar_width_ = std::max(width, 0);
  recompute();
}

// A zero row height would divide by zero in every hit test.
void ScrollGeometry::set_row_height(int height) {
  row_height_ = std::max(height, 1);
  recompute();
}

void ScrollGeometry::set_item_count(std::size_t count) {
  item_count_ = count;
  recompute();
}

void ScrollGeometry::set_item_margins(int horizontal, int vertical) {
  margin_x_ = std::max(horizontal, 0);
  margin_y_ = std::max(vertical, 0);
}

void ScrollGeometry::recompute() {
  // One pixel narrower than the row area, and never zero: a window narrower
  // than its scroll bar still has one column to divide by.
  column_width_ = std::max(row_area_width() - 1, 1);
  // With a column one pixel narrower than the area, any area of 3 or more gives 1, as 300 / 299
  // does; only an area of 2 gives two one-pixel columns.
  columns_ = std::max(row_area_width() / column_width_, 1);
  // Ceiling division in 64 bits: 10 items in 3 columns make 4 rows.
  const std::int64_t rows = (static_cast<std::int64_t>(item_count_) + columns_ - 1) / columns_;
  const std::int64_t height = rows * row_height_;
  row_count_ = static_cast<int>(std::min<std::int64_t>(rows, INT_MAX));
  // Both results are capped so they fit an int, the height at INT_MAX / 2.
  content_height_ = static_cast<int>(std::min<std::int64_t>(height, INT_MAX / 2));
}

int ScrollGeometry::end_position() const { return std::max(content_height_ - window_height_, 0); }
// Negative when the window is taller than a row: with rows of 20 and a window of 200 the view may
// reach -180, leaving the first row alone at the bottom.
int ScrollGeometry::lowest_position() const { return row_height_ - window_height_; }
int ScrollGeometry::highest_position() const {
  // With 100 rows of 20 this is 1980, where only the last row is at the top; when the content is
  // shorter, lowest_position wins.
  return std::max(content_height_ - row_height_, lowest_position());
}

int ScrollGeometry::cell_left(int index) const { return (index % columns_) * column_width_; }
int ScrollGeometry::cell_top(int index) const { return (index / columns_) * row_height_; }

CellHit ScrollGeometry::hit(int x, int y, int position) const {
  CellHit none;
  if (x < 0) return none;
  const int column = x / column_width_;
  if (column >= columns_) return none;
  const int in_x = x - column * column_width_;
  // With a margin of 4 and a column of 100, only in_x from 4 to 95 hits the cell.
  if (in_x < margin_x_ || in_x >= column_width_ - margin_x_) return none;
  const int content_y = y + position;
  const int row = floor_div(content_y, row_height_);
  if (row < 0) return none;
  const int in_y = content_y - row * row_height_;
  if (in_y < margin_y_ || in_y >= row_height_ - margin_y_) return none;
  const std::int64_t index = static_cast<std::int64_t>(row) * columns_ + column;
  // A point past the last item in a partly filled last row hits nothing.
  if (index >= static_cast<std::int64_t>(item_count_)) return none;
  return CellHit{static_cast<int>(index), in_x, in_y};
}

IndexRange ScrollGeometry::cells_between(int top, int bottom, int position) const {
  IndexRange range;
  if (bottom <= top || item_count_ == 0) return range;
  const int first_row = std::max(floor_div(top + position, row_height_), 0);
  // bottom - 1 because the band excludes its bottom edge; the clamp stops a band below the content
  // at the last row.
  const int last_row = std::min(floor_div(bottom - 1 + position, row_height_), row_count_ - 1);
  if (last_row < first_row) return range;
  range.first = first_row * columns_;
  const std::int64_t last = (static_cast<std::int64_t>(last_row) + 1) * columns_ - 1;
  // Rows of 20, 3 columns, 7 items, position 30 and band [0, 50) give rows 1 to 3, clamped to 2,
  // so cells 3 to 8, cut to 6.
  range.last = static_cast<int>(std::min<std::int64_t>(last, static_cast<std::int64_t>(item_count_) - 1));
  return range;
}
