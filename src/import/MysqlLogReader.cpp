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
#include "core/gui/Workers.h"

#include <mysql.h>
#include <mysqld_error.h>
#include <errmsg.h>
#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace {

using WaitClock = std::chrono::steady_clock;

unsigned ConnectTimeoutSeconds() {
  const std::string s = SiteConfig_String("MySqlConnectTimeoutSeconds", "10");
  const int64_t n = IsNumeric(s) ? std::stoll(s) : 10;
  return n > 0 && n < 3600 ? static_cast<unsigned>(n) : 10;
}

// What a statement of a log read may wait for the server: its own work on the
// log (the sort of a large table) comes before the first row.
unsigned ReadTimeoutSeconds() {
  const int64_t n = LogbookReadBound().count();
  return n > 0 && n < 86400 ? static_cast<unsigned>(n) : 600;
}

std::string SecondsText(unsigned n) { return std::to_string(n) + (n == 1 ? " second" : " seconds"); }

// The largest packet the client takes: a row of the log with every column at
// the frame's cap and its length. The client's own bound (1 GB) would let a
// server fill the memory with one row before anything is read of it.
constexpr unsigned long kLargestPacket = 2ul << 20;
static_assert(kLogRowColumns * (kReaderFieldCap + 9) < kLargestPacket);

std::string AddressOf(const std::string& host, int64_t port) { return host + ":" + std::to_string(port); }

std::string PortMessage(const std::string& text) {
  return "The port \"" + text + "\" is not a whole number from 1 to 65535.";
}

// What is wrong with a server as typed (blanks around it taken off), "" for
// none; host then gets the name or address to connect to.
std::string ServerFault(const std::string& typed, std::string& host) {
  const size_t first = typed.find_first_not_of(" \t"), last = typed.find_last_not_of(" \t");
  const std::string text = first == std::string::npos ? "" : typed.substr(first, last - first + 1);
  constexpr const char* kRule =
      ": a server is four whole numbers from 0 to 255 with dots between, such as 127.0.0.1, or a host name.";
  const std::string named = "The server address \"" + typed + "\" is ";
  if (text.empty()) return "No server address is given" + std::string(kRule);
  if (text.find(':') != std::string::npos) {
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return named + "malformed" + kRule;
    host = text;
    return "";
  }
  std::vector<std::string> parts{""};
  bool letters = false;
  for (char c : text) {
    if (c == '.') {
      parts.emplace_back();
      continue;
    }
    const bool digit = c >= '0' && c <= '9', letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!digit && !letter && c != '-' && c != '_') return named + "malformed" + kRule;
    letters = letters || !digit;
    parts.back() += c;
  }
  if (letters) {
    // A host name: labels of 1 to 63 characters, "-" inside only.
    for (const std::string& p : parts)
      if (p.empty() || p.size() > 63 || p.front() == '-' || p.back() == '-') return named + "malformed" + kRule;
    if (text.size() > 253) return named + "malformed" + kRule;
    host = text;
    return "";
  }
  // Numbers and dots alone are an address, which needs all four numbers.
  bool missing = parts.size() < 4;
  for (const std::string& p : parts) missing = missing || p.empty();
  if (parts.size() > 4) return named + "malformed" + kRule;
  if (missing) return named + "incomplete" + kRule;
  std::string plain;
  for (const std::string& p : parts) {
    const size_t digits = p.find_first_not_of('0');
    const std::string n = digits == std::string::npos ? "0" : p.substr(digits);
    if (n.size() > 3 || std::stoi(n) > 255) return named + "out of range" + kRule;
    plain += (plain.empty() ? "" : ".") + n;
  }
  host = plain;
  return "";
}

// One exchange with the server: the log-in, or a statement with its whole
// answer. The client's read and connect time-outs hold for each wait on the
// socket alone, so a server sending a byte now and then could hold an
// exchange for ever; every wait of the exchange draws on one allowance.
struct ServerWait {
  WaitClock::duration left;
  bool ranOut = false;     // the allowance is spent: no answer in time
  bool cancelled = false;  // the workers' cancel ended it
  explicit ServerWait(unsigned seconds) : left(std::chrono::seconds(seconds)) {}
};

// The exchange of the MySQL calls the thread is making.
thread_local ServerWait* t_exchange = nullptr;

struct InExchange {
  ServerWait* outer;
  explicit InExchange(ServerWait& w) : outer(t_exchange) { t_exchange = &w; }
  ~InExchange() { t_exchange = outer; }
  InExchange(const InExchange&) = delete;
  InExchange& operator=(const InExchange&) = delete;
};

// The client's wait for its socket (MARIADB_OPT_IO_WAIT), before each read or
// write that would block: > 0 ready, 0 time-out, < 0 error. It waits in short
// steps so that a cancel ends it at once, and never past the exchange's
// allowance or the client's own time-out.
int WaitForServer(my_socket socket, my_bool reading, int timeoutMs) {
  ServerWait* w = t_exchange;
  pollfd p{socket, static_cast<short>(reading ? POLLIN : POLLOUT), 0};
  const auto begin = WaitClock::now();
  const WaitClock::duration clientLeft = std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (w && Worker_CancelRequested()) {
      w->cancelled = true;
      return 0;
    }
    const auto now = WaitClock::now();
    WaitClock::duration step = std::chrono::milliseconds(100);
    if (w) step = std::min(step, w->left);
    if (timeoutMs >= 0) step = std::min(step, clientLeft - (now - begin));
    if (step <= WaitClock::duration::zero()) {
      if (w) w->ranOut = true;
      return 0;
    }
    const int rc = poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(step).count()));
    if (w) w->left -= WaitClock::now() - now;
    if (rc > 0 || (rc < 0 && errno != EINTR)) return rc;
  }
}

// Why a statement failed: no answer within its time, the connection lost, or
// the server's own error. Empty after a cancel.
std::string StatementError(MYSQL* m, const ServerWait& w, const std::string& at, unsigned seconds,
                           const std::string& what) {
  if (w.cancelled) return "";
  if (w.ranOut) return what + ": the server at " + at + " did not answer a statement within " + SecondsText(seconds) + ".";
  const unsigned e = mysql_errno(m);
  // This client reports the packet it refused as a lost connection; its own
  // flag tells the two apart (1: the packet did not fit, 2: the link broke).
  if (e == CR_NET_PACKET_TOO_LARGE || (e == CR_SERVER_LOST && m->net.error == 1))
    return what + ": the server at " + at + " sent more than a row can hold (" +
           std::to_string(kLargestPacket >> 20) + " MB).";
  if (e == CR_SERVER_LOST || e == CR_SERVER_GONE_ERROR)
    return what + ": the connection to " + at + " was lost (" + mysql_error(m) + ").";
  return what + ": " + mysql_error(m);
}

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

// The server's refusal of a log statement for a table or column the log
// lacks, told as a log of another kind; "" for any other failure.
std::string LogShapeError(MYSQL* m, const LogSource& source) {
  const unsigned e = mysql_errno(m);
  if (e != ER_NO_SUCH_TABLE && e != ER_BAD_FIELD_ERROR) return "";
  const std::string place = "database \"" + source.Database + "\"";
  const std::string table = StationTableName(source.Table);
  if (e == ER_NO_SUCH_TABLE) return NoLogbookTableMessage(place, source.LogType, table);
  // "Unknown column 'station_id' in 'WHERE'": the column between the first quotes.
  const std::string text = mysql_error(m);
  const size_t open = text.find('\''), close = open == std::string::npos ? open : text.find('\'', open + 1);
  const std::string column = close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
  return MissingLogbookColumnMessage(place, source.LogType, table, column);
}

// A connection, where it goes (for messages) and the time each statement has.
struct Link {
  MYSQL* m = nullptr;
  std::string at;
  unsigned seconds = 0;
};

// Sends sql and takes its whole answer in one exchange; null with error set
// (empty after a cancel) when it fails. answered: the server gave its own error.
MYSQL_RES* Ask(const Link& l, std::string_view sql, const std::string& what, std::string& error,
               bool* answered = nullptr) {
  ServerWait w(l.seconds);
  InExchange in(w);
  MYSQL_RES* res = nullptr;
  if (mysql_real_query(l.m, sql.data(), sql.size()) == 0) res = mysql_store_result(l.m);
  if (!res) error = StatementError(l.m, w, l.at, l.seconds, what);
  if (answered) *answered = !res && !w.ranOut && !w.cancelled && mysql_errno(l.m) < CR_MIN_ERROR;
  return res;
}

// First column of the first row as a number; false when the statement fails.
bool QueryNumber(const Link& l, std::string_view sql, const std::string& what, int64_t& value, std::string& error,
                 bool* answered = nullptr) {
  value = 0;
  MYSQL_RES* res = Ask(l, sql, what, error, answered);
  if (!res) return false;
  if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) value = std::atoll(row[0]);
  mysql_free_result(res);
  return true;
}

// First column of every row; false when the statement fails.
bool QueryColumn(const Link& l, std::string_view sql, const std::string& what, std::vector<std::string>& out,
                 std::string& error) {
  out.clear();
  MYSQL_RES* res = Ask(l, sql, what, error);
  if (!res) return false;
  while (MYSQL_ROW row = mysql_fetch_row(res)) out.emplace_back(row[0] ? row[0] : "");
  mysql_free_result(res);
  return true;
}

// Closes the connection; its farewell to the server is an exchange too.
void Close(MYSQL* m) {
  ServerWait w(ConnectTimeoutSeconds());
  InExchange in(w);
  mysql_close(m);
}

// A connection for the window's listings, whose statements have the connect time.
MYSQL* OpenFor(const LogSource& s, const std::string& database, std::string& error, MySqlFailure* failure, Link& link) {
  link = {OpenMySqlDatabase(s.Server, s.Port, database, s.User, s.Password, error, failure), AddressOf(s.Server, s.Port),
          ConnectTimeoutSeconds()};
  return link.m;
}

// The listing's failure kind when a statement failed: a cancel, or None.
void NoteStatementFailure(const std::string& error, MySqlFailure* failure) {
  if (failure) *failure = error.empty() ? MySqlFailure::Cancelled : MySqlFailure::None;
}

}  // namespace

MySqlFailure ClassifyMySqlConnectError(unsigned clientError, bool timedOut) {
  switch (clientError) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR: return MySqlFailure::LoginRefused;
    case ER_BAD_DB_ERROR: return MySqlFailure::UnknownDatabase;
    case CR_UNKNOWN_HOST: return MySqlFailure::UnknownHost;
    // The client reports a connect or handshake that waited out its time as a
    // failed connect or a lost connection; only the time tells them apart.
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR: return timedOut ? MySqlFailure::NoAnswer : MySqlFailure::Refused;
    case CR_SERVER_LOST:
    case CR_SERVER_GONE_ERROR: return timedOut ? MySqlFailure::NoAnswer : MySqlFailure::Lost;
    default: return MySqlFailure::Other;
  }
}

std::string MySqlConnectMessage(MySqlFailure failure, const std::string& host, int64_t port, const std::string& database,
                                unsigned timeoutSeconds, const std::string& clientText) {
  const std::string at = AddressOf(host, port);
  std::string why;
  switch (failure) {
    case MySqlFailure::Cancelled: return "";
    case MySqlFailure::LoginRefused: why = "The server refused the user name or password."; break;
    case MySqlFailure::UnknownDatabase: why = "The server has no database \"" + database + "\"."; break;
    case MySqlFailure::Refused: why = "No MySQL server answers at " + at + "."; break;
    case MySqlFailure::UnknownHost: why = "The server name " + host + " is unknown."; break;
    case MySqlFailure::NoAnswer:
      why = "The server at " + at + " did not answer the log-in within " + SecondsText(timeoutSeconds) + ".";
      break;
    case MySqlFailure::Lost: why = "The connection to " + at + " was lost during the log-in."; break;
    case MySqlFailure::BadPort: why = PortMessage(std::to_string(port)); break;
    case MySqlFailure::BadAddress: {
      std::string ignored;
      why = ServerFault(host, ignored);
      break;
    }
    case MySqlFailure::None:
    case MySqlFailure::Other: why = "The connection to " + at + " failed."; break;
  }
  // The client's own text names user and host, never the password.
  return "No connection to the MySQL server.\n" + why + (clientText.empty() ? "" : "\n(" + clientText + ")");
}

bool ReadMySqlPort(const std::string& text, int64_t& port, std::string& error) {
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  port = 0;
  bool ok = !digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos;
  if (ok) port = std::stoll(digits);
  ok = ok && port >= 1 && port <= 65535;
  if (!ok) {
    error = PortMessage(text);
    port = 0;
  }
  return ok;
}

bool ReadMySqlServer(const std::string& text, std::string& host, std::string& error) {
  std::string read;
  error = ServerFault(text, read);
  if (error.empty()) host = read;
  return error.empty();
}

MYSQL* OpenMySqlDatabase(const std::string& typedHost, int64_t port, const std::string& database,
                         const std::string& user, const std::string& password, std::string& error,
                         MySqlFailure* failure) {
  static std::once_flag init;
  std::call_once(init, [] { mysql_library_init(0, nullptr, nullptr); });
  if (failure) *failure = MySqlFailure::None;
  const unsigned timeout = ConnectTimeoutSeconds();
  // A part missing must not fall back on some address (this machine's) that nobody typed.
  std::string host;
  if (!ReadMySqlServer(typedHost, host, error)) {
    error = MySqlConnectMessage(MySqlFailure::BadAddress, typedHost, port, database, timeout, "");
    if (failure) *failure = MySqlFailure::BadAddress;
    return nullptr;
  }
  if (port < 0 || port > 65535) {
    // Port 0 stays the client's default port (3306), as a stored source may hold it.
    error = MySqlConnectMessage(MySqlFailure::BadPort, host, port, database, timeout, "");
    if (failure) *failure = MySqlFailure::BadPort;
    return nullptr;
  }
  MYSQL* m = mysql_init(nullptr);
  if (!m) {
    error = "No memory for a MySQL connection.";
    return nullptr;
  }
  // Every wait goes through WaitForServer; the client's own per-wait time-outs
  // only back it up where no exchange is named (the longest one we allow).
  const unsigned backstop = std::max(timeout, ReadTimeoutSeconds());
  const unsigned noLocalFiles = 0;
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &backstop);
  mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &backstop);
  mysql_optionsv(m, MARIADB_OPT_IO_WAIT, WaitForServer);
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);  // a server never reads our files
  mysql_options(m, MYSQL_OPT_MAX_ALLOWED_PACKET, &kLargestPacket);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  mysql_options(m, MYSQL_READ_DEFAULT_GROUP, "trophycheck-none");  // no option file of the user changes the link
  // The server and port typed: "localhost" too is looked up and reached at
  // that port, where the client would take a local socket and leave the port.
  const unsigned tcp = MYSQL_PROTOCOL_TCP;
  mysql_options(m, MYSQL_OPT_PROTOCOL, &tcp);
  ServerWait login(timeout);
  bool connected;
  {
    InExchange in(login);
    connected = mysql_real_connect(m, host.c_str(), user.c_str(), password.c_str(),
                                   database.empty() ? nullptr : database.c_str(), static_cast<unsigned>(port), nullptr,
                                   0) != nullptr;
  }
  if (!connected) {
    const MySqlFailure why =
        login.cancelled ? MySqlFailure::Cancelled : ClassifyMySqlConnectError(mysql_errno(m), login.ranOut);
    // When the time ran out the client's text ("Lost connection ...") tells of our giving up, not the server.
    error = MySqlConnectMessage(why, host, port, database, timeout, why == MySqlFailure::NoAnswer ? "" : mysql_error(m));
    if (failure) *failure = why;
    Close(m);
    return nullptr;
  }
  // The user's log is only read: the server refuses any change in this session.
  static constexpr std::string_view kReadOnly = "SET SESSION TRANSACTION READ ONLY";
  ServerWait setting(timeout);
  bool readOnly;
  {
    InExchange in(setting);
    readOnly = mysql_real_query(m, kReadOnly.data(), kReadOnly.size()) == 0;
  }
  if (!readOnly) {
    error = StatementError(m, setting, AddressOf(host, port), timeout, "The MySQL session could not be made read-only");
    if (failure && setting.cancelled) *failure = MySqlFailure::Cancelled;
    Close(m);
    return nullptr;
  }
  return m;
}

namespace {

// One read of a MySQL logbook up to its select: the connection, the
// statements (the select the log's version asks for) and the count.
struct MySqlLogRead {
  const LogSource& source;
  Link link;
  SqlLogQueries q;
  int64_t contacts = 0;
  MySqlLogRead(const LogSource& s, unsigned seconds) : source(s), link{nullptr, AddressOf(s.Server, s.Port), seconds} {}
};

// The server's refusal of a statement for the log's shape says what kind of log was expected.
int64_t Refused(const MySqlLogRead& r, std::string& error) {
  if (std::string shape = LogShapeError(r.link.m, r.source); !shape.empty()) error = shape;
  return -1;
}

// A column of the select's answer that the server sends as bytes where the log type has text.
std::string BinaryColumnFault(const MySqlLogRead& r, MYSQL_RES* res) {
  const unsigned columns = std::min(mysql_num_fields(res), static_cast<unsigned>(kLogRowColumns));
  const MYSQL_FIELD* fields = mysql_fetch_fields(res);
  for (unsigned i = 0; i < columns; ++i)
    if (BinaryTextColumn(fields[i]))
      return "The log table \"" + StationTableName(r.source.Table) + "\" holds binary data in column \"" +
             fields[i].name + "\", where the log type has text.";
  return "";
}

// Connects to the log's database and counts its contacts with the kind's
// statements: the contacts, or -1 with error set. Nothing connects for a
// source that names no database, no table or no station.
int64_t OpenMySqlLog(MySqlLogRead& r, std::string& error) {
  const LogSource& source = r.source;
  const int64_t logType = source.LogType;
  const std::string place = "database \"" + source.Database + "\"";
  if (source.Database.empty()) {
    error = "No database is chosen on the MySQL server at " + r.link.at + ".";
    return -1;
  }
  if (StationTableName(source.Table).empty()) {
    error = "No " + LogbookKindName(logType) + " log table is chosen in the " + place + ".";
    return -1;
  }
  if (logType == LogType_MySqlStation && StationIdList(source.Table).empty()) {
    error = NothingChosenMessage(place, logType);
    return -1;
  }
  r.link.m = OpenMySqlDatabase(source.Server, source.Port, source.Database, source.User, source.Password, error);
  if (!r.link.m) return -1;
  bool hasSubmode = false;
  if (logType == LogType_MySqlHrd && HrdNeedsSubmodeProbe(source.Table)) {
    std::vector<std::string> found;
    if (!QueryColumn(r.link, HrdSubmodeProbe(source.Table), "The HRD table \"" + source.Table + "\" cannot be read",
                     found, error))
      return Refused(r, error);
    hasSubmode = !found.empty();
  }
  r.q = MysqlLogQueries(logType, source.Table, hasSubmode);
  if (r.q.count.empty()) {
    error = "Log type " + std::to_string(logType) + " is no MySQL log.";
    return -1;
  }
  if (!QueryNumber(r.link, r.q.count, "The log cannot be counted", r.contacts, error)) return Refused(r, error);
  if (r.contacts <= 0) return r.contacts;
  if (logType == LogType_MySqlLog4Om) {
    // A log without the table of versions is an old one; a server that does not answer stops the read.
    int64_t version = 0;
    bool answered = false;
    if (QueryNumber(r.link, "Select DBVersion FROM informations", "The Log4OM version cannot be read", version, error,
                    &answered)) {
      if (version < 6) r.q.select = r.q.selectOld;
    } else if (!answered) {
      return -1;
    }
    error.clear();
  }
  return r.contacts;
}

}  // namespace

std::string MySqlLogFault(const LogSource& source) {
  MySqlLogRead r(source, ConnectTimeoutSeconds());
  std::string error;
  if (OpenMySqlLog(r, error) > 0) {
    // The select as the read sends it, answered without its rows: its columns are there, and are text.
    const std::string sql = r.q.select + " LIMIT 0";
    if (MYSQL_RES* res = Ask(r.link, sql, "The log cannot be read", error)) {
      error = BinaryColumnFault(r, res);
      mysql_free_result(res);
    } else if (!error.empty()) {
      Refused(r, error);
    }
  }
  if (r.link.m) Close(r.link.m);
  return error;
}

void ReadMySqlLog(int64_t parameter) {
  MySqlLogRead r(*CurrentLogSource, ReadTimeoutSeconds());
  const LogSource& source = r.source;
  const int64_t logType = source.LogType;
  Link& link = r.link;
  MYSQL_RES* res = nullptr;
  // The select's exchange lasts while its rows come, on the read-ahead thread.
  ServerWait rows(link.seconds);
  unsigned columns = 0;
  int64_t arrived = 0;
  LogReader reader;
  reader.open = [&](std::string& error) -> int64_t {
    if (const int64_t contacts = OpenMySqlLog(r, error); contacts <= 0) return contacts;
    bool streaming;
    {
      InExchange in(rows);
      streaming = mysql_real_query(link.m, r.q.select.data(), r.q.select.size()) == 0 &&
                  (res = mysql_use_result(link.m)) != nullptr;
    }
    if (!streaming) {
      error = StatementError(link.m, rows, link.at, link.seconds, "The log cannot be read");
      return rows.ranOut || rows.cancelled ? -1 : Refused(r, error);
    }
    columns = std::min(mysql_num_fields(res), static_cast<unsigned>(kLogRowColumns));
    error = BinaryColumnFault(r, res);
    return error.empty() ? r.contacts : -1;
  };
  auto produce = [&](QsoInputs& in, std::string& failure) -> int {
    MYSQL_ROW row;
    {
      InExchange exchange(rows);
      row = mysql_fetch_row(res);
    }
    if (!row) {
      // A connection lost part-way would otherwise pass for the log's end; a
      // cancel ends the read as the frame sees it.
      if (rows.cancelled || (!rows.ranOut && mysql_errno(link.m) == 0)) return 0;
      // The select was answered: its rows, still coming, took longer than the read may wait.
      if (rows.ranOut)
        failure = "Reading the log stopped: the server at " + link.at + " did not send the whole log within " +
                  SecondsText(link.seconds) + " (" + std::to_string(arrived) + " of " + std::to_string(r.contacts) +
                  " contacts had come).";
      else
        failure = StatementError(link.m, rows, link.at, link.seconds, "Reading the log stopped");
      return -1;
    }
    ++arrived;
    const unsigned long* lengths = mysql_fetch_lengths(res);
    std::string_view cols[kLogRowColumns];
    for (unsigned i = 0; i < columns; ++i)
      if (row[i]) cols[i] = std::string_view(row[i], lengths[i]);
    SqlLogRowInputs(cols, static_cast<int>(columns), logType, nullptr, in);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    if (res) {
      // Rows not read yet are drained from the server within what the select has left.
      InExchange in(rows);
      mysql_free_result(res);
    }
    res = nullptr;
    if (link.m) Close(link.m);
    link.m = nullptr;
  }, parameter);
}

bool ListMySqlDatabases(const LogSource& server, std::vector<std::string>& databases, std::string& error,
                        MySqlFailure* failure) {
  databases.clear();
  Link l;
  if (!OpenFor(server, "", error, failure, l)) return false;
  const bool ok = QueryColumn(l, "SHOW DATABASES", "The databases cannot be listed", databases, error);
  if (!ok) NoteStatementFailure(error, failure);
  Close(l.m);
  return ok;
}

bool ListMySqlTables(const LogSource& server, std::vector<std::string>& tables, std::string& error,
                     MySqlFailure* failure) {
  tables.clear();
  Link l;
  if (!OpenFor(server, server.Database, error, failure, l)) return false;
  const bool ok = QueryColumn(l, "SHOW TABLES", "The tables cannot be listed", tables, error);
  if (!ok) NoteStatementFailure(error, failure);
  Close(l.m);
  return ok;
}

bool ListStationProfiles(const LogSource& server, std::vector<StationProfile>& stations, std::string& error) {
  stations.clear();
  Link l;
  if (!OpenFor(server, server.Database, error, nullptr, l)) return false;
  static constexpr std::string_view kSql =
      "SELECT station_id,station_profile_name,station_callsign FROM station_profile ORDER BY station_callsign";
  bool answered = false;
  MYSQL_RES* res = Ask(l, kSql, "The station profiles cannot be listed", error, &answered);
  const bool reached = res || answered;
  while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
    stations.push_back({row[0] ? std::atoll(row[0]) : 0, row[1] ? row[1] : "", row[2] ? row[2] : ""});
  if (res) mysql_free_result(res);
  Close(l.m);
  return reached;
}

std::string StationIdsText(const std::vector<int64_t>& ids) {
  std::string s;
  for (int64_t id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return s;
}

std::string StationSourceTable(const std::string& table, const std::string& ids) {
  return ids.empty() ? table : table + "|" + ids;
}
