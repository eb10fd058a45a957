// The toolkit's tooltip thread ("ThreadToolTip"): tooltip windows live on
// it, so they appear and hide while the user-interface thread is busy in a
// long handler. Until its stop event is set it wakes every 50 ms and pumps
// its own messages.
#pragma once
#include <windows.h>

#include <functional>

#include "shell/worker_thread.h"

class XToolTipThread {
 public:
  // The process-wide thread, started by the first call.
  static XToolTipThread& instance();

  // Runs `work` on the tooltip thread and returns when it has run. False
  // when the thread is not running.
  bool run(const std::function<void()>& work);
  DWORD threadId() const { return thread_id_; }
  void stop() { worker_.stop(); }

 private:
  XToolTipThread();
  static void body(XEvent stop, void* self);

  XWorkerThread worker_;
  DWORD thread_id_ = 0;
};

// Names the calling thread where the platform can (SetThreadDescription,
// looked up in KernelBase.dll, then kernel32.dll).
void name_current_thread(const wchar_t* name);
