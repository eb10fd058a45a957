// XTCPSocket: a plain TCP client socket for simple request/reply exchanges,
// used without the Kx stream classes. It reports by return value and the
// socket's last error (WSAGetLastError), never by exception.
//
// Every wait observes the stop event given to open (a set event fails with
// WSAECONNABORTED) and the thread's exchange deadline (exchange_deadline.h;
// past it, WSAETIMEDOUT), as the Kx streams do.
#pragma once
#include <winsock2.h>

#include <cstdint>
#include <string>

#include "net/net_stream.h"
#include "net/xnet_throttle.h"

class XTCPSocket {
 public:
  XTCPSocket() = default;
  virtual ~XTCPSocket();
  XTCPSocket(const XTCPSocket&) = delete;
  XTCPSocket& operator=(const XTCPSocket&) = delete;

  // Resolves `host` (a name, or an IPv4 or IPv6 address), connects to the
  // first of its addresses that answers within the receive idle time-out,
  // which it sets to its default first, and then runs afterConnect. A
  // failure leaves the socket closed.
  bool open(const std::wstring& host, std::uint32_t port, HANDLE stopEvent = nullptr);
  bool isOpen() { return connection_.isOpen(); }
  void close();

  // One receive, waiting in 50 ms steps: the count, 0 when the peer closed,
  // -1 on an error, on a set `abortEvent` or stop event (error
  // WSAECONNABORTED), after the receive idle time-out without data or past
  // the exchange deadline (WSAETIMEDOUT).
  virtual int receive(void* buffer, std::uint32_t size, HANDLE abortEvent);
  // Sends every byte; false on an error, on the stop event, past the
  // exchange deadline or after the send idle time-out without progress.
  virtual bool send(const void* data, std::uint32_t length);
  virtual bool afterConnect();

  std::uint32_t sendIdleTimeoutMs = 0;
  std::uint32_t sendPieceSize = 0;
  // 0: none (the socket stays blocking).
  std::uint32_t receiveIdleTimeoutMs = 0;
  XNetThrottle* throttle = nullptr;
  std::uint64_t lastTransferTick = 0;
  // send stops (successfully) as soon as the peer has sent something.
  bool stopSendingWhenDataArrives = false;

  // The receive idle time-out that open sets.
  static constexpr std::uint32_t kDefaultReceiveIdleTimeoutMs = 30000;

 private:
  XNetThrottle& currentThrottle();
  SOCKET handle() { return static_cast<SOCKET>(*connection_.socketHandle()); }
  // Why the exchange must end now (WSAECONNABORTED, WSAETIMEDOUT), or 0.
  int stopReason(HANDLE abortEvent) const;
  // Which of the `watch` conditions hold within one wait step; -1 when the
  // wait fails.
  int waitStep(unsigned watch);

  Kx::netStream connection_;
  HANDLE stopEvent_ = nullptr;
};
