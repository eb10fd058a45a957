/*
 * Hands out a fixed number of cache slots to rows, evicting the least recently used. Each acquire
 * advances a private clock and stamps the slot it returns, so the smallest stamp marks the slot to
 * take over. forget and clear reset slots to row -1 with stamp 0.
 */
#include "toolkit/row_cache_slots.h"

#include <algorithm>

RowCacheSlots::RowCacheSlots(int capacity)
    : rows_(static_cast<std::size_t>(std::max(capacity, 1)), -1), used_(rows_.size(), 0) {}

RowCacheSlots::Slot RowCacheSlots::acquire(int row) {
  ++clock_;
  const int held = find(row);
  if (held >= 0) {
    used_[held] = clock_;
    return {held, false};
  }
  // Empty slots were never used (stamp 0), so they go first.
  const auto oldest = std::min_element(used_.begin(), used_.end()) - used_.begin();
  rows_[oldest] = row;
  used_[oldest] = clock_;
  return {static_cast<int>(oldest), true};
}

int RowCacheSlots::find(int row) const {
  const auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void RowCacheSlots::forget(int row) {
  const int held = find(row);
  if (held < 0) return;
  rows_[held] = -1;
  used_[held] = 0;
}

void RowCacheSlots::clear() {
  std::fill(rows_.begin(), rows_.end(), -1);
  std::fill(used_.begin(), used_.end(), 0);
}
