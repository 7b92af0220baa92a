/*
 * Fills a format text with typed values in a single pass from left to right. Plain stretches are
 * copied, backslash escapes are replaced, and a percent sign collects flags, width and precision
 * until a character ends the directive. The converter turns one value into text and the main loop
 * then pads that text, so padding follows the same rule for each conversion. A value that is
 * missing or of another kind yields a question mark, and the rest of the format is still filled.
 */
#include "foundation/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/CrashRecovery.h"
#include "foundation/FastString.h"

namespace {
// Width and precision digits come from translator texts: bounded.
constexpr int64_t kMaxWidth = 1024;
constexpr int kMaxPrecision = 512;

std::string Fixed(double v, int64_t precision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Infinity" : "-Infinity";
  if (v == 0) v = 0;  // no "-0"
  int prec = static_cast<int>(precision > kMaxPrecision ? kMaxPrecision : precision);
  char small[64];
  int n = std::snprintf(small, sizeof(small), "%.*f", prec, v);
  // snprintf returns the length the full text needs, so a result too long for small gives the
  // exact size for the second call; 1e100 alone has 101 digits.
  if (n >= 0 && n < static_cast<int>(sizeof(small))) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", prec, v);
  big.resize(static_cast<size_t>(n));
  return big;
}

std::string Hex(uint64_t v, int64_t digits, bool lower) {
  // The value is first cut to 8, 16 or 32 bits by the digit count, so a negative number shows its
  // low digits: -1 with 4 digits gives FFFF, and 10 with 4 digits gives 000A.
  if (digits <= 2) v &= 0xFFu;
  else if (digits <= 4) v &= 0xFFFFu;
  else if (digits <= 8) v &= 0xFFFFFFFFu;
  char buf[17];
  int n = std::snprintf(buf, sizeof(buf), lower ? "%llx" : "%llX", static_cast<unsigned long long>(v));
  std::string s(buf, static_cast<size_t>(n));
  if (static_cast<int64_t>(s.size()) > digits) s.resize(static_cast<size_t>(digits));
  else s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  return s;
}

// The converted text of one directive, "?" when the value is missing or of another kind.
std::string Convert(char conv, const FormatArg* v, int64_t width, int64_t precision, bool plus) {
  const bool isInt = v && v->kind == FormatArg::Int;
  const bool isFloat = v && (v->kind == FormatArg::Float32 || v->kind == FormatArg::Float64);
  std::string out = "?";
  bool numeric = true;
  switch (conv) {
    // The casts here and below wrap the value to the size of the conversion: 300 under a gives 44,
    // and 200 under b gives -56.
    case 'a': if (isInt) out = std::to_string(static_cast<uint8_t>(v->i)); break;
    case 'b': if (isInt) out = std::to_string(static_cast<int8_t>(v->i)); break;
    case 'u': if (isInt) out = std::to_string(static_cast<uint16_t>(v->i)); break;
    case 'w': if (isInt) out = std::to_string(static_cast<int16_t>(v->i)); break;
    case 'l': if (isInt) out = std::to_string(static_cast<int32_t>(v->i)); break;
    case 'q':
    case 'i': if (isInt) out = std::to_string(v->i); break;
    case 'f':
    case 'd':
      if (isInt || isFloat) {
        double x = isInt ? static_cast<double>(v->i) : v->d;
        // Rounds to float precision first, so 0.1 with ten places prints 0.1000000015.
        if (conv == 'f') x = static_cast<float>(x);
        out = Fixed(x, precision);
      }
      break;
    default:
      numeric = false;
      if (conv == 's' && v && v->kind == FormatArg::Text) {
        out.assign(precision > 0 ? Utf8Left(v->s, static_cast<size_t>(precision)) : v->s);
      } else if (conv == 'c' && isInt) {
        out.clear();
        // Zero, surrogates and numbers past the last code point give an empty text, not a question
        // mark.
        if (v->i > 0 && v->i <= 0x10FFFF && !(v->i >= 0xD800 && v->i <= 0xDFFF))
          Utf8Append(out, static_cast<char32_t>(v->i));
      } else if ((conv == 'X' || conv == 'x') && isInt) {
        out = Hex(static_cast<uint64_t>(v->i), precision > 0 ? precision : width, conv == 'x');
      }
  }
  // out is still "?" when the value did not fit the conversion, and that mark gets no sign.
  if (numeric && plus && !out.empty() && out[0] != '-' && out[0] != '+' && out != "?") out.insert(0, 1, '+');
  return out;
}

void AppendEscape(std::string& out, char c) {
  switch (c) {
    case '\\': out += '\\'; break;
    case 'n': out += '\n'; break;
    case 'r': out += '\r'; break;
    case 't': out += '\t'; break;
    case 'v': out += '\v'; break;
    case '\'': out += '"'; break;
    case 'a': out += '\a'; break;
    case 'b': out += '\b'; break;
    case 'f': out += '\f'; break;
    case '[': out += '\x1b'; break;
    case '%': out += '%'; break;
    default: break;  // unknown escapes vanish
  }
}
}  // namespace

std::string sprintf_FormatArgs(std::string_view format, const FormatArg* values, size_t count) {
  CrashRecoveryGuard guard(CrashRecovery_Format);
  TC_FAULT_HERE("sprintf_new");
  std::string out;
  out.reserve(format.size() + 16);
  size_t slot = 0;
  size_t pos = 0;
  const size_t n = format.size();
  while (pos < n) {
    size_t plain = format.find_first_of("\\%", pos);
    if (plain == std::string_view::npos) plain = n;
    out.append(format.substr(pos, plain - pos));
    pos = plain;
    if (pos >= n) break;
    if (format[pos] == '\\') {
      if (pos + 1 >= n) break;
      // A backslash before a multi-byte character drops its lead byte only; skip the whole character.
      size_t next = pos + 1;
      char32_t c = Utf8Next(format, next);
      // An escaped multi-byte or broken character decodes to 0x80 or above and adds nothing to the
      // output.
      if (c < 0x80) AppendEscape(out, static_cast<char>(c));
      pos = next;
      continue;
    }
    // A directive.
    ++pos;
    bool left = false, plus = false, inPrecision = false, done = false;
    char32_t padding = U' ';
    int64_t width = 0, precision = 0;
    while (!done) {
      if (pos >= n) return out;  // an unfinished directive is dropped
      char c = format[pos];
      if (c == '-') {
        left = true;
        ++pos;
      } else if (c == '+') {
        plus = true;
        ++pos;
      } else if (c == '.') {
        inPrecision = true;
        ++pos;
      } else if (c >= '0' && c <= '9') {
        // A leading zero is just a digit here and sets no fill: %05l with 42 gives three blanks
        // and 42, while %'05l gives 00042.
        int64_t& target = inPrecision ? precision : width;
        target = target * 10 + (c - '0');
        // Bounded after each digit, so a long run of digits cannot overflow.
        if (target > kMaxWidth) target = kMaxWidth;
        ++pos;
      } else if (c == '\'') {
        ++pos;
        if (pos >= n) return out;
        padding = Utf8Next(format, pos);
      } else if (c == ' ') {
        // A percent sign before a blank is taken as plain text and uses up no value, so "100%
        // done" comes out unchanged.
        out += "% ";
        ++pos;
        done = true;
      } else if (c == '%') {
        out += '%';
        ++pos;
        done = true;
      } else {
        // A conversion character, recognised or not, takes the next value.
        size_t next = pos;
        char32_t conv = Utf8Next(format, next);
        pos = next;
        const FormatArg* v = slot < count && slot < sprintf_MaxValues ? &values[slot] : nullptr;
        // Counted up for unknown conversions too, so later directives keep their own values: "%z
        // %l" with 1 and 2 gives "? 2".
        ++slot;
        std::string text = Convert(conv < 0x80 ? static_cast<char>(conv) : '\0', v, width, precision, plus);
        size_t len = Utf8Length(text);
        if (width > 0 && static_cast<size_t>(width) > len) {
          size_t pad = static_cast<size_t>(width) - len;
          if (left) {
            out += text;
            Utf8AppendRepeat(out, padding, pad);
          } else {
            Utf8AppendRepeat(out, padding, pad);
            out += text;
          }
        } else {
          out += text;
        }
        done = true;
      }
    }
  }
  return out;
}
