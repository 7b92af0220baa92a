#pragma once
// What a log read checks as it opens its source, asked before any read: the
// profile's standard log is taken only when its source opens as the read of
// its kind would open it.
#include <string>

struct LogSource;

// Opens source as the reader of its log type does and closes it again, with
// no check database made: the message that read would show ("The file ...
// holds no DXKeeper logbook table.", a text log without a contact line of the
// kind or whose last line is cut, a data source without the kind's table, a
// MySQL source without its database or table), "" when it opens or a cancel
// stopped it. A logbook with no contacts opens. A text file whose last
// contact is cut is taken when the file grows while it is checked or soon
// after (LogFileGrowsSoon), as its read takes it: its logger is writing it.
// Reads files and asks servers within the reads' own bounds: a worker's call.
std::string LogSourceFault(const LogSource& source);
