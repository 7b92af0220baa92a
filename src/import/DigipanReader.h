#pragma once
// The Digipan text-log reader and what both text logs (Digipan, MixW) share:
// one contact per line, fields separated by ";" and numbered from 1, the whole
// line upper-cased before a field is taken; a field past the line's end is empty.
#include "import/AdifReader.h"
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of a text-log line a reader may use (1..22).
inline constexpr size_t kTextLogFields = 22;
struct TextLogLine {
  std::string upper;                            // the line upper-cased
  std::string_view field[kTextLogFields + 1];  // field[n]: the n-th field of upper (field[0] unused)
};
void SplitTextLogLine(std::string_view line, TextLogLine& out);

// The time of day seconds after start, as hhmmss (wrapping past midnight).
// start is hours, minutes and seconds of one or two digits each (two taken
// when two follow), nothing else; "" when it is no time of day so written.
std::string TimeOfDayAfter(std::string_view start, int64_t seconds);

// The date of a date-and-time field: the integer value of its first eight
// characters (blanks, sign, "$" hex and "%" binary read), as decimal text.
std::string TextLogDate(std::string_view field);

// How many ";" a line of each kind holds at least: a MixW line has 22 fields,
// a Digipan line 17. A last line without its break that holds fewer was cut
// while it was written (a crash, a copy taken while the logger writes).
inline constexpr size_t kMixwSemicolons = 20;
inline constexpr size_t kDigipanSemicolons = 16;

// What one pass over a text log found: its lines, the kind they are written
// in, and how its last line ends.
struct TextLogScan {
  int64_t lines = -1;          // every line, empty ones too; -1: not read (error says why)
  int64_t mixwLines = 0;       // lines of at least kMixwSemicolons ";"
  int64_t contactLines = 0;    // lines of at least kDigipanSemicolons ";": a contact of either kind
  int64_t otherLines = 0;      // the other lines that hold text
  bool lastUnbroken = false;   // the last line ends with the file, not in a line break
  size_t lastSemicolons = 0;   // the ";" of the last line
  // The fewest ";" of a line ended by its break that holds at least the
  // kind's (Digipan, MixW); SIZE_MAX when there is none.
  size_t fewestWhole[2] = {SIZE_MAX, SIZE_MAX};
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
// than the kind writes and than the file's whole lines of that kind hold;
// "" when the last line is whole.
std::string TextLogCutMessage(const TextLogScan& scan, bool mixw, const std::string& file);
// Whether a line read as the kind mixw holds a contact cut short with the
// next one written on after it (its logger stopped inside the line, left no
// break, and wrote on): its ";" are more than the fewest of the log's whole
// lines of the kind, and where the next contact's fields would begin after
// the cut, a call (a letter and a digit) is followed by a field that begins
// with the eight digits of a date.
bool TextLineWrittenOn(const TextLogScan& scan, bool mixw, std::string_view line);
// "The log file ... cannot be read: its line N holds a contact cut short,
// with the next contact written on after it."
std::string TextLogWrittenOnMessage(const std::string& file, int64_t line);
// The first line (from 1) of the text log at path that TextLineWrittenOn
// finds, scan being the file's; 0 when there is none.
int64_t TextLogWrittenOnLine(const TextLogScan& scan, bool mixw, const std::string& path);
// Empties every input (keeping the texts' memory for the next line).
void ClearQsoInputs(QsoInputs& in);

// Every pipeline input of one Digipan line: call field 2 (as cut), date and
// start time field 3 (the end time three minutes after it), frequency field 8,
// mode field 10, name 15, QTH 16, comment 17 (trimmed).
void ReadDigipanLine(std::string_view line, QsoInputs& in);

// The Digipan steps: mode, date, the times as given (no time step), call,
// band, name and QTH, comment keywords, state step, national grid, check.
extern const QsoSequence kDigipanSequence;

// Runs the lines of the text log of CurrentLogSource through the reader frame
// as the given kind (its line reader and sequence), reading one line at a
// time. scanned is the scan already made of the file, null when the frame's
// open is to make it. A last line without its break that is cut short
// (TextLogCutMessage), or any in a file that grows while it is read, is left
// out unfinished (LogReader::unfinished): the read of a file that did not
// grow fails naming it. A file with a line that holds a contact cut short and
// the next one written on after it (TextLineWrittenOn) fails at its open,
// naming the line. A file without a contact line fails at its open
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
