#pragma once
// The program-update record as the server's update file holds it, written from
// its fields (the reader is ParseUpdateRecord).
#include "net/ServerDownloads.h"

#include <cstdint>
#include <string>

namespace updaterecord {

struct Record {
  std::string name = "Trophycheck", version = "2.7.40", url, md5, file = "tc-setup-2.7.40.exe", info = "i";
  int64_t size = 3 * 1048576;
  int32_t date = 1733000000;
  std::string text[3] = {"a", "b", "c"};
  int32_t number[3] = {1, -2, 3};
  std::string description;  // empty: the record ends after the numbers
};

inline std::string Bytes(const Record& r, uint32_t magic = UpdateRecordMagic) {
  std::string b;
  auto raw = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  auto text = [&b](const std::string& s) { b += s; b += '\0'; };
  raw(&magic, 4);
  text(r.name);
  text(r.version);
  text(r.url);
  raw(&r.size, 8);
  raw(&r.date, 4);
  text(r.md5);
  text(r.file);
  text(r.info);
  for (const auto& t : r.text) text(t);
  for (int32_t n : r.number) raw(&n, 4);
  b += r.description;
  return b;
}

}  // namespace updaterecord
