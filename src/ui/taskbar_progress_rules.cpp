/*
 * Maps the pending taskbar value left by the run onto a single update for the timer.
 */
#include "ui/taskbar_progress_rules.h"

TaskbarUpdate taskbar_update(int pending) {
  if (pending == kTaskbarNothingPending) return {};
  if (pending == kTaskbarRemove) return {TaskbarUpdate::Kind::Remove, 0};
  // For example, 130 becomes 100 and -5 becomes 0.
  const int value = pending < 0 ? 0 : pending > 100 ? 100 : pending;
  return {TaskbarUpdate::Kind::Value, static_cast<unsigned>(value)};
}
