// call_off_thread: runs work that may take seconds (a helper process, a
// slow disk) on a thread of its own while the calling window thread keeps
// its messages flowing: windows paint, timers fire. The owner window is
// disabled meanwhile, as under a modal dialog, so the user cannot start
// anything else in it; it returns once the work has ended.
#pragma once
#include <windows.h>

#include <functional>

// An exception of `work` is thrown again on the calling thread. When no
// thread can be started the work runs on the calling thread.
void call_off_thread(HWND owner, const std::function<void()>& work);
