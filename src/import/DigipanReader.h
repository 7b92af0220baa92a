#pragma once
// The Digipan text-log reader: its line reader and steps. The reader thread,
// which decides the kind a text log is read as, is in TextLogReader.h.
#include "import/QsoPipeline.h"

#include <string_view>

// Every pipeline input of one Digipan line: call field 2 (as cut), date and
// start time field 3 (the end time three minutes after it), frequency field 8,
// mode field 10, name 15, QTH 16, comment 17 (trimmed).
void ReadDigipanLine(std::string_view line, QsoInputs& in);

// The Digipan steps: mode, date, the times as given (no time step), call,
// band, name and QTH, comment keywords, state step, national grid, check.
extern const QsoSequence kDigipanSequence;
