#pragma once
// The ADIF reader: the log-file loader (shared with the text-log readers), the
// ADIF field reader and the reader thread, which runs in the reader frame.
//
// ADIF declares each value's length in bytes of the file, so fields are taken
// on the file's own bytes and only then decoded: a value that is valid UTF-8
// is kept, any other is read as Windows-1252, as the ADIF world writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QsoInputs;

// The bytes of the log file at path (empty: CurrentLogSource->File) after its
// byte-order mark; a UTF-16 file (LE or BE mark) is converted to UTF-8, its
// unpaired surrogates becoming U+FFFD. False when the file cannot be read, is
// empty or does not fit in memory.
bool ReadLogText(std::string& text, const std::string& path);

// The ADIF records of text, in its own bytes: "<EOR>" in any letter case ends
// a record, "<EOH>" in any letter case discards the header read so far, text
// after the last "<EOR>" is not taken. Appends views into text to records.
void SplitAdifRecords(std::string_view text, std::vector<std::string_view>& records);

// Reads the whole file and appends its elements to list: mode "ADIF" one per
// record in the file's own bytes (line breaks become blanks), mode "LOG" one
// per text line, decoded to UTF-8. Returns the number of elements in list, or
// -1 when the file cannot be read, is empty or does not fit in memory (list
// unchanged).
int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path);

// The loader's work on bytes already in memory. Returns the number of elements in list.
int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list);

// Text of the file's own bytes as UTF-8: valid UTF-8 as it is, else Windows-1252.
std::string DecodeLogText(std::string_view bytes);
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

// The value of the field tag ("<CALL:") in record as UTF-8: the declared
// length counts bytes of the record (a UTF-8 character is never cut), any type
// indicator is skipped, line breaks become blanks, blanks are trimmed. "" when
// the tag is absent or malformed. The search is exact: callers upper-case
// record and tag for a case-blind search.
std::string GetAdifField(std::string_view record, std::string_view tag);

// Upper case for ASCII and the Latin-1 letters of UTF-8 text.
std::string UpperCaseRecord(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Fills every pipeline input from one ADIF record in the file's own bytes:
// tag names in any letter case, each input the value of the first occurrence
// of its tag, as GetAdifField reads it; an absent input is empty.
void ReadAdifInputs(std::string_view record, QsoInputs& in);
// ReadAdifInputs with every input upper-cased: one contact as the reader hands it on.
void ReadAdifContact(std::string_view record, QsoInputs& in);

// Reader thread of log type 1: reads CurrentLogSource->File in the reader
// frame (ReaderFrame.h), parameter being the data of Event_LogLoaded.
void ReadAdifLog(int64_t parameter);
