// A loopback TCP listener for transport tests: accepts one connection on a
// thread and hands the connected socket to a scripted peer.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>

#include <functional>
#include <thread>
#include <vector>

class LoopbackListener {
 public:
  // `family` AF_INET (127.0.0.1) or AF_INET6 (::1); port 0 picks a free one.
  explicit LoopbackListener(int family = AF_INET, unsigned short port = 0, int backlog = 4);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool listening() const { return listener_ != INVALID_SOCKET; }
  unsigned short port() const { return port_; }
  // Accepts one connection on a thread and runs `peer` with it; the socket
  // is closed afterwards.
  void serveOnce(std::function<void(SOCKET)> peer);

 private:
  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  std::thread thread_;
};

// A loopback listener that never accepts and whose accept queue is full, so
// that a further connect to it waits unanswered (the peer drops its SYNs),
// as a connect to a host that has gone away does.
class UnansweredListener {
 public:
  UnansweredListener();
  ~UnansweredListener();
  UnansweredListener(const UnansweredListener&) = delete;
  UnansweredListener& operator=(const UnansweredListener&) = delete;

  // False when the queue could not be seen to fill.
  bool full() const { return full_; }
  unsigned short port() const { return listener_.port(); }

 private:
  LoopbackListener listener_{AF_INET, 0, 0};
  std::vector<SOCKET> fillers_;
  bool full_ = false;
};

// A port on which nothing listens (bound once, then released).
unsigned short refusedPort();
// Reads from `s` until the peer closes; returns the byte count.
size_t drain(SOCKET s);
