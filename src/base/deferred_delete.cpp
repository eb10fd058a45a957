/*
 * A process-wide singleton keeps due deletions in a multimap ordered by time. add inserts an entry
 * and starts the single worker thread on first use. The worker sleeps until the earliest due time
 * or a new entry, then deletes outside the lock. When the static is destroyed, stopping_ makes the
 * worker delete every remaining file at once before it is joined.
 */
#include "base/deferred_delete.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "base/file_ops.h"

namespace {
using Clock = std::chrono::steady_clock;

class DeferredDeletions {
 public:
  ~DeferredDeletions() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(const std::wstring& path, DWORD delay_ms) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      due_.emplace(Clock::now() + std::chrono::milliseconds(delay_ms), path);
      // The thread is started under the lock, so two concurrent adds cannot both start it.
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    // Wakes the worker so that a new entry due sooner than its current wait is honoured.
    wake_.notify_all();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (due_.empty()) {
        if (stopping_) return;
        wake_.wait(lock);
        continue;
      }
      const auto next = due_.begin();
      // Once stopping, due times are ignored, so each pending file is deleted before the thread
      // exits.
      if (!stopping_ && Clock::now() < next->first) {
        wake_.wait_until(lock, next->first);
        continue;
      }
      const std::wstring path = next->second;
      due_.erase(next);
      // The lock is released during deletion, so add never blocks on slow file work.
      lock.unlock();
      delete_file(path);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  // A multimap, so two paths due at the same instant both stay.
  std::multimap<Clock::time_point, std::wstring> due_;
  bool stopping_ = false;
  std::thread thread_;
};

DeferredDeletions& deletions() {
  static DeferredDeletions instance;
  return instance;
}
}  // namespace

void delete_file_later(const std::wstring& path, DWORD delay_ms) { deletions().add(path, delay_ms); }
