// The opening check of every reader, by the reader a log type has.
#include "import/LogSourceCheck.h"

#include "core/Constants.h"
#include "core/Structures.h"
#include "import/AccessReader.h"
#include "import/AdifReader.h"
#include "import/AdxReader.h"
#include "import/DbaseReader.h"
#include "import/TextLogReader.h"
#include "import/LogTextStream.h"
#include "import/MysqlLogReader.h"
#include "import/ReaderFrame.h"
#include "import/SqliteLogReader.h"

#include <string>

namespace {

// A file cut inside its last record fails its read as it stands now, unless
// it grows while it is checked or soon after: its logger is writing that
// record, which the read leaves out with a note (ReaderFrame_Run).
std::string AdifLogFault(const LogSource& source) {
  const LogFileStamp start = LogFileStampOf(source.File);
  LogSplit split;
  std::string error;
  if (CountAdifRecords(split, source.File, error) < 0) return UnreadTextLogMessage(source.File);
  if (!split.cut || !error.empty()) return error;
  return LogFileGrowsSoon(source.File, start, &split.text) ? std::string() : AdifCutMessage(source.File, split.cutAt);
}

std::string AdxLogFault(const LogSource& source) {
  AdxRecords records;
  std::string error;
  if (LoadAdxFile(records, error, source.File) < 0) return UnreadTextLogMessage(source.File);
  return error;
}

// A text log fails on its scan, as no log of the kind chosen, on a line that
// holds a contact cut short and the next one written on, or on a last
// line cut short of its kind's fields in a file that does not grow while it
// is checked or soon after (the same rule as ADIF's); its kind is the one its
// lines are written in, whichever was chosen (ReadTextLog).
std::string TextLogFault(const LogSource& source) {
  const LogFileStamp start = LogFileStampOf(source.File);
  const TextLogScan scan = ScanTextLogFile(source.File);
  if (scan.lines < 0) return scan.error;
  if (std::string none = TextLogKindMessage(scan, source.LogType == LogType_MixwText, source.File); !none.empty())
    return none;
  const bool mixw = TextLogIsMixw(scan);
  if (const int64_t line = TextLogWrittenOnLine(scan, mixw, source.File)) return TextLogWrittenOnMessage(source.File, line);
  std::string cut = TextLogCutMessage(scan, mixw, source.File);
  return cut.empty() || LogFileGrowsSoon(source.File, start, nullptr) ? std::string() : cut;
}

// An Access or dBase logbook opened as its read opens it, then closed.
template <int64_t (*Open)(const LogSource& source, LogbookSource& log, std::string& error)>
std::string LogbookFault(const LogSource& source) {
  LogbookSource log;
  std::string error;
  Open(source, log, error);
  LogbookSource_Close(log);
  return error;
}

using LogFaultCheck = std::string (*)(const LogSource& source);
struct ReaderCheck {
  ReaderThread reader;
  LogFaultCheck check;
};
constexpr ReaderCheck kReaderChecks[] = {
    {ReadAdifLog, AdifLogFault},
    {ReadAdxLog, AdxLogFault},
    {ReadDigipanLog, TextLogFault},
    {ReadMixwTextLog, TextLogFault},
    {ReadSqliteLog, SqliteLogFault},
    {ReadDbaseLog, LogbookFault<OpenDbaseLog>},
    {ReadAccessLog, LogbookFault<OpenAccessLog>},
    {ReadMySqlLog, MySqlLogFault},
};

}  // namespace

std::string LogSourceFault(const LogSource& source) {
  const ReaderThread reader = ReaderThreadOf(source.LogType);
  for (const ReaderCheck& c : kReaderChecks)
    if (c.reader == reader) return c.check(source);
  return "Log type " + std::to_string(source.LogType) + " is no log the program reads.";
}
