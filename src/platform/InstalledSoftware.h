#pragma once
// The questions the program asks about installed software: ODBC drivers and
// data sources (unixODBC), and where Google Earth is installed.
#include <string>
#include <vector>

struct OdbcDataSource {
  std::string name;
  std::string driver;     // the "Driver" value of the source
  std::string user;       // "UID", "" when absent
  std::string password;   // "PWD", "" when absent
  bool system = false;    // machine-wide (true) or the user's own
};

std::vector<std::string> Odbc_InstalledDrivers();   // driver names as the driver manager lists them
std::vector<OdbcDataSource> Odbc_DataSources();     // machine-wide sources first, then the user's
// A value of a data source ("Driver", "Database", ...) from the list the
// driver manager's configuration mode names (both: the user's, then the
// machine's); "" when absent.
std::string Odbc_SourceValue(const std::string& source, const char* key);
// True for a driver (its name or library, the "Driver" value of a source) of
// SQLite: the statements of the data-source logs are written in its dialect,
// and its sources name their database file as "Database".
bool Odbc_IsSqliteDriver(const std::string& driver);
// The Google Earth Pro program ("google-earth-pro" on PATH or in /opt/google/earth/pro), "" when not installed.
std::string GoogleEarth_Program();
