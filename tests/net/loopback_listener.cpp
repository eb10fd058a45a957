#include "loopback_listener.h"

namespace {
// The global's constructor starts Winsock during static initialisation, so sockets work before any
// test runs.
struct winsockStarted {
  winsockStarted() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
} g_winsock;
}  // namespace

// Any failure returns early with listener_ still INVALID_SOCKET, which listening() then reports.
LoopbackListener::LoopbackListener(int family, unsigned short port, int backlog) {
  SOCKET s = socket(family, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return;
  sockaddr_storage address{};
  int size = 0;
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&address);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_loopback;
    a->sin6_port = htons(port);
    size = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&address);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a->sin_port = htons(port);
    size = sizeof *a;
  }
  // The length passed must match the structure filled in, 16 or 28 bytes depending on family.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(s, backlog) != 0) {
    closesocket(s);
    return;
  }
  // When port 0 was requested, the system picked a free one, and this reads it back.
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                   : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  listener_ = s;
}

LoopbackListener::~LoopbackListener() {
  // Joining first keeps listener_ valid while the thread may still be in accept, and lets the peer
  // finish its script.
  if (thread_.joinable()) thread_.join();
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

void LoopbackListener::serveOnce(std::function<void(SOCKET)> peer) {
  // The thread uses `this`, so the listener must outlive it, which the destructor's join ensures.
  // Assigning to thread_ while an earlier thread is still joinable ends the program, so call this
  // at most once per object.
  thread_ = std::thread([this, peer] {
    SOCKET c = accept(listener_, nullptr, nullptr);
    if (c == INVALID_SOCKET) return;
    peer(c);
    closesocket(c);
  });
}

UnansweredListener::UnansweredListener() {
  // Connects until one is left waiting: the queue is then full.
  constexpr int kMostFillers = 16;
  // Stops at 16 fillers, when the listener failed, or as soon as one connect is seen to stall.
  for (int i = 0; i < kMostFillers && listener_.listening() && !full_; ++i) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return;
    fillers_.push_back(s);
    // Non-blocking makes connect return WSAEWOULDBLOCK at once instead of waiting for the
    // handshake.
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(listener_.port());
    // An immediate success means the queue took this connection, so the loop tries another.
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) continue;
    // Any error other than a pending connect leaves full_ false, so full() tells the test the
    // queue was not seen to fill.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return;
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    timeval limit{1, 0};
    // select returns 0 only if the connect did not complete within one second. That is taken as
    // the queue being full and the listener dropping the handshake.
    full_ = select(0, nullptr, &writable, nullptr, &limit) == 0;
  }
}

UnansweredListener::~UnansweredListener() {
  // The fillers are closed here, and the listener member is destroyed after this body runs.
  for (const SOCKET s : fillers_) closesocket(s);
}

unsigned short refusedPort() {
  LoopbackListener probe;
  // The probe's destructor closes its socket, so the returned port has nothing listening on it.
  return probe.port();
}

size_t drain(SOCKET s) {
  char buffer[65536];
  size_t total = 0;
  for (;;) {
    const int got = recv(s, buffer, sizeof buffer, 0);
    // recv gives 0 when the peer closes and a negative value on error; both end the count.
    if (got <= 0) return total;
    total += static_cast<size_t>(got);
  }
}
