// The grid of a touch-scrolling list: cells of one column width and one row
// height, laid out left to right and top to bottom, seen through a window
// whose top edge sits at a content coordinate (the position).
#pragma once
#include <cstddef>

struct CellHit {
  int index = -1;  // the cell (row record) under the point, -1 for none
  int x = 0, y = 0;  // the point in that cell's coordinates
};

struct IndexRange {
  int first = 0, last = -1;  // inclusive; empty when last < first
  bool empty() const { return last < first; }
  bool contains(int i) const { return i >= first && i <= last; }
};

class ScrollGeometry {
 public:
  // Width and height of the whole window, scroll bar included.
  void set_window(int width, int height);
  void set_scroll_bar_width(int width);
  void set_row_height(int height);
  void set_item_count(std::size_t count);
  void set_item_margins(int horizontal, int vertical);

  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }
  int scroll_bar_width() const { return scroll_bar_width_; }
  int row_height() const { return row_height_; }
  // The part of the window left of the scroll bar, where the rows are.
  int row_area_width() const { return window_width_ - scroll_bar_width_; }
  int column_width() const { return column_width_; }
  int columns() const { return columns_; }
  int row_count() const { return row_count_; }
  int content_height() const { return content_height_; }

  // The last position at which the view is still full of content: 0 when
  // everything fits.
  int end_position() const;
  // How far the view may be pulled: until only one row stays in sight.
  int lowest_position() const;
  int highest_position() const;

  // Top-left corner of a cell in content coordinates.
  int cell_left(int index) const;
  int cell_top(int index) const;

  // The cell under a window point; none on a margin, outside the grid, or
  // above or below the content.
  CellHit hit(int x, int y, int position) const;
  // Cells at least partly inside the window rows [top, bottom).
  IndexRange cells_between(int top, int bottom, int position) const;
  IndexRange visible_cells(int position) const { return cells_between(0, window_height_, position); }

 private:
  void recompute();

  int window_width_ = 0, window_height_ = 0;
  int scroll_bar_width_ = 0;
  int row_height_ = 1;
  std::size_t item_count_ = 0;
  int margin_x_ = 0, margin_y_ = 0;
  int column_width_ = 1, columns_ = 1, row_count_ = 0, content_height_ = 0;
};

// Rounds towards minus infinity, so that points above the content land in
// negative rows rather than in row 0.
int floor_div(int a, int b);
