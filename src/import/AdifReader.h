#pragma once
// The ADIF reader: the log-file loader (shared with the text-log readers), the
// ADIF field reader and the reader thread, which runs in the reader frame.
//
// ADIF declares each value's length in bytes of the file, so fields are taken
// on the file's own bytes and only then decoded: a value that is valid UTF-8
// is kept, any other is read as Windows-1252, as the ADIF world writes it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct QsoInputs;

// Which file a log file is and how it stood: its device and inode, its size
// and the time it was last written, in nanoseconds. known: it could be told.
struct LogFileStamp {
  bool known = false;
  uint64_t device = 0, inode = 0;
  int64_t size = -1;
  int64_t writtenNs = 0;
};
// The stamp of the file the path names now (following links).
LogFileStamp LogFileStampOf(const std::string& path);
// True when now is not the file of start as it stood: another file or none,
// shorter, or of the same size and written since (even with the same bytes:
// a file written again in place cannot be told from one rewritten). A longer
// one may have grown or been written anew: LogFileChangedSince tells which.
// False when start is not known.
bool LogFileChanged(const LogFileStamp& start, const LogFileStamp& now);

// What one pass of a read took of a log file: its first bytes bytes, read in
// order from its start, and their CRC-32.
struct LogFileRead {
  int64_t bytes = 0;
  uint32_t crc = 0;
};
// True when the file at path is no longer the one of start as the passes in
// reads took it: LogFileChanged, or longer and no longer beginning with the
// bytes a pass took (written anew, longer, rather than grown). The longer
// file's first bytes are read again for that: a file that keeps its size and
// time is not read. False when start is not known.
bool LogFileChangedSince(const std::string& path, const LogFileStamp& start, const std::vector<LogFileRead>& reads);

// An open file descriptor, closed with its owner.
struct LogFileHandle {
  int fd = -1;
  LogFileHandle() = default;
  LogFileHandle(LogFileHandle&& o) noexcept;
  LogFileHandle& operator=(LogFileHandle&& o) noexcept;
  LogFileHandle(const LogFileHandle&) = delete;
  LogFileHandle& operator=(const LogFileHandle&) = delete;
  ~LogFileHandle();
};

// A log file (or bytes in memory) read in pieces of a megabyte after its
// byte-order mark; a UTF-16 file (LE or BE mark) comes as UTF-8, its unpaired
// surrogates becoming U+FFFD.
struct LogTextStream {
  LogFileHandle file;
  LogFileRead fileRead;     // what the stream has read of the file
  std::string_view memory;  // the source when no file is open
  int utf16 = 0;            // 1 little, 2 big endian
  std::string carry;        // bytes read but not yet given out
  std::string raw;          // UTF-16 bytes of the piece
  bool any = false;         // the source had a byte
};
// False when the file cannot be opened or is empty.
bool LogTextStream_Open(LogTextStream& s, const std::string& path);
void LogTextStream_OpenMemory(LogTextStream& s, std::string_view bytes);
// The next piece of text; false at the end.
bool LogTextStream_Read(LogTextStream& s, std::string& piece);
// The stamp of the file the stream reads, as it stands now; not known when
// the stream reads memory or nothing.
LogFileStamp LogTextStream_Stamp(const LogTextStream& s);
// Tests: called on the reading thread after each read of a stream from its
// log file, with the file offsets it read from and to (from 0: the stream's first).
extern std::function<void(const LogTextStream& s, int64_t from, int64_t to)> LogTextStream_FileReadForTests;

// A log's text cut into ADIF records or text lines as it is read, so that
// memory holds one record, not the file. Each record or line keeps of a
// stretch between two separators ("<" in a record, ";" in a line) the first
// 128 KiB and of itself the first 32 MiB: every field stays found, and a value
// beyond the frame's cap is held no longer than what the frame keeps of it.
struct LogSplit {
  LogTextStream text;
  std::string buf;  // text read and not yet split
  std::string piece;
  size_t at = 0;
  bool ended = false;
  bool zeroSeen = false;  // a line given out held a zero byte
};
// Opens the file at path (empty: CurrentLogSource->File) and posts the reading
// status text; false when it cannot be opened or is empty.
bool LogSplit_Open(LogSplit& s, const std::string& path);
// The next record in the file's own bytes: "<EOR>" in any letter case ends a
// record, "<EOH>" in any letter case discards the header read so far, text
// after the last "<EOR>" is not taken. A field's value is taken by its
// declared length and may hold markup of its own, which marks nothing (see
// GetAdifField); a value over 128 KiB is read as if it had no length.
// record null: only skips it. False at the end.
bool NextAdifRecord(LogSplit& s, std::string* record);
// The next line, its bytes undecoded: "\r\n", "\r" or "\n" ends a line, text
// after the last line break is not taken. line null: only skips it. False at the end.
bool NextLogLine(LogSplit& s, std::string* line);

// Reads the file and appends its elements to list: mode "ADIF" one per
// record in the file's own bytes (line breaks become blanks), mode "LOG" one
// per text line, decoded to UTF-8, each as LogSplit keeps it. Returns the
// number of elements in list, or -1 when the file cannot be read, is empty or
// does not fit in memory (list unchanged).
int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path);

// The loader's work on bytes already in memory. Returns the number of elements in list.
int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list);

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

// The value of the field tag ("<CALL:") in record as UTF-8: the declared
// length counts bytes of the record (a UTF-8 character is never cut), any type
// indicator is skipped, line breaks become blanks, blanks are trimmed, and a
// value longer than the frame's cap is cut a few bytes past it (at a
// character) before it is decoded. "" when the tag is absent or malformed. The search is exact: callers upper-case
// record and tag for a case-blind search.
// The tag is found at the first "<" outside a field's value: text inside a
// value's declared length is the value's. Writers count a value's non-ASCII
// characters or line breaks otherwise (characters for bytes, a line break as
// two bytes, Windows-1252 text in the bytes of UTF-8): markup that lies
// inside the length by no more than that difference ends the value where it
// starts, as it was meant. A length past the record's end, or above 128 KiB,
// holds nothing: markup after the field's opening is read as such.
std::string GetAdifField(std::string_view record, std::string_view tag);

// Upper case for ASCII and the Latin-1 letters of UTF-8 text.
std::string UpperCaseRecord(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Fills every pipeline input from one ADIF record in the file's own bytes:
// tag names in any letter case, each input the value of the first occurrence
// of its tag outside values, as GetAdifField finds and reads it; an absent
// input is empty.
void ReadAdifInputs(std::string_view record, QsoInputs& in);
// ReadAdifInputs with every input upper-cased: one contact as the reader hands it on.
void ReadAdifContact(std::string_view record, QsoInputs& in);

// Reader thread of log type 1: reads CurrentLogSource->File in the reader
// frame (ReaderFrame.h), parameter being the data of Event_LogLoaded.
void ReadAdifLog(int64_t parameter);
