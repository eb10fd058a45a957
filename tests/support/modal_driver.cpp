/*
 * Implements ModalDriver, which runs queued test steps from a thread timer so that they execute
 * inside whatever message loop is active on the test thread. start registers the driver in a
 * thread-local pointer and arms a 15 ms timer whose callback forwards to on_tick. stop kills the
 * timer and clears the pointer; the destructor calls stop. on_tick runs the front step and pops it
 * once it returns true. On timeout it fails the test, drops the remaining steps and asks the
 * thread's windows to close.
 */
#include "support/modal_driver.h"

#include <gtest/gtest.h>

namespace {
// A windowless timer callback gets no user data, so the static tick finds its driver here;
// starting a second driver on the same thread replaces the first.
thread_local ModalDriver* t_driver = nullptr;

BOOL CALLBACK close_window(HWND window, LPARAM) {
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}
}  // namespace

ModalDriver::~ModalDriver() { stop(); }

ModalDriver& ModalDriver::step(std::function<bool()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

void ModalDriver::start() {
  t_driver = this;
  step_started_ = GetTickCount64();
  timer_ = SetTimer(nullptr, 0, 15, &ModalDriver::tick);
}

void ModalDriver::stop() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (t_driver == this) t_driver = nullptr;
}

void CALLBACK ModalDriver::tick(HWND, UINT, UINT_PTR, DWORD) {
  if (t_driver) t_driver->on_tick();
}

void ModalDriver::on_tick() {
  // in_step_ keeps the tick that arrives during a step's nested loop from running that step again.
  if (in_step_) return;  // a step that runs a modal loop of its own
  if (steps_.empty()) return;
  in_step_ = true;
  std::function<bool()> current = steps_.front();
  const bool done = current();
  in_step_ = false;
  if (done) {
    steps_.pop_front();
    // The time limit applies to each step separately, counted from when the previous one finished.
    step_started_ = GetTickCount64();
  } else if (GetTickCount64() - step_started_ > limit_ms_) {
    ADD_FAILURE() << "a modal step did not finish within " << limit_ms_ << " ms";
    timed_out_ = true;
    // Emptying the queue also ends pump's loop and lets the ticks do nothing more.
    steps_.clear();
    EnumThreadWindows(GetCurrentThreadId(), &close_window, 0);
  }
}

void ModalDriver::pump() {
  start();
  MSG msg;
  while (!steps_.empty() && !timed_out_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  stop();
}

void send_click(HWND window, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  SendMessageW(window, WM_MOUSEMOVE, 0, at);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(window, WM_LBUTTONUP, 0, at);
}

void pump_messages(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}
