/*
 * Checks two geometry helpers against hand-picked points. frame_hit maps a pointer position in a
 * window frame to an edge, a corner, the caption or the client area. ValueListLayout turns row
 * height, row count and view height into scroll limits, the scroll that shows a given row, and the
 * row and part under the pointer. Each case table pairs an input with its expected answer, and a
 * failure prints the coordinates.
 */
#include <gtest/gtest.h>

#include "toolkit/frame_hit_test.h"
#include "toolkit/value_list_layout.h"

// The corner zones reach past the 5-pixel border: (9,0) and (0,9) are still TopLeft, while (10,0)
// is Top; across the left side, x = 4 is Left and x = 5 is already Client.
TEST(FrameHitTest, EdgesCornersTitleAndClient) {
  FrameGeometry g;
  g.width = 400;
  g.height = 300;
  g.border = 5;
  g.title_height = 30;
  struct Case {
    int x, y;
    FrameHit hit;
  };
  const Case cases[] = {
      {0, 0, FrameHit::TopLeft},       {9, 0, FrameHit::TopLeft},      {0, 9, FrameHit::TopLeft},
      {10, 0, FrameHit::Top},          {399, 0, FrameHit::TopRight},   {390, 2, FrameHit::TopRight},
      {0, 299, FrameHit::BottomLeft},  {399, 299, FrameHit::BottomRight}, {0, 150, FrameHit::Left},
      {399, 150, FrameHit::Right},     {200, 299, FrameHit::Bottom},   {4, 150, FrameHit::Left},
      {5, 150, FrameHit::Client},      {200, 10, FrameHit::Client},    {200, 150, FrameHit::Client},
  };
  for (const auto& c : cases) EXPECT_EQ(frame_hit(g, c.x, c.y), c.hit) << c.x << "," << c.y;

  // Once title_drags is set, the 30-pixel title band reports Caption up to y = 29, and y = 30 is
  // Client; a point within the border at y = 2 still resizes.
  g.title_drags = true;
  EXPECT_EQ(frame_hit(g, 200, 10), FrameHit::Caption);
  EXPECT_EQ(frame_hit(g, 200, 30), FrameHit::Client);
  EXPECT_EQ(frame_hit(g, 200, 2), FrameHit::Top);  // the edge wins over the title
  // With resizable cleared, the border no longer resizes: the corner (0,0) falls in the title band
  // and becomes Caption, and (0,150) on the left border is Client.
  g.resizable = false;                            // maximised
  EXPECT_EQ(frame_hit(g, 0, 0), FrameHit::Caption);
  EXPECT_EQ(frame_hit(g, 0, 150), FrameHit::Client);
}

TEST(ValueListLayout, ScrollLimitsAndShowingARow) {
  // Ten rows of 24 pixels fill 240 pixels, so the largest scroll is 240 − 100 = 140, and
  // clamp_scroll pins values to 0..140.
  ValueListLayout l{24, 10, 100};  // 240 pixels of rows in a 100-pixel view
  EXPECT_EQ(l.max_scroll(), 140);
  EXPECT_EQ(l.clamp_scroll(-5), 0);
  EXPECT_EQ(l.clamp_scroll(500), 140);
  EXPECT_EQ(l.scroll_to_show(0, 50), 0);     // above: its top comes to the top
  // Row 6 spans 144..168, so showing its bottom needs 168 − 100 = 68.
  EXPECT_EQ(l.scroll_to_show(6, 0), 68);     // below: its bottom (168) comes to the bottom
  EXPECT_EQ(l.scroll_to_show(2, 40), 40);    // already whole: no move
  EXPECT_EQ(l.scroll_to_show(9, 0), 140);
  EXPECT_EQ(l.scroll_to_show(12, 30), 30);   // no such row
  // Three rows fill only 72 pixels, less than the view, so nothing scrolls; y = 80 lies below the
  // last row.
  ValueListLayout fits{24, 3, 100};
  EXPECT_EQ(fits.max_scroll(), 0);
  EXPECT_EQ(fits.scroll_to_show(2, 0), 0);
  EXPECT_EQ(fits.row_at(80, 0), -1);  // below the last row
  EXPECT_EQ(fits.row_at(-1, 0), -1);
}

TEST(ValueListLayout, PartsUnderThePointer) {
  ValueListLayout l{24, 5, 120};
  ValueListRowParts p;
  p.icon_left = 6;
  p.icon_right = 22;
  p.link_left = 150;
  p.link_right = 250;
  p.button_left = 300;
  p.button_right = 330;
  struct Case {
    int x, y, scroll;
    bool check;
    ValueListHit hit;
  };
  // The row is (y + scroll) / 24: (30 + 24) / 24 = 2 and (119 + 24) / 24 = 5, which is past the
  // last row, so the hit is empty. Part edges are half-open, and the icon span counts as Check
  // only when check is true.
  const Case cases[] = {
      {10, 5, 0, true, {0, ValueListPart::Check}},
      {10, 5, 0, false, {0, ValueListPart::Row}},  // an icon is no check box
      {160, 30, 0, false, {1, ValueListPart::Link}},
      {250, 30, 0, false, {1, ValueListPart::Row}},  // right edge is outside
      {300, 30, 24, false, {2, ValueListPart::Button}},
      {100, 95, 24, false, {4, ValueListPart::Row}},  // (95 + 24) / 24 = 4
      {100, 119, 24, false, {}},                       // row 5 does not exist
      {100, 200, 0, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(l.hit(c.x, c.y, c.scroll, p, c.check), c.hit) << c.x << "," << c.y;
}
