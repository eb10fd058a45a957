/*
 * Tests XMainThreadSyncImpl, which takes closures from any thread and runs them on the thread that
 * pumps messages. Items run only while that thread pumps, in the order they were added. An item is
 * dropped if its stop event is signalled when its turn comes.
 */
#include "toolkit/main_thread_sync.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/modal_driver.h"

// The stop event is already signalled, so items 4, 9, …, 49 are dropped; the expected list holds
// the other 40 indices, then the 1000 queued from inside an item.
TEST(XMainThreadSync, WorkFromOtherThreadsRunsInOrderOnThisThread) {
  XMainThreadSyncImpl& sync = XMainThreadSyncImpl::instance();
  const DWORD ui_thread = GetCurrentThreadId();
  std::vector<int> ran;
  std::vector<DWORD> threads;
  HANDLE stopped = CreateEventW(nullptr, TRUE, TRUE, nullptr);  // already signalled
  HANDLE running = CreateEventW(nullptr, TRUE, FALSE, nullptr);

  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      // Every fifth item carries a signalled stop event and must never run.
      sync.Add([&, i] { ran.push_back(i); threads.push_back(GetCurrentThreadId()); },
               i % 5 == 4 ? stopped : running);
    }
    // An item may itself queue more work.
    sync.Add([&] { sync.Add([&] { ran.push_back(1000); }, nullptr); }, nullptr);
  });
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs before this thread pumps
  // Pumps in 10 ms slices until the nested item's 1000 appears, or for at most ten seconds, so a
  // stuck queue fails the test instead of hanging it.
  const ULONGLONG end = GetTickCount64() + 10000;
  while ((ran.empty() || ran.back() != 1000) && GetTickCount64() < end) pump_messages(10);

  std::vector<int> expected;
  for (int i = 0; i < 50; ++i)
    if (i % 5 != 4) expected.push_back(i);
  expected.push_back(1000);
  EXPECT_EQ(ran, expected);
  for (DWORD t : threads) EXPECT_EQ(t, ui_thread);
  CloseHandle(stopped);
  CloseHandle(running);
}

TEST(XMainThreadSync, AStopEventSetAfterQueueingSkipsTheItem) {
  XMainThreadSyncImpl& sync = XMainThreadSyncImpl::instance();
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool ran_first = false, ran_second = false;
  sync.Add([&] { ran_first = true; }, stop);
  sync.Add([&] { ran_second = true; }, nullptr);
  // The event is signalled after both items are queued but before any pumping, so the check must
  // happen when the item comes up, not when it is added.
  SetEvent(stop);
  CloseHandle(stop);  // the queue holds its own duplicate
  const ULONGLONG end = GetTickCount64() + 10000;
  while (!ran_second && GetTickCount64() < end) pump_messages(10);
  EXPECT_TRUE(ran_second);
  EXPECT_FALSE(ran_first);
}
