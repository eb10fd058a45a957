/*
 * Pure integer helpers for the list's movement. Each takes a position, amount or momentum and
 * returns the next amount or step, with no state shared between calls, so a caller may use them in
 * any order within a tick.
 */
#include "toolkit/touch_scroll_physics.h"

#include <algorithm>
#include <climits>

namespace scroll_physics {

int elastic(int amount, int position, int end) {
  // Integer halving truncates towards zero, so -1 would become 0; the min keeps at least one pixel
  // of movement. For example -7 gives -3, and -1 stays -1.
  if (position < 0 && amount < 0) return std::min(amount / 2, -1);
  if (position > end && amount > 0) return std::max(amount / 2, 1);
  return amount;
}

bool fling_overshot(int momentum, int amount, int position, int end) {
  // The allowed overshoot grows with speed: a momentum of 400 lets the view run 20 pixels past the
  // end before this returns true.
  if (momentum > 0 && amount > 0) return end + momentum / 20 < position;
  if (momentum < 0 && amount < 0) return position < momentum / 20;
  return false;
}

int momentum_decay(int momentum) {
  // Worked values for a positive momentum: 600 loses 20 (a thirtieth), 90 loses 10 (the floor),
  // and 5 loses 5 (never more than there is). Negative momenta mirror this.
  if (momentum < 0) return std::max(std::min(momentum / 30, -10), momentum);
  return std::min(std::max(momentum / 30, 10), momentum);
}

int spring_back_step(int position, int end) {
  if (position < 0) return std::min(std::max(-position / 5, 1), -position);
  // Never further than the end itself, so always taken: a view one pixel
  // past an end of 0 comes home too.
  if (position > end) return std::min(-(position - end) / 5, -1);
  return 0;
}

int target_step(int target, int position) {
  // From 100 towards 103, 3 / 5 is 0, so the single-pixel step below keeps the animation from
  // stalling short of its target.
  const int step = (target - position) / 5;
  if (step == 0) return target > position ? 1 : (target < position ? -1 : 0);
  return step;
}

int add_momentum(int momentum, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(momentum) + amount;
  // Clamping to ±INT_MAX rather than INT_MIN keeps the range symmetric, so negating the result
  // cannot overflow.
  return static_cast<int>(std::clamp<std::int64_t>(sum, -INT_MAX, INT_MAX));
}

int wheel_momentum(int momentum, int delta) {
  const std::int64_t push = -3 * static_cast<std::int64_t>(delta);
  // Opposite signs mean the notch reverses the direction, which zeroes the momentum instead of
  // adding to it. A delta of 120 on a list at rest gives -360.
  if ((momentum > 0 && push < 0) || (momentum < 0 && push > 0)) return 0;
  return add_momentum(momentum, push);
}

}  // namespace scroll_physics
