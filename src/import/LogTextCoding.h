#pragma once
// The coding of log text: the bytes of a log file decoded (valid UTF-8 as it
// is, else Windows-1252; UTF-16 converted), the characters a stored text may
// hold, and its upper case. Shared by the readers and the reader frame.
#include <cstddef>
#include <string>
#include <string_view>

// Text of the file's own bytes as UTF-8: valid UTF-8 as it is, else Windows-1252.
std::string DecodeLogText(std::string_view bytes);
// Strict UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsUtf8Text(std::string_view bytes);
// Windows-1252 bytes as UTF-8 (the five unassigned bytes become U+FFFD).
std::string FromWindows1252(std::string_view bytes);
// A character a stored text may hold: one XML 1.0 allows, so that both
// export forms carry every stored text and read it back.
bool IsStorableChar(char32_t c);
// Text as it is stored: DecodeLogText without the characters IsStorableChar
// refuses (control characters but tab and line breaks, U+FFFE, U+FFFF).
std::string StorableLogText(std::string_view bytes);
// True when StorableLogText would return bytes unchanged.
bool IsStorableLogText(std::string_view bytes);
// UTF-16 (little or big endian) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const char* p, size_t bytes, bool bigEndian);

// Upper case of a value: every letter with a simple upper-case mapping (one
// code point: ł → Ł, ő → Ő, ς → Σ, ж → Ж; ß and ŉ have none and stay). The
// upper case may take another number of bytes (ı → I, ɐ → Ɐ), never fewer
// than half: text read by byte lengths is upper-cased value by value, after
// it is taken (AsciiUpper keeps every length). Text that is not valid UTF-8
// gets its ASCII letters upper-cased and keeps its other bytes.
std::string UpperCaseRecord(std::string_view text);
void UpperCaseInPlace(std::string& text);
