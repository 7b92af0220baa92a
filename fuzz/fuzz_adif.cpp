// libFuzzer target: the log-file loader's decoding and splitting (the pass that
// only counts records finds as many as the one that keeps them), the ADIF
// field reader on every record, and the normalisation steps on the inputs read
// (no database: the steps alone, with empty reference data).
#include "foundation/FastString.h"
#include "import/AdifFieldReader.h"
#include "import/LogSplit.h"
#include "import/LogTextStream.h"
#include "import/QsoPipeline.h"
#include "core/GlobalRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    CreateDataRecords();
    return true;
  }();
  (void)ready;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  SplitLogData(bytes, "LOG", lines);
  std::vector<std::string> records;
  SplitLogData(bytes, "ADIF", records);
  // The count's pass, which keeps nothing, finds the records the read keeps.
  LogSplit split;
  LogTextStream_OpenMemory(split.text, bytes);
  size_t counted = 0;
  while (NextAdifRecord(split, nullptr)) ++counted;
  if (counted != records.size()) __builtin_trap();
  static QsoPipeline pl;
  QsoInputs in;
  for (const std::string& rec : records) {
    const std::string upper = AsciiUpper(rec);
    ReadAdifContact(rec, in);
    QsoPipeline_Normalize(pl, in);
    // A tag taken from the record itself: its first "<...:" opening.
    size_t lt = upper.find('<');
    size_t colon = lt == std::string::npos ? lt : upper.find(':', lt);
    if (colon != std::string::npos && colon - lt < 64) GetAdifField(upper, std::string_view(upper).substr(lt, colon - lt + 1));
  }
  GetAdifField(bytes, "<QSO_DATE:");
  GetAdifField(bytes, "<CALL:");
  return 0;
}
