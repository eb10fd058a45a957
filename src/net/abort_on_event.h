// An abort signal that fires when a Windows event is set: lets an operation
// of the HTTP engine, which watches its thread's signal, end as soon as the
// event that stops its caller's work is set.
#pragma once
#include <windows.h>

#include "net/abort_signal.h"

namespace Kx {

class abortOnEvent {
 public:
  // Watches `event` (not owned; must outlive this object) from the system's
  // wait threads.
  explicit abortOnEvent(HANDLE event);
  // Stops watching; waits for a firing that is under way.
  ~abortOnEvent();
  abortOnEvent(const abortOnEvent&) = delete;
  abortOnEvent& operator=(const abortOnEvent&) = delete;

  abortSignal& signal() { return signal_; }

 private:
  abortSignal signal_;
  HANDLE wait_ = nullptr;
};

}  // namespace Kx
