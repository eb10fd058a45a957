// The arithmetic of the list's movement: elastic resistance past the ends,
// momentum decay, spring-back and the steps of an animated scroll. Momentum
// is kept in hundredths of a pixel per 25 ms tick.
#pragma once
#include <cstdint>

namespace scroll_physics {
// A drag stroke longer than this between two pointer messages becomes
// momentum instead of moving the list at once.
inline constexpr int kFlingStroke = 20;
inline constexpr int kFlingFactor = 20;
// A pointer that stays this close to its press point is a tap.
inline constexpr int kTapSlop = 14;
// A press that has moved vertically further than this is a drag, not a click.
inline constexpr int kClickSlop = 10;
// A press held this long during a fling may stop it.
inline constexpr int kHoldMs = 200;

// The amount actually moved when `amount` is asked for at `position`:
// halved (at least one pixel) while the view is pulled past either end
// (`end` is the last position with a full view).
int elastic(int amount, int position, int end);

// True when a fling has carried the view far enough past the end it is
// heading for that it should stop.
bool fling_overshot(int momentum, int amount, int position, int end);

// The part of the momentum that one tick uses up: a thirtieth, at least
// 10 hundredths, never more than there is.
int momentum_decay(int momentum);

// The step back towards the content for a view pulled past an end; 0 when
// the view is inside.
int spring_back_step(int position, int end);

// One step of an animated scroll: a fifth of the way, at least one pixel.
int target_step(int target, int position);

// Adds to a momentum without overflowing it.
int add_momentum(int momentum, std::int64_t amount);

// The momentum after one mouse-wheel notch of `delta`: three times the
// delta against the wheel's direction is added; a notch against the
// current direction stops the movement instead.
int wheel_momentum(int momentum, int delta);
}  // namespace scroll_physics
