#pragma once
// The club award database (MySQL): the server preset, the connection and
// queries with one bound text parameter. Runs on the caller's thread.
#include "core/Structures.h"

#include <functional>
#include <string>
#include <vector>

struct st_mysql;  // a MariaDB Connector/C connection (MYSQL)

// The preset of the club award database: MySQL[ClubDatabasePresetKey] (the
// setting of that name, the application server's host when absent); an empty
// preset when the map holds none. The password is the setting
// "ClubDatabasePassword" when trophycheck.conf holds it, else the preset's.
MYSQL_S ClubDatabasePreset();

// Connects to preset.host:port, database base, as user/pass, and sends
// "SET NAMES utf8" (its result is ignored). nullptr on any failure; shows nothing.
st_mysql* OpenRemoteMySql(const MYSQL_S& preset);
void CloseRemoteMySql(st_mysql* connection);

// Runs sql with its one "?" bound to param and hands each row to onRow, every
// column as text ("" for NULL). False when the statement failed (rows handed
// over before the failure stay handed over).
bool QueryWithParam(st_mysql* connection, const std::string& sql, const std::string& param,
                    const std::function<void(const std::vector<std::string>& row)>& onRow);
