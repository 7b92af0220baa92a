#include "core/PackJson.h"

#include "foundation/FastString.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace packjson {

namespace {

constexpr int MaxDepth = JsonMaxDepth;

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool hex4(Cursor& c, uint32_t& v) {
  if (c.end - c.p < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) {
    int h = hexValue(c.p[i]);
    if (h < 0) return false;
    v = v * 16 + static_cast<uint32_t>(h);
  }
  c.p += 4;
  return true;
}

bool literal(Cursor& c, const char* word) {
  size_t n = std::strlen(word);
  if (static_cast<size_t>(c.end - c.p) < n || std::memcmp(c.p, word, n) != 0) return false;
  c.p += n;
  return true;
}

// What a skipped string's text goes to: nowhere.
struct Dropped {
  void append(const char*, const char*) {}
  void operator+=(char) {}
};

// The string grammar, once for the reader and the check: Out takes the text
// read (a std::string), or drops it (Dropped) where only its form matters.
template <class Out>
bool readString(Cursor& c, Out& out) {
  ++c.p;  // opening quote
  for (;;) {
    const char* start = c.p;
    while (c.p < c.end && *c.p != '"' && *c.p != '\\' && static_cast<unsigned char>(*c.p) >= 0x20) ++c.p;
    out.append(start, c.p);
    if (c.p >= c.end || static_cast<unsigned char>(*c.p) < 0x20) return false;
    if (*c.p == '"') {
      ++c.p;
      return true;
    }
    ++c.p;  // backslash
    if (c.p >= c.end) return false;
    char e = *c.p++;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        uint32_t cp = 0;
        if (!hex4(c, cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t lo = 0;
          if (c.end - c.p < 2 || c.p[0] != '\\' || c.p[1] != 'u') return false;
          c.p += 2;
          if (!hex4(c, lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        if constexpr (std::is_same_v<Out, std::string>) Utf8Append(out, static_cast<char32_t>(cp));
        break;
      }
      default: return false;
    }
  }
}

}  // namespace

bool parseString(Cursor& c, std::string& out) {
  out.clear();
  return readString(c, out);
}

bool scanNumber(Cursor& c, std::string_view& token) {
  const char* b = c.p;
  auto digits = [&] {
    const char* s = c.p;
    while (c.p < c.end && *c.p >= '0' && *c.p <= '9') ++c.p;
    return c.p > s;
  };
  if (c.p < c.end && *c.p == '-') ++c.p;
  if (c.p < c.end && *c.p == '0')
    ++c.p;
  else if (!digits())
    return false;
  if (c.p < c.end && *c.p == '.') {
    ++c.p;
    if (!digits()) return false;
  }
  if (c.p < c.end && (*c.p == 'e' || *c.p == 'E')) {
    ++c.p;
    if (c.p < c.end && (*c.p == '+' || *c.p == '-')) ++c.p;
    if (!digits()) return false;
  }
  token = std::string_view(b, static_cast<size_t>(c.p - b));
  return true;
}

bool skipValue(Cursor& c, int depth) {
  if (depth > MaxDepth) return false;
  Dropped dropped;
  switch (peek(c)) {
    case '"': return readString(c, dropped);
    case 'n': {
      std::string_view tok;
      return scanNumber(c, tok);
    }
    case 't': return literal(c, "true");
    case 'f': return literal(c, "false");
    case 'N': return literal(c, "null");
    case '[': return eachElement(c, [&] { return skipValue(c, depth + 1); });
    case '{':  // as eachMember, the keys dropped
      ++c.p;
      if (expect(c, '}')) return true;
      for (;;) {
        if (peek(c) != '"' || !readString(c, dropped) || !expect(c, ':') || !skipValue(c, depth + 1)) return false;
        if (expect(c, ',')) continue;
        return expect(c, '}');
      }
    default: return false;
  }
}

size_t countElements(const Cursor& c) {
  const std::string_view t(c.p, static_cast<size_t>(c.end - c.p));
  size_t commas = 0;
  int depth = 0;
  bool any = false;
  for (size_t i = 1; i < t.size(); ++i) {
    switch (t[i]) {
      case '"':  // to the closing quote: one not preceded by an odd number of backslashes
        for (;;) {
          const size_t q = t.find('"', i + 1);
          if (q == std::string_view::npos) return 0;
          size_t backslashes = 0;
          while (t[q - 1 - backslashes] == '\\') ++backslashes;
          i = q;
          if (backslashes % 2 == 0) break;
        }
        any = true;
        break;
      case '[':
      case '{': ++depth, any = true; break;
      case ']':
      case '}':
        if (depth-- == 0) return any ? commas + 1 : 0;
        break;
      case ',': commas += depth == 0; break;
      case ' ':
      case '\n':
      case '\r':
      case '\t': break;
      default: any = true;
    }
  }
  return 0;  // unterminated: the parse fails anyway
}

namespace {

// The syntax check of skipValue with the shape's kinds checked on the way.
struct ShapeScan {
  const PackJsonShape& shape;
  std::vector<char> carried;  // per field: the record's last member of that name has its kind
  bool found = false;         // a value of the last level was there (and carried every field)

  bool value(Cursor& c, size_t level) {
    if (level == shape.levels.size()) return skipValue(c, static_cast<int>(level));
    if (peek(c) != shape.levels[level]) return false;
    if (level + 1 == shape.levels.size()) {
      if (!found && !shape.fields.empty() && shape.levels[level] == '{') return record(c, level);
      found = found || shape.fields.empty();
      return skipValue(c, static_cast<int>(level));
    }
    if (shape.levels[level] == '[') return eachElement(c, [&] { return value(c, level + 1); });
    return eachMember(c, [&](const std::string&) { return value(c, level + 1); });
  }

  // A record of the last level: whether it carries every field, as the reader takes them (a later member of a
  // name replaces an earlier one).
  bool record(Cursor& c, size_t level) {
    carried.assign(shape.fields.size(), 0);
    const bool read = eachMember(c, [&](const std::string& key) {
      const char kind = peek(c);
      for (size_t i = 0; i < shape.fields.size(); ++i)
        if (key == shape.fields[i].name) carried[i] = kind == shape.fields[i].kind;
      return skipValue(c, static_cast<int>(level) + 1);
    });
    found = read && std::all_of(carried.begin(), carried.end(), [](char k) { return k != 0; });
    return read;
  }
};

}  // namespace

}  // namespace packjson

bool PackJson_Valid(std::string_view text, const PackJsonShape& shape) {
  packjson::Cursor c{text.data(), text.data() + text.size()};
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) c.p += 3;
  packjson::ShapeScan scan{shape, {}};
  if (!scan.value(c, 0)) return false;
  packjson::ws(c);
  return c.p == c.end && ((shape.fields.empty() && !shape.holdsOne) || scan.found);
}
