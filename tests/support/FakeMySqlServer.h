#pragma once
// A scripted stand-in for a MySQL server on 127.0.0.1, for the failures a real
// one cannot be made to show: it sends a protocol-10 greeting (at once, or one
// byte every byteGapMs), answers the log-in and then the first `answered`
// statements with OK packets, and then stays silent with the connection open
// (or closes it, closeAfter). A connection is closed after holdMs at the
// latest, so that a client that never gives up still ends. Every connection is
// served on its own thread; the destructor ends and joins them at once.
#include "LoopbackPorts.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

struct FakeMySqlServer {
  int byteGapMs = 0;        // > 0: the greeting trickles one byte at a time
  int answered = 0;         // statements answered with OK after the log-in
  bool closeAfter = false;  // then close the connection instead of staying silent
  int holdMs = 60000;
  int port = 0;
  std::atomic<int> connections{0};

  explicit FakeMySqlServer(int gapMs = 0, int answeredStatements = 0, bool close = false)
      : byteGapMs(gapMs), answered(answeredStatements), closeAfter(close), fd(BoundLoopbackSocket(port, 8)),
        acceptor([this] { Accept(); }) {}
  ~FakeMySqlServer() {
    stop = true;
    acceptor.join();
    std::lock_guard lock(m);
    for (std::thread& t : served) t.join();
    close(fd);
  }
  FakeMySqlServer(const FakeMySqlServer&) = delete;
  FakeMySqlServer& operator=(const FakeMySqlServer&) = delete;

  // A packet: three bytes of length, the sequence number, the payload.
  static std::string Packet(uint8_t sequence, const std::string& payload) {
    const size_t n = payload.size();
    return std::string{static_cast<char>(n & 255), static_cast<char>((n >> 8) & 255), static_cast<char>(n >> 16),
                       static_cast<char>(sequence)} +
           payload;
  }
  // Protocol 10, mysql_native_password, no TLS offered.
  static std::string Greeting() {
    const uint32_t caps = 0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x20000 | 0x80000;
    std::string p = "\x0a" "5.5.5-10.11.0-stand-in";
    p += '\0';
    p += std::string("\x07\x00\x00\x00", 4);  // connection id
    p += "abcdefgh";                           // first part of the scramble
    p += '\0';
    p += {static_cast<char>(caps & 255), static_cast<char>((caps >> 8) & 255)};
    p += '\x2d';                               // utf8mb4
    p += std::string("\x02\x00", 2);           // status: autocommit
    p += {static_cast<char>((caps >> 16) & 255), static_cast<char>(caps >> 24)};
    p += '\x15';                               // scramble length 21
    p += std::string(10, '\0');
    p += "ijklmnopqrst";
    p += '\0';
    p += "mysql_native_password";
    p += '\0';
    return Packet(0, p);
  }
  static std::string Ok(uint8_t sequence) { return Packet(sequence, std::string("\x00\x00\x00\x02\x00\x00\x00", 7)); }

 private:
  int fd;
  std::atomic<bool> stop{false};
  std::mutex m;
  std::vector<std::thread> served;
  std::thread acceptor;

  // Waits until the socket is ready (true) or the server stops.
  bool Ready(int c, short events, std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max()) {
    pollfd p{c, events, 0};
    while (!stop && std::chrono::steady_clock::now() < until)
      if (poll(&p, 1, 50) != 0) return true;
    return false;
  }
  bool Send(int c, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
      if (!Ready(c, POLLOUT)) return false;
      const ssize_t n = send(c, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  bool Receive(int c, char* into, size_t size) {
    for (size_t at = 0; at < size;) {
      if (!Ready(c, POLLIN)) return false;
      const ssize_t n = recv(c, into + at, size - at, 0);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  // One whole packet; its sequence number in sequence.
  bool ReadPacket(int c, uint8_t& sequence) {
    unsigned char head[4];
    if (!Receive(c, reinterpret_cast<char*>(head), 4)) return false;
    sequence = head[3];
    std::string payload(head[0] | head[1] << 8 | head[2] << 16, '\0');
    return Receive(c, payload.data(), payload.size());
  }
  bool Pause(int ms) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         !stop && std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !stop;
  }
  void Serve(int c) {
    const auto start = std::chrono::steady_clock::now();
    const std::string greeting = Greeting();
    bool ok = true;
    if (byteGapMs > 0) {
      for (size_t i = 0; ok && i < greeting.size(); ++i)
        ok = Send(c, greeting.substr(i, 1)) && Pause(byteGapMs) &&
             std::chrono::steady_clock::now() < start + std::chrono::milliseconds(holdMs);
    } else {
      ok = Send(c, greeting);
    }
    uint8_t sequence = 0;
    ok = ok && ReadPacket(c, sequence) && Send(c, Ok(static_cast<uint8_t>(sequence + 1)));
    for (int i = 0; ok && i < answered; ++i) ok = ReadPacket(c, sequence) && Send(c, Ok(1));
    // Silent: what comes is read and never answered, until the client leaves.
    const auto until = start + std::chrono::milliseconds(holdMs);
    char sink[4096];
    while (ok && !closeAfter && Ready(c, POLLIN, until) && recv(c, sink, sizeof sink, 0) > 0) {
    }
    close(c);
  }
  void Accept() {
    while (Ready(fd, POLLIN)) {
      const int c = accept(fd, nullptr, nullptr);
      if (c < 0) continue;
      ++connections;
      std::lock_guard lock(m);
      served.emplace_back([this, c] { Serve(c); });
    }
  }
};

}  // namespace testnet
