// libFuzzer target: a dBase file through the file source (the copy into
// SQLite), every row as text, and the Hamlog32 statements, row preparation
// and steps on what the file holds.
#include "import/AccessReader.h"
#include "import/DbaseReader.h"
#include "import/QsoPipeline.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "FuzzInputFile.h"
#include "platform/DataSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    CreateDataRecords();
    return true;
  }();
  (void)ready;
  const std::string& path = WriteFuzzInput("fuzz_dbase", ".dbf", data, size);
  std::string error;
  const std::vector<std::string> tables = FileSourceTables(path, error);
  if (tables.empty()) return 0;
  LogbookSource log;
  std::vector<std::string> row;
  if (LogbookSource_Open(log, path, tables, "", "", "", error)) {
    if (LogbookSource_Run(log, "SELECT * FROM \"" + tables[0] + "\"", error))
      while (LogbookSource_Next(log, row, error) == 1) {
      }
    const AccessQueries q = DbaseLogQueries(LogType_Hamlog32, tables[0]);
    static QsoPipeline pl;
    pl.sequence = kDbaseSequence;
    QsoInputs in;
    if (LogbookSource_Run(log, q.count, error)) LogbookSource_Next(log, row, error);
    if (LogbookSource_Run(log, q.select, error))
      while (LogbookSource_Next(log, row, error) == 1) {
        DbaseRowInputs(row, in);
        QsoPipeline_Normalize(pl, in);
      }
  }
  LogbookSource_Close(log);
  return 0;
}
