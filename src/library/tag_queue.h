// clTagQueue: tag jobs in arrival order, worked off one after the other by
// one thread, started by the first job. Callers on any thread add jobs and
// never wait for a file write: the lock is held for queue operations only.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "library/tag_job.h"
#include "shell/worker_thread.h"

class clTagQueue {
 public:
  // Carries out one job; false with messages when it failed.
  using Runner = std::function<bool(const TagJob& job, std::vector<std::wstring>& messages)>;
  // Called after a job succeeded.
  using Done = std::function<void(const TagJob& job)>;

  // How long the end of the queue waits for the job in progress.
  static constexpr DWORD kStopTimeoutMs = 60000;

  clTagQueue(Runner runner, Done on_success);
  ~clTagQueue() { stop(); }
  clTagQueue(const clTagQueue&) = delete;
  clTagQueue& operator=(const clTagQueue&) = delete;

  void queue(TagJob job);
  // Ends the worker: the job in progress finishes, jobs not started are
  // dropped (each job leaves its file either as it was or fully written).
  // Jobs queued afterwards are never run.
  void stop();
  // Jobs queued and not finished, the one in progress included.
  std::size_t pending() const;
  // The failed jobs so far, in the order they failed; the list starts over.
  std::vector<FailedTagJob> take_failed();

 private:
  // Shared with the worker, so that a worker still busy past the stop
  // time-out never touches freed state.
  struct State {
    Runner runner;
    Done on_success;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::list<TagJob> jobs;
    std::vector<FailedTagJob> failed;
    bool stop = false;
    bool started = false;
  };
  static void work(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  XWorkerThread worker_;
};
