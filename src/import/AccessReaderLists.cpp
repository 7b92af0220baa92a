// The logs inside Access logbooks and the tables of data sources, for the
// log-source windows.
#include "import/AccessReader.h"

#include "core/Constants.h"
#include "import/SqlLogSchemas.h"
#include "platform/DataSource.h"

namespace {

// Every row of a statement on a table of the logbook of a log type.
std::vector<std::vector<std::string>> FileRows(const std::string& path, int64_t logType, const std::string& table,
                                               const std::string& sql, std::string& error) {
  std::vector<std::vector<std::string>> rows;
  LogbookSource s;
  if (LogbookSource_OpenLog(s, logType, path, {{table}, {}}, "", "", "", error) && LogbookSource_Run(s, sql, error)) {
    std::vector<std::string> row;
    int rc;
    while ((rc = LogbookSource_Next(s, row, error)) == 1) rows.push_back(row);
    if (rc < 0) rows.clear();
  }
  LogbookSource_Close(s);
  return rows;
}

}  // namespace

std::string JoinTableList(const std::vector<std::string>& names) {
  std::string table;
  for (const std::string& n : names) table += (table.empty() ? "" : "|") + n;
  return table;
}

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

std::vector<std::vector<std::string>> Kx0qlbLogList(const std::string& path, std::string& error) {
  return FileRows(path, LogType_Kx0qlbLog, "Aconfig", "Select LogName, LogFileName From Aconfig", error);
}

std::vector<std::vector<std::string>> CheckLogLogList(const std::string& path, std::string& error) {
  return FileRows(path, LogType_CheckLogMdb, "CONFIG",
                  "Select CALLSIGN,NAME, LOGTABLE From CONFIG Order BY CALLSIGN,NAME", error);
}

std::vector<std::string> LogHxLogList(const std::string& path, std::string& error) {
  return LogHxLogTables(FileSourceTables(path, error));
}

std::string HrdMdbTable(const std::string& path, std::string& error) {
  const std::vector<std::string> tables = FileSourceTables(path, error);
  if (!error.empty()) return {};
  // Access names are compared in any letter case.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
  };
  for (const char* name : {"table_hrd_contacts_v01", "TBL_LOGBOOK"})
    for (const std::string& t : tables)
      if (lower(t) == lower(name)) return name;
  error = NoLogbookTableMessage("file " + path, LogType_HrdMdb);
  return {};
}

std::string DsnFirstTable(const std::string& dsn) {
  std::string error;
  OdbcConnection* c = dsn.empty() ? nullptr : OdbcConnect(dsn, "", "", error);
  const std::vector<std::string> tables = OdbcTables(c);
  OdbcClose(c);
  return tables.empty() ? std::string() : tables.front();
}
