// XMainThreadSyncImpl: runs small pieces of work on the user-interface
// thread when asked from any thread. Work queued with a stop event is
// skipped when that event is set by the time its turn comes.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "shell/xevent.h"
#include "toolkit/xwindow.h"

class XMainThreadSyncImpl : public XWindow {
 public:
  ~XMainThreadSyncImpl() override;

  // The process-wide dispatcher; created by the first call, on the thread
  // that will run the work (the user-interface thread).
  static XMainThreadSyncImpl& instance();
  // The dispatcher if it exists.
  static XMainThreadSyncImpl* existing();

  // Any thread. `stop_event` may be null (the work then always runs).
  void Add(std::function<void()> work, HANDLE stop_event);

  LRESULT OnMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  struct Item {
    std::function<void()> work;
    XEvent stop;
  };
  XMainThreadSyncImpl();
  void drain();

  CRITICAL_SECTION lock_;
  std::vector<Item> queue_;
  bool posted_ = false;
};
