#pragma once
// Ports on 127.0.0.1 for the failures a network client meets: one where
// nothing listens, one that takes connections and never sends a byte, one
// that closes each connection at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace testnet {

// A loopback socket bound to a free port; listening when backlog >= 0.
inline int BoundLoopbackSocket(int& port, int backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (backlog >= 0) listen(fd, backlog);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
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
