// libFuzzer target: a dBase file through the file source (the copy into
// SQLite), every row as text, and the Hamlog32 statements, row preparation
// and steps on what the file holds.
#include "import/AccessReader.h"
#include "import/DbaseReader.h"
#include "import/QsoPipeline.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/DataSource.h"

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The file the input is written to, one per fuzzing process.
std::string FuzzFile() { return "/tmp/fuzz_dbase_" + std::to_string(getpid()) + ".dbf"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    CreateDataRecords();
    std::atexit([] { std::remove(FuzzFile().c_str()); });
    return FuzzFile();
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
