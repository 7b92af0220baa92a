#pragma once
// The Digipan text-log reader and what both text logs (Digipan, MixW) share:
// one contact per line, fields separated by ";" and numbered from 1, the whole
// line upper-cased before a field is taken; a field past the line's end is empty.
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"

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

// Reads the log file of CurrentLogSource through once, holding one line at a
// time: returns the number of its lines and gives its last line (decoded) and
// what the scan took of the file, or -1 with a message for the user in error
// when the file cannot be read or holds binary data.
int64_t ScanTextLog(std::string& lastLine, std::string& error, LogFileRead& taken);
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
// with readLine and the reader's sequence, reading one line at a time; lines
// is their number when already counted (ScanTextLog), else -1: the frame's
// open counts them. start is the file's stamp before it was first read
// (LogFileStampOf), not known when the frame is to take it before its own count;
// taken is what the scans before took of it.
using TextLineReader = void (*)(std::string_view line, QsoInputs& in);
void ReadTextLogLines(int64_t lines, const LogFileStamp& start, std::vector<LogFileRead> taken,
                      TextLineReader readLine, QsoSequence sequence, int64_t parameter);

// Reader thread of log type 4: reads CurrentLogSource->File in the reader
// frame; parameter is the data of Event_LogLoaded.
void ReadDigipanLog(int64_t parameter);
