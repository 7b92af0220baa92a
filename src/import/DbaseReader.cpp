// The Hamlog32 dBase logbook reader on the reader frame.
#include "import/DbaseReader.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "import/ReaderFrame.h"
#include "import/SqlLogSchemas.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>

namespace {

// Copies the text and drops each occurrence of c wherever it stands, not only at the ends.
std::string Without(std::string_view v, char c) {
  std::string s(v);
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

// The comment and SWL steps run before the county step; no own locator, no distance.
constexpr QsoSequenceStep kDbaseSteps[] = {
    QsoSeq_Mode,       QsoSeq_Date,     QsoSeq_Call,       QsoSeq_Time,         QsoSeq_Satellite,
    QsoSeq_Band,       QsoSeq_Counted,  QsoSeq_PlainFields, QsoSeq_GridIfLonger, QsoSeq_CqZone,
    QsoSeq_ItuZone,    QsoSeq_Iota,     QsoSeq_Continent,  QsoSeq_Power,        QsoSeq_ShortState,
    QsoSeq_Swl,        QsoSeq_Comment,  QsoSeq_County,     QsoSeq_State,        QsoSeq_NationalGrid,
    QsoSeq_CountryRules, QsoSeq_ZoneChecks};

}  // namespace

const QsoSequence kDbaseSequence{kDbaseSteps};

// Gives empty queries for another log type or an empty table name. In the select, PREFIX EA8 with
// CALLSIGN DL1ABC becomes EA8/DL1ABC, and BAND 13 becomes 13CM where 20 becomes 20M. The columns
// must stay in the order that the Row_ indexes and LogbookRowInputs expect.
AccessQueries DbaseLogQueries(int64_t logType, std::string_view table) {
  AccessQueries q;
  if (logType != LogType_Hamlog32 || table.empty()) return q;
  const std::string t = QuoteSqlIdentifier(table);
  q.tables = {std::string(table)};
  // A row whose MODE is NULL is left out too, since NOT IN yields NULL for it. Count and select
  // share this filter, so the number announced matches the rows read.
  q.filter = "[MODE] Not In ('SSB','USB','LSB','FM','AM','WSPR')";
  q.count = "SELECT Count([CALLSIGN]) As a From " + t + " WHERE " + q.filter;
  // A missing part is the empty text in the concatenations, as Access's "&" gives it.
  q.select =
      "Select CASE WHEN [PREFIX] IS NULL AND [SUFFIX] IS NULL THEN [CALLSIGN] "
      "WHEN [PREFIX] IS NOT NULL AND [SUFFIX] IS NULL THEN [PREFIX] || '/' || ifnull([CALLSIGN],'') "
      "WHEN [PREFIX] IS NULL AND [SUFFIX] IS NOT NULL THEN ifnull([CALLSIGN],'') || '/' || [SUFFIX] "
      "ELSE [PREFIX] || '/' || ifnull([CALLSIGN],'') || '/' || [SUFFIX] END,"
      "[DATUM] as QSO_DATE_ON,[AZEIT],[DATUM] as QSO_DATE_OFF,[EZEIT],"
      "iif([BAND] = 13, ifnull([BAND],'') || 'CM', ifnull([BAND],'') || 'M'),[FREQ],[MODE],[OP_NAME], [ORT], [ZONE], "
      "[ITU], [LOCATOR], [IOTA], [PWR], '0' AS RXPwr, [USSTATE], [BEM],[CN],[USCOUNTY],'0' As SWL,[SATNAME],[SATMODE] "
      " from " + t + " WHERE " + q.filter + " ORDER BY ifnull([DATUM],'') || ' ' || ifnull([AZEIT],'') asc";
  return q;
}

// LogbookRowInputs fills the inputs first. The four assignments after it replace its date, times
// and county, so they have to come last.
void DbaseRowInputs(const std::vector<std::string>& cols, QsoInputs& in) {
  LogbookRowInputs(cols, in);
  // A row shorter than expected gives empty text for its absent columns instead of an access past
  // the end.
  auto col = [&](int i) { return static_cast<size_t>(i) < cols.size() ? std::string_view(cols[size_t(i)]) : ""; };
  // A DATUM of 2024-03-05 becomes 20240305.
  in.QSO_DATE = Without(col(Row_QsoDate), '-');
  in.TIME_ON = TrimSpaces(Without(col(Row_TimeOn), ':'));
  in.TIME_OFF = TrimSpaces(Without(col(Row_TimeOff), ':'));
  in.CNTY = TrimSpaces(col(Row_Cnty));
}

int64_t OpenDbaseLog(const LogSource& source, LogbookSource& log, std::string& error) {
  const AccessQueries q = DbaseLogQueries(source.LogType, source.Database);
  if (!LogbookSource_OpenLog(log, source.LogType, source.File, {q.tables, {}}, "", "", "", error)) return -1;
  // A statement refused for a column the table lacks: the table is another program's.
  std::string failed;
  // Reads failed by reference, so the failing call must have filled it first. The general message
  // is used only when LogbookShapeMessage has none to give.
  auto refused = [&] {
    error = LogbookShapeMessage("file " + source.File, source.LogType, failed);
    if (error.empty()) error = "The log " + source.File + " cannot be read: " + failed;
    return -1;
  };
  int64_t contacts = 0;
  std::vector<std::string> row;
  if (!LogbookSource_Run(log, q.count, failed)) return refused();
  if (LogbookSource_Next(log, row, failed) == 1 && !row.empty()) contacts = std::atoll(row[0].c_str());
  // With no contacts the select is not run and log stays open for the caller to close.
  if (contacts <= 0) return contacts;
  // From here LogbookSource_Next delivers contacts instead of the count.
  if (!LogbookSource_Run(log, q.select, failed)) return refused();
  return contacts;
}

// CurrentLogSource must be set before this runs, as it is dereferenced unchecked. The callbacks
// refer to locals of this function and must not outlive it.
void ReadDbaseLog(int64_t parameter) {
  const LogSource& source = *CurrentLogSource;
  LogbookSource log;
  std::vector<std::string> row;
  LogReader reader;
  reader.sequence = kDbaseSequence;
  reader.open = [&](std::string& error) { return OpenDbaseLog(source, log, error); };
  reader.next = [&](QsoInputs& in) {
    std::string failure;
    // 1 means a row was read. A negative result also records the failure for the frame; any other
    // value simply ends the log.
    const int rc = LogbookSource_Next(log, row, failure);
    if (rc < 0) reader.failure = "The log " + source.File + " cannot be read: " + failure;
    if (rc != 1) return false;
    DbaseRowInputs(row, in);
    return true;
  };
  reader.close = [&] { LogbookSource_Close(log); };
  ReaderFrame_Run(reader, parameter);
}
