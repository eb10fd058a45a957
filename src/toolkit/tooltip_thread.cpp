/*
 * Runs a process-wide message thread for tooltips and lets other threads run work on it
 * synchronously. The constructor starts the worker and waits until the thread has a message queue
 * and has published its id. run then posts a thread message pointing at the caller's work and a
 * done event, and pump executes it on the thread and signals the event. Work asked for from the
 * tooltip thread itself runs inline.
 */
#include "toolkit/tooltip_thread.h"

#include <mutex>

namespace {
// A thread message carrying a pointer to the work and to its done event.
constexpr UINT kRunWork = WM_APP + 0x71;
struct WorkRequest {
  const std::function<void()>* work;
  HANDLE done;
};
struct StartBlock {
  XToolTipThread* self;
  HANDLE ready;
  DWORD* thread_id;
};

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Thread messages have no window, so only posted work matches here; every other message is
    // translated and dispatched.
    if (!msg.hwnd && msg.message == kRunWork) {
      auto* request = reinterpret_cast<WorkRequest*>(msg.lParam);
      (*request->work)();
      SetEvent(request->done);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
}  // namespace

void name_current_thread(const wchar_t* name) {
  using SetDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  // KernelBase is tried first; the first module that exports the function names the thread, and
  // when neither does the thread stays unnamed.
  for (const wchar_t* module : {L"KernelBase.dll", L"kernel32.dll"}) {
    HMODULE h = GetModuleHandleW(module);
    if (!h) continue;
    if (auto set = reinterpret_cast<SetDescriptionFn>(reinterpret_cast<void*>(GetProcAddress(h, "SetThreadDescription")))) {
      set(GetCurrentThread(), name);
      return;
    }
  }
}

XToolTipThread& XToolTipThread::instance() {
  // Never deleted, so no destructor runs at process exit.
  static XToolTipThread* thread = new XToolTipThread;  // runs for the life of the process
  return *thread;
}

XToolTipThread::XToolTipThread() {
  XHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  StartBlock start{this, ready.get(), &thread_id_};
  // The wait happens only when the worker started; otherwise thread_id_ stays 0 and run returns
  // false.
  if (worker_.start(&XToolTipThread::body, &start, 5000)) WaitForSingleObject(ready.get(), INFINITE);
}

void XToolTipThread::body(XEvent stop, void* argument) {
  auto* start = static_cast<StartBlock*>(argument);
  name_current_thread(L"ThreadToolTip");
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here on
  *start->thread_id = GetCurrentThreadId();
  SetEvent(start->ready);  // `start` is gone after this
  HANDLE stop_handle = stop.get();
  while (MsgWaitForMultipleObjects(1, &stop_handle, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0) pump();
}

bool XToolTipThread::run(const std::function<void()>& work) {
  if (!thread_id_ || !worker_.running()) return false;
  // Posting to its own queue and waiting would never finish, since only this thread pumps that
  // queue.
  if (GetCurrentThreadId() == thread_id_) {
    work();
    return true;
  }
  XHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  WorkRequest request{&work, done.get()};
  // Fails when the thread's queue cannot take the message; the work has then not run.
  if (!PostThreadMessageW(thread_id_, kRunWork, 0, reinterpret_cast<LPARAM>(&request))) return false;
  // A thread stopped meanwhile never answers: stop waiting for it then.
  while (WaitForSingleObject(done.get(), 100) == WAIT_TIMEOUT)
    if (!worker_.running()) return false;
  return true;
}
