// The Access logbook reader on the reader frame, and the logbook source it
// shares with the dBase reader.
#include "import/AccessReader.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "foundation/FastString.h"
#include "import/LogTextCoding.h"
#include "import/LogTextCoding.h"
#include "import/TextLogLine.h"
#include "import/SqlLogSchemas.h"
#include "import/QsoPipelineInternal.h"
#include "import/ReaderFrame.h"
#include "platform/DataSource.h"
#include "qso/QsoAnalysis.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

std::string UpperTrim(std::string_view v) { return UpperCaseRecord(TrimSpaces(v)); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The Access reader program stops at the logbook bound or a cancel.
FileSourceWatch AccessReadWatch() {
  FileSourceWatch watch;
  watch.time = LogbookReadBound();
  watch.cancelled = [] { return Worker_CancelRequested(); };
  return watch;
}

}  // namespace

// ------------------------------------------------------------------ source

bool LogbookSource_Open(LogbookSource& s, const std::string& file, const std::vector<std::string>& tables,
                        const std::string& dsn, const std::string& user, const std::string& password,
                        std::string& error) {
  if (!dsn.empty()) {
    s.odbc = OdbcConnect(dsn, user, password, error);
    return s.odbc != nullptr;
  }
  s.db = OpenFileSource(file, tables, error, AccessReadWatch());
  return s.db != nullptr;
}

namespace {

// Table names match in any letter case, as the statements' names do.
bool HasTable(const LogbookSource& s, const std::string& table) {
  if (s.odbc) {
    const std::string wanted = AsciiUpper(table);
    for (const std::string& t : OdbcTables(s.odbc))
      if (AsciiUpper(t) == wanted) return true;
    return false;
  }
  sqlite3_stmt* st = nullptr;
  constexpr const char* kSql = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
  const bool found = sqlite3_prepare_v2(s.db, kSql, -1, &st, nullptr) == SQLITE_OK &&
                     sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                     sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return found;
}

}  // namespace

bool LogbookFileOfKind(const std::string& file, int64_t logType, std::string& error) {
  const DataSourceKind kind = logType == LogType_Hamlog32 ? Source_Dbase : Source_Access;
  if (FileIsOfSourceKind(file, kind)) return true;
  error = NoLogbookMessage("file " + file, logType, kind == Source_Dbase ? "it is no dBase file" : "it is no Access file");
  return false;
}

bool LogbookSource_OpenLog(LogbookSource& s, int64_t logType, const std::string& file, const LogbookTables& tables,
                           const std::string& dsn, const std::string& user, const std::string& password,
                           std::string& error) {
  // A user's data source is connected first: one that cannot be says so, whatever it lacks.
  const bool userSource = !dsn.empty();
  if (userSource && !LogbookSource_Open(s, file, {}, dsn, user, password, error)) return false;
  const std::string place = userSource ? "data source " + dsn : "file " + file;
  if (!userSource && !LogbookFileOfKind(file, logType, error)) return false;
  const DataSourceKind kind = logType == LogType_Hamlog32 ? Source_Dbase : Source_Access;
  // The logs of a picked kind are named by the source: a table of its choice is named in the message.
  const bool picked = !LogbookChoiceName(logType).empty();
  const std::string list = AccessLogListTable(logType);
  if (tables.own.empty()) {
    // Nothing chosen in a file that lists no logs of the kind: that it is none is what matters.
    if (!list.empty() && !LogbookSource_OpenLog(s, logType, file, {{list}, {}}, "", "", "", error)) return false;
    LogbookSource_Close(s);
    error = picked ? NothingChosenMessage(place, logType) : NoLogbookTableMessage(place, logType);
    return false;
  }
  if (!userSource && !(s.db = OpenFileSource(file, tables.All(), error, AccessReadWatch(), kind))) return false;
  for (const std::string& t : tables.own) {
    if (HasTable(s, t)) continue;
    error = t == list ? NoLogListMessage(place, logType, t)
                      : NoLogbookTableMessage(place, logType, picked ? t : std::string());
    LogbookSource_Close(s);
    return false;
  }
  return true;
}

bool LogbookSource_Run(LogbookSource& s, const std::string& sql, std::string& error) {
  if (s.odbc) return OdbcExecute(s.odbc, sql, error);
  sqlite3_finalize(s.st);
  s.st = nullptr;
  if (!s.db || sqlite3_prepare_v2(s.db, sql.c_str(), -1, &s.st, nullptr) != SQLITE_OK) {
    error = s.db ? sqlite3_errmsg(s.db) : "no source";
    return false;
  }
  return true;
}

int LogbookSource_Next(LogbookSource& s, std::vector<std::string>& cols, std::string& error) {
  if (s.odbc) {
    const int rc = OdbcFetch(s.odbc, cols, error);
    if (rc == 1)
      for (std::string& c : cols) c = DecodeLogText(c);
    return rc;
  }
  if (!s.st) return 0;
  const int rc = sqlite3_step(s.st);
  if (rc == SQLITE_DONE) return 0;
  if (rc != SQLITE_ROW) {
    error = sqlite3_errmsg(s.db);
    return -1;
  }
  const int n = sqlite3_column_count(s.st);
  cols.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s.st, i));
    cols[static_cast<size_t>(i)] =
        p ? DecodeLogText(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s.st, i)))) : std::string();
  }
  return 1;
}

void LogbookSource_Close(LogbookSource& s) {
  sqlite3_finalize(s.st);
  s.st = nullptr;
  CloseFileSource(s.db);
  s.db = nullptr;
  OdbcClose(s.odbc);
  s.odbc = nullptr;
}

AccessProbe LogbookSource_Probe(LogbookSource& s) {
  AccessProbe p;
  p.columnsOf = [&s](const std::string& table) {
    std::vector<std::string> names;
    std::string error;
    if (!LogbookSource_Run(s, "SELECT * FROM " + QuoteSqlIdentifier(table) + " LIMIT 1", error)) return names;
    if (s.odbc) {
      names = OdbcColumnNames(s.odbc);
      OdbcEndStatement(s.odbc);
    } else {
      for (int i = 0; i < sqlite3_column_count(s.st); ++i) names.emplace_back(sqlite3_column_name(s.st, i));
      sqlite3_finalize(s.st);
      s.st = nullptr;
    }
    return names;
  };
  p.firstValue = [&s](const std::string& sql) {
    std::string error;
    std::vector<std::string> row;
    if (!LogbookSource_Run(s, sql, error) || LogbookSource_Next(s, row, error) != 1 || row.empty()) return std::string();
    return row[0];
  };
  return p;
}

// ------------------------------------------------------------------ row feed

QsoOutcome QsoSeq_GridIfLonger(QsoPipeline& pl, const QsoInputs& in) {
  if (Utf8Length(in.GRIDSQUARE) > 2) QsoStep_Grid(pl.q, in.GRIDSQUARE);
  return Qso_Stored;
}

QsoOutcome QsoSeq_ShortState(QsoPipeline& pl, const QsoInputs& in) {
  if (Utf8Length(in.STATE) <= 3) pl.q.state = in.STATE;
  return Qso_Stored;
}

namespace {
// The satellite name comes before the band step, so for 13 cm the band step's
// own satellite rule has the last word.
constexpr QsoSequenceStep kAccessSteps[] = {
    QsoSeq_Mode,       QsoSeq_Date,     QsoSeq_Call,       QsoSeq_Time,         QsoSeq_Satellite,
    QsoSeq_Band,       QsoSeq_Counted,  QsoSeq_PlainFields, QsoSeq_GridIfLonger, QsoSeq_OwnGrid,
    QsoSeq_CqZone,     QsoSeq_ItuZone,  QsoSeq_Iota,       QsoSeq_Continent,    QsoSeq_Power,
    QsoSeq_ShortState, QsoSeq_County,   QsoSeq_Swl,        QsoSeq_Comment,      QsoSeq_State,
    QsoSeq_NationalGrid, QsoSeq_Distance, QsoSeq_CountryRules, QsoSeq_ZoneChecks};
}  // namespace

const QsoSequence kAccessSequence{kAccessSteps};

void LogbookRowInputs(const std::vector<std::string>& cols, QsoInputs& in) {
  static const std::string kEmpty;
  auto col = [&](int i) -> const std::string& { return static_cast<size_t>(i) < cols.size() ? cols[size_t(i)] : kEmpty; };
  ClearQsoInputs(in);
  in.CALL = TrimSpaces(col(Row_Call));
  in.FREQ = TrimSpaces(col(Row_Freq));
  in.SAT_NAME = col(Row_SatName);
  in.BAND = UpperTrim(col(Row_Band));
  in.NAME = UpperTrim(col(Row_Name));  // stored exactly: the INSERT binds its values
  in.QTH = UpperTrim(col(Row_Qth));
  in.GRIDSQUARE = UpperTrim(col(Row_Grid));
  in.CQZ = TrimSpaces(col(Row_Cqz));
  in.ITUZ = TrimSpaces(col(Row_Ituz));
  in.IOTA = UpperTrim(col(Row_Iota));
  in.CONT = UpperTrim(col(Row_Cont));
  in.TX_PWR = ExtractNumber(TrimSpaces(col(Row_TxPwr)));
  in.RX_PWR = ExtractNumber(TrimSpaces(col(Row_RxPwr)));
  in.STATE = TrimSpaces(col(Row_State));
  in.SWL = col(Row_Swl);
  in.COMMENT = UpperTrim(col(Row_Comment));
  in.MODE = UpperCaseRecord(col(Row_Mode));  // not trimmed: the mode step sees the blanks
}

void AccessRowInputs(const std::vector<std::string>& cols, int64_t logType, QsoInputs& in) {
  LogbookRowInputs(cols, in);
  auto col = [&](int i) { return static_cast<size_t>(i) < cols.size() ? std::string_view(cols[size_t(i)]) : ""; };
  in.SUBMODE = UpperCaseRecord(col(Row_Submode));
  in.QSO_DATE = col(Row_QsoDate);
  in.TIME_ON = TrimSpaces(col(Row_TimeOn));
  in.TIME_OFF = TrimSpaces(col(Row_TimeOff));
  // VQLog keeps the frequency in Hz with decimals: its whole part only.
  if (logType == LogType_VqLog) in.FREQ = in.FREQ.substr(0, in.FREQ.find('.'));
  in.MY_GRIDSQUARE = UpperTrim(col(Row_MyGrid));
  in.CNTY = UpperTrim(col(Row_Cnty));
  for (char& c : in.COMMENT)
    if (c == '\r' || c == '\n') c = ' ';
}

// ------------------------------------------------------------------ reader

namespace {

// The statements of the log source's type; HRD, LogHX and VQLog ask their
// sources first. false with error set when a source cannot be opened.
bool SetQueries(const LogSource& src, const std::string& dsn, AccessQueries& q, LogbookSource& log, std::string& error) {
  const int64_t type = src.LogType;
  const LogbookTables tables = AccessTablesOf(type, src.Table);
  if (type == LogType_VqLog) {
    // The diploma columns come from VQLog's config.mdb beside the log; without it they stay empty.
    LogbookSource config;
    std::string ignored;
    const bool open = LogbookSource_Open(config, FolderOf(src.File) + "config.mdb", {"Diplomas"}, "", "", "", ignored);
    AccessProbe probe = LogbookSource_Probe(config);
    q = AccessLogQueries(type, src.Table, open ? &probe : nullptr);
    LogbookSource_Close(config);
  }
  if (!LogbookSource_OpenLog(log, type, src.File, tables, dsn, src.User, src.Password, error)) return false;
  if (type != LogType_VqLog) {
    AccessProbe probe = LogbookSource_Probe(log);
    q = AccessLogQueries(type, src.Table, &probe);
  }
  return true;
}

// Types 8 and 14 name the user's own data source in File.
bool ReadsUserDataSource(int64_t logType) { return logType == LogType_HrdDsn || logType == LogType_MixwDsn; }

// SQLite's own message inside the diagnostic of an SQLite ODBC driver, the
// only drivers whose sources are read: "[SQLite]no such column: X (1)".
std::string DriverSqliteMessage(std::string_view diagnostic) {
  if (!diagnostic.empty() && diagnostic[0] == '[' && diagnostic.find(']') != std::string_view::npos)
    diagnostic.remove_prefix(diagnostic.find(']') + 1);
  const size_t code = diagnostic.rfind(" (");
  if (code != std::string_view::npos && diagnostic.back() == ')') {
    const std::string_view number = diagnostic.substr(code + 2, diagnostic.size() - code - 3);
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      diagnostic.remove_suffix(diagnostic.size() - code);
  }
  return std::string(diagnostic);
}

}  // namespace

int64_t OpenAccessLog(const LogSource& source, LogbookSource& log, std::string& error) {
  const int64_t logType = source.LogType;
  const bool userSource = ReadsUserDataSource(logType);
  const std::string dsn = userSource ? source.File : std::string();
  AccessQueries q;
  if (!SetQueries(source, dsn, q, log, error)) return -1;
  // A type not read here, or a refused table list: no contacts.
  if (q.count.empty()) return 0;
  int64_t contacts = 0;
  std::string failed;
  std::vector<std::string> row;
  // The open found the log's tables. A table the user picked, or a data
  // source's, that lacks a column the statements name is no log of the kind;
  // one of the kind's own name in a file that lacks one has a damaged
  // definition (a byte of a name changed), so its contacts would be lost unsaid.
  auto refused = [&] {
    if (userSource) {
      error = LogbookShapeMessage("data source " + dsn, logType, DriverSqliteMessage(failed));
      if (error.empty()) error = "The data source " + dsn + " cannot be read: " + failed;
      return int64_t{-1};
    }
    if (LogbookTablesPicked(logType))
      error = LogbookShapeMessage("file " + source.File, logType, failed,
                                  {AccessTablesOf(logType, source.Table).own, LogbookSource_Probe(log).columnsOf});
    if (error.empty()) error = "The Access file " + source.File + " is damaged: " + failed;
    return int64_t{-1};
  };
  if (!LogbookSource_Run(log, q.count, failed)) return refused();
  while (LogbookSource_Next(log, row, failed) == 1) contacts += row.empty() ? 0 : std::atoll(row[0].c_str());
  if (contacts <= 0) return contacts;
  if (!LogbookSource_Run(log, q.select, failed)) return refused();
  return contacts;
}

void ReadAccessLog(int64_t parameter) {
  const LogSource& source = *CurrentLogSource;
  const int64_t logType = source.LogType;
  LogbookSource log;
  std::vector<std::string> row;
  LogReader reader;
  reader.sequence = kAccessSequence;
  reader.open = [&](std::string& error) { return OpenAccessLog(source, log, error); };
  reader.next = [&](QsoInputs& in) {
    std::string failure;
    const int rc = LogbookSource_Next(log, row, failure);
    if (rc < 0) reader.failure = "The log " + source.File + " cannot be read: " + failure;
    if (rc != 1) return false;
    AccessRowInputs(row, logType, in);
    return true;
  };
  reader.close = [&] { LogbookSource_Close(log); };
  ReaderFrame_Run(reader, parameter);
}
