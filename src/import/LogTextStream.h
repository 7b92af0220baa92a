#pragma once
// The text of a log file as every text reader and the reader frame read it:
// the file's stamp (which file it is and how it stood), what each pass read of
// it (with a checksum, so that a file written anew longer is told from one
// that grew), and the stream that reads it in pieces.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// A log file (or bytes in memory) read in pieces of a megabyte at most after
// its byte-order mark, each no larger than what is left of the source as it
// stands (of a file, 64 KiB at least: it may grow meanwhile); a UTF-16 file (LE or BE mark) comes as UTF-8, its unpaired
// surrogates becoming U+FFFD. The zero bytes (UTF-16: zero units) that end the
// source are left out: a crash that kept a file's size leaves its unwritten
// tail zero, and what was cut by it is cut. Zero bytes that text follows are
// given out as they stand.
struct LogTextStream {
  LogFileHandle file;
  LogFileRead fileRead;     // what the stream has read of the file
  std::string_view memory;  // the source when no file is open
  int utf16 = 0;            // 1 little, 2 big endian
  std::string carry;        // bytes read but not yet given out
  std::string raw;          // UTF-16 bytes of the piece
  bool any = false;         // the source had a byte
  // Zero bytes of text held back until it is known whether text follows
  // them; after: text that followed them, to be given out once they are,
  // with zerosAfter more of them behind it.
  uint64_t zeros = 0;
  std::string after;
  uint64_t zerosAfter = 0;
  // The file is read no further than this (below 0: to its end): a pass
  // over the file as it stood, which what its logger writes on cannot prolong.
  int64_t readTo = -1;
};
// False when the file cannot be opened or is empty.
bool LogTextStream_Open(LogTextStream& s, const std::string& path);
void LogTextStream_OpenMemory(LogTextStream& s, std::string_view bytes);
// The next piece of text; false at the end.
bool LogTextStream_Read(LogTextStream& s, std::string& piece);
// Ends the stream's text where its file ends now (LogTextStream::readTo).
void LogTextStream_EndAtSizeNow(LogTextStream& s);
// The line of the text of the file at path (1 for the first) on which the
// text's first byte at or after offset that is no blank or line break lies
// (the end of the text when none is), its lines ended as a text log's are:
// "\r\n", "\r" or "\n". An offset where one record ends names the line
// where the next begins. 0 when the file cannot be read.
int64_t LogTextLineAt(const std::string& path, uint64_t offset);
// At most how many bytes of text the stream can still give: what is left of
// its source as it stands now (a UTF-16 source's units as UTF-8). A reader
// that must see a stretch of text whole asks this before it waits for more.
uint64_t LogTextStream_MostLeft(const LogTextStream& s);
// The stamp of the file the stream reads, as it stands now; not known when
// the stream reads memory or nothing.
LogFileStamp LogTextStream_Stamp(const LogTextStream& s);
// True when the file is longer than start says it was: its logger is
// writing it. The stream (null: none) may have read past start's size, or
// the file at path is longer now. False when start is not known.
bool LogFileGrew(const std::string& path, const LogFileStamp& start, const LogTextStream* s);
// Tests: called on the reading thread after each read of a stream from its
// log file, with the file offsets it read from and to (from 0: the stream's first).
extern std::function<void(const LogTextStream& s, int64_t from, int64_t to)> LogTextStream_FileReadForTests;
