#pragma once
// A log's text cut into ADIF records or text lines as it is read, shared by
// the ADIF reader and the text-log readers. ADIF declares each value's length
// in bytes of the file, so records are cut on the file's own bytes and only
// then decoded. The splitter also tells a record that a crash cut short and
// its logger wrote the next one after.
#include "import/AdifValueEnd.h"
#include "import/LogTextStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  bool zeroSeen = false;  // a line given out, or a record, held a zero byte
  bool lineBroken = false;  // the line given out last ended in a line break
  bool lineText = false;    // and held more than blanks
  // The text ended inside a record's value or a field's opening. cutAt:
  // where that record begins in the text, as writtenOnAt is kept.
  bool cut = false;
  uint64_t cutAt = 0;
  bool texted = false;    // the stream gave text: a file of zero bytes alone gives none
  bool unended = false;   // the record given out last ended with the text, not at its end mark
  bool given = false;     // an ADIF record was given out: a header mark after it ends no header
  // A record was cut short and its logger went on writing after it
  // (NextAdifRecord). writtenOnAt: where it begins in the text.
  bool writtenOn = false;
  uint64_t writtenOnAt = 0;
  // The furthest that a value's declared length reached past where the value
  // ended, in the text (overrunEnd), and where its record begins.
  uint64_t overrunEnd = 0, overrunBegins = 0;
  bool overrunNext = false;  // that record ended at an end mark inside that length
  // The last search for a line break in a value's length.
  adif_detail::BreakSearch breaks;
  uint64_t dropped = 0;   // bytes of text before buf's first one
  // The names of the first fields of the records given last, hashed, the
  // latest first: a logger begins every record with the same field.
  static constexpr size_t kOpeningsKept = 8;
  uint64_t openings[kOpeningsKept] = {};
  size_t openingCount = 0;
  // The file writes CR LF after its end marks (looked at once, in its first
  // piece): it was never converted, and its lengths count a lone line break
  // in a value as the one byte it is.
  bool breaksLooked = false;
  bool crlf = false;
};
// Opens the file at path (empty: CurrentLogSource->File) and posts the reading
// status text; false when it cannot be opened or is empty.
bool LogSplit_Open(LogSplit& s, const std::string& path);
// The next record in the file's own bytes: "<EOR>" in any letter case (or
// "<EOR:0>") ends a record, "<EOH>" (or "<EOH:0>") discards the header read
// so far. A field's value is taken by its declared length, whatever its size,
// and may hold markup of its own, which marks nothing (see GetAdifField). A
// value over 128 KiB is kept in the form the field reader reads it to, so that
// it holds no more than the frame keeps; a field that no longer fits in the
// record is left out with all after it, never kept in part. The text after
// the last "<EOR>" is a record when it holds a field and nothing in it is cut
// by the end of the file (its end mark may be: "<EO"); when the file ends
// inside a value or a field's opening or name ("<C", a record's first too),
// s.cut is set and no record is given.
// A record cut short by a crash, with the next record its logger wrote on
// after it, sets s.writtenOn (and where it begins) and ends the records, at
// its end mark or at the end of the text: one that starts over
// (RecordNames::StartsOver), one that holds a field's opening cut before its
// ">" followed by markup ("<QSO_DATE:8" then "<CALL:6>"), and one whose zero
// bytes (what the crash left unwritten) are followed by a record's opening.
// Any other zero byte inside a record (after its first field or an opening
// cut before it) sets s.zeroSeen and ends the records: the file is damaged.
// One cut after "<" and part of its first field's name is lost text before
// the next record, which is read as it is; a field written twice with the
// same value is a record's field.
// record null: only skips it. False at the end.
bool NextAdifRecord(LogSplit& s, std::string* record);
// The next line, its bytes undecoded: "\r\n", "\r" or "\n" ends a line, and so
// does the end of the text for a last line that holds more than blanks. Zero
// bytes that begin a line after a line break are a run a crash left between
// whole lines, passed over (those that end the file the stream leaves out); a
// zero byte anywhere else sets zeroSeen. line null: only skips it. False at
// the end.
bool NextLogLine(LogSplit& s, std::string* line);

// The whole records (adif) or lines of text of the file at path after its
// first skip records or lines, in one pass over the file as it stands now:
// what it gains meanwhile is not read. A last one that ends with the text
// (cut, without its end mark or line break) is not whole: its logger may be
// writing it. 0 when the file cannot be read.
int64_t CountWholeAfter(const std::string& path, bool adif, int64_t skip);

// Reads the file and appends its elements to list: mode "ADIF" one per
// record in the file's own bytes (line breaks become blanks), mode "LOG" one
// per text line, decoded to UTF-8, each as LogSplit keeps it. Returns the
// number of elements in list, or -1 when the file cannot be read, is empty,
// is cut inside a record (LogSplit::cut), holds a zero byte inside a record
// or a record cut short and written on after (ADIF) or does not fit in
// memory (list unchanged).
int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path);

// The loader's work on bytes already in memory. Returns the number of elements in list.
int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list);
