#include "library/tag_queue.h"

#include <exception>

#include "library/tag_engine_texts.h"

clTagQueue::clTagQueue(Runner runner, Done on_success) : state_(std::make_shared<State>()) {
  state_->runner = std::move(runner);
  state_->on_success = std::move(on_success);
}

void clTagQueue::stop() {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->stop = true;
    state_->started = true;  // no worker starts any more
    // The first job may be running; the others never start.
    if (!state_->jobs.empty()) state_->jobs.erase(std::next(state_->jobs.begin()), state_->jobs.end());
  }
  state_->wake.notify_all();
  worker_.stop();
  std::lock_guard<std::mutex> hold(state_->lock);
  if (!worker_.abandoned()) state_->jobs.clear();
}

void clTagQueue::queue(TagJob job) {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->jobs.push_back(std::move(job));
    if (!state_->started) {
      state_->started = true;
      std::shared_ptr<State> state = state_;
      worker_.start([state](XEvent) { work(state); }, kStopTimeoutMs);
    }
  }
  state_->wake.notify_one();
}

std::size_t clTagQueue::pending() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->jobs.size();
}

std::vector<FailedTagJob> clTagQueue::take_failed() {
  std::lock_guard<std::mutex> hold(state_->lock);
  return std::exchange(state_->failed, {});
}

void clTagQueue::work(const std::shared_ptr<State>& state) {
  std::unique_lock<std::mutex> hold(state->lock);
  for (;;) {
    state->wake.wait(hold, [&] { return state->stop || !state->jobs.empty(); });
    if (state->stop) return;
    // The job stays queued (and counted) while it runs; only this thread
    // removes jobs, so the reference stays valid.
    const TagJob& job = state->jobs.front();
    hold.unlock();
    std::vector<std::wstring> messages;
    bool ok = false;
    try {
      ok = state->runner(job, messages);
    } catch (const std::exception&) {
      // A job that cannot even run fails alone; the queue goes on.
      messages.assign(1, kTagUpdateFailedText);
    }
    if (ok && state->on_success) {
      try {
        state->on_success(job);
      } catch (const std::exception&) {
        // The file is written; only the scanner's note about it is missing.
      }
    }
    hold.lock();
    if (!ok) state->failed.push_back({job.path, std::move(messages)});
    state->jobs.pop_front();
  }
}
