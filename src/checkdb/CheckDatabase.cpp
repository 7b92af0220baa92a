// The check database's file and its making: the old file and its journal go,
// a new empty file opens with the settings of a throw-away working copy, and
// the `log` table, its unique index and every view family are created in one
// transaction.
#include "checkdb/CheckDatabase.h"

#include "checkdb/ViewFamilies.h"
#include "foundation/FastString.h"
#include "core/GlobalRecords.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr LogColumn kLogColumns[] = {
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT", ""},
    {"callsign", "CHAR(25)", ""},
    {"callsign_cut", "CHAR(25)", ""},
    {"callsign_portable", "CHAR(25)", ""},
    {"callsign_bare", "CHAR(25)", ""},
    {"qsodateformatted", "CHAR(10)", ""},
    {"qsodate", "Int(10)", ""},
    {"time_on", "CHAR(6)", ""},
    {"time_off", "CHAR(6)", ""},
    {"band", "CHAR(5)", ""},
    {"qrg", "CHAR(5)", ""},
    {"mode", "CHAR(15)", ""},
    {"name", "CHAR(255)", ""},
    {"qth", "CHAR(255)", ""},
    {"dxcc", "CHAR(5)", ""},
    {"dxccdmc", "CHAR(5)", ""},
    {"cont", "CHAR(2)", ""},
    {"contdmc", "CHAR(2)", ""},
    {"cq", "CHAR(2)", ""},
    {"cq_calc", "CHAR(2)", ""},
    {"itu", "CHAR(2)", ""},
    {"itu_calc", "CHAR(2)", ""},
    {"grid", "CHAR(10)", ""},
    {"wae", "CHAR(4)", ""},
    {"waedmc", "CHAR(4)", ""},
    {"pfx", "CHAR(6)", ""},
    {"sfx", "CHAR(20)", ""},
    {"state", "CHAR(40)", ""},
    {"state_calc", "CHAR(40)", ""},
    {"cnty", "CHAR", ""},
    {"area", "CHAR(15)", ""},
    {"euarea", "CHAR(15)", ""},
    {"ft8area", "CHAR(15)", ""},
    {"region", "CHAR(15)", ""},
    {"dxda", "CHAR(4)", ""},
    {"tx_pwr", "CHAR", ""},
    {"rx_pwr", "CHAR(10)", ""},
    {"wab", "CHAR(4)", ""},
    {"iota", "CHAR(6)", ""},
    {"lh", "CHAR(8)", ""},
    {"lwra", "CHAR(3)", ""},
    {"whpa", "CHAR(4)", ""},
    {"wwff", "CHAR(9)", ""},
    {"wota", "CHAR", ""},
    {"sota", "CHAR", ""},
    {"cnty2", "CHAR", ""},
    {"cnty3", "CHAR", ""},
    {"ybiota", "BOOLEAN", "0"},
    {"mm", "BOOLEAN", "0"},
    {"p", "BOOLEAN", "0"},
    {"yl", "BOOLEAN", "0"},
    {"spec", "CHAR", ""},
    {"swl", "BOOLEAN", "0"},
    {"comment", "CHAR", ""},
    {"satname", "CHAR(20)", ""},
    {"cdgno", "CHAR(5)", "99999"},
    {"czkrvno", "CHAR(5)", "99999"},
    {"dmcno", "CHAR(8)", "99999"},
    {"krvno", "CHAR(5)", "99999"},
    {"ndgno", "CHAR(5)", "99999"},
    {"no30mdg", "CHAR(5)", "99999"},
    {"ft4dmcno", "CHAR(8)", "99999"},
    {"ft8dmcno", "CHAR(8)", "99999"},
    {"ercno", "CHAR(8)", "99999"},
    {"bcsno", "CHAR(8)", "99999"},
    {"agbno", "CHAR(8)", "99999"},
    {"yb6dxcno", "CHAR(8)", "99999"},
    {"valid_ndg", "BOOLEAN", "0"},
    {"valid_cdg", "BOOLEAN", "0"},
    {"valid_czkrv", "BOOLEAN", "0"},
    {"valid_dmc", "BOOLEAN", "0"},
    {"valid_krv", "BOOLEAN", "0"},
    {"valid_30mdg", "BOOLEAN", "0"},
    {"valid_ft4dmc", "BOOLEAN", "0"},
    {"valid_ft8dmc", "BOOLEAN", "0"},
    {"valid_erc", "BOOLEAN", "0"},
    {"valid_bcs", "BOOLEAN", "0"},
    {"valid_agb", "BOOLEAN", "0"},
    {"valid_yb6dxc", "BOOLEAN", "0"},
    {"startdatekrv", "CHAR(8)", ""},
    {"enddatekrv", "CHAR(8)", ""},
    {"error", "CHAR(255)", ""},
    {"error_cq", "CHAR(255)", ""},
    {"error_itu", "CHAR(255)", ""},
    {"error_state", "CHAR(255)", ""},
    {"worked", "CHAR(30)", ""},
    {"mygrid", "CHAR(10)", ""},
    {"dist", "CHAR(5)", ""},
};
static_assert(std::size(kLogColumns) == 88);

std::string g_error;
CheckDbReport g_report;
std::string g_openPath;  // the file the last creation made, until it is removed
// The file's own descriptor, holding a flock on it while it is this process's:
// a lock that ends with the process, however it ends, so a check database no
// running program holds is one a killed program left. flock, not fcntl: the
// locks of SQLite's connections are fcntl locks of this process, with which
// a lock of ours would merge.
int g_holdFd = -1;

// Removes a file even when it is write-protected. False when something other
// than a file stands there or the removal fails; a missing file is fine.
bool ForceDelete(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode)) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

enum Removal { Removed, Held, NotRemovable };

// Removes the check database at path and its companions unless a running
// program holds it; its lock is taken meanwhile, so no program takes the file
// between the look and the removal. A file that cannot be opened to be
// locked holds no lock. NotRemovable leaves errno and *failed naming what stays.
Removal RemoveUnheld(const std::string& path, std::string* failed) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, path))) {
    ::close(fd);  // held, or put there anew since it was opened: a running program's
    return Held;
  }
  Removal r = Removed;
  for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
    if (ForceDelete(path + suffix)) continue;
    if (failed) *failed = path + suffix;
    r = NotRemovable;
    break;
  }
  if (fd >= 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return r;
}

int Fail(sqlite3* db, std::string why) {
  if (db != nullptr) sqlite3_close_v2(db);
  g_error = "The check database could not be created: " + why;
  return -1;
}

bool SetPragma(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string LogTableStatement() {
  std::string s = "CREATE TABLE [log] (";
  bool first = true;
  for (const LogColumn& c : kLogColumns) {
    if (!first) s += ", ";
    first = false;
    s.append("[").append(c.name).append("] ").append(c.type);
    if (*c.def != '\0') s.append(" Default ").append(c.def);
  }
  s += ");";
  return s;
}

}  // namespace

std::span<const LogColumn> LogColumns() { return kLogColumns; }

const std::string& CheckDatabaseError() { return g_error; }

const CheckDbReport& CheckDatabaseReport() { return g_report; }

std::string CheckDatabasePath() {
  if (!IsPlainFileName(UserData->ZizIreri)) return "";
  std::string dir = Paths->DataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "log" + UserData->ZizIreri + ".db3";
}

int CreateCheckDatabase() {
  if (ProgramState->ldb != nullptr) return 0;
  g_error.clear();
  const std::string path = CheckDatabasePath();
  if (path.empty()) return Fail(nullptr, "the call sign's file name \"" + UserData->ZizIreri + "\" is not a plain file name");
  // One check database at a time: the last one goes first (a log of another
  // call sign left it), so that the end of the program has one file to remove.
  CloseCheckDatabase(true);

  // A file of this call that another running program holds is its check
  // database and stays. A stale journal beside a new file would be rolled back
  // into it, so the companions go too; whatever cannot go stops the creation.
  std::string stays;
  switch (RemoveUnheld(path, &stays)) {
    case Removed: break;
    case Held: return Fail(nullptr, "the file " + path + " is in use by another running Trophycheck");
    case NotRemovable:
      return Fail(nullptr, "the old file " + stays + " cannot be removed (" + std::strerror(errno) + ")");
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(nullptr, "the file " + path + " cannot be made (" + std::strerror(errno) + ")");
  // Locked at once; a start-up that took the lock first removed the new file.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, path)) {
    ::close(fd);
    return Fail(nullptr, "the file " + path + " was taken by another running Trophycheck as it was made");
  }
  g_openPath = path;  // from here on the file is ours to remove, made whole or not
  g_holdFd = fd;

  // SQLite's memory statistics take a process-wide mutex on every allocation
  // (several per inserted row) and nothing here reads them. The setting only
  // takes when SQLite is not initialised yet; later it is refused unchanged.
  static const int memStatusOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)memStatusOff;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
    return Fail(db, std::string("the file cannot be opened (") + (db ? sqlite3_errmsg(db) : "no memory") + ")");
  sqlite3_busy_timeout(db, 20000);
  // Statements are built from reference data: no way to reach other files.
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);

  // The file is a throw-away working copy, rebuilt from the log on every check:
  // durability buys nothing, so no fsync (synchronous OFF) and the rollback
  // journal in memory (a journal is still there for ROLLBACK and failed
  // statements, but never touches the disk). A large page cache and in-memory
  // temporary storage keep the bulk insert of a big log and the sorts of the
  // views off the disk; the cache is only taken as pages are used. The page
  // size must be set before the first table: 8 KiB pages hold a few dozen log
  // rows each and cut the b-tree work of the bulk insert and of the index builds
  // (16 KiB measured no better).
  if (!SetPragma(db, "PRAGMA page_size = 8192;") || !SetPragma(db, "PRAGMA synchronous = OFF;") ||
      !SetPragma(db, "PRAGMA journal_mode = MEMORY;") || !SetPragma(db, "PRAGMA cache_size = -65536;") ||
      !SetPragma(db, "PRAGMA temp_store = MEMORY;"))
    return Fail(db, sqlite3_errmsg(db));

  // Only a file this call made may receive the log.
  sqlite3_stmt* probe = nullptr;
  bool fresh = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr) == SQLITE_OK &&
               sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) == 0;
  sqlite3_finalize(probe);
  if (!fresh) return Fail(db, "the new file is not empty");

  CheckDbBuild b;
  b.db = db;
  b.call = UserData->RazE;
  // Each CREATE VIEW re-reads the schema table and clears caches over every
  // table, which grows with the square of the number of views: the views go
  // into the schema in batches instead (each statement still checked alone).
  b.batchViews = true;
  bool ready = CheckDb_Run(b, "BEGIN TRANSACTION") && CheckDb_Run(b, LogTableStatement()) &&
               CheckDb_Run(b, "CREATE UNIQUE INDEX [UniqueQSO] ON [log] ([callsign], [qsodate], [time_on], [band], [mode])");
  if (ready) {
    for (const ViewFamily* family : CheckDb_Families()) CheckDb_Family(b, *family);
    ready = CheckDb_Run(b, "COMMIT TRANSACTION");
  }
  g_report = CheckDbReport{b.statements, b.failures, b.firstError};
  if (!ready) return Fail(db, b.firstError);
  ProgramState->ldb = db;
  return 0;
}

void CloseCheckDatabase(bool deleteFile) {
  if (ProgramState->ldb != nullptr) {
    sqlite3_close_v2(ProgramState->ldb);
    ProgramState->ldb = nullptr;
  }
  if (deleteFile && !g_openPath.empty()) {
    for (const char* suffix : {"", "-journal"}) ForceDelete(g_openPath + suffix);
    g_openPath.clear();
    // Let go once the file is gone: no program can take it meanwhile, and the
    // close, which ends this process's fcntl locks on it, ends none in use.
    if (g_holdFd >= 0) ::close(g_holdFd);
    g_holdFd = -1;
  }
}

int RemoveLeftCheckDatabases() {
  std::string dir = Paths->DataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(folder)) {
    const std::string_view name = e->d_name;
    if (name.size() > 7 && name.substr(0, 3) == "log" && name.substr(name.size() - 4) == ".db3" &&
        IsPlainFileName(name.substr(3, name.size() - 7)))
      names.emplace_back(name);
  }
  ::closedir(folder);
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = dir + name;
    // This process's own is no leftover (and a descriptor of it closed here
    // would drop its connection's locks).
    if (path == g_openPath) continue;
    // Only an SQLite file, or an empty one made just before its program
    // ended, is a check database; anything else in the folder is not ours.
    char head[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n != 0 && (n != sizeof head || std::memcmp(head, "SQLite format 3", sizeof head) != 0)) continue;
    if (RemoveUnheld(path, nullptr) == Removed) ++removed;
  }
  return removed;
}
