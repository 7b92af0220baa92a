#pragma once
// One row of an SQLite or MySQL logbook (the common columns of SqlLogSchemas.h)
// as pipeline inputs, and the fields HamOffice keeps in its packed record.
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the five searches over a HamOffice record found. A field whose marker
// is missing stays empty (found* false).
struct HamOfficeFields {
  std::string call, timeOff, myGrid, qth, txPwr;
  bool foundMyGrid = false, foundQth = false, foundTxPwr = false;
};
// rec holds the record's bytes, size the length the table gives for it.
HamOfficeFields DecodeHamOfficeRecord(std::string_view rec, int64_t size);

// Percent escapes and plus signs; a malformed escape ends the text.
std::string UrlDecodeText(std::string_view text);

// Fills every input from the row's columns (cols[Row_*]; a missing column is
// the empty text). Texts are trimmed and upper-cased as the ADIF reader gives
// them, so a logbook and its ADIF export give the same rows. ham is the
// decoded record of a HamOffice row, else null.
void SqlLogRowInputs(const std::string_view* cols, int columnCount, int64_t logType, const HamOfficeFields* ham,
                     QsoInputs& in);
