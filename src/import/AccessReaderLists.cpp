// The logs inside Access logbooks and the tables of data sources, for the
// log-source windows.
#include "import/AccessReader.h"

#include "core/Constants.h"
#include "import/SqlLogSchemas.h"
#include "platform/DataSource.h"

namespace {

// The kinds whose file lists its logs in a table: that table, and the statement that reads the list.
struct LogList {
  int64_t logType;
  const char* table;
  const char* select;
};
// AccessLogListTable hands out the table name from here, and LogListRows uses both strings. A kind
// that is not listed gets the empty entry of LogListOf.
constexpr LogList kLogLists[] = {
    {LogType_Kx0qlbLog, "Aconfig", "Select LogName, LogFileName From Aconfig"},
    {LogType_CheckLogMdb, "CONFIG", "Select CALLSIGN,NAME, LOGTABLE From CONFIG Order BY CALLSIGN,NAME"},
};

const LogList& LogListOf(int64_t logType) {
  for (const LogList& l : kLogLists)
    if (l.logType == logType) return l;
  // Static because a reference to it is returned; a plain local would be gone by the time the
  // caller reads it.
  static constexpr LogList kNone{LogType_None, "", ""};
  return kNone;
}

// Every row of the log list of the logbook of a log type.
std::vector<std::vector<std::string>> LogListRows(const std::string& path, int64_t logType, std::string& error) {
  const LogList& list = LogListOf(logType);
  std::vector<std::vector<std::string>> rows;
  LogbookSource s;
  // The list table is passed as the only own table, so opening fails with error set when the file
  // lacks it. The && keeps the statement from running on a source that did not open.
  if (LogbookSource_OpenLog(s, logType, path, {{list.table}, {}}, "", "", "", error) &&
      LogbookSource_Run(s, list.select, error)) {
    std::vector<std::string> row;
    int rc;
    while ((rc = LogbookSource_Next(s, row, error)) == 1) rows.push_back(row);
    // A failure part way drops the rows read so far: the caller gets the whole list or an empty
    // one with error set, not a cut one.
    if (rc < 0) rows.clear();
  }
  // Reached on every path, a failed open included.
  LogbookSource_Close(s);
  return rows;
}

}  // namespace

std::string JoinTableList(const std::vector<std::string>& names) {
  std::string table;
  for (const std::string& n : names) table += (table.empty() ? "" : "|") + n;
  return table;
}

// Names A and O'B become 'A','O''B', the form IsQuotedNameList accepts. No names give an empty
// text, which it refuses.
std::string QuotedNameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) {
    list += list.empty() ? "'" : ",'";
    for (char c : n) list += c == '\'' ? std::string("''") : std::string(1, c);
    list += '\'';
  }
  return list;
}

std::vector<std::string> LogHxLogTables(const std::vector<std::string>& tables) {
  std::vector<std::string> logs;
  for (const std::string& t : tables)
    if (t != "Bands" && t != "Modes") logs.push_back(t);
  return logs;
}

std::string AccessLogListTable(int64_t logType) { return LogListOf(logType).table; }

std::vector<std::vector<std::string>> Kx0qlbLogList(const std::string& path, std::string& error) {
  return LogListRows(path, LogType_Kx0qlbLog, error);
}

std::vector<std::vector<std::string>> CheckLogLogList(const std::string& path, std::string& error) {
  return LogListRows(path, LogType_CheckLogMdb, error);
}

std::vector<std::string> LogHxLogList(const std::string& path, std::string& error) {
  // A file that cannot be read passes this check, so it is FileSourceTables that reports it.
  if (!LogbookFileOfKind(path, LogType_LogHx, error)) return {};
  return LogHxLogTables(FileSourceTables(path, error));
}

std::string HrdMdbTable(const std::string& path, std::string& error) {
  if (!LogbookFileOfKind(path, LogType_HrdMdb, error)) return {};
  const std::vector<std::string> tables = FileSourceTables(path, error);
  // A read failure keeps its own message; going on would replace it with the one for a missing
  // table.
  if (!error.empty()) return {};
  // Access names are compared in any letter case.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
  };
  // The contacts table wins when a file has both. The spelling returned is the one written here,
  // not the file's, because AccessTablesOf and AccessLogQueries compare "TBL_LOGBOOK" exactly.
  for (const char* name : {"table_hrd_contacts_v01", "TBL_LOGBOOK"})
    for (const std::string& t : tables)
      if (lower(t) == lower(name)) return name;
  error = NoLogbookTableMessage("file " + path, LogType_HrdMdb);
  return {};
}

std::string DsnFirstTable(const std::string& dsn, std::string* error) {
  std::string why;
  // An empty name opens nothing: c stays null and the reason stays empty.
  OdbcConnection* c = dsn.empty() ? nullptr : OdbcConnect(dsn, "", "", why);
  if (error) *error = why;
  const std::vector<std::string> tables = OdbcTables(c);
  OdbcClose(c);
  return tables.empty() ? std::string() : tables.front();
}
