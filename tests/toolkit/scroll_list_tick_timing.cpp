// One tick of a flung touch-scrolling list, timed: a 1920 x 1080 list of
// 10,000 album rows (52 dialog units high, drawn like the album list's),
// kept in a fling and ticked every 25 ms; each tick is timed from its timer
// message through the paints it causes (ms), and apart from that the time
// wine then takes to hand the frame to the X server (flush_ms).
// bench/scroll_list_tick_bench.py runs it on a display of that size.
//   scroll_list_tick_timing on|off TICKS
// "on" is the list as shipped (the ring buffer turned, only the uncovered
// strip drawn, rows from the cache); "off" draws every visible row every
// tick. Prints
//   ticks=N cpu_ms=… px_per_tick=…
//   ms=t1,t2,…
//   flush_ms=f1,f2,…
// cpu_ms is the user-interface thread's processor time over all ticks and
// flushes, which other work on the machine inflates far less than wall time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "toolkit/sample_album_list.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080, kAlbums = 10000;
// A brisk fling: about 30 px per tick at its start.
constexpr int kFling = 3000;

double now_ms() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double thread_cpu_ms() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto ms = [](FILETIME t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

void drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || (std::wcscmp(argv[1], L"on") != 0 && std::wcscmp(argv[1], L"off") != 0)) {
    std::fprintf(stderr, "usage: scroll_list_tick_timing on|off TICKS\n");
    return 1;
  }
  const bool shortcuts = std::wcscmp(argv[1], L"on") == 0;
  const int count = std::max(10, static_cast<int>(std::wcstol(argv[2], nullptr, 10)));
  XWindow parent;
  if (!parent.create(L"tick timing", RECT{0, 0, kWidth, kHeight}, WS_POPUP | WS_VISIBLE, 0, nullptr)) {
    std::fprintf(stderr, "no window: is there a display?\n");
    return 2;
  }
  SetForegroundWindow(parent.hwnd());
  SampleAlbumList list;
  list.record = false;
  if (!list.create(parent.hwnd(), 0, 0, kWidth, kHeight, SampleAlbumList::standardRowHeight())) return 2;
  list.setDrawingShortcuts(shortcuts, shortcuts);
  list.fill(kAlbums);
  UpdateWindow(list.hwnd());
  // The ticks are sent here, one at a time, and no other.
  KillTimer(list.hwnd(), static_cast<UINT_PTR>(list.scrollTimer()));
  drain();

  std::vector<double> ticks, flushes;
  long long moved = 0;
  int direction = 1;
  const int end = list.model().geometry().end_position();
  const double cpu_before = thread_cpu_ms();
  double next = now_ms();
  for (int i = 0; i < count; ++i) {
    // Keep the list flying, turning round before either end.
    if (list.position() > end - 3 * kHeight) direction = -1;
    if (list.position() < 3 * kHeight) direction = 1;
    if (std::abs(list.momentum()) < kFling / 2) list.setMomentum(direction * kFling);
    const int before = list.position();
    const double start = now_ms();
    SendMessageW(list.hwnd(), WM_TIMER, static_cast<WPARAM>(list.scrollTimer()), 0);
    UpdateWindow(list.hwnd());  // what the tick left to paint (the scroll bar's thumb) counts too
    GdiFlush();
    const double painted = now_ms();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // wine hands the frame to the display here
    ticks.push_back(painted - start);
    flushes.push_back(now_ms() - painted);
    moved += std::abs(list.position() - before);
    drain();
    next += 25.0;
    const double wait = next - now_ms();
    if (wait > 0) Sleep(static_cast<DWORD>(wait));
  }
  const double cpu = thread_cpu_ms() - cpu_before;
  std::printf("ticks=%d cpu_ms=%.1f px_per_tick=%.1f\n", count, cpu,
              static_cast<double>(moved) / static_cast<double>(count));
  for (const auto* series : {&ticks, &flushes}) {
    std::printf(series == &ticks ? "ms=" : "flush_ms=");
    for (std::size_t i = 0; i < series->size(); ++i) std::printf(i ? ",%.3f" : "%.3f", (*series)[i]);
    std::printf("\n");
  }
  return 0;
}
