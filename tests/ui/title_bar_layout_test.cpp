#include "ui/title_bar_layout.h"

#include <gtest/gtest.h>

TEST(TitleBarLayout, ButtonsSitFromTheRightEdgeLessATwelfthInch) {
  // 1000 pixels wide: 96 DPI keeps 8 pixels of margin, 144 DPI 12 and
  // 1.5 times every distance.
  const struct {
    TitleButton button;
    int at96, at144;
  } cases[] = {{TitleButton::Help, 862, 793},
               {TitleButton::Settings, 888, 832},
               {TitleButton::Minimize, 914, 871},
               {TitleButton::Maximize, 940, 910},
               {TitleButton::Close, 966, 949}};
  for (const auto& c : cases) {
    EXPECT_EQ(title_button_left(c.button, 1000, 96), c.at96);
    EXPECT_EQ(title_button_left(c.button, 1000, 144), c.at144);
  }
}

TEST(TitleBarLayout, TitleShownOnlyWhenTheWindowIsWiderThanTwiceItsFitWidth) {
  // 100 × 30 / 18 = 166 (integer arithmetic), twice that 332.
  EXPECT_FALSE(title_fits(332, 100));
  EXPECT_TRUE(title_fits(333, 100));
  // 17 × 30 = 510, / 18 = 28: the division truncates before doubling.
  EXPECT_TRUE(title_fits(57, 17));
  EXPECT_FALSE(title_fits(56, 17));
}

TEST(TitleBarLayout, DragOutOfMaximizedAfterATwelfthInch) {
  const PxPoint press{500, 10};
  for (int dpi : {96, 144}) {
    const int limit = dpi / 12;
    EXPECT_FALSE(drag_leaves_maximized(press, {500 + limit, 10 - limit}, dpi)) << dpi;
    EXPECT_TRUE(drag_leaves_maximized(press, {500 + limit + 1, 10}, dpi)) << dpi;
    EXPECT_TRUE(drag_leaves_maximized(press, {500, 10 + limit + 1}, dpi)) << dpi;
    EXPECT_TRUE(drag_leaves_maximized(press, {500 - limit - 1, 10}, dpi)) << dpi;
  }
}

TEST(TitleBarLayout, RestoredWindowComesUnderThePointer) {
  const PxRect normal{-900, 200, -100, 800};  // 800 x 600, on a monitor to the left
  EXPECT_EQ(rect_under_pointer(normal, {640, 30}, 10), (PxRect{240, 20, 1040, 620}));
  // An odd width puts the extra pixel on the right.
  EXPECT_EQ(rect_under_pointer(PxRect{0, 0, 301, 100}, {500, 15}, 15), (PxRect{350, 0, 651, 100}));
}
