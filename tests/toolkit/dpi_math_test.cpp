#include "toolkit/dpi_math.h"

#include <gtest/gtest.h>

TEST(DpiMath, ScaleUsesIntegerDivisionAfterTheProduct) {
  EXPECT_EQ(scale_px(24, 96), 24);
  EXPECT_EQ(scale_px(24, 144), 36);
  EXPECT_EQ(scale_px(25, 120), 31);  // 3000 / 96 = 31.25
  EXPECT_EQ(scale_px(1, 144), 1);    // 1.5 truncates
  EXPECT_EQ(scale_px(40, 144), 60);  // not 40 × (144 / 96) = 40
  EXPECT_EQ(scale_px(10, 0), 10);    // unknown DPI counts as 96
  EXPECT_EQ(usable_dpi(-5), 96);
}

TEST(DpiMath, DialogUnitsRoundLikeTheDialogManager) {
  const DialogBaseUnits tahoma8{6, 13};  // Tahoma 8 pt at 96 DPI
  EXPECT_EQ(dlu_to_px_x(52, tahoma8), 78);
  EXPECT_EQ(dlu_to_px_y(14, tahoma8), 23);  // 22.75 rounds up
  EXPECT_EQ(dlu_to_px_x(1, tahoma8), 2);    // 1.5 rounds away from zero
  EXPECT_EQ(dlu_to_px_y(-4, tahoma8), -7);  // -6.5 likewise
  EXPECT_EQ(average_char_width(285), 5);   // 285 / 26 = 10, (10 + 1) / 2
  EXPECT_EQ(average_char_width(311), 6);   // 11 -> 6
}
