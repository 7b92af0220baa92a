// libFuzzer target: an SQLite logbook file opened as the reader opens it (read
// only, its own SQL refused, the value bound), the statements of one logbook
// kind (first byte) run on it, and each row prepared and normalised. SQLite's
// work per input is bounded as the reader bounds it by time.
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"
#include "import/SqlLogRows.h"
#include "import/SqlLogSchemas.h"
#include "import/SqliteLogReader.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "FuzzInputFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr int64_t kTypes[] = {LogType_HrdSql,   LogType_Log4OmSqlite, LogType_Log4OmV2, LogType_Mixw4,  LogType_HamOffice,
                              LogType_Sqlite23, LogType_Sqlite25,     LogType_Sqlite29, LogType_BkLog};

// SQLite calls this every 100 virtual machine steps, and a nonzero return interrupts the running
// statement. The count and the select share one counter, so together they get about two million
// steps per input.
int StopAfter(void* steps) { return ++*static_cast<int*>(steps) > 20000; }

// The view points into memory SQLite owns, so it holds only until the next step or finalize. The
// text is fetched before its length, because fetching may convert the value and change its byte
// count. NULL gives an empty view.
std::string_view Text(sqlite3_stmt* st, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  std::string_view v(p ? p : "", p ? static_cast<size_t>(sqlite3_column_bytes(st, i)) : 0);
  return v.substr(0, kReaderValueTake);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    CreateDataRecords();
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  // The modulo keeps every first byte a valid index, so no input is wasted on an unknown kind.
  const int64_t type = kTypes[data[0] % std::size(kTypes)];
  const std::string& path = WriteFuzzInput("fuzz_sqlite_log", ".db", data + 1, size - 1);
  std::string error;
  sqlite3* db = OpenSqliteLogbook(path, error);
  if (!db) return 0;
  int steps = 0;
  sqlite3_progress_handler(db, 100, StopAfter, &steps);
  const SqlLogQueries q = SqliteLogQueries(type, "log", "log");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, q.count.c_str(), -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) sqlite3_column_int64(st, 0);
  // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
  sqlite3_finalize(st);
  st = nullptr;
  static QsoPipeline pl;
  QsoInputs in;
  if (sqlite3_prepare_v2(db, q.select.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The column count comes from the statement, so it is capped at the size of cols.
      const int n = std::min(sqlite3_column_count(st), kLogRowColumns);
      HamOfficeFields ham;
      if (type == LogType_HamOffice) {
        // The record is decoded before the loop below asks for every column as text, since that
        // may convert the blob in place and invalidate its pointer.
        const auto* rec = static_cast<const char*>(sqlite3_column_blob(st, Row_HamOfficeRec));
        ham = DecodeHamOfficeRecord(std::string_view(rec ? rec : "", rec ? static_cast<size_t>(sqlite3_column_bytes(st, Row_HamOfficeRec)) : 0),
                                    sqlite3_column_int64(st, Row_HamOfficeRecSize));
      }
      std::string_view cols[kLogRowColumns];
      for (int i = 0; i < n; ++i) cols[i] = Text(st, i);
      SqlLogRowInputs(cols, n, type, type == LogType_HamOffice ? &ham : nullptr, in);
      QsoPipeline_Normalize(pl, in);
    }
  }
  SqliteLogbookError(db, path, type);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return 0;
}
