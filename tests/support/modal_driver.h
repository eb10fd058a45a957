// Drives modal dialogs and message loops from a test: the steps run on the
// test's own thread from a thread timer, that is inside whatever modal loop
// is running (a dialog, a message box, a popup menu), one step per tick.
//
//   ModalDriver driver;
//   driver.step([&] { return dialog.hwnd() != nullptr; });          // wait for it
//   driver.step([&] { SendMessageW(dialog.hwnd(), WM_COMMAND, IDOK, 0); return true; });
//   INT_PTR result = driver.run([&] { return dialog.runModal(...); });
//
// A step returns false to be tried again on the next tick. When a step has
// not finished within the time limit the test fails and every window of
// the thread is asked to close, so a broken dialog never hangs the suite.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>

class ModalDriver {
 public:
  explicit ModalDriver(DWORD limit_ms = 20000) : limit_ms_(limit_ms) {}
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  ModalDriver& step(std::function<bool()> step);
  // Starts the ticks, calls `open` (which runs the modal loop) and returns
  // its result once it has ended.
  template <class Open>
  auto run(Open&& open) {
    start();
    auto result = open();
    stop();
    return result;
  }
  // Pumps this thread's messages (running the steps) until all steps have
  // run, for windows that are not modal.
  void pump();
  bool finished() const { return steps_.empty(); }
  bool timed_out() const { return timed_out_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  void start();
  void stop();
  void on_tick();

  std::deque<std::function<bool()>> steps_;
  UINT_PTR timer_ = 0;
  DWORD limit_ms_;
  ULONGLONG step_started_ = 0;
  bool timed_out_ = false;
  bool in_step_ = false;
};

// Sends a click (button down and up) at client point (x, y) of a window.
void send_click(HWND window, int x, int y);
// Pumps the calling thread's messages for about `ms` milliseconds.
void pump_messages(DWORD ms);
