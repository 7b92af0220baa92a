#pragma once
// A scripted stand-in for a MySQL server on 127.0.0.1 (or another address of
// this machine), for the failures and the slowness a real one cannot be made
// to show: it sends a protocol-10 greeting (at once, after a pause, or one
// byte every byteGapMs), answers the log-in (after a pause) and then each
// statement: the first `answered` with OK packets, the later ones with the
// first reply whose text begins the statement (an OK packet or a result set,
// after a pause, its rows at a pace or without end, or one row of a single
// value of any size in packets of 16 MB), and stays silent with the
// connection open when none fits (or closes it, closeAfter). A connection is
// closed after holdMs at the latest, so that a client that never gives up
// still ends. Every connection is served on its own thread; the destructor
// ends and joins them at once.
#include "LoopbackPorts.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testnet {

// What the server sends for a statement.
struct MySqlReply {
  std::string to = "";                        // the statement begins so ("" any)
  int afterMs = 0;                            // pause before the answer
  std::vector<std::string> columns = {};      // none: an OK packet
  std::vector<std::vector<std::string>> rows = {};
  int rowGapMs = 0;                           // pause before each row
  bool rowsWithoutEnd = false;                // the rows again and again until the client leaves
  uint64_t valueBytes = 0;                    // > 0: one row of one value this long instead of rows
};

struct MySqlScript {
  int byteGapMs = 0;        // > 0: the greeting trickles one byte at a time
  int greetingAfterMs = 0;  // pause before the greeting
  int loginAfterMs = 0;     // pause before the log-in's answer
  int answered = 0;         // statements answered with OK after the log-in, before the replies
  std::vector<MySqlReply> replies = {};
  bool closeAfter = false;  // then close the connection instead of staying silent
  int holdMs = 60000;
};

struct FakeMySqlServer {
  const MySqlScript script;
  int port = 0;
  std::atomic<int> connections{0};
  std::atomic<uint64_t> valueBytesSent{0};  // bytes of the replies' single values sent, on every connection
  std::atomic<int> rowsSent{0};

  explicit FakeMySqlServer(MySqlScript s) : FakeMySqlServer(std::move(s), "127.0.0.1", 0) {}
  // At another address of this machine (127.0.0.2, ::1) and a port of its own
  // choice (0: a free one); port is 0 when it cannot listen there.
  FakeMySqlServer(MySqlScript s, const std::string& address, int atPort)
      : script(std::move(s)), port(atPort), fd(BoundSocket(address, port, 8)), acceptor([this] { Accept(); }) {}
  explicit FakeMySqlServer(int gapMs = 0, int answeredStatements = 0, bool close = false)
      : FakeMySqlServer(MySqlScript{.byteGapMs = gapMs, .answered = answeredStatements, .closeAfter = close}) {}
  ~FakeMySqlServer() {
    stop = true;
    acceptor.join();
    std::lock_guard lock(m);
    for (std::thread& t : served) t.join();
    if (fd >= 0) close(fd);
  }
  FakeMySqlServer(const FakeMySqlServer&) = delete;
  FakeMySqlServer& operator=(const FakeMySqlServer&) = delete;

  static constexpr size_t kLargestPacket = 0xFFFFFF;

  // A packet: three bytes of length, the sequence number, the payload.
  static std::string Packet(uint8_t sequence, const std::string& payload) {
    return Header(payload.size(), sequence) + payload;
  }
  static std::string Header(size_t n, uint8_t sequence) {
    return std::string{static_cast<char>(n & 255), static_cast<char>((n >> 8) & 255), static_cast<char>(n >> 16),
                       static_cast<char>(sequence)};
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
  // A length-encoded number, as values and counts are sent.
  static std::string LengthCoded(uint64_t n) {
    if (n < 251) return std::string(1, static_cast<char>(n));
    std::string s = n < 65536 ? "\xfc" : n < (1u << 24) ? "\xfd" : "\xfe";
    const int bytes = n < 65536 ? 2 : n < (1u << 24) ? 3 : 8;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((n >> (8 * i)) & 255);
    return s;
  }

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
  bool Send(int c, std::string_view bytes, std::atomic<uint64_t>* counted = nullptr) {
    for (size_t at = 0; at < bytes.size();) {
      if (!Ready(c, POLLOUT)) return false;
      const ssize_t n = send(c, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
      if (counted) *counted += static_cast<uint64_t>(n);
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
  bool ReadPacket(int c, uint8_t& sequence, std::string* text = nullptr) {
    unsigned char head[4];
    if (!Receive(c, reinterpret_cast<char*>(head), 4)) return false;
    sequence = head[3];
    std::string payload(head[0] | head[1] << 8 | head[2] << 16, '\0');
    if (!Receive(c, payload.data(), payload.size())) return false;
    if (text) *text = payload.empty() ? "" : payload.substr(1);  // after the command byte
    return true;
  }
  bool Pause(int ms) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         !stop && std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !stop;
  }
  static std::string ColumnDefinition(const std::string& name) {
    std::string p = LengthCoded(3) + "def";
    for (int i = 0; i < 3; ++i) p += LengthCoded(0);  // schema, table, original table
    p += LengthCoded(name.size()) + name + LengthCoded(name.size()) + name;
    p += '\x0c';
    p += std::string("\x2d\x00", 2);              // utf8mb4: text, not bytes
    p += std::string("\x00\x00\x01\x00", 4);      // length
    p += '\xfd';                                  // VAR_STRING
    p += std::string("\x00\x00\x00\x00\x00", 5);  // flags, decimals, filler
    return p;
  }
  static std::string Eof() { return std::string("\xfe\x00\x00\x02\x00", 5); }
  // One row of a single value of n bytes, cut into packets of the largest size.
  bool SendValue(int c, uint8_t& sequence, uint64_t n) {
    const std::string chunk(kLargestPacket, 'x');
    const std::string head = LengthCoded(n);
    uint64_t payload = head.size() + n;
    for (bool first = true;; first = false) {
      const size_t size = static_cast<size_t>(std::min<uint64_t>(payload, kLargestPacket));
      const size_t value = size - (first ? head.size() : 0);
      if (!Send(c, Header(size, sequence++) + (first ? head : "")) ||
          !Send(c, std::string_view(chunk).substr(0, value), &valueBytesSent))
        return false;
      payload -= size;
      // A payload of whole packets ends with an empty one.
      if (size < kLargestPacket) return true;
    }
  }
  bool Answer(int c, const MySqlReply& r) {
    if (!Pause(r.afterMs)) return false;
    if (r.columns.empty()) return Send(c, Ok(1));
    uint8_t sequence = 1;
    std::string head = Packet(sequence++, LengthCoded(r.columns.size()));
    for (const std::string& name : r.columns) head += Packet(sequence++, ColumnDefinition(name));
    head += Packet(sequence++, Eof());
    if (!Send(c, head)) return false;
    if (r.valueBytes > 0) {
      if (!SendValue(c, sequence, r.valueBytes)) return false;
    } else {
      do {
        for (const auto& row : r.rows) {
          std::string p;
          for (const std::string& v : row) p += LengthCoded(v.size()) + v;
          if (!Pause(r.rowGapMs) || !Send(c, Packet(sequence++, p))) return false;
          ++rowsSent;
        }
      } while (r.rowsWithoutEnd && !r.rows.empty());
    }
    return Send(c, Packet(sequence, Eof()));
  }
  void Serve(int c) {
    const auto start = std::chrono::steady_clock::now();
    const std::string greeting = Greeting();
    bool ok = Pause(script.greetingAfterMs);
    if (script.byteGapMs > 0) {
      for (size_t i = 0; ok && i < greeting.size(); ++i)
        ok = Send(c, greeting.substr(i, 1)) && Pause(script.byteGapMs) &&
             std::chrono::steady_clock::now() < start + std::chrono::milliseconds(script.holdMs);
    } else {
      ok = ok && Send(c, greeting);
    }
    uint8_t sequence = 0;
    ok = ok && ReadPacket(c, sequence) && Pause(script.loginAfterMs) && Send(c, Ok(static_cast<uint8_t>(sequence + 1)));
    for (int i = 0; ok && i < script.answered; ++i) ok = ReadPacket(c, sequence) && Send(c, Ok(1));
    // Then each statement its reply; one without a reply is read and never answered, until the client leaves.
    const auto until = start + std::chrono::milliseconds(script.holdMs);
    std::string statement;
    while (ok && !script.replies.empty() && Ready(c, POLLIN, until) && ReadPacket(c, sequence, &statement)) {
      const auto reply = std::find_if(script.replies.begin(), script.replies.end(),
                                      [&](const MySqlReply& r) { return statement.starts_with(r.to); });
      if (reply == script.replies.end()) break;
      ok = Answer(c, *reply);
    }
    char sink[4096];
    while (ok && !script.closeAfter && Ready(c, POLLIN, until) && recv(c, sink, sizeof sink, 0) > 0) {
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
