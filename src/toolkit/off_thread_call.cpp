#include "toolkit/off_thread_call.h"

#include <exception>
#include <system_error>
#include <thread>

#include "base/win_handles.h"

namespace {
// Dispatches what is queued; false once WM_QUIT came (its code in `quit`).
bool dispatch_queued(WPARAM& quit) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = msg.wParam;
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}
}  // namespace

void call_off_thread(HWND owner, const std::function<void()>& work) {
  XHandle finished(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::exception_ptr failure;
  std::thread thread;
  if (finished) {
    try {
      thread = std::thread([&] {
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
        SetEvent(finished.get());
      });
    } catch (const std::system_error&) {
    }
  }
  if (!thread.joinable()) {
    work();
    return;
  }
  // Disabling takes the keyboard focus away; it goes back afterwards.
  const HWND focus = GetFocus();
  // EnableWindow answers whether the window was disabled before.
  const bool was_enabled = owner && !EnableWindow(owner, FALSE);
  const HANDLE wait = finished.get();
  bool quit_seen = false;
  WPARAM quit = 0;
  while (MsgWaitForMultipleObjects(1, &wait, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    if (!quit_seen && !dispatch_queued(quit)) quit_seen = true;
    // After WM_QUIT nothing more is dispatched; the thread's end is awaited.
    if (quit_seen) {
      WaitForSingleObject(wait, INFINITE);
      break;
    }
  }
  thread.join();
  if (was_enabled) EnableWindow(owner, TRUE);
  if (focus && IsWindow(focus) && IsWindowEnabled(focus)) SetFocus(focus);
  // The loop that owns the thread's messages still has to see the quit.
  if (quit_seen) PostQuitMessage(static_cast<int>(quit));
  if (failure) std::rethrow_exception(failure);
}
