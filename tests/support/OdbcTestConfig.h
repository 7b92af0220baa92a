#pragma once
// A private unixODBC configuration for a test: the driver list and the user's
// data sources in a temporary folder (ODBCSYSINI, ODBCINSTINI, ODBCINI), with
// the SQLite ODBC driver standing in for a user's driver. The variables are
// restored and the folder removed at the end. unixODBC keeps the first
// ODBCSYSINI a process uses, so one test process holds one such configuration
// (ctest runs every test in a process of its own).
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

struct OdbcTestConfig {
  static constexpr const char* kDriver = "SQLite3";
  static constexpr const char* kLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
  std::filesystem::path dir;
  std::vector<std::pair<std::string, std::string>> saved;

  OdbcTestConfig() {
    for (const char* n : {"ODBCSYSINI", "ODBCINSTINI", "ODBCINI"})
      saved.emplace_back(n, std::getenv(n) ? std::getenv(n) : "\x01");
    dir = MakeTempFolder("odbc");
    std::ofstream(dir / "odbcinst.ini") << "[" << kDriver << "]\nDriver=" << kLibrary << "\n";
    std::ofstream(dir / "odbc.ini") << "";
    std::ofstream(dir / "user.ini") << "";
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    setenv("ODBCINI", (dir / "user.ini").c_str(), 1);
  }
  ~OdbcTestConfig() {
    for (auto& [n, v] : saved) {
      if (v == "\x01") unsetenv(n.c_str());
      else setenv(n.c_str(), v.c_str(), 1);
    }
    std::filesystem::remove_all(dir);
  }
  static bool DriverInstalled() { return std::filesystem::exists(kLibrary); }
};
