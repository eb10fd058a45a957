// A test that costs a system call, asked at most once per interval by loops
// that would otherwise ask it thousands of times a second. A zero-wait look
// at an event is such a test: under wine a round trip to its server, from
// tens to hundreds of microseconds of wall time. The clock is read without
// leaving the process.
#pragma once
#include <chrono>
#include <functional>
#include <utility>

class ThrottledCheck {
 public:
  ThrottledCheck(std::function<bool()> check, std::chrono::milliseconds interval)
      : check_(std::move(check)), interval_(interval) {}

  // Asks now.
  bool now() {
    last_ = std::chrono::steady_clock::now();
    return check_();
  }
  // Asks only when the last ask lies `interval` or more back (or never
  // happened); false otherwise.
  bool due() {
    if (std::chrono::steady_clock::now() - last_ < interval_) return false;
    return now();
  }

 private:
  std::function<bool()> check_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
};
