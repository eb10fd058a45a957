#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace {
const PxRect kDesktop{0, 0, 1000, 500};

bool on_desktop(PxPoint p) { return kDesktop.contains(p); }
}  // namespace

TEST(WindowPlacement, StoredRectangleOrItsFallBacks) {
  // Nothing stored: the middle of the desktop, a fifth in from each side.
  EXPECT_EQ(start_rect(PxRect{}, kDesktop, on_desktop), (PxRect{200, 100, 800, 400}));
  // A monitor left of the primary one: negative values come back as stored.
  const PxRect left_monitor{-1200, -40, -300, 600};
  EXPECT_EQ(start_rect(left_monitor, kDesktop, [](PxPoint p) { return p.x < 0; }), left_monitor);
  // Its centre on no monitor any more: the whole desktop.
  EXPECT_EQ(start_rect(left_monitor, kDesktop, on_desktop), kDesktop);
  // One value non-zero is a stored rectangle, not "nothing stored".
  EXPECT_EQ(stored_or_centred(PxRect{0, 0, 0, 7}, kDesktop), (PxRect{0, 0, 0, 7}));
  // A desktop that does not start at 0 keeps its origin.
  EXPECT_EQ(stored_or_centred(PxRect{}, PxRect{-500, 100, 500, 600}), (PxRect{-300, 200, 300, 500}));
}

TEST(WindowPlacement, TopLeftOutsideTheWorkAreaMovesIntoItsMiddle) {
  const PxRect work{0, 0, 1000, 480};
  PxRect inside{10, 10, 2000, 2000};  // only the top-left corner counts
  EXPECT_FALSE(refit_into_work_area(inside, work));
  EXPECT_EQ(inside, (PxRect{10, 10, 2000, 2000}));
  for (PxRect outside : {PxRect{-50, 10, 300, 300}, PxRect{10, 480, 300, 900}, PxRect{1000, 0, 1200, 100}}) {
    EXPECT_TRUE(refit_into_work_area(outside, work));
    EXPECT_EQ(outside, (PxRect{200, 96, 800, 384}));
  }
}

TEST(WindowPlacement, MaximizedLeavesOnePixelOnTheTaskbarsSide) {
  const PxRect area{0, 0, 1280, 984};
  const struct {
    PxRect taskbar;
    TaskbarSide side;
    PxRect expected;
  } cases[] = {
      {{0, 984, 1280, 1024}, TaskbarSide::Bottom, {0, 0, 1280, 983}},
      {{1220, 0, 1280, 1024}, TaskbarSide::Right, {0, 0, 1279, 984}},
      {{0, 0, 1280, 40}, TaskbarSide::Top, {0, 1, 1280, 984}},
      {{0, 0, 60, 1024}, TaskbarSide::Left, {1, 0, 1280, 984}},
      // No taskbar reported: an empty rectangle reads as the left side.
      {{0, 0, 0, 0}, TaskbarSide::Left, {1, 0, 1280, 984}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(taskbar_side(c.taskbar), c.side);
    EXPECT_EQ(maximized_rect(area, c.taskbar), c.expected);
  }
}

TEST(WindowPlacement, DisplayChangeRefitsAMaximizedWindowOrOneThatNoLongerFits) {
  const PxRect window{100, 100, 900, 700};  // 800 x 600
  EXPECT_FALSE(display_change_needs_refit(false, 800, 600, window));
  EXPECT_FALSE(display_change_needs_refit(false, 1920, 1080, window));
  EXPECT_TRUE(display_change_needs_refit(false, 799, 1080, window));
  EXPECT_TRUE(display_change_needs_refit(false, 1920, 599, window));
  EXPECT_TRUE(display_change_needs_refit(true, 1920, 1080, window));
}
