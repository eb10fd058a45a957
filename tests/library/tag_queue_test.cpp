#include "library/tag_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "library/tag_engine_texts.h"

namespace {
// Holds every job until the test lets it go.
class Gate {
 public:
  void pass_one() {
    std::lock_guard<std::mutex> hold(lock_);
    ++passes_;
    wake_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> hold(lock_);
    ++waiting_;
    wake_.notify_all();
    wake_.wait(hold, [&] { return passes_ > 0; });
    --passes_;
  }
  void until_waiting(int n) {
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait(hold, [&] { return waiting_ >= n; });
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  int passes_ = 0;
  int waiting_ = 0;
};

TagJob job(const wchar_t* path) { return TagJob{path, {}}; }

void wait_until_empty(const clTagQueue& queue) {
  while (queue.pending() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
}  // namespace

TEST(TagQueue, CountsTheJobInProgressKeepsOrderAndListsFailures) {
  Gate gate;
  std::vector<std::wstring> ran, succeeded;
  std::mutex lock;
  clTagQueue queue(
      [&](const TagJob& j, std::vector<std::wstring>& messages) {
        gate.wait();
        std::lock_guard<std::mutex> hold(lock);
        ran.push_back(j.path);
        if (j.path == L"bad") {
          messages = {L"plug-in line", L"second line"};
          return false;
        }
        if (j.path == L"throws") throw std::runtime_error("no memory");
        return true;
      },
      [&](const TagJob& j) {
        std::lock_guard<std::mutex> hold(lock);
        succeeded.push_back(j.path);
      });
  EXPECT_EQ(queue.pending(), 0u);
  for (const wchar_t* p : {L"a", L"bad", L"throws", L"b"}) queue.queue(job(p));
  gate.until_waiting(1);
  EXPECT_EQ(queue.pending(), 4u);  // the first one is running and still counts
  gate.pass_one();
  gate.until_waiting(2);
  EXPECT_EQ(queue.pending(), 3u);
  for (int i = 0; i < 3; ++i) gate.pass_one();
  wait_until_empty(queue);

  EXPECT_EQ(ran, (std::vector<std::wstring>{L"a", L"bad", L"throws", L"b"}));
  EXPECT_EQ(succeeded, (std::vector<std::wstring>{L"a", L"b"}));
  const auto failed = queue.take_failed();
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].path, L"bad");
  EXPECT_EQ(failed[0].messages, (std::vector<std::wstring>{L"plug-in line", L"second line"}));
  EXPECT_EQ(failed[1].path, L"throws");
  EXPECT_EQ(failed[1].messages, std::vector<std::wstring>{kTagUpdateFailedText});
  EXPECT_TRUE(queue.take_failed().empty());
}

TEST(TagQueue, StoppingLetsTheRunningJobFinishAndDropsTheRest) {
  Gate gate;
  std::atomic<int> finished{0};
  clTagQueue queue(
      [&](const TagJob&, std::vector<std::wstring>&) {
        gate.wait();
        ++finished;
        return true;
      },
      nullptr);
  for (const wchar_t* p : {L"1", L"2", L"3"}) queue.queue(job(p));
  gate.until_waiting(1);
  std::thread stopper([&] { queue.stop(); });
  // The two jobs not started are dropped at once; the running one is not.
  while (queue.pending() != 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  gate.pass_one();
  stopper.join();
  EXPECT_EQ(finished.load(), 1);
  EXPECT_EQ(queue.pending(), 0u);
  queue.queue(job(L"late"));
  EXPECT_EQ(finished.load(), 1);
}
