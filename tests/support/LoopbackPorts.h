#pragma once
// Ports on 127.0.0.1 for the failures a network client meets: one where
// nothing listens, one that takes connections and never sends a byte, one
// that closes each connection at once; and the socket of a stand-in at
// another address of this machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace testnet {

// A socket bound to an address of this machine (IPv4, or IPv6 such as "::1")
// at port, 0 for a free one; listening when backlog >= 0. -1 with port 0 when
// the address or port cannot be had.
inline int BoundSocket(const std::string& address, int& port, int backlog) {
  sockaddr_storage a{};
  socklen_t len = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    len = sizeof *v4;
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    len = sizeof *v6;
  }
  const int fd = len ? socket(a.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || (backlog >= 0 && listen(fd, backlog) != 0)) {
    if (fd >= 0) close(fd);
    port = 0;
    return -1;
  }
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.ss_family == AF_INET ? v4->sin_port : v6->sin6_port);
  return fd;
}

// A loopback socket bound to a free port of 127.0.0.1; listening when backlog >= 0.
inline int BoundLoopbackSocket(int& port, int backlog) {
  port = 0;
  return BoundSocket("127.0.0.1", port, backlog);
}

// A port on which nothing listens.
inline int ClosedPort() {
  int port = 0;
  close(BoundLoopbackSocket(port, -1));
  return port;
}

// Listens and never accepts: the kernel completes the connection, no one answers.
struct SilentListener {
  int port = 0;
  int fd = BoundLoopbackSocket(port, 8);
  ~SilentListener() { close(fd); }
};

// Accepts each connection and closes it before a byte is sent.
struct ClosingListener {
  int port = 0;
  int fd = BoundLoopbackSocket(port, 8);
  std::atomic<bool> stop{false};
  std::thread closer{[this] {
    while (!stop) {
      const int c = accept(fd, nullptr, nullptr);
      if (c >= 0) close(c);
    }
  }};
  ~ClosingListener() {
    stop = true;
    shutdown(fd, SHUT_RDWR);  // wakes the accept
    closer.join();
    close(fd);
  }
};

}  // namespace testnet
