// Which rows occupy the few slots of the cache of drawn row bitmaps. A row
// that scrolls in is drawn once and then copied strip by strip from its
// slot; when a new row needs a slot, the one used longest ago gives way.
#pragma once
#include <cstdint>
#include <vector>

class RowCacheSlots {
 public:
  explicit RowCacheSlots(int capacity);

  struct Slot {
    int index;   // 0 .. capacity-1
    bool fresh;  // the slot was given to the row just now: draw the row into it
  };
  // The slot of `row`, taking one over when the row has none.
  Slot acquire(int row);
  // The slot of `row` or -1, without touching it.
  int find(int row) const;
  void forget(int row);
  void clear();
  int capacity() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<int> rows_;             // row held by each slot, -1 for none
  std::vector<std::uint64_t> used_;   // when each slot was last asked for
  std::uint64_t clock_ = 0;
};
