// The end of a whole exchange. Each blocking step of the transport has its
// own time-out, which a peer that sends one byte at a time never reaches;
// the owner of an exchange installs a deadline on its thread for the
// exchange's duration (deadlineScope), and every wait of the transport ends
// there as a time-out.
#pragma once
#include <chrono>
#include <optional>

namespace Kx {

using deadlineClock = std::chrono::steady_clock;

class deadlineScope {
 public:
  // Ends the thread's exchanges `seconds` from now; a deadline installed
  // before that falls earlier stays in force.
  explicit deadlineScope(double seconds);
  ~deadlineScope();
  deadlineScope(const deadlineScope&) = delete;
  deadlineScope& operator=(const deadlineScope&) = delete;

 private:
  std::optional<deadlineClock::time_point> previous_;
};

// True when the thread has a deadline and it has passed.
bool deadlinePassed();
// `timeoutSeconds` (negative: none) shortened to the time left before the
// thread's deadline; 0 once it has passed.
double boundedByDeadline(double timeoutSeconds);

}  // namespace Kx
