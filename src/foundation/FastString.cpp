/*
 * Counts and cuts UTF-8 text by characters instead of bytes, and builds listing text in growable
 * buffers on top of that. Length and offset both take a byte that is not of the form 10xxxxxx as
 * the start of a character, so the left, right and mid cuts made from them agree with each other.
 * Padding and column output share one aligning helper. Running out of memory while a buffer is
 * filled leads to the fatal message and the end of the process, so callers get no error to handle.
 */
#include "foundation/FastString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/CrashRecovery.h"

// ---- UTF-8

size_t Utf8Length(std::string_view s) {
  // Characters = bytes minus continuation bytes (10xxxxxx), eight bytes at a time.
  const char* p = s.data();
  size_t n = s.size(), cont = 0, i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    // Shifting left by one brings bit 6 of each byte under bit 7, so a mark stays only where bit 7
    // is set and bit 6 is clear. Of the bytes C3 A9 only A9 leaves a mark.
    uint64_t marks = (w & ~(w << 1) & 0x8080808080808080ull) >> 7;  // one bit per continuation byte
    // The multiplication adds up the eight mark bytes in the top byte; the sum is at most 8, so it
    // cannot overflow there.
    cont += static_cast<size_t>((marks * 0x0101010101010101ull) >> 56);
  }
  for (; i < n; ++i) cont += (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
  return n - cont;
}

size_t Utf8Offset(std::string_view s, size_t chars) {
  size_t i = 0;
  const size_t size = s.size();
  while (i < size) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Tested before the character is counted, so the result is the offset of its first byte: in
      // "aéb" index 2 gives offset 3.
      if (chars == 0) return i;
      --chars;
    }
    ++i;
  }
  return size;
}

std::string_view Utf8Left(std::string_view s, size_t n) { return s.substr(0, Utf8Offset(s, n)); }

std::string_view Utf8Right(std::string_view s, size_t n) {
  size_t len = Utf8Length(s);
  return n >= len ? s : s.substr(Utf8Offset(s, len - n));
}

std::string_view Utf8Mid(std::string_view s, int64_t start, size_t n) {
  size_t from = Utf8Offset(s, start < 1 ? 0 : static_cast<size_t>(start - 1));
  std::string_view rest = s.substr(from);
  return n == std::string_view::npos ? rest : Utf8Left(rest, n);
}

// pos must lie inside s, since the first byte is read unchecked. A broken sequence advances pos by
// one byte only, so the next call resumes at the byte right after it.
char32_t Utf8Next(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
  if (extra == 0) {
    ++pos;
    return c;
  }
  if (extra == 9 || pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is é.
  char32_t cp = c & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

void Utf8Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void Utf8AppendRepeat(std::string& out, char32_t cp, size_t count) {
  if (cp < 0x80) {
    out.append(count, static_cast<char>(cp));
    return;
  }
  std::string one;
  Utf8Append(one, cp);
  out.reserve(out.size() + one.size() * count);
  for (size_t i = 0; i < count; ++i) out += one;
}

// ---- Text buffers

namespace {
void DefaultFatalMessage(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// Appends text to out cut or padded to width characters; right-aligned when right is set.
void AppendAligned(std::string& out, std::string_view text, size_t width, char32_t fill, bool right) {
  // A text of no more bytes than the width has no more characters either: nothing to cut.
  std::string_view part = text.size() <= width ? text : Utf8Left(text, width);
  // The part has at most width characters here, so the subtraction cannot wrap. An é in width 3
  // gets two fill characters although it takes two bytes itself.
  size_t pad = width - Utf8Length(part);
  if (right) Utf8AppendRepeat(out, fill, pad);
  out.append(part);
  if (!right) Utf8AppendRepeat(out, fill, pad);
}

template <class F>
void Guarded(std::string_view storing, F&& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    FastString_OutOfMemory(storing);
  }
}
}  // namespace

void (*FastString_FatalMessage)(const std::string& title, const std::string& text) = DefaultFatalMessage;

void FastString_OutOfMemory(std::string_view storing) {
  std::string text = storing.empty() ? "Out Of Memory - Stop" : std::string(storing) + ": Out Of Memory - Stop";
  FastString_FatalMessage("Fatal Error", text);
  std::_Exit(1);
}

FastStringBuffer FastString_New(std::string_view text) {
  FastStringBuffer b;
  Guarded(text, [&] { b.text.assign(text); });
  return b;
}

FastStringBuffer& FastString_AppendBuffer(FastStringBuffer& buffer, const FastStringBuffer& other) {
  return FastString_Append(buffer, other.text);
}

std::string FastString_Get(const FastStringBuffer& buffer) { return buffer.text; }

FastStringBuffer FastString_LSet(const FastStringBuffer& buffer, int64_t width, char32_t fill) {
  FastStringBuffer b;
  Guarded({}, [&] { AppendAligned(b.text, buffer.text, width > 0 ? width : 0, fill, false); });
  return b;
}

FastStringBuffer FastString_RSet(const FastStringBuffer& buffer, int64_t width, char32_t fill) {
  FastStringBuffer b;
  Guarded({}, [&] { AppendAligned(b.text, buffer.text, width > 0 ? width : 0, fill, true); });
  return b;
}

FastStringBuffer FastString_Mid(const FastStringBuffer& buffer, int64_t start, int64_t length) {
  FastStringBuffer b;
  // Settled before the cast to size_t below, where a start of 0 would wrap to a huge offset.
  if (start < 1 || (length < 0 && length != FastString_Rest)) return b;
  size_t from = Utf8Offset(buffer.text, static_cast<size_t>(start - 1));
  if (from >= buffer.text.size()) return b;
  std::string_view rest = std::string_view(buffer.text).substr(from);
  Guarded({}, [&] { b.text.assign(length == FastString_Rest ? rest : Utf8Left(rest, length)); });
  return b;
}

FastStringBuffer& FastString_AppendColumns(FastStringBuffer& buffer,
                                           std::initializer_list<FastStringColumn> columns) {
  TC_FAULT_HERE("FastString");
  int no = 0;
  Guarded({}, [&] {
    for (const FastStringColumn& c : columns) {
      if (++no > 9) break;
      if ((no == 6 || no == 8 || no == 9) && c.text.empty() && c.width <= 0) continue;
      if (no == 7 && c.text.empty()) continue;
      // A column 7 of width -6 holding "599" is written as three blanks and then 599.
      if (no == 7 && c.width < 0) {
        AppendAligned(buffer.text, c.text, static_cast<size_t>(-c.width), U' ', true);
        continue;
      }
      // A width of 0 or less falls back to the text's own length, so nothing is cut or padded.
      size_t width = c.width > 0 ? static_cast<size_t>(c.width) : Utf8Length(c.text);
      AppendAligned(buffer.text, c.text, width, U' ', false);
    }
  });
  return buffer;
}

std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the searched set; without it the literal would end
  // before the NUL.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
