// The reader thread of each log type that has one.
#include "core/Constants.h"
#include "import/AccessReader.h"
#include "import/DbaseReader.h"
#include "import/AdifReader.h"
#include "import/AdxReader.h"
#include "import/TextLogReader.h"
#include "import/MysqlLogReader.h"
#include "import/ReaderFrame.h"
#include "import/SqliteLogReader.h"

// Finds the function that reads a given log type by a linear search through a constant table. The
// SQLite, Access and MySQL readers each serve several types, so the returned pointer does not tell
// which type was asked for. The caller tests the result for null before starting a thread with it.
ReaderThread ReaderThreadOf(int64_t logType) {
  struct Row {
    int64_t logType;
    ReaderThread thread;
  };
  // The table is built at compile time and the first row with the number wins, so a second row for
  // the same type would have no effect. A new log type becomes readable here by its own row, even
  // when its reader already serves others.
  static constexpr Row kRows[] = {
      {LogType_Adif, ReadAdifLog},
      {LogType_Adx, ReadAdxLog},
      {LogType_Digipan, ReadDigipanLog},
      {LogType_MixwText, ReadMixwTextLog},
      {LogType_Log4OmSqlite, ReadSqliteLog},
      {LogType_HamOffice, ReadSqliteLog},
      {LogType_BkLog, ReadSqliteLog},
      {LogType_Mixw4, ReadSqliteLog},
      {LogType_Sqlite23, ReadSqliteLog},
      {LogType_Sqlite24, ReadSqliteLog},
      {LogType_Sqlite25, ReadSqliteLog},
      {LogType_Sqlite26, ReadSqliteLog},
      {LogType_Log4OmV2, ReadSqliteLog},
      {LogType_Sqlite29, ReadSqliteLog},
      {LogType_HrdSql, ReadSqliteLog},
      {LogType_Hamlog32, ReadDbaseLog},
      {LogType_AirlinkExpress, ReadAccessLog},
      {LogType_DxKeeper, ReadAccessLog},
      {LogType_DxBase, ReadAccessLog},
      {LogType_HrdMdb, ReadAccessLog},
      {LogType_HrdDsn, ReadAccessLog},
      {LogType_MixwMdb, ReadAccessLog},
      {LogType_MixwDsn, ReadAccessLog},
      {LogType_Kx0qlbLog, ReadAccessLog},
      {LogType_Swisslog, ReadAccessLog},
      {LogType_VqLog, ReadAccessLog},
      {LogType_CheckLogMdb, ReadAccessLog},
      {LogType_AcLog, ReadAccessLog},
      {LogType_LogHx, ReadAccessLog},
      {LogType_MySqlHrd, ReadMySqlLog},
      {LogType_MySqlLog4Om, ReadMySqlLog},
      {LogType_MySqlMixw, ReadMySqlLog},
      {LogType_MySqlLog4OmV2, ReadMySqlLog},
      {LogType_MySqlStation, ReadMySqlLog},
  };
  for (const Row& r : kRows)
    if (r.logType == logType) return r.thread;
  return nullptr;
}
