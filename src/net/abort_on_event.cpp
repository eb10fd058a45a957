#include "net/abort_on_event.h"

namespace Kx {

namespace {
void CALLBACK fire(void* signal, BOOLEAN /*timed_out*/) { static_cast<abortSignal*>(signal)->abort(); }
}  // namespace

abortOnEvent::abortOnEvent(HANDLE event) {
  if (!RegisterWaitForSingleObject(&wait_, event, fire, &signal_, INFINITE, WT_EXECUTEONLYONCE)) {
    wait_ = nullptr;
    // Without a watcher the event can still be honoured where it is set
    // already.
    if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) signal_.abort();
  }
}

abortOnEvent::~abortOnEvent() {
  if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
}

}  // namespace Kx
