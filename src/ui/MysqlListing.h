#pragma once
// The MySQL fields that the MySQL log window and the profile window's MySQL
// tab share: the connection they name, the log source they choose, and the
// listing of the databases and tables the connection reaches (and the web
// logger's station choice). The server is asked on a worker, so the program
// goes on while a server is slow or silent (each exchange is bounded, see
// MysqlLogReader.h); an answer is applied only while it still describes the
// window's fields. The password is kept only in the log source record.
#include "core/Structures.h"

#include <cstdint>
#include <string>

// The gadgets of a window's MySQL fields. A listing refers to its record
// until the answer comes: each window's is a constant of static storage.
struct MySqlFields {
  int window, program, server, port, user, password, database, table, stations;
};

// The program list's entry of the self-hosted web logger, the one with stations.
inline constexpr const char* kMySqlWebLogger = "Wavelog self hosted";

// Where the fields connect: the server field's text as ReadMySqlServer reads
// it, and the port field's as ReadMySqlPort does.
struct MySqlAddress {
  std::string server;
  int64_t port = 0;
};
// The server and port fields as an address; a field that names none is said
// in one box over the window (the server before the port) and refused, so
// nothing connects to an address that was not typed.
bool MySqlAddressOf(const MySqlFields& f, MySqlAddress& address);
// The log source the fields choose (its type the program list's item data)
// at the address read by MySqlAddressOf.
LogSource MySqlChosenSource(const MySqlFields& f, const MySqlAddress& address);

// The listings of one opening of a window. Each clears the lists it fills at
// once and fills them when the answer comes: only for the opening of the
// window that asked, still shown, with the fields it was asked for unchanged
// and no later listing asked; any other answer is dropped with its message.
// A failed listing says what happened over that window; a refused log-in says
// "Incorrect Username or Password", after the server's reason withDetail.
//
// The databases the fields reach, and the tables of the one then selected:
// the database chosen before when the server still has it, else none.
void MySqlListDatabases(const MySqlFields& f, bool withDetail);
// The database the user chose: its tables.
void MySqlChooseDatabase(const MySqlFields& f, bool withDetail);
// The lists of a log source's connection, now in the fields; its database and
// table ("table|ids", the ids into the station field) selected once they come.
void MySqlListSource(const MySqlFields& f, bool withDetail, const std::string& database, const std::string& table);
// A table chosen: for the web logger, the station dialog over the window,
// whose choice fills the station field.
void MySqlSelectStations(const MySqlFields& f);
