/*
 * Checks the pure integer helpers behind touch scrolling: momentum decay, slowed drags past an
 * end, when a fling stops, spring-back and target steps, wheel momentum and saturation. Each case
 * compares exact results, so the integer division and rounding are part of what is checked.
 */
#include "toolkit/touch_scroll_physics.h"

#include <gtest/gtest.h>

#include <climits>

using namespace scroll_physics;

TEST(ScrollPhysics, MomentumDecaysByAThirtiethAtLeastTenNeverPastZero) {
  struct Case {
    int momentum, decay;
  } cases[] = {{1000, 33}, {50, 10}, {5, 5}, {0, 0}, {3000, 100}, {-1000, -33}, {-50, -10}, {-5, -5}, {-301, -10}};
  for (const auto& c : cases) EXPECT_EQ(momentum_decay(c.momentum), c.decay) << c.momentum;
}

TEST(ScrollPhysics, ElasticHalvesOnlyPastAnEndAndKeepsAPixel) {
  struct Case {
    int amount, position, end, moved;
  } cases[] = {
      {-20, -1, 500, -10}, {-1, -50, 500, -1}, {-20, 0, 500, -20},  // at the top edge: not yet past it
      {20, -50, 500, 20},                                            // back towards the content: full speed
      {20, 501, 500, 10},  {1, 600, 500, 1},   {-20, 600, 500, -20}, {20, 500, 500, 20},
  };
  // A move is halved only when the position is already beyond the end it heads for; halving 1 px
  // would give 0, so it still moves 1 px.
  for (const auto& c : cases) EXPECT_EQ(elastic(c.amount, c.position, c.end), c.moved) << c.amount << " at " << c.position;
}

TEST(ScrollPhysics, FlingStopsOnceFarEnoughPastTheEndItHeadsFor) {
  // With momentum 2000 a fling may run 2000 / 20 = 100 px past the end, so with an end of 500 it
  // stops beyond 600, and above the top beyond -100.
  EXPECT_TRUE(fling_overshot(2000, 5, 601, 500));   // 500 + 2000 / 20 < 601
  EXPECT_FALSE(fling_overshot(2000, 5, 600, 500));
  EXPECT_FALSE(fling_overshot(2000, -5, 900, 500));  // moving back in
  EXPECT_TRUE(fling_overshot(-2000, -5, -101, 500));
  EXPECT_FALSE(fling_overshot(-2000, -5, -100, 500));
  EXPECT_FALSE(fling_overshot(0, 5, 9000, 500));
}

TEST(ScrollPhysics, SpringBackMovesAFifthAtLeastOnePixelAndLandsExactly) {
  struct Case {
    int position, end, step;
  } cases[] = {{-100, 500, 20}, {-3, 500, 1}, {-1, 500, 1}, {0, 500, 0},     {250, 500, 0},
               {600, 500, -20}, {503, 500, -1}, {501, 500, -1}, {1, 0, -1}, {40, 0, -8}};
  for (const auto& c : cases) EXPECT_EQ(spring_back_step(c.position, c.end), c.step) << c.position;

  // Pulled 100 px above the top, the view comes home by a fifth of what is
  // left each tick and stops exactly at 0; likewise past an end of 0.
  for (int start : {-100, 37}) {
    int p = start, ticks = 0;
    // Loops until the step is zero, checking that each step is a fifth of the distance left, at
    // least one pixel, so 37 goes 37, 30, 24, and so on.
    while (int step = spring_back_step(p, 0)) {
      const int left = p < 0 ? -p : p;
      EXPECT_EQ(step, p < 0 ? std::max(left / 5, 1) : -std::max(left / 5, 1));
      p += step;
      ASSERT_LT(++ticks, 100);
    }
    EXPECT_EQ(p, 0);
  }
}

TEST(ScrollPhysics, TargetStepIsAFifthOfTheWayAtLeastAPixel) {
  EXPECT_EQ(target_step(500, 0), 100);
  EXPECT_EQ(target_step(0, 500), -100);
  EXPECT_EQ(target_step(4, 0), 1);
  EXPECT_EQ(target_step(0, 4), -1);
  EXPECT_EQ(target_step(7, 7), 0);
}

TEST(ScrollPhysics, WheelAddsThreeTimesTheDeltaAgainstItAndStopsOnReversal) {
  EXPECT_EQ(wheel_momentum(0, 120), -360);
  EXPECT_EQ(wheel_momentum(-360, 120), -720);
  EXPECT_EQ(wheel_momentum(0, -120), 360);
  EXPECT_EQ(wheel_momentum(-360, -120), 0);  // against the current direction: stop
  // A wheel turn against positive momentum also stops it.
  EXPECT_EQ(wheel_momentum(500, 120), 0);
}

TEST(ScrollPhysics, MomentumSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(add_momentum(INT_MAX - 5, 600), INT_MAX);
  EXPECT_EQ(add_momentum(-INT_MAX + 5, -600), -INT_MAX);
  EXPECT_EQ(add_momentum(100, 600), 700);
}
