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

// What stopped a connection: nothing listening at the address, a host name
// that does not resolve, no answer within the connect time-out, a refused
// log-in, a database the server lacks, or anything else the client reports.
enum class MySqlFailure { None, Refused, UnknownHost, NoAnswer, LoginRefused, UnknownDatabase, Other };
// The failure of a connect from the client's error number; timedOut: the
// whole connect time-out passed before it failed.
MySqlFailure ClassifyMySqlConnectError(unsigned clientError, bool timedOut);
// The message of a failed connect: what happened, then the client's own text.
std::string MySqlConnectMessage(MySqlFailure failure, const std::string& host, int64_t port, const std::string& database,
                                unsigned timeoutSeconds, const std::string& clientText);

// Opens a read-only connection (character set utf8mb4); null with the
// reason in error and its kind in failure (when given); the error never
// holds the password.
MYSQL* OpenMySqlDatabase(const std::string& host, int64_t port, const std::string& database, const std::string& user,
                         const std::string& password, std::string& error, MySqlFailure* failure = nullptr);

// Reads the log of CurrentLogSource (Server, Port, Database, User, Password,
// Table, LogType) in the reader frame; parameter is the data of Event_LogLoaded.
void ReadMySqlLog(int64_t parameter);

// Listings for the MySQL log window (each opens and closes its own
// connection; false with error set when the server cannot be reached, and
// failure set to why the connection failed, or None when a query failed).
bool ListMySqlDatabases(const LogSource& server, std::vector<std::string>& databases, std::string& error,
                        MySqlFailure* failure = nullptr);
bool ListMySqlTables(const LogSource& server, std::vector<std::string>& tables, std::string& error,
                     MySqlFailure* failure = nullptr);

// The station profiles of a self-hosted web logger, by call sign. false only
// when the server cannot be reached; a database without the table gives an
// empty list (error says why).
struct StationProfile {
  int64_t id = 0;
  std::string name, callsign;
};
bool ListStationProfiles(const LogSource& server, std::vector<StationProfile>& stations, std::string& error);
// The station field for the ticked profiles: their ids in list order, "3,7".
std::string StationIdsText(const std::vector<int64_t>& ids);
// The log source's Table of the station type: table, "|" and the ids (when any).
std::string StationSourceTable(const std::string& table, const std::string& ids);
