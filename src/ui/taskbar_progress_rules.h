// The taskbar progress that the verification run leaves for the main
// window's timer: a percentage, the removal of the indicator, or nothing.
#pragma once

// Values of the pending taskbar progress besides 0-100.
inline constexpr int kTaskbarNothingPending = -1;
inline constexpr int kTaskbarRemove = -2;

struct TaskbarUpdate {
  enum class Kind { None, Remove, Value };
  Kind kind = Kind::None;
  unsigned value = 0;  // out of 100, for Kind::Value
  friend bool operator==(const TaskbarUpdate&, const TaskbarUpdate&) = default;
};

// What a pending value asks for; a percentage out of range is held to
// 0-100 (the bar cannot show more than full).
TaskbarUpdate taskbar_update(int pending);
