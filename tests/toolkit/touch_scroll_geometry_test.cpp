#include "toolkit/touch_scroll_geometry.h"

#include <gtest/gtest.h>

namespace {
ScrollGeometry list(int width, int height, int rows, int row_height = 78) {
  ScrollGeometry g;
  g.set_scroll_bar_width(17);
  g.set_row_height(row_height);
  g.set_window(width, height);
  g.set_item_count(static_cast<std::size_t>(rows));
  return g;
}
}  // namespace

TEST(ScrollGeometry, OneColumnOfRowsAndTheBoundsOfTheView) {
  const ScrollGeometry g = list(800, 600, 10);
  EXPECT_EQ(g.column_width(), 782);
  EXPECT_EQ(g.columns(), 1);
  EXPECT_EQ(g.row_count(), 10);
  EXPECT_EQ(g.content_height(), 780);
  EXPECT_EQ(g.end_position(), 180);
  EXPECT_EQ(g.lowest_position(), 78 - 600);  // pulled down until one row is left at the top
  EXPECT_EQ(g.highest_position(), 780 - 78);

  const ScrollGeometry few = list(800, 600, 2);
  EXPECT_EQ(few.end_position(), 0);
  EXPECT_EQ(few.highest_position(), 78);
  // An empty list lower than two rows: the highest never drops below the lowest.
  const ScrollGeometry low = list(800, 100, 0);
  EXPECT_EQ(low.content_height(), 0);
  EXPECT_EQ(low.lowest_position(), -22);
  EXPECT_EQ(low.highest_position(), -22);
}

TEST(ScrollGeometry, DegenerateSizesNeverDivideByZero) {
  const ScrollGeometry narrow = list(10, 600, 3);  // narrower than its scroll bar
  EXPECT_GE(narrow.column_width(), 1);
  EXPECT_EQ(narrow.columns(), 1);
  EXPECT_EQ(narrow.hit(0, 10, 0).index, 0);
  const ScrollGeometry flat = list(800, 600, 3, 0);  // a zero row height counts as one pixel
  EXPECT_EQ(flat.content_height(), 3);
  EXPECT_EQ(flat.hit(5, 2, 0).index, 2);
  // Two one-pixel columns: cells run left to right, then down.
  const ScrollGeometry two = list(19, 600, 5);
  EXPECT_EQ(two.columns(), 2);
  EXPECT_EQ(two.row_count(), 3);
  EXPECT_EQ(two.hit(1, 78 * 2 + 3, 0).index, -1);  // there is no sixth cell
  EXPECT_EQ(two.hit(0, 78 * 2 + 3, 0).index, 4);
  EXPECT_EQ(two.hit(1, 80, 0).index, 3);
  EXPECT_EQ(two.cell_left(3), 1);
  EXPECT_EQ(two.cell_top(3), 78);
}

TEST(ScrollGeometry, HitTestRespectsMarginsAndNothingOutsideTheGrid) {
  ScrollGeometry g = list(800, 600, 10);
  g.set_item_margins(5, 4);
  struct Case {
    int x, y, position, index, in_x, in_y;
  } cases[] = {
      {5, 4, 0, 0, 5, 4},        {4, 30, 0, -1, 0, 0},      {776, 30, 0, 0, 776, 30},  {777, 30, 0, -1, 0, 0},
      {100, 3, 0, -1, 0, 0},     {100, 73, 0, 0, 100, 73},  {100, 74, 0, -1, 0, 0},    {100, 82, 0, 1, 100, 4},
      {100, 10, 200, 2, 100, 54}, {782, 30, 0, -1, 0, 0},   // the pixel column right of the rows
      {-3, 30, 0, -1, 0, 0},     // left of the window, as a captured pointer may be
      {100, 30, -100, -1, 0, 0},  // in the empty space above the first row while pulled down
      {100, 599, 300, -1, 0, 0},  // below the last row
  };
  for (const auto& c : cases) {
    const CellHit hit = g.hit(c.x, c.y, c.position);
    EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y << " at " << c.position;
    if (c.index < 0) continue;
    EXPECT_EQ(hit.x, c.in_x);
    EXPECT_EQ(hit.y, c.in_y);
  }
}

TEST(ScrollGeometry, CellsInSightAndInAStrip) {
  const ScrollGeometry g = list(800, 600, 10);
  struct Case {
    int top, bottom, position, first, last;
  } cases[] = {
      {0, 600, 0, 0, 7},    {0, 600, -100, 0, 6},  {0, 600, 300, 3, 9}, {0, 600, 180, 2, 9},
      {590, 600, 100, 8, 8}, {0, 10, 155, 1, 2},  // a strip across a row edge
      {0, 600, -600, 0, -1},                      // nothing in sight
  };
  for (const auto& c : cases) {
    const IndexRange r = g.cells_between(c.top, c.bottom, c.position);
    if (c.last < c.first) {
      EXPECT_TRUE(r.empty());
    } else {
      EXPECT_EQ(r.first, c.first) << c.top << "-" << c.bottom << " at " << c.position;
      EXPECT_EQ(r.last, c.last) << c.top << "-" << c.bottom << " at " << c.position;
    }
  }
  EXPECT_TRUE(list(800, 600, 0).visible_cells(0).empty());
}
