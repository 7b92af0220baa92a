// The SQLite logbook reader on the reader frame.
#include "import/SqliteLogReader.h"

#include "import/ReaderFrame.h"
#include "import/SqlLogRows.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes (os_unix.c): a writer about to commit holds the pending
// byte or the shared range for writing.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

bool WriteLockedBy(int fd, off_t start, off_t length) {
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = length;
  return fcntl(fd, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

bool NonEmptyFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// An immutable connection takes no locks and never looks at a journal, so a
// log its program is writing is caught here: a lock of a committing writer,
// or a journal holding changes not yet in the file.
bool LogbookInUse(const std::string& path) {
  if (NonEmptyFile(path + "-journal") || NonEmptyFile(path + "-wal")) return true;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = WriteLockedBy(fd, kPendingByte, 1) || WriteLockedBy(fd, kSharedFirst, kSharedSize);
  close(fd);
  return locked;
}

std::string FileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

std::string_view ColumnText(sqlite3_stmt* st, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string_view();
}

}  // namespace

std::string SqliteLogbookError(sqlite3* db, const std::string& path) {
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
  const std::string detail = db ? sqlite3_errmsg(db) : "out of memory";
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return "The log file " + path + " is damaged or is no SQLite database (" + detail + ").";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "The log file " + path + " is locked by another program (" + detail + ").";
    case SQLITE_CANTOPEN: return "The log file " + path + " cannot be opened (" + detail + ").";
    default:
      if (detail.rfind("no such table", 0) == 0 || detail.rfind("no such column", 0) == 0)
        return "The log file " + path + " is no log of the chosen kind: " + detail + ".";
      return "The log file " + path + " cannot be read: " + detail + ".";
  }
}

sqlite3* OpenSqliteLogbook(const std::string& path, std::string& error) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "The log file " + path + " does not exist.";
    return nullptr;
  }
  if (LogbookInUse(path)) {
    error = "The log file " + path + " is being written by its program. Close that program and open the log again.";
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(FileUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    error = SqliteLogbookError(db, path);
    sqlite3_close(db);
    return nullptr;
  }
  // The select sorts the whole log by time: in memory, not in temporary files
  // (settings of this connection only; the file is not touched).
  sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456", nullptr, nullptr,
               nullptr);
  return db;
}

std::vector<std::pair<std::string, std::string>> HamOfficeLogList(const std::string& path, std::string& error) {
  std::vector<std::pair<std::string, std::string>> logs;
  sqlite3* db = OpenSqliteLogbook(path, error);
  if (!db) return logs;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT Name, LL_Importdatei FROM HO6PRO ORDER BY name", -1, &st, nullptr) != SQLITE_OK) {
    error = SqliteLogbookError(db, path);
  } else {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const std::string_view file = ColumnText(st, 1);
      logs.emplace_back(std::string(ColumnText(st, 0)), std::string(file.substr(0, file.find('.'))));
    }
    if (rc != SQLITE_DONE) error = SqliteLogbookError(db, path);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return logs;
}

std::string HamOfficeTableChoice(const std::vector<std::string>& tickedTables) {
  std::string table;
  for (const std::string& t : tickedTables) table += (table.empty() ? "" : "|") + t;
  return table;
}

void ReadSqliteLog(int64_t parameter) {
  const LogSource& source = *CurrentLogSource;
  const int64_t logType = source.LogType;
  const std::string path = source.File;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  LogReader reader;
  reader.open = [&](std::string& error) -> int64_t {
    const SqlLogQueries q = SqliteLogQueries(logType, source.Database, source.Table);
    if (q.count.empty()) {
      error = "Log type " + std::to_string(logType) + " is no SQLite log.";
      return -1;
    }
    db = OpenSqliteLogbook(path, error);
    if (!db) return -1;
    int64_t contacts = 0;
    sqlite3_stmt* count = nullptr;
    int rc = sqlite3_prepare_v2(db, q.count.c_str(), -1, &count, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(count)) == SQLITE_ROW) contacts += sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (rc != SQLITE_DONE) {
      error = SqliteLogbookError(db, path);
      return -1;
    }
    if (contacts <= 0) return contacts;
    if (sqlite3_prepare_v2(db, q.select.c_str(), -1, &select, nullptr) != SQLITE_OK) {
      error = SqliteLogbookError(db, path);
      return -1;
    }
    return contacts;
  };
  // One row of the select as inputs: 1, 0 at the end, -1 with failure set.
  auto produce = [&](QsoInputs& in, std::string& failure) -> int {
    const int rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE) failure = SqliteLogbookError(db, path);
      return rc == SQLITE_DONE ? 0 : -1;
    }
    const int n = std::min(sqlite3_column_count(select), kLogRowColumns);
    std::string_view cols[kLogRowColumns];
    for (int i = 0; i < n; ++i) {
      // Binary data where a text belongs: the file is not what its type says.
      if (sqlite3_column_type(select, i) == SQLITE_BLOB) {
        failure = "The log file " + path + " holds binary data in column \"" + sqlite3_column_name(select, i) +
                  "\", where the log type has text.";
        return -1;
      }
      cols[i] = ColumnText(select, i);
    }
    if (logType == LogType_HamOffice) {
      const auto* rec = static_cast<const char*>(sqlite3_column_blob(select, Row_HamOfficeRec));
      const std::string_view bytes(rec ? rec : "", rec ? static_cast<size_t>(sqlite3_column_bytes(select, Row_HamOfficeRec)) : 0);
      const HamOfficeFields ham = DecodeHamOfficeRecord(bytes, sqlite3_column_int64(select, Row_HamOfficeRecSize));
      // The column texts stay valid until the next step: read them after the blob.
      for (int i = 0; i < n; ++i) cols[i] = ColumnText(select, i);
      SqlLogRowInputs(cols, n, logType, &ham, in);
    } else {
      SqlLogRowInputs(cols, n, logType, nullptr, in);
    }
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    sqlite3_finalize(select);
    select = nullptr;
    sqlite3_close(db);
    db = nullptr;
  }, parameter);
}
