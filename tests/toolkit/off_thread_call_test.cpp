#include "toolkit/off_thread_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {
std::atomic<int> g_ticks{0};
void CALLBACK count_tick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

struct PlainWindow {
  HWND hwnd = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ~PlainWindow() { DestroyWindow(hwnd); }
};
}  // namespace

// While the work runs on its thread, the caller's timers fire and its
// window takes no input; afterwards the window is as it was.
TEST(CallOffThread, MessagesFlowAndTheOwnerIsDisabledWhileTheWorkRuns) {
  for (const bool enabled_before : {true, false}) {
    PlainWindow owner;
    EnableWindow(owner.hwnd, enabled_before);
    g_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, count_tick);
    int ticks_seen = 0;
    bool owner_enabled = true;
    call_off_thread(owner.hwnd, [&] {
      // Until the caller's thread has dispatched a few ticks (it never
      // would if it waited without its messages).
      const ULONGLONG end = GetTickCount64() + 10000;
      while (GetTickCount64() < end && g_ticks < 3) Sleep(5);
      ticks_seen = g_ticks;
      owner_enabled = IsWindowEnabled(owner.hwnd) != FALSE;
    });
    KillTimer(nullptr, timer);
    EXPECT_GE(ticks_seen, 3) << enabled_before;
    EXPECT_FALSE(owner_enabled);
    EXPECT_EQ(IsWindowEnabled(owner.hwnd) != FALSE, enabled_before);
  }
}

TEST(CallOffThread, AnExceptionOfTheWorkReachesTheCaller) {
  PlainWindow owner;
  EXPECT_THROW(call_off_thread(owner.hwnd, [] { throw std::runtime_error("decoder gone"); }), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

// A quit that arrives meanwhile is left for the loop that called.
TEST(CallOffThread, AQuitMeanwhileIsLeftForTheCallersLoop) {
  PlainWindow owner;
  const DWORD caller = GetCurrentThreadId();
  call_off_thread(owner.hwnd, [&] { PostThreadMessageW(caller, WM_QUIT, 7, 0); });
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}
