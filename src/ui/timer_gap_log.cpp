/*
 * Measures, for each verification run, the longest gap between timer ticks and the number of
 * ticks, then appends both as one line to a log whose path all instances share. Calls go
 * runStarted, then tick on each timer tick, then runEnded; with no path set, tick and runEnded do
 * nothing.
 */
#include "ui/timer_gap_log.h"

#include <windows.h>

#include <cstdio>

#include "base/xfile.h"

namespace {
std::wstring& log_path() {
  static std::wstring path;
  return path;
}

std::int64_t now_us() {
  LARGE_INTEGER count{}, frequency{};
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  // Counter ticks become microseconds, multiplied before dividing to keep precision; 30,000,000
  // counts at 10 MHz give 3,000,000.
  return count.QuadPart * 1000000 / frequency.QuadPart;
}
}  // namespace

void TimerGapLog::setPath(const std::wstring& path) { log_path() = path; }

void TimerGapLog::runStarted() {
  // The path is read only here, so a path set during a run takes effect from the next run.
  measuring_ = !log_path().empty();
  last_ = now_us();
  longest_ = 0;
  ticks_ = 0;
}

void TimerGapLog::tick() {
  if (!measuring_) return;
  const std::int64_t now = now_us();
  if (now - last_ > longest_) longest_ = now - last_;
  last_ = now;
  ++ticks_;
}

void TimerGapLog::runEnded() {
  if (!measuring_) return;
  measuring_ = false;
  char line[64];
  // The gap is truncated to whole milliseconds: 12,999 µs is written as 12.
  const int n = std::snprintf(line, sizeof line, "%lld %d\n", static_cast<long long>(longest_ / 1000), ticks_);
  append_to_file(log_path(), std::string(line, static_cast<std::size_t>(n)));
}
