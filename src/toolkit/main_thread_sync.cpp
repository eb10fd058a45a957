/*
 * A hidden popup window carries work to its own thread: Add appends under the critical section and
 * posts WM_USER only when none is pending, and OnMessage clears that flag and drains the queue in
 * batches until it is empty.
 */
#include "toolkit/main_thread_sync.h"

#include <memory>
#include <mutex>

namespace {
XMainThreadSyncImpl* g_instance = nullptr;
}  // namespace

XMainThreadSyncImpl::XMainThreadSyncImpl() {
  InitializeCriticalSection(&lock_);
  create(L"", RECT{0, 0, 0, 0}, WS_POPUP, 0, nullptr);
}

XMainThreadSyncImpl::~XMainThreadSyncImpl() {
  if (hwnd()) DestroyWindow(hwnd());
  DeleteCriticalSection(&lock_);
}

XMainThreadSyncImpl& XMainThreadSyncImpl::instance() {
  static std::once_flag once;
  std::call_once(once, [] { g_instance = new XMainThreadSyncImpl; });  // lives as long as the process
  return *g_instance;
}

XMainThreadSyncImpl* XMainThreadSyncImpl::existing() { return g_instance; }

void XMainThreadSyncImpl::Add(std::function<void()> work, HANDLE stop_event) {
  Item item{std::move(work), stop_event ? XEvent::duplicate(stop_event) : XEvent()};
  EnterCriticalSection(&lock_);
  queue_.push_back(std::move(item));
  // The posted_ flag keeps many calls to Add down to one pending message.
  if (!posted_ && PostMessageW(hwnd(), WM_USER, 0, 0)) posted_ = true;
  LeaveCriticalSection(&lock_);
}

LRESULT XMainThreadSyncImpl::OnMessage(HWND, UINT msg, WPARAM, LPARAM, bool& handled) {
  handled = msg == WM_USER;
  if (handled) {
    EnterCriticalSection(&lock_);
    // The flag is cleared before draining, so work added from now on posts a fresh message and is
    // not left waiting.
    posted_ = false;
    LeaveCriticalSection(&lock_);
    drain();
  }
  return 0;
}

void XMainThreadSyncImpl::drain() {
  for (;;) {
    std::vector<Item> batch;
    EnterCriticalSection(&lock_);
    // The swap takes the whole queue and leaves it empty for new arrivals.
    batch.swap(queue_);
    LeaveCriticalSection(&lock_);
    if (batch.empty()) return;
    // Outside the lock, so that work may queue more work.
    for (Item& item : batch)
      if (!item.stop.is_set()) item.work();
  }
}
