// The reader thread of each log type that has one.
#include "core/Constants.h"
#include "import/AdifReader.h"
#include "import/DigipanReader.h"
#include "import/MixwReader.h"
#include "import/ReaderFrame.h"

ReaderThread ReaderThreadOf(int64_t logType) {
  struct Row {
    int64_t logType;
    ReaderThread thread;
  };
  static constexpr Row kRows[] = {
      {LogType_Adif, ReadAdifLog},
      {LogType_Digipan, ReadDigipanLog},
      {LogType_MixwText, ReadMixwTextLog},
  };
  for (const Row& r : kRows)
    if (r.logType == logType) return r.thread;
  return nullptr;
}
