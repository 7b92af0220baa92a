// The MySQL/MariaDB logbook reader on the reader frame, and the listings of
// the MySQL log window.
#include "import/MysqlLogReader.h"

#include "import/ReaderFrame.h"
#include "import/SqlLogRows.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/SiteConfig.h"

#include <mysql.h>
#include <mysqld_error.h>
#include <errmsg.h>

#include <chrono>
#include <mutex>

namespace {

unsigned ConnectTimeoutSeconds() {
  const std::string s = SiteConfig_String("MySqlConnectTimeoutSeconds", "10");
  const int64_t n = IsNumeric(s) ? std::stoll(s) : 10;
  return n > 0 && n < 3600 ? static_cast<unsigned>(n) : 10;
}

std::string QueryError(MYSQL* m, const std::string& what) { return what + ": " + mysql_error(m); }

// A result column the server sends as bytes (a BLOB or BINARY column) where
// the log type has text.
bool BinaryTextColumn(const MYSQL_FIELD& f) {
  if (f.charsetnr != 63) return false;
  switch (f.type) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR: return true;
    default: return false;
  }
}

// First column of the first row as a number; false when the query fails.
bool QueryNumber(MYSQL* m, const std::string& sql, int64_t& value) {
  value = 0;
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) return false;
  MYSQL_RES* res = mysql_store_result(m);
  if (!res) return false;
  if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) value = std::atoll(row[0]);
  mysql_free_result(res);
  return true;
}

// First column of every row; false when the query fails.
bool QueryColumn(MYSQL* m, const std::string& sql, std::vector<std::string>& out) {
  out.clear();
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) return false;
  MYSQL_RES* res = mysql_store_result(m);
  if (!res) return false;
  while (MYSQL_ROW row = mysql_fetch_row(res)) out.emplace_back(row[0] ? row[0] : "");
  mysql_free_result(res);
  return true;
}

MYSQL* OpenFor(const LogSource& s, const std::string& database, std::string& error, MySqlFailure* failure = nullptr) {
  return OpenMySqlDatabase(s.Server, s.Port, database, s.User, s.Password, error, failure);
}

}  // namespace

MySqlFailure ClassifyMySqlConnectError(unsigned clientError, bool timedOut) {
  switch (clientError) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR: return MySqlFailure::LoginRefused;
    case ER_BAD_DB_ERROR: return MySqlFailure::UnknownDatabase;
    case CR_UNKNOWN_HOST: return MySqlFailure::UnknownHost;
    // The client reports a connect or handshake that waited out its time-out
    // as a failed connect or a lost connection; only the time tells them apart.
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR: return timedOut ? MySqlFailure::NoAnswer : MySqlFailure::Refused;
    case CR_SERVER_LOST: return timedOut ? MySqlFailure::NoAnswer : MySqlFailure::Other;
    default: return MySqlFailure::Other;
  }
}

std::string MySqlConnectMessage(MySqlFailure failure, const std::string& host, int64_t port, const std::string& database,
                                unsigned timeoutSeconds, const std::string& clientText) {
  const std::string at = host + ":" + std::to_string(port);
  std::string why;
  switch (failure) {
    case MySqlFailure::LoginRefused: why = "The server refused the user name or password."; break;
    case MySqlFailure::UnknownDatabase: why = "The server has no database \"" + database + "\"."; break;
    case MySqlFailure::Refused: why = "No MySQL server answers at " + at + "."; break;
    case MySqlFailure::UnknownHost: why = "The server name " + host + " is unknown."; break;
    case MySqlFailure::NoAnswer:
      why = "The server at " + at + " did not answer within " + std::to_string(timeoutSeconds) +
            (timeoutSeconds == 1 ? " second." : " seconds.");
      break;
    case MySqlFailure::None:
    case MySqlFailure::Other: why = "The connection to " + at + " failed."; break;
  }
  // The client's own text names user and host, never the password.
  return "No connection to the MySQL server.\n" + why + "\n(" + clientText + ")";
}

MYSQL* OpenMySqlDatabase(const std::string& host, int64_t port, const std::string& database, const std::string& user,
                         const std::string& password, std::string& error, MySqlFailure* failure) {
  static std::once_flag init;
  std::call_once(init, [] { mysql_library_init(0, nullptr, nullptr); });
  MYSQL* m = mysql_init(nullptr);
  if (!m) {
    error = "No memory for a MySQL connection.";
    return nullptr;
  }
  const unsigned timeout = ConnectTimeoutSeconds();
  const unsigned noLocalFiles = 0;
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);  // a server never reads our files
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  mysql_options(m, MYSQL_READ_DEFAULT_GROUP, "trophycheck-none");  // no option file of the user changes the link
  const auto start = std::chrono::steady_clock::now();
  if (port < 0 || port > 65535 ||
      !mysql_real_connect(m, host.c_str(), user.c_str(), password.c_str(), database.empty() ? nullptr : database.c_str(),
                          static_cast<unsigned>(port), nullptr, 0)) {
    const bool timedOut = std::chrono::steady_clock::now() - start >= std::chrono::seconds(timeout);
    const MySqlFailure why = ClassifyMySqlConnectError(mysql_errno(m), timedOut);
    error = MySqlConnectMessage(why, host, port, database, timeout, mysql_error(m));
    if (failure) *failure = why;
    mysql_close(m);
    return nullptr;
  }
  // The user's log is only read: the server refuses any change in this session.
  static constexpr std::string_view kReadOnly = "SET SESSION TRANSACTION READ ONLY";
  if (mysql_real_query(m, kReadOnly.data(), kReadOnly.size()) != 0) {
    error = QueryError(m, "The MySQL session could not be made read-only");
    mysql_close(m);
    return nullptr;
  }
  return m;
}

void ReadMySqlLog(int64_t parameter) {
  const LogSource& source = *CurrentLogSource;
  const int64_t logType = source.LogType;
  MYSQL* m = nullptr;
  MYSQL_RES* res = nullptr;
  unsigned columns = 0;
  LogReader reader;
  reader.open = [&](std::string& error) -> int64_t {
    m = OpenFor(source, source.Database, error);
    if (!m) return -1;
    bool hasSubmode = false;
    if (logType == LogType_MySqlHrd && HrdNeedsSubmodeProbe(source.Table)) {
      std::vector<std::string> found;
      if (!QueryColumn(m, HrdSubmodeProbe(source.Table), found)) {
        error = QueryError(m, "The HRD table \"" + source.Table + "\" cannot be read");
        return -1;
      }
      hasSubmode = !found.empty();
    }
    SqlLogQueries q = MysqlLogQueries(logType, source.Table, hasSubmode);
    if (q.count.empty()) {
      error = "Log type " + std::to_string(logType) + " is no MySQL log.";
      return -1;
    }
    int64_t contacts = 0;
    if (!QueryNumber(m, q.count, contacts)) {
      error = QueryError(m, "The log cannot be counted");
      return -1;
    }
    if (contacts <= 0) return contacts;
    if (logType == LogType_MySqlLog4Om) {
      int64_t version = 0;
      if (QueryNumber(m, "Select DBVersion FROM informations", version) && version < 6) q.select = q.selectOld;
    }
    if (mysql_real_query(m, q.select.data(), q.select.size()) != 0 || !(res = mysql_use_result(m))) {
      error = QueryError(m, "The log cannot be read");
      return -1;
    }
    columns = std::min(mysql_num_fields(res), static_cast<unsigned>(kLogRowColumns));
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < columns; ++i) {
      if (BinaryTextColumn(fields[i])) {
        error = "The log table \"" + StationTableName(source.Table) + "\" holds binary data in column \"" +
                fields[i].name + "\", where the log type has text.";
        return -1;
      }
    }
    return contacts;
  };
  auto produce = [&](QsoInputs& in, std::string& failure) -> int {
    MYSQL_ROW row = mysql_fetch_row(res);
    if (!row) {
      // A connection lost part-way would otherwise pass for the log's end.
      if (mysql_errno(m) == 0) return 0;
      failure = QueryError(m, "Reading the log stopped");
      return -1;
    }
    const unsigned long* lengths = mysql_fetch_lengths(res);
    std::string_view cols[kLogRowColumns];
    for (unsigned i = 0; i < columns; ++i)
      if (row[i]) cols[i] = std::string_view(row[i], lengths[i]);
    SqlLogRowInputs(cols, static_cast<int>(columns), logType, nullptr, in);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    if (res) mysql_free_result(res);
    res = nullptr;
    if (m) mysql_close(m);
    m = nullptr;
  }, parameter);
}

bool ListMySqlDatabases(const LogSource& server, std::vector<std::string>& databases, std::string& error,
                        MySqlFailure* failure) {
  databases.clear();
  if (failure) *failure = MySqlFailure::None;
  MYSQL* m = OpenFor(server, "", error, failure);
  if (!m) return false;
  const bool ok = QueryColumn(m, "SHOW DATABASES", databases);
  if (!ok) error = QueryError(m, "The databases cannot be listed");
  mysql_close(m);
  return ok;
}

bool ListMySqlTables(const LogSource& server, std::vector<std::string>& tables, std::string& error,
                     MySqlFailure* failure) {
  tables.clear();
  if (failure) *failure = MySqlFailure::None;
  MYSQL* m = OpenFor(server, server.Database, error, failure);
  if (!m) return false;
  const bool ok = QueryColumn(m, "SHOW TABLES", tables);
  if (!ok) error = QueryError(m, "The tables cannot be listed");
  mysql_close(m);
  return ok;
}

bool ListStationProfiles(const LogSource& server, std::vector<StationProfile>& stations, std::string& error) {
  stations.clear();
  MYSQL* m = OpenFor(server, server.Database, error);
  if (!m) return false;
  static constexpr std::string_view kSql =
      "SELECT station_id,station_profile_name,station_callsign FROM station_profile ORDER BY station_callsign";
  MYSQL_RES* res = nullptr;
  const bool ok = mysql_real_query(m, kSql.data(), kSql.size()) == 0 && (res = mysql_store_result(m)) != nullptr;
  if (!ok) error = QueryError(m, "The station profiles cannot be listed");
  while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
    stations.push_back({row[0] ? std::atoll(row[0]) : 0, row[1] ? row[1] : "", row[2] ? row[2] : ""});
  if (res) mysql_free_result(res);
  mysql_close(m);
  return true;
}

std::string StationIdsText(const std::vector<int64_t>& ids) {
  std::string s;
  for (int64_t id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return s;
}

std::string StationSourceTable(const std::string& table, const std::string& ids) {
  return ids.empty() ? table : table + "|" + ids;
}
