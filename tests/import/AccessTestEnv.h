#pragma once
// The reads of dBase and Access logs through the reader frame, and the dBase
// logbooks the tests write (DbaseFiles.h).
#include "DbaseFiles.h"
#include "ImportTestEnv.h"

#include "import/AccessReader.h"
#include "import/DbaseReader.h"

namespace importtest {

using namespace dbasefiles;

struct AccessLogTest : ImportTest {
  // Reads a Hamlog32 file on this thread; the check database stays open.
  ReadReport ReadDbase(const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = LogType_Hamlog32;
    CurrentLogSource->File = path;
    CurrentLogSource->Database = fs::path(path).filename().string();
    CurrentLogSource->Table = "";
    ReadDbaseLog(18);
    return ReaderFrame_LastReport();
  }
  ReadReport ReadAccess(int64_t type, const std::string& file, const std::string& table = "",
                        const std::string& user = "", const std::string& password = "") {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = type;
    CurrentLogSource->File = file;
    CurrentLogSource->Table = table;
    CurrentLogSource->User = user;
    CurrentLogSource->Password = password;
    ReadAccessLog(type);
    return ReaderFrame_LastReport();
  }
};

}  // namespace importtest
