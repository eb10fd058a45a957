/*
 * Tests RowCacheSlots, a fixed number of slots keyed by row. acquire reports fresh when the row
 * had no slot and then takes a free slot, or else the one acquired longest ago; forget and clear
 * empty slots.
 */
#include "toolkit/row_cache_slots.h"

#include <gtest/gtest.h>

TEST(RowCacheSlots, HoldsFiveRowsAndGivesUpTheOneUsedLongestAgo) {
  RowCacheSlots cache(5);
  for (int row = 10; row < 15; ++row) EXPECT_TRUE(cache.acquire(row).fresh);
  EXPECT_FALSE(cache.acquire(10).fresh);  // drawn once, copied from then on; now the newest
  const int slot_of_11 = cache.find(11);
  // Re-acquiring row 10 left row 11 as the oldest, so row 20 takes over its slot.
  const auto sixth = cache.acquire(20);
  EXPECT_TRUE(sixth.fresh);
  EXPECT_EQ(sixth.index, slot_of_11);
  EXPECT_EQ(cache.find(11), -1);
  for (int row : {10, 12, 13, 14, 20}) EXPECT_GE(cache.find(row), 0) << row;

  cache.forget(13);
  EXPECT_EQ(cache.find(13), -1);
  EXPECT_TRUE(cache.acquire(13).fresh);
  cache.clear();
  for (int row : {10, 12, 13, 14, 20}) EXPECT_EQ(cache.find(row), -1);
}

TEST(RowCacheSlots, AnEmptiedSlotIsTakenBeforeAnOccupiedOne) {
  RowCacheSlots cache(3);
  cache.acquire(1), cache.acquire(2), cache.acquire(3);
  const int freed = cache.find(3);
  cache.forget(3);
  // The slot freed by forgetting row 3 is reused, so row 1, the oldest, keeps its slot.
  EXPECT_EQ(cache.acquire(4).index, freed);
  EXPECT_GE(cache.find(1), 0);
}
