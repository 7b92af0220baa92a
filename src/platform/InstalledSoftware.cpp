/*
 * Asks the ODBC driver manager for its drivers and data sources, and looks on disk for Google
 * Earth. The two listings each open an environment of their own and walk it with a first/next
 * direction; without an environment they return an empty list. Odbc_SourceValue reads single keys
 * of a source and follows the process-wide config mode, which Odbc_DataSources switches while it
 * works and then sets back to both lists.
 */
#include "platform/InstalledSoftware.h"

#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// Owns one environment handle for a scope. The version is set right after allocation because the
// driver manager refuses the listing calls without it; a failed allocation leaves h null, which
// callers test.
struct Env {
  SQLHENV h = SQL_NULL_HENV;
  Env() {
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h) != SQL_SUCCESS) h = SQL_NULL_HENV;
    else SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  }
  ~Env() {
    if (h) SQLFreeHandle(SQL_HANDLE_ENV, h);
  }
};

bool Executable(const std::filesystem::path& p) {
  // The error code overloads keep an unreadable path from throwing; it counts as not found.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) > 0;
}

}  // namespace

std::string Odbc_SourceValue(const std::string& source, const char* key) {
  std::vector<char> buf(4097, '\0');  // a path the source names, whole
  const int n = SQLGetPrivateProfileString(source.c_str(), key, "", buf.data(), static_cast<int>(buf.size()), "odbc.ini");
  // A missing key yields the empty default, so n is 0. The clamp keeps the length within the 4096
  // bytes before the final NUL.
  return n > 0 ? std::string(buf.data(), std::min(static_cast<size_t>(n), buf.size() - 1)) : std::string();
}

std::vector<std::string> Odbc_InstalledDrivers() {
  std::vector<std::string> out;
  Env env;
  if (!env.h) return out;
  SQLCHAR desc[512], attrs[2048];
  SQLSMALLINT descLen = 0, attrLen = 0;
  SQLUSMALLINT dir = SQL_FETCH_FIRST;
  // SQL_SUCCEEDED also accepts success with info, so an attribute list too long for its buffer
  // does not end the listing.
  while (SQL_SUCCEEDED(SQLDrivers(env.h, dir, desc, sizeof desc, &descLen, attrs, sizeof attrs, &attrLen))) {
    out.emplace_back(reinterpret_cast<char*>(desc));
    dir = SQL_FETCH_NEXT;
  }
  return out;
}

std::vector<OdbcDataSource> Odbc_DataSources() {
  std::vector<OdbcDataSource> out;
  Env env;
  if (!env.h) return out;
  // Machine-wide sources come first; a name present in both lists is returned twice, told apart by
  // its system flag.
  for (bool system : {true, false}) {
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1], desc[512];
    SQLSMALLINT nameLen = 0, descLen = 0;
    SQLUSMALLINT dir = system ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER;
    std::vector<std::string> names;
    while (SQL_SUCCEEDED(SQLDataSources(env.h, dir, name, sizeof name, &nameLen, desc, sizeof desc, &descLen))) {
      names.emplace_back(reinterpret_cast<char*>(name));
      dir = SQL_FETCH_NEXT;
    }
    // Values are read from the same list (machine-wide or the user's) that names the source.
    SQLSetConfigMode(system ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    for (const std::string& n : names)
      out.push_back(OdbcDataSource{n, Odbc_SourceValue(n, "Driver"), Odbc_SourceValue(n, "UID"), Odbc_SourceValue(n, "PWD"),
                                    system});
    SQLSetConfigMode(ODBC_BOTH_DSN);
  }
  return out;
}

bool Odbc_IsSqliteDriver(const std::string& driver) {
  std::string lower = driver;
  // Lowers ASCII letters only, independent of the locale, so "SQLite3" and "libsqlite3odbc.so"
  // both match.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("sqlite") != std::string::npos;
}

std::string GoogleEarth_Program() {
  // The first match in PATH order wins over the fixed install path; empty PATH entries are
  // skipped.
  if (const char* path = std::getenv("PATH")) {
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
      if (!dir.empty() && Executable(std::filesystem::path(dir) / "google-earth-pro"))
        return (std::filesystem::path(dir) / "google-earth-pro").string();
  }
  const char* installed = "/opt/google/earth/pro/google-earth-pro";
  return Executable(installed) ? installed : "";
}
