#pragma once
// The text-log reader: a MixW or Digipan log read line by line as the kind
// its lines are written in, whichever was chosen, with what tells a file that
// is no log of that kind, a last line cut short and a line that holds a
// contact cut short with the next written on after it.
#include "import/LogSplit.h"
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How many ";" a line of each kind holds at least: a MixW line has 22 fields,
// a Digipan line 17. A last line without its break that holds fewer was cut
// while it was written (a crash, a copy taken while the logger writes).
inline constexpr size_t kMixwSemicolons = 20;
inline constexpr size_t kDigipanSemicolons = 16;

// The widths (counts of ";") of a log's whole lines of one kind, each once,
// the narrowest kWholeWidthsKept in ascending order. A contact written on
// after a cut may be as wide as any whole line of its log (an older version
// of its logger wrote fewer fields, a comment holds ";"); a log has few
// widths, and a line cut and written on is wider than the contacts it holds.
inline constexpr size_t kWholeWidthsKept = 8;
struct TextLineWidths {
  size_t kept[kWholeWidthsKept] = {};
  size_t count = 0;
};

// What one pass over a text log found: its lines, the kind they are written
// in, and how its last line ends.
struct TextLogScan {
  int64_t lines = -1;          // every line, empty ones too; -1: not read (error says why)
  int64_t mixwLines = 0;       // lines of at least kMixwSemicolons ";"
  int64_t contactLines = 0;    // lines of at least kDigipanSemicolons ";": a contact of either kind
  int64_t otherLines = 0;      // the other lines that hold text
  bool lastUnbroken = false;   // the last line ends with the file, not in a line break
  size_t lastSemicolons = 0;   // the ";" of the last line
  // The widths of the lines ended by their break that hold at least the
  // kind's ";" (Digipan, MixW); kept[0] is the fewest whole line's.
  TextLineWidths whole[2];
  // The most ";" of a line of at least the kind's: more than the fewest
  // whole line's and a line may hold two contacts (TextLineWrittenOn).
  size_t widest[2] = {0, 0};
  LogFileRead taken;           // what the pass took of the file
  std::string error;           // a message for the user when lines is -1
};
// Reads the log file of CurrentLogSource through once, holding one line at a
// time. The file cannot be read, is empty or holds binary data: lines -1.
TextLogScan ScanTextLog();
// The same for the file at path.
TextLogScan ScanTextLogFile(const std::string& path);
// "The log file is empty: ..." or "The log file could not be read: ...": a
// text log that cannot be opened or holds no byte.
std::string UnreadTextLogMessage(const std::string& file);
// "The log file ... holds no KIND log: it holds no text.": a file of nothing
// but the zero bytes a crash leaves, read as a log of KIND.
std::string NoTextLogMessage(const std::string& file, const std::string& kind);
// The same over a split already open (a file or bytes in memory); error is
// left to the caller.
TextLogScan ScanTextLines(LogSplit& split);
// True when the lines are a MixW log: those of at least 20 ";" are no fewer
// than the other lines that hold text. The lines decide together, so that a
// short line (the last one, cut) does not change how the others are read.
bool TextLogIsMixw(const TextLogScan& scan);
// The message for a file that holds no text log of the kind chosen
// (chosenMixw: MixW, else Digipan): no text at all (the zero bytes a crash
// left) or no line with the ";" of a contact of either kind (at least
// kDigipanSemicolons: a file of other text, an ADIF log); "" when a line has
// them, or when the last line, without its break, holds a ";": a contact cut
// as it was written, whose message is TextLogCutMessage's.
std::string TextLogKindMessage(const TextLogScan& scan, bool chosenMixw, const std::string& file);
// The message for a log whose last line, without its break, holds fewer ";"
// than the kind writes and than the file's whole lines of that kind hold,
// naming that line; "" when the last line is whole.
std::string TextLogCutMessage(const TextLogScan& scan, bool mixw, const std::string& file);
// Whether a line read as the kind mixw holds a contact cut short with the
// next one written on after it (its logger stopped inside the line, left no
// break, and wrote on): for a width of the log's whole lines of the kind
// narrower than the line, where the next contact's fields would begin after
// the cut if it had that width, a call (a letter and a digit) is followed by
// a field that begins with the eight digits of a date.
bool TextLineWrittenOn(const TextLogScan& scan, bool mixw, std::string_view line);
// "The log file ... cannot be read: its line N holds a contact cut short,
// with the next contact written on after it."
std::string TextLogWrittenOnMessage(const std::string& file, int64_t line);
// The first line (from 1) of the text log at path that TextLineWrittenOn
// finds, scan being the file's; 0 when there is none.
int64_t TextLogWrittenOnLine(const TextLogScan& scan, bool mixw, const std::string& path);
// Runs the lines of the text log of CurrentLogSource through the reader frame
// as the given kind (its line reader and sequence), reading one line at a
// time. scanned is the scan already made of the file, null when the frame's
// open is to make it. A last line without its break that is cut short
// (TextLogCutMessage), or any in a file that grows while it is read, is left
// out unfinished (LogReader::unfinished): the read of a file that did not
// grow fails naming it and that line. A file with a line that holds a
// contact cut short and the next one written on after it (TextLineWrittenOn)
// fails at its open, naming the line. A file without a contact line fails at its open
// (TextLogKindMessage, naming the kind mixw). start is the file's stamp
// before it was first read (LogFileStampOf), not known when the frame is to
// take it before its own scan; taken is what the scans before took of it.
void ReadTextLogLines(bool mixw, const TextLogScan* scanned, const LogFileStamp& start, std::vector<LogFileRead> taken,
                      int64_t parameter);
using TextLineReader = void (*)(std::string_view line, QsoInputs& in);

// Reads the text log of CurrentLogSource as the kind its lines are written
// in (TextLogIsMixw), whichever kind was chosen (chosenMixw): a MixW log
// chosen as Digipan is read as MixW, a file that is no MixW log as Digipan.
// A file that holds no contact line of either kind is read as the kind
// chosen, and its read fails naming it (TextLogKindMessage).
// The log source is turned into the kind read; parameter is the data of
// Event_LogLoaded, 0 when a file chosen as MixW is read as Digipan. A file
// that changed during the scan is read as the kind chosen, and fails.
void ReadTextLog(bool chosenMixw, int64_t parameter);

// Reader thread of log type 4: ReadTextLog with Digipan chosen.
void ReadDigipanLog(int64_t parameter);
// Reader thread of log type 12: ReadTextLog with MixW chosen.
void ReadMixwTextLog(int64_t parameter);
