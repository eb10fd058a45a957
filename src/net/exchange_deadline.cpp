/*
 * Keeps each thread's deadline in a thread-local value. deadlineScope sets it to the earlier of
 * the old and new deadlines and restores the old one on destruction, so scopes must end in reverse
 * order.
 */
#include "net/exchange_deadline.h"

#include <algorithm>

namespace Kx {

namespace {
thread_local std::optional<deadlineClock::time_point> g_deadline;
}  // namespace

deadlineScope::deadlineScope(double seconds) : previous_(g_deadline) {
  const auto end = deadlineClock::now() +
                   std::chrono::duration_cast<deadlineClock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
  if (!g_deadline || end < *g_deadline) g_deadline = end;
}

deadlineScope::~deadlineScope() { g_deadline = previous_; }

bool deadlinePassed() { return g_deadline && deadlineClock::now() >= *g_deadline; }

double boundedByDeadline(double timeoutSeconds) {
  if (!g_deadline) return timeoutSeconds;
  const double left = std::max(std::chrono::duration<double>(*g_deadline - deadlineClock::now()).count(), 0.0);
  // Example: with 3 s left, a 10 s time-out becomes 3, and a negative one also becomes 3.
  return timeoutSeconds < 0 ? left : std::min(timeoutSeconds, left);
}

}  // namespace Kx
