#pragma once
// The ADIF reader: the log-file loader (shared with the text-log readers), the
// ADIF field reader and the reader thread, which runs in the reader frame.
//
// ADIF declares each value's length in bytes of the file, so fields are taken
// on the file's own bytes and only then decoded: a value that is valid UTF-8
// is kept, any other is read as Windows-1252, as the ADIF world writes it.
#include "import/LogTextStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QsoInputs;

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
  bool cut = false;       // the text ended inside a record's value or a field's opening
  bool texted = false;    // the stream gave text: a file of zero bytes alone gives none
  bool unended = false;   // the record given out last ended with the text, not at its end mark
  // A record was cut short and its logger went on writing after it
  // (NextAdifRecord). writtenOnAt: where it begins in the text.
  bool writtenOn = false;
  uint64_t writtenOnAt = 0;
  uint64_t dropped = 0;   // bytes of text before buf's first one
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
// A zero byte inside a record (after its first field) sets s.zeroSeen and
// ends the records: the file is damaged. So does a record cut short and
// written on after (s.writtenOn), at its end mark or at the end of the text:
// one that starts over (its first field again, followed by more fields, the
// ones it held before it but its last among them),
// or holds a field's opening cut before its ">" and followed by markup
// ("<QSO_DATE:8" then "<CALL:6>"), is the start of a record the logger
// stopped writing followed by the next record. One cut after "<" and part of
// its first field's name is lost text before the next record, which is read
// as it is.
// record null: only skips it. False at the end.
bool NextAdifRecord(LogSplit& s, std::string* record);
// The next line, its bytes undecoded: "\r\n", "\r" or "\n" ends a line, and so
// does the end of the text for a last line that holds more than blanks. Zero
// bytes that begin a line after a line break are a run a crash left between
// whole lines, passed over (those that end the file the stream leaves out); a
// zero byte anywhere else sets zeroSeen. line null: only skips it. False at
// the end.
bool NextLogLine(LogSplit& s, std::string* line);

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

// The value of the field tag ("<CALL:") in record as UTF-8: the declared
// length counts bytes of the record (a UTF-8 character is never cut) and is
// read by its digits (blanks and a "+" before them are passed over), any type
// indicator is skipped, line breaks become blanks, blanks are trimmed, and a
// value longer than the frame's cap is cut a few bytes past it (at a
// character) before it is decoded. "" when the tag is absent or malformed.
// The search is exact: callers upper-case record and tag for a case-blind search.
// The tag is found at the first "<" outside a field's value: text inside a
// value's declared length is the value's. A length that is evidently off ends
// the value earlier:
// - A value that holds what its field's type forbids (AdifFieldKinds.h: a
//   blank or "<" in a call, a date, a time, BAND, MODE, FREQ, a zone, a
//   number or a locator; a line break in a single-line field) ends at its
//   first field or end mark: "<CALL:27>DL1AAA <QSO_DATE:8>20240101" is DL1AAA.
// - Else a length stands when the record it gives is whole: the text after it
//   begins a field or an end mark, or is the record's end ("<COMMENT:17>ex
//   <CALL:6>ZZ9ZZZ <CALL:6>DL2BBB" has the call DL2BBB); the splitter also
//   asks that no field of the record then come twice. For the others:
// - Writers count a value's non-ASCII characters or line breaks otherwise
//   (characters for bytes, a line break as two bytes, Windows-1252 text in the
//   bytes of UTF-8): markup that lies inside the length by no more than that
//   difference ends the value where it starts, as it was meant.
// - A length left too long after an edit, which runs from an end mark or a
//   whole field in the value over whole fields, end marks and the text
//   between records into a field or mark, ends the value where they begin:
//   "<NAME:20>Al <QTH:6>Berlin <EOR>" is Al and Berlin.
// - A length that ends inside markup (the text right after it is no blank, no
//   "<" and not the end, and a tag begun in the value reaches past its end)
//   ends the value where that tag begins: "<MODE:3>CW<NAME:3>BOB" is CW and BOB.
// A length past the record's end holds nothing: markup after the field's
// opening is read as such, and the value ends at the first of it. The
// splitter keeps a value that it ends before its length with the length it
// read it by, so that the field reader reads the value it found.
std::string GetAdifField(std::string_view record, std::string_view tag);

// Upper case for ASCII and the Latin-1 letters of UTF-8 text.
std::string UpperCaseRecord(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Fills every pipeline input from one ADIF record in the file's own bytes:
// tag names in any letter case, each input the value of the first occurrence
// of its tag outside values, as GetAdifField finds and reads it; an absent
// input is empty. breaksCounted: the record comes from a file that may have
// had its CR LF turned into LF (LogSplit::crlf false), so a line break may
// have been counted as two bytes.
void ReadAdifInputs(std::string_view record, QsoInputs& in, bool breaksCounted = true);
// ReadAdifInputs with every input upper-cased: one contact as the reader hands it on.
void ReadAdifContact(std::string_view record, QsoInputs& in, bool breaksCounted = true);

// The count of ReadAdifLog's first pass: opens split on the file at path and
// counts its records, one cut by the end of the file among them (LogSplit::cut:
// the read leaves it out, and fails unless the file grew); -1 when it cannot
// be opened or is empty, 0 with error set when it holds a zero byte inside a
// record, a record cut short and written on after (LogSplit::writtenOn), or
// no text at all (nothing but the zero bytes a crash leaves).
int64_t CountAdifRecords(LogSplit& split, const std::string& path, std::string& error);
// "The ADIF file ... cannot be read: it ends inside a record, cut short."
std::string AdifCutMessage(const std::string& path);
// The message for a split that stopped at a record cut short and written on
// after (LogSplit::writtenOn), naming the line of the file's text where that
// record begins in the file at path.
std::string AdifWrittenOnMessage(const std::string& path, const LogSplit& split);

// Reader thread of log type 1: reads CurrentLogSource->File in the reader
// frame (ReaderFrame.h), parameter being the data of Event_LogLoaded.
void ReadAdifLog(int64_t parameter);
