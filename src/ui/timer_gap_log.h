// A measurement for the benchmark of the user-interface thread: the longest
// gap between two ticks of the main window's timer while a verification
// run works. Test seam: nothing is measured unless a log file was set (the
// program takes it from the environment variable TALLYDISC_TIMER_GAP_LOG);
// then every run appends one line "<longest gap in ms> <ticks>" to it.
#pragma once
#include <cstdint>
#include <string>

class TimerGapLog {
 public:
  static void setPath(const std::wstring& path);

  void runStarted();
  void tick();
  void runEnded();

 private:
  bool measuring_ = false;
  std::int64_t last_ = 0;
  std::int64_t longest_ = 0;
  int ticks_ = 0;
};
