/*
 * Provides a blocking-style TCP client over Kx::netStream that reports failures through
 * WSASetLastError and return values. open connects with the stop event installed as the thread's
 * abort signal and maps exceptions to socket errors. send and receive then poll in 50 ms steps
 * through waitStep, checking the stop event, the exchange deadline and the throttle before each
 * step. lastTransferTick, updated by both directions, is the base of the send and receive idle
 * time-outs.
 */
#include "net/xtcp_socket.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "base/text_convert.h"
#include "net/abort_on_event.h"
#include "net/abort_signal.h"
#include "net/exchange_deadline.h"
#include "net/net_errors.h"
#include "net/socket_wait.h"

namespace {
// One wait step of send and receive.
constexpr double kWaitStepSeconds = 0.05;
// Smallest piece handed to one send call.
constexpr std::uint32_t kMinSendPiece = 8192;

// The throttle used when the throttle member is null.
XNetThrottle g_plainThrottle;

// A null event counts as not set; the zero time-out only polls the event.
bool isSet(HANDLE event) { return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
}  // namespace

// The base throttle always lets the transfer go on and sleeps only for a nonzero time; the calls
// here pass 0.
bool XNetThrottle::pause(std::uint32_t milliseconds) {
  if (milliseconds != 0) Sleep(milliseconds);
  return true;
}

XTCPSocket::~XTCPSocket() { close(); }

XNetThrottle& XTCPSocket::currentThrottle() { return throttle ? *throttle : g_plainThrottle; }

void XTCPSocket::close() { connection_.close(); }

// Abort ranks before the deadline when both apply. open passes null because only the stop event
// exists at that point.
int XTCPSocket::stopReason(HANDLE abortEvent) const {
  if (isSet(abortEvent) || isSet(stopEvent_)) return WSAECONNABORTED;
  if (Kx::deadlinePassed()) return WSAETIMEDOUT;
  return 0;
}

// Turns waitOnSocket's exceptions into -1 with a last error: user_abort gives WSAECONNABORTED, any
// other std::exception (network_error included) WSAECONNRESET. A step that ends with nothing ready
// gives 0.
int XTCPSocket::waitStep(unsigned watch) {
  try {
    return static_cast<int>(Kx::waitOnSocket(handle(), watch, kWaitStepSeconds));
  } catch (const Kx::user_abort&) {
    WSASetLastError(WSAECONNABORTED);
  } catch (const std::exception&) {
    WSASetLastError(WSAECONNRESET);
  }
  return -1;
}

bool XTCPSocket::open(const std::wstring& host, std::uint32_t port, HANDLE stopEvent) {
  receiveIdleTimeoutMs = kDefaultReceiveIdleTimeoutMs;
  close();
  stopEvent_ = stopEvent;
  // A set stop event or a passed deadline fails before any resolving starts.
  if (const int reason = stopReason(nullptr)) {
    WSASetLastError(reason);
    return false;
  }
  try {
    // The stop event reaches the waits of resolving and connecting as the
    // thread's abort signal for the duration of the connect.
    std::optional<Kx::abortOnEvent> onStop;
    // Both optionals end with the try block, so the abort signal is installed only while
    // connecting, and the scope is removed before the event bridge it uses is destroyed.
    std::optional<Kx::abortSignalScope> stopScope;
    if (stopEvent) {
      onStop.emplace(stopEvent);
      stopScope.emplace(onStop->signal());
    }
    // The connect time-out is the receive idle time-out in seconds, 30 by default.
    connection_.setTimeout(receiveIdleTimeoutMs / 1000.0);
    connection_.connect(wide_to_utf8(host), std::to_string(port), 0);
  } catch (const Kx::user_abort&) {
    close();
    WSASetLastError(WSAECONNABORTED);
    return false;
  } catch (const Kx::network_error& failure) {
    close();
    // A time-out is recognised by the deadline, the timeout subtype or the error code. Any other
    // failure keeps its code, or becomes WSAHOST_NOT_FOUND when it has none.
    const bool timedOut = Kx::deadlinePassed() || dynamic_cast<const Kx::network_error_timeout*>(&failure) ||
                          failure.code() == WSAETIMEDOUT;
    WSASetLastError(timedOut ? WSAETIMEDOUT : failure.code() ? failure.code() : WSAHOST_NOT_FOUND);
    return false;
  } catch (const std::exception&) {
    close();
    WSASetLastError(WSAENOBUFS);
    return false;
  }
  if (afterConnect()) return true;
  close();
  return false;
}

bool XTCPSocket::afterConnect() {
  // The connection is non-blocking already: every wait here is a select.
  int bufferSize = 0;
  int size = sizeof bufferSize;
  // A failing getsockopt leaves bufferSize at 0 and a negative size is taken as 0, so the piece is
  // at least 8192: an SO_SNDBUF of 65536 gives 65536, 0 gives 8192.
  getsockopt(handle(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&bufferSize), &size);
  sendPieceSize = std::max<std::uint32_t>(static_cast<std::uint32_t>(std::max(bufferSize, 0)), kMinSendPiece);
  // The idle time-outs of send and receive count from the connect.
  lastTransferTick = GetTickCount64();
  return true;
}

bool XTCPSocket::send(const void* data, std::uint32_t length) {
  const auto* bytes = static_cast<const char*>(data);
  std::uint32_t done = 0;
  while (done < length) {
    if (!currentThrottle().pause(0)) return false;
    if (const int reason = stopReason(nullptr)) {
      WSASetLastError(reason);
      return false;
    }
    // Each pass spends up to one wait step checking for incoming data. Data from the peer ends the
    // send with true and leaves the rest unsent.
    if (stopSendingWhenDataArrives) {
      const int readable = waitStep(Kx::kSocketReadable);
      if (readable < 0) return false;
      if (readable & Kx::kSocketReadable) return true;
    }
    const int ready = waitStep(Kx::kSocketWritable | Kx::kSocketExceptional);
    if (ready < 0 || (ready & Kx::kSocketExceptional)) return false;
    bool moved = false;
    if (ready & Kx::kSocketWritable) {
      const int piece = static_cast<int>(std::min(sendPieceSize, length - done));
      const int sent = ::send(handle(), bytes + done, piece, 0);
      if (sent > 0) {
        currentThrottle().onSent(static_cast<std::uint32_t>(sent));
        lastTransferTick = GetTickCount64();
        done += static_cast<std::uint32_t>(sent);
        moved = true;
      } else if (sent == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) {
        return false;
      }
    }
    // Idle time counts from the last transfer in either direction, since receive updates
    // lastTransferTick as well.
    if (!moved && GetTickCount64() - lastTransferTick > sendIdleTimeoutMs) {
      WSASetLastError(WSAETIMEDOUT);
      return false;
    }
  }
  return true;
}

// Returns recv's own result once the socket is readable: a count, 0 when the peer closed, or
// SOCKET_ERROR with its error. The idle check runs only after a step without data, and a time-out
// of 0 turns it off.
int XTCPSocket::receive(void* buffer, std::uint32_t size, HANDLE abortEvent) {
  for (;;) {
    if (const int reason = stopReason(abortEvent)) {
      WSASetLastError(reason);
      return -1;
    }
    if (!currentThrottle().pause(0)) {
      WSASetLastError(WSAECONNABORTED);
      return -1;
    }
    const int ready = waitStep(Kx::kSocketReadable);
    if (ready < 0) return -1;
    if (ready & Kx::kSocketReadable) {
      const int got = ::recv(handle(), static_cast<char*>(buffer), static_cast<int>(size), 0);
      if (got > 0) {
        currentThrottle().onReceived(static_cast<std::uint32_t>(got));
        lastTransferTick = GetTickCount64();
      }
      return got;
    }
    if (receiveIdleTimeoutMs != 0 && GetTickCount64() - lastTransferTick > receiveIdleTimeoutMs) {
      WSASetLastError(WSAETIMEDOUT);
      return -1;
    }
  }
}
