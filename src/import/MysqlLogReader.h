#pragma once
// Logbooks that other programs keep in a MySQL or MariaDB database (HRD,
// Log4OM in two schemas, MixW, and the station-based web loggers). The
// connection only reads: its session is read-only, table and database names
// enter statements as quoted identifiers. The password is handed to the
// client library and never written to a message, a log or a file.
#include <cstdint>
#include <string>
#include <vector>

struct LogSource;
typedef struct st_mysql MYSQL;

// Every exchange with the server is bounded: the log-in as a whole (from the
// connect to the server's answer) and each statement of a listing within
// MySqlConnectTimeoutSeconds (trophycheck.conf, default 10); each statement of
// a log read, with all its rows, within LogbookReadSeconds of waiting for the
// server (its own work on the log counts). The workers' cancel ends a wait at
// once.

// What stopped a connection: nothing listening at the address, a host name
// that does not resolve, no answer to the log-in within the connect time-out,
// the connection lost during the log-in, a refused log-in, a database the
// server lacks, a port outside 1 to 65535, a server address that is none
// (ReadMySqlServer), the workers' cancel, or anything else the client reports.
enum class MySqlFailure {
  None, Refused, UnknownHost, NoAnswer, Lost, LoginRefused, UnknownDatabase, BadPort, BadAddress, Cancelled, Other
};
// The failure of a log-in from the client's error number; timedOut: its time
// ran out before it failed.
MySqlFailure ClassifyMySqlConnectError(unsigned clientError, bool timedOut);
// The message of a failed log-in: what happened, then the client's own text
// in brackets (when it has one). Empty for a cancel.
std::string MySqlConnectMessage(MySqlFailure failure, const std::string& host, int64_t port, const std::string& database,
                                unsigned timeoutSeconds, const std::string& clientText);

// A port as the user gives it: a whole number from 1 to 65535 (blanks around
// it aside); false with the message in error otherwise.
bool ReadMySqlPort(const std::string& text, int64_t& port, std::string& error);

// A server as the user gives it (blanks around it aside): an IPv4 address of
// four whole numbers from 0 to 255 with dots between, given back in its plain
// decimal form ("010.0.0.1" is 10.0.0.1, never read as octal); an IPv6
// address; or a host name (letters, digits, "-" and "_" in labels between
// dots, one letter at least), which the client looks up. false with the
// message in error otherwise, naming the text as given: nothing given, an
// address with a number missing ("10.0.0", "10.0.0.", "10..0.1"), one with a
// number above 255 ("256.1.1.1", out of range) or a malformed text ("a b").
bool ReadMySqlServer(const std::string& text, std::string& host, std::string& error);

// Opens a read-only connection (character set utf8mb4) over TCP to host and
// port, a host name looked up ("localhost" too, never a local socket); null
// with the reason in error and its kind in failure (when given); the error
// never holds the password and is empty after a cancel. A host that
// ReadMySqlServer refuses, or a port outside 0 to 65535, is refused before
// anything connects.
MYSQL* OpenMySqlDatabase(const std::string& host, int64_t port, const std::string& database, const std::string& user,
                         const std::string& password, std::string& error, MySqlFailure* failure = nullptr);

// Reads the log of CurrentLogSource (Server, Port, Database, User, Password,
// Table, LogType) in the reader frame; parameter is the data of Event_LogLoaded.
// A source without a database, a table or (the station type) a station is
// refused before anything connects.
void ReadMySqlLog(int64_t parameter);
// Connects and counts as ReadMySqlLog does and asks the select without its
// rows (the columns the kind reads, sent as text), then closes: the message
// the read would show, "" when the log opens (or a cancel stopped it). Each
// statement is bounded as a listing's is. Any thread.
std::string MySqlLogFault(const LogSource& source);

// Listings for the MySQL log window (each opens and closes its own
// connection; false with error set when the server cannot be reached, and
// failure set to why the connection failed, None when a statement failed or
// went unanswered, Cancelled (error empty) after the workers' cancel).
bool ListMySqlDatabases(const LogSource& server, std::vector<std::string>& databases, std::string& error,
                        MySqlFailure* failure = nullptr);
bool ListMySqlTables(const LogSource& server, std::vector<std::string>& tables, std::string& error,
                     MySqlFailure* failure = nullptr);

// The station profiles of a self-hosted web logger, by call sign. false only
// when the server cannot be reached or does not answer; a database without the
// table gives an empty list (error says why).
struct StationProfile {
  int64_t id = 0;
  std::string name, callsign;
};
bool ListStationProfiles(const LogSource& server, std::vector<StationProfile>& stations, std::string& error);
// The station field for the ticked profiles: their ids in list order, "3,7".
std::string StationIdsText(const std::vector<int64_t>& ids);
// The log source's Table of the station type: table, "|" and the ids (when any).
std::string StationSourceTable(const std::string& table, const std::string& ids);
