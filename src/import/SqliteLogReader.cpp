// The SQLite logbook reader on the reader frame.
#include "import/SqliteLogReader.h"

#include "import/AccessReader.h"
#include "import/LogTextCoding.h"
#include "import/ReaderFrame.h"
#include "import/SqlLogRows.h"
#include "import/SqlLogSchemas.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "platform/DataSource.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <set>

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

std::string_view ColumnText(sqlite3_stmt* st, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string_view();
}

// A logbook is read for the values it stores. SQL the file brings along (a
// view behind a table name, a column computed as it is read) could make
// values and rows without end, so the statements may not run it. The tables the
// statements read are noted for the computed-column check.
int StoredValuesOnly(void* tablesRead, int action, const char* table, const char*, const char*, const char* inner) {
  if (inner) return SQLITE_DENY;  // run inside a view or trigger of the file
  if (action == SQLITE_READ && table && tablesRead) static_cast<std::set<std::string>*>(tablesRead)->insert(table);
  return SQLITE_OK;
}

// Longest value or row SQLite may make on a logbook connection. SQLite holds a
// value whole when it reads one (and every row of the sort), so a longer one
// fails its statement before it is loaded; a real value is cut to the frame's
// cap right after the read anyway, so this bound never changes a real log.
constexpr int kLogbookValueLimit = 16 * static_cast<int>(kReaderFieldCap);

constexpr const char* kFileSqlRefused =
    "keeps its contacts in a view, not in a table, as no logging program does: it is no log of the chosen kind.";

// A table the statement reads that computes a column instead of storing it.
std::string ComputedColumnOf(sqlite3* db, const std::set<std::string>& tables) {
  std::string found;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_xinfo(?1) WHERE hidden = 2", -1, &st, nullptr) !=
      SQLITE_OK)
    return found;
  for (const std::string& t : tables) {
    sqlite3_bind_text(st, 1, t.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) found = t + "." + std::string(ColumnText(st, 0));
    sqlite3_reset(st);
    if (!found.empty()) break;
  }
  sqlite3_finalize(st);
  return found;
}

// Cancel and a bound on SQLite's own work reach every statement of a read,
// also one step that sorts or counts the whole log. Only time inside a step
// counts: the pipeline's pace is no fault of the file.
struct LogbookWatch {
  using Clock = std::chrono::steady_clock;
  Clock::duration busy{}, bound{};
  Clock::time_point stepStart;
  bool stepping = false, cancelled = false, timedOut = false;
};

int WatchProgress(void* p) {
  auto* w = static_cast<LogbookWatch*>(p);
  if (Worker_CancelRequested()) w->cancelled = true;
  else if (w->stepping && w->busy + (LogbookWatch::Clock::now() - w->stepStart) > w->bound) w->timedOut = true;
  return w->cancelled || w->timedOut;
}

int WatchedStep(LogbookWatch& w, sqlite3_stmt* st) {
  w.stepStart = LogbookWatch::Clock::now();
  w.stepping = true;
  const int rc = sqlite3_step(st);
  w.stepping = false;
  w.busy += LogbookWatch::Clock::now() - w.stepStart;
  return rc;
}

// The value as the row preparation may take it: no longer than
// kReaderValueTake, cut at a character (the frame still sees it was too
// long and notes it, without a copy of the whole), and valid UTF-8, decided
// for each value as the ADIF reader does.
std::string_view PipelineText(std::string_view v, std::string& storage) {
  v = ReaderValueTaken(v);
  if (IsStorableLogText(v)) return v;
  storage = DecodeLogText(v);
  return storage;
}

}  // namespace

std::string SqliteLogbookError(sqlite3* db, const std::string& path, int64_t logType) {
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
  const std::string detail = db ? sqlite3_errmsg(db) : "out of memory";
  switch (code) {
    case SQLITE_NOTADB:
      // A file of another program (an Access file, an ADIF log) read as the kind chosen.
      if (logType != LogType_None)
        return NoLogbookMessage("file " + path, logType, "it is no SQLite database (" + detail + ")");
      [[fallthrough]];
    case SQLITE_CORRUPT: return "The log file " + path + " is damaged or is no SQLite database (" + detail + ").";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "The log file " + path + " is locked by another program (" + detail + ").";
    case SQLITE_CANTOPEN: return "The log file " + path + " cannot be opened (" + detail + ").";
    case SQLITE_TOOBIG:
      return "The log file " + path + " holds a value of more than " + std::to_string(kLogbookValueLimit / 1048576) +
             " MB, as no logging program stores: it is damaged or no log of the chosen kind.";
    default:
      if (detail.rfind("not authorized", 0) == 0) return "The log file " + path + " " + kFileSqlRefused;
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
  const std::string uri = SqliteFileUri(path, "mode=ro&immutable=1");
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    error = SqliteLogbookError(db, path, LogType_None);
    sqlite3_close(db);
    return nullptr;
  }
  // The select sorts the whole log by time: in memory, not in temporary files
  // (settings of this connection only; the file is not touched).
  sqlite3_exec(db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456", nullptr, nullptr,
               nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLogbookValueLimit);
  sqlite3_set_authorizer(db, StoredValuesOnly, nullptr);
  return db;
}

std::vector<std::pair<std::string, std::string>> HamOfficeLogList(const std::string& path, std::string& error) {
  std::vector<std::pair<std::string, std::string>> logs;
  sqlite3* db = OpenSqliteLogbook(path, error);
  if (!db) return logs;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT Name, LL_Importdatei FROM HO6PRO ORDER BY name", -1, &st, nullptr) != SQLITE_OK) {
    error = SqliteLogbookError(db, path, LogType_HamOffice);
  } else {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const std::string_view file = ColumnText(st, 1);
      const std::string_view table = file.substr(0, file.find('.'));
      // A log without an import file names no table, and "|" separates the
      // tables of a choice (no file name holds one): such a log is left out
      // alone, never failing or splitting the others.
      if (table.empty() || table.find('|') != std::string_view::npos) continue;
      logs.emplace_back(std::string(ColumnText(st, 0)), std::string(table));
    }
    if (rc != SQLITE_DONE) error = SqliteLogbookError(db, path, LogType_HamOffice);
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

namespace {

// One read of an SQLite logbook: its connection, the select of its contacts
// once open has prepared it, the tables the statements read and the watch on
// SQLite's work.
struct SqliteLogRead {
  const LogSource& source;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  std::set<std::string> tablesRead;
  LogbookWatch watch;
  explicit SqliteLogRead(const LogSource& s) : source(s) { watch.bound = LogbookReadBound(); }
};

// The columns of a table of the file; none when it cannot be asked.
std::vector<std::string> ColumnsOf(sqlite3* db, const std::string& table) {
  std::vector<std::string> names;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(ColumnText(st, 0));
  sqlite3_finalize(st);
  return names;
}

// Why a statement failed: the watch's reason first, then SQLite's.
std::string StatementFailure(const SqliteLogRead& r) {
  const std::string& path = r.source.File;
  if (r.watch.timedOut)
    return "Reading the log file " + path + " took longer than " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(r.watch.bound).count()) +
           " seconds: it is damaged or no log of the chosen kind.";
  // A table or column the kind reads that the file lacks: the file is another program's.
  if (r.db) {
    const std::string refusal = sqlite3_errmsg(r.db);  // before the column lists replace it
    sqlite3* db = r.db;
    const LogbookTablesRead read{SplitTableList(r.source.Table), [db](const std::string& t) { return ColumnsOf(db, t); }};
    if (std::string shape = LogbookShapeMessage("file " + path, r.source.LogType, refusal, read); !shape.empty())
      return shape;
  }
  return SqliteLogbookError(r.db, path, r.source.LogType);
}

// Prepares a statement of the read; false with error set when SQLite or the
// stored-values rule refuses it.
bool PrepareStatement(SqliteLogRead& r, const std::string& sql, sqlite3_stmt*& st, std::string& error) {
  if (sqlite3_prepare_v2(r.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    error = StatementFailure(r);
    return false;
  }
  if (const std::string computed = ComputedColumnOf(r.db, r.tablesRead); !computed.empty()) {
    error = "The log file " + r.source.File + " computes its column " + computed +
            " instead of storing it, as no logging program does: it is no log of the chosen kind.";
    return false;
  }
  return true;
}

// Opens the logbook, counts its contacts and, when there are any, prepares
// the select: the contacts (0 after a cancel), or -1 with error set.
int64_t OpenSqliteLog(SqliteLogRead& r, std::string& error) {
  const LogSource& source = r.source;
  if (source.LogType == LogType_HamOffice && source.Table.empty()) {
    error = NothingChosenMessage("file " + source.File, source.LogType);
    return -1;
  }
  const SqlLogQueries q = SqliteLogQueries(source.LogType, source.Database, source.Table);
  if (q.count.empty()) {
    error = "Log type " + std::to_string(source.LogType) + " is no SQLite log.";
    return -1;
  }
  r.db = OpenSqliteLogbook(source.File, error);
  if (!r.db) return -1;
  sqlite3_set_authorizer(r.db, StoredValuesOnly, &r.tablesRead);
  sqlite3_progress_handler(r.db, 1000, WatchProgress, &r.watch);
  int64_t contacts = 0;
  sqlite3_stmt* count = nullptr;
  int rc = PrepareStatement(r, q.count, count, error) ? SQLITE_ROW : SQLITE_ERROR;
  while (rc == SQLITE_ROW && (rc = WatchedStep(r.watch, count)) == SQLITE_ROW) contacts += sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  if (r.watch.cancelled) return 0;  // the frame ends the read quietly
  if (rc != SQLITE_DONE) {
    if (error.empty()) error = StatementFailure(r);
    return -1;
  }
  if (contacts <= 0) return contacts;
  if (!PrepareStatement(r, q.select, r.select, error)) return -1;
  return contacts;
}

void CloseSqliteLog(SqliteLogRead& r) {
  sqlite3_finalize(r.select);
  r.select = nullptr;
  sqlite3_close(r.db);
  r.db = nullptr;
}

}  // namespace

std::string SqliteLogFault(const LogSource& source) {
  SqliteLogRead r(source);
  std::string error;
  OpenSqliteLog(r, error);
  CloseSqliteLog(r);
  return error;
}

void ReadSqliteLog(int64_t parameter) {
  SqliteLogRead r(*CurrentLogSource);
  const int64_t logType = r.source.LogType;
  const std::string path = r.source.File;
  LogReader reader;
  reader.open = [&](std::string& error) { return OpenSqliteLog(r, error); };
  // One row of the select as inputs: 1, 0 at the end, -1 with failure set.
  auto produce = [&](QsoInputs& in, std::string& failure) -> int {
    sqlite3_stmt* select = r.select;
    const int rc = WatchedStep(r.watch, select);
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE) failure = StatementFailure(r);
      return rc == SQLITE_DONE ? 0 : -1;
    }
    const int n = std::min(sqlite3_column_count(select), kLogRowColumns);
    for (int i = 0; i < n; ++i) {
      // Binary data where a text belongs: the file is not what its type says.
      if (sqlite3_column_type(select, i) == SQLITE_BLOB) {
        failure = "The log file " + path + " holds binary data in column \"" + sqlite3_column_name(select, i) +
                  "\", where the log type has text.";
        return -1;
      }
    }
    HamOfficeFields ham;
    if (logType == LogType_HamOffice) {
      const auto* rec = static_cast<const char*>(sqlite3_column_blob(select, Row_HamOfficeRec));
      const std::string_view bytes(rec ? rec : "", rec ? static_cast<size_t>(sqlite3_column_bytes(select, Row_HamOfficeRec)) : 0);
      ham = DecodeHamOfficeRecord(bytes, sqlite3_column_int64(select, Row_HamOfficeRecSize));
    }
    // The column texts stay valid until the next step: read them after the blob.
    std::string_view cols[kLogRowColumns];
    std::string decoded[kLogRowColumns];
    for (int i = 0; i < n; ++i) cols[i] = PipelineText(ColumnText(select, i), decoded[i]);
    SqlLogRowInputs(cols, n, logType, logType == LogType_HamOffice ? &ham : nullptr, in);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] { CloseSqliteLog(r); }, parameter);
}
