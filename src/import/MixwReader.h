#pragma once
// The MixW text-log reader: its line reader and steps. A file that is no MixW
// log (no line, or fewer lines of 20 ";" than other lines with text,
// TextLogIsMixw) is read as Digipan by the same thread (ReadTextLog,
// TextLogReader.h).
// A MixW line has no zone, continent, power or SWL field and its sequence runs
// none of those steps, so a MixW log can count otherwise than the ADIF log of
// the same contacts (docs/result-texts.md).
#include "import/QsoPipeline.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every pipeline input of one MixW line: call field 2 (as cut), date and start
// time field 3, duration in seconds field 4 (gives the end time), frequency
// field 7, mode 10, name 15, QTH 16, and trimmed: comment 17, state 18,
// county 20, IOTA 21, locator 22.
void ReadMixwLine(std::string_view line, QsoInputs& in);

// The MixW steps: mode, date, call, time, band, name and QTH, the state field
// before county and grid, own grid, IOTA, comment keywords, state step,
// national grid, distance, check.
extern const QsoSequence kMixwSequence;
