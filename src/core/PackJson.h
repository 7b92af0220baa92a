#pragma once
// Typed JSON reader for data-pack entries: parses the text straight into the
// target records (no document tree), with the same mapping rules as
// core/JsonRecord.h: a field takes the member of exactly its name, a missing
// member or one of the wrong kind leaves the field empty, an integer takes only
// a number, a text only a string, unknown members are skipped. The packs are
// tens of megabytes at full scale, so this avoids building and walking a tree.
#include "core/JsonRecord.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace packjson {

struct Cursor {
  const char* p;
  const char* end;
};

inline void ws(Cursor& c) {
  while (c.p < c.end && (*c.p == ' ' || *c.p == '\n' || *c.p == '\r' || *c.p == '\t')) ++c.p;
}

inline bool expect(Cursor& c, char ch) {
  ws(c);
  if (c.p < c.end && *c.p == ch) {
    ++c.p;
    return true;
  }
  return false;
}

// Kind of the value at the cursor (after white space): '{', '[', '"', 'n' (number), 't'/'f', 'N' (null), 0 bad.
inline char peek(Cursor& c) {
  ws(c);
  if (c.p >= c.end) return 0;
  char ch = *c.p;
  if (ch == '{' || ch == '[' || ch == '"' || ch == 't' || ch == 'f') return ch;
  if (ch == 'n') return 'N';
  if (ch == '-' || (ch >= '0' && ch <= '9')) return 'n';
  return 0;
}

bool parseString(Cursor& c, std::string& out);       // cursor at the opening quote
bool scanNumber(Cursor& c, std::string_view& token);  // validated number token
bool skipValue(Cursor& c, int depth = 0);
// Number of elements of the array at the cursor (at its '['), by a scan that
// does not move the cursor or check the syntax: a capacity hint only.
size_t countElements(const Cursor& c);

// ---- typed readers; each returns false on a syntax error ----

inline bool read(Cursor& c, std::string& out) {
  if (peek(c) == '"') return parseString(c, out);
  out.clear();
  return skipValue(c);
}

template <class T>
  requires(std::is_integral_v<T> || std::is_floating_point_v<T>)
bool read(Cursor& c, T& out) {
  out = T{};
  if (peek(c) != 'n') return skipValue(c);
  std::string_view tok;
  if (!scanNumber(c, tok)) return false;
  const char* b = tok.data();
  const char* e = b + tok.size();
  if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    std::from_chars(b, e, d);
    out = static_cast<T>(d);
  } else {
    int64_t v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) {  // fraction, exponent or out of range
      double d = 0;
      std::from_chars(b, e, d);
      v = (d > -9.2e18 && d < 9.2e18) ? static_cast<int64_t>(d) : 0;
    }
    out = static_cast<T>(v);
  }
  return true;
}

template <class T>
bool read(Cursor& c, std::vector<T>& out);
template <class T, std::size_t N>
bool read(Cursor& c, std::array<T, N>& out);
template <class T>
bool read(Cursor& c, std::list<T>& out);
template <class T>
bool read(Cursor& c, std::unordered_map<std::string, T>& out);
template <class T>
bool read(Cursor& c, std::map<std::string, T>& out);
template <class T>
bool read(Cursor& c, OrderedMap<T>& out);

// Calls each(element cursor) for every element of an array at the cursor.
template <class F>
bool eachElement(Cursor& c, F&& each) {
  ++c.p;  // '['
  if (expect(c, ']')) return true;
  for (;;) {
    if (!each()) return false;
    if (expect(c, ',')) continue;
    return expect(c, ']');
  }
}

// Calls each(key) for every member of an object at the cursor; each reads the value.
template <class F>
bool eachMember(Cursor& c, F&& each) {
  ++c.p;  // '{'
  if (expect(c, '}')) return true;
  std::string key;
  for (;;) {
    if (peek(c) != '"' || !parseString(c, key) || !expect(c, ':')) return false;
    if (!each(key)) return false;
    if (expect(c, ',')) continue;
    return expect(c, '}');
  }
}

template <class T>
  requires requires(T& r) { tc_fields(r, [](const char*, auto&) {}); }
bool read(Cursor& c, T& out) {
  out = T{};
  if (peek(c) != '{') return skipValue(c);
  return eachMember(c, [&](const std::string& key) {
    bool found = false, ok = true;
    tc_fields(out, [&](const char* name, auto& field) {
      if (!found && key[0] == name[0] && key == name) {  // the first letter spares most comparisons
        found = true;
        ok = read(c, field);
      }
    });
    return found ? ok : skipValue(c);
  });
}

template <class T>
bool read(Cursor& c, std::vector<T>& out) {
  out.clear();
  if (peek(c) != '[') return skipValue(c);
  out.reserve(countElements(c));  // member lists run to 100,000s of records: no regrowth
  return eachElement(c, [&] { return read(c, out.emplace_back()); });
}

template <class T>
bool read(Cursor& c, std::list<T>& out) {
  out.clear();
  if (peek(c) != '[') return skipValue(c);
  return eachElement(c, [&] { return read(c, out.emplace_back()); });
}

template <class T, std::size_t N>
bool read(Cursor& c, std::array<T, N>& out) {
  out = {};
  if (peek(c) != '[') return skipValue(c);
  std::size_t i = 0;
  return eachElement(c, [&] { return i < N ? read(c, out[i++]) : skipValue(c); });
}

template <class M>
bool readMap(Cursor& c, M& out) {
  out.clear();
  if (peek(c) != '{') return skipValue(c);
  return eachMember(c, [&](const std::string& key) { return read(c, out[key]); });
}
template <class T>
bool read(Cursor& c, std::unordered_map<std::string, T>& out) { return readMap(c, out); }
template <class T>
bool read(Cursor& c, std::map<std::string, T>& out) { return readMap(c, out); }
template <class T>
bool read(Cursor& c, OrderedMap<T>& out) { return readMap(c, out); }

}  // namespace packjson

// Parses a whole JSON document into target. On a syntax error (or trailing
// garbage) target is left exactly as it was and false is returned; a root of the
// wrong kind gives an empty target (true).
template <class T>
bool PackJson_Read(std::string_view text, T& target) {
  packjson::Cursor c{text.data(), text.data() + text.size()};
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) c.p += 3;
  T tmp{};
  if (!packjson::read(c, tmp)) return false;
  packjson::ws(c);
  if (c.p != c.end) return false;
  target = std::move(tmp);
  return true;
}

// What a pack entry holds beyond being JSON, so that its import reads what it
// needs: the kind of the root and of every value at each level below it
// ('[' array: its elements; '{' object: its members' values; '"' text), and the
// members that at least one value of the last level, a record, must carry with
// the kind its reader takes. No levels: any document.
struct PackJsonField {
  const char* name;
  char kind;  // as packjson::peek: '"', 'n', '[' or '{'
};
struct PackJsonShape {
  std::string_view levels;
  std::span<const PackJsonField> fields;  // empty: no record needs any member
  // At least one value of the last level must be there (with fields, one that carries them all).
  bool holdsOne = false;
};

namespace packjson {
template <class T>
struct isList : std::false_type {};
template <class T>
struct isList<std::vector<T>> : std::true_type {};
template <class T>
struct isList<std::list<T>> : std::true_type {};
template <class T, std::size_t N>
struct isList<std::array<T, N>> : std::true_type {};

// The kind of value the reader fills a field of type T from; maps and records take an object.
template <class T>
constexpr char kindOf() {
  if constexpr (std::is_same_v<T, std::string>) return '"';
  else if constexpr (std::is_arithmetic_v<T>) return 'n';
  else if constexpr (isList<T>::value) return '[';
  else return '{';
}
}  // namespace packjson

// The members the reader fills a record of type T from, each with its kind.
template <class T>
std::vector<PackJsonField> PackJson_RecordFields() {
  std::vector<PackJsonField> fields;
  T record{};
  tc_fields(record, [&](const char* name, auto& field) {
    fields.push_back({name, packjson::kindOf<std::remove_cvref_t<decltype(field)>>()});
  });
  return fields;
}

// True when text is one well-formed JSON document of the shape, in one pass.
bool PackJson_Valid(std::string_view text, const PackJsonShape& shape = {});
