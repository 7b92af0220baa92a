#pragma once
// Growable text buffers for long listings, and the UTF-8 character helpers
// that every part of the program uses to count and cut text by characters.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

// ---- ASCII text and file names.

// s with the ASCII letters a-z made upper case; other bytes (UTF-8 sequences) unchanged.
std::string AsciiUpper(std::string s);
// One plain file name: not empty, not "." or "..", no folder separator ("/" or "\\") and no NUL,
// so it cannot name anything outside the folder it is joined to.
bool IsPlainFileName(std::string_view name);

// ---- UTF-8 characters (code points). Bytes of a broken sequence count as one character each.

// Number of characters of s.
size_t Utf8Length(std::string_view s);
// Byte offset of the character with 0-based index chars; s.size() when s has no more.
size_t Utf8Offset(std::string_view s, size_t chars);
// The first n characters.
std::string_view Utf8Left(std::string_view s, size_t n);
// The last n characters.
std::string_view Utf8Right(std::string_view s, size_t n);
// At most n characters from character start (1-based; below 1 counts as 1).
std::string_view Utf8Mid(std::string_view s, int64_t start, size_t n = std::string_view::npos);
// Decodes the character at byte pos and moves pos behind it; a broken byte gives U+FFFD.
char32_t Utf8Next(std::string_view s, size_t& pos);
// Appends the UTF-8 form of cp.
void Utf8Append(std::string& out, char32_t cp);
// Appends cp count times.
void Utf8AppendRepeat(std::string& out, char32_t cp, size_t count);

// ---- Text buffers

// One growing UTF-8 text. Appends extend it in place; widths, starts and
// lengths below count characters.
struct FastStringBuffer {
  std::string text;
};

// Length for FastString_Mid meaning "up to the end".
constexpr int64_t FastString_Rest = -65535;

// Shows "Out Of Memory - Stop" (after the text being stored, if any) through
// FastString_FatalMessage and ends the program at once.
[[noreturn]] void FastString_OutOfMemory(std::string_view storing);

FastStringBuffer FastString_New(std::string_view text);
inline FastStringBuffer& FastString_Append(FastStringBuffer& buffer, std::string_view text) {
  try {
    buffer.text.append(text);
  } catch (const std::bad_alloc&) {
    FastString_OutOfMemory({});
  }
  return buffer;
}
FastStringBuffer& FastString_AppendBuffer(FastStringBuffer& buffer, const FastStringBuffer& other);
std::string FastString_Get(const FastStringBuffer& buffer);
// Exactly width characters: the start of the text, then fill.
FastStringBuffer FastString_LSet(const FastStringBuffer& buffer, int64_t width, char32_t fill);
// Exactly width characters: fill, then the start of the text (a longer text is cut at its end).
FastStringBuffer FastString_RSet(const FastStringBuffer& buffer, int64_t width, char32_t fill);
// At most length characters from character start (1-based); start 0 or past the end: empty.
FastStringBuffer FastString_Mid(const FastStringBuffer& buffer, int64_t start, int64_t length);

struct FastStringColumn {
  std::string_view text;
  int64_t width;  // 0: the text's own length; column 7 only: negative = right-aligned in -width
};
// Appends up to nine fixed-width columns without separators. Columns 1-5 are
// always written; 6, 8 and 9 only with a text or a width; 7 only with a text.
FastStringBuffer& FastString_AppendColumns(FastStringBuffer& buffer,
                                           std::initializer_list<FastStringColumn> columns);

// Shows the fatal out-of-memory message; the GUI installs a message box here.
// The program ends right after it returns.
extern void (*FastString_FatalMessage)(const std::string& title, const std::string& text);
