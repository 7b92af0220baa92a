// The coding of log text: UTF-8 told from Windows-1252, UTF-16 converted,
// the characters a stored text may hold, and its upper case.
#include "import/LogTextCoding.h"

#include "foundation/FastString.h"

#include <locale.h>
#include <wctype.h>

#include <cstddef>

std::string Utf16ToUtf8(const char* p, size_t bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes);
  size_t units = bytes / 2;
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(p[2 * i]), b = static_cast<unsigned char>(p[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    Utf8Append(out, u);
  }
  return out;
}

namespace {

// Strict UTF-8: no overlong forms, surrogates or code points above U+10FFFF,
// so that Windows-1252 text is hardly ever taken for it.
bool IsUtf8(std::string_view s) {
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else return false;
    if (n - i <= extra) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (size_t k = 2; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Code points of Windows-1252 bytes 0x80..0x9F; the five unassigned ones give U+FFFD.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::string FromWindows1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) out += ch;
    else Utf8Append(out, c < 0xA0 ? kCp1252High[c - 0x80] : char32_t{c});
  }
  return out;
}

bool IsUtf8Text(std::string_view bytes) { return IsAscii(bytes) || IsUtf8(bytes); }

std::string DecodeLogText(std::string_view bytes) {
  if (IsAscii(bytes) || IsUtf8(bytes)) return std::string(bytes);
  return FromWindows1252(bytes);
}

bool IsStorableChar(char32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsStorableLogText(std::string_view bytes) {
  bool ascii = true;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    // U+FFFE and U+FFFF: EF BF BE, EF BF BF.
    if (c == 0xEF && i + 2 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(bytes[i + 2]) & 0xFE) == 0xBE)
      return false;
    ascii = ascii && c < 0x80;
  }
  return ascii || IsUtf8(bytes);
}

std::string StorableLogText(std::string_view bytes) {
  if (IsStorableLogText(bytes)) return std::string(bytes);
  const std::string text = DecodeLogText(bytes);
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    if (IsStorableChar(Utf8Next(text, pos))) out.append(text, at, pos - at);
  }
  return out;
}

namespace {

// glibc's C.UTF-8 locale, made once: its towupper_l is Unicode's simple
// upper-case mapping (one code point for one) of every letter. Null only on a
// system without the locale, where only ASCII letters are upper-cased.
locale_t UpperCaseLocale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return loc;
}

void UpperCaseAsciiFrom(std::string& s, size_t i) {
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i] - 'a') < 26) s[i] = static_cast<char>(s[i] - 32);
}

// The upper case of the valid UTF-8 text from byte i on, in place while each
// letter's upper case takes as many bytes as the letter; from the first that
// takes another number (ı → I, ɐ → Ɐ) the rest is written anew.
void UpperCaseUtf8From(std::string& s, size_t i) {
  const locale_t loc = UpperCaseLocale();
  if (!loc) return UpperCaseAsciiFrom(s, i);
  std::string out, one;
  bool anew = false;
  for (size_t pos = i; pos < s.size();) {
    const size_t at = pos;
    const char32_t c = Utf8Next(s, pos);
    char32_t u = c;
    if (c < 0x80) {
      if (c - U'a' < 26) u = c - 32;
    } else {
      const wint_t w = towupper_l(static_cast<wint_t>(c), loc);
      if (w <= 0x10FFFF && (w < 0xD800 || w > 0xDFFF)) u = static_cast<char32_t>(w);
    }
    if (!anew) {
      if (u == c) continue;
      one.clear();
      Utf8Append(one, u);
      if (one.size() == pos - at) {
        s.replace(at, one.size(), one);
        continue;
      }
      out.reserve(s.size() + s.size() / 2);
      out.assign(s, 0, at);
      anew = true;
    }
    if (u == c) out.append(s, at, pos - at);
    else Utf8Append(out, u);
  }
  if (anew) s.swap(out);
}

// The upper case of text from its first byte that is not ASCII, i, on. Not
// inlined: the ASCII loop that calls it keeps a call without a stack frame.
// Text that is not UTF-8 (raw bytes a caller did not decode) keeps its other bytes.
[[gnu::noinline]] void UpperCaseFrom(std::string& s, size_t i) {
  if (IsUtf8(std::string_view(s).substr(i))) UpperCaseUtf8From(s, i);
  else UpperCaseAsciiFrom(s, i);
}

}  // namespace

void UpperCaseInPlace(std::string& text) {
  // ASCII on its own, as fast as a plain loop: no look-up, no copy.
  char* const p = text.data();
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c >= 0x80) return UpperCaseFrom(text, i);
    if (static_cast<unsigned char>(c - 'a') < 26) p[i] = static_cast<char>(c - 32);
  }
}

std::string UpperCaseRecord(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}
