/*
 * Turns the tag engine's pending count into a percentage done.
 */
#include "ui/tag_progress.h"

unsigned tag_progress_percent(std::size_t pending, std::size_t total) {
  if (total == 0 || pending >= total) return 0;
  // For example, 30 of 120 pending gives 100 - 25 = 75.
  return static_cast<unsigned>(100 - pending * 100 / total);
}
