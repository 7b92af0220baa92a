// The MixW text-log reader and its hand-over to the Digipan reader.
#include "import/MixwReader.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "import/DigipanReader.h"
#include "import/LogTextStream.h"
#include "import/QsoPipelineInternal.h"
#include "import/ReaderFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

void ReadMixwLine(std::string_view line, QsoInputs& in) {
  thread_local TextLogLine l;
  SplitTextLogLine(line, l);
  ClearQsoInputs(in);
  in.MODE = l.field[10];
  in.QSO_DATE = TextLogDate(l.field[3]);
  in.CALL = l.field[2];
  in.TIME_ON = Utf8Mid(l.field[3], 9);
  in.TIME_OFF = TimeOfDayAfter(in.TIME_ON, pipeline_detail::ValueNumber(l.field[4]));
  in.FREQ = l.field[7];
  in.NAME = l.field[15];
  in.QTH = l.field[16];
  in.STATE = TrimSpaces(l.field[18]);
  in.CNTY = TrimSpaces(l.field[20]);
  in.GRIDSQUARE = TrimSpaces(l.field[22]);
  in.IOTA = TrimSpaces(l.field[21]);
  in.COMMENT = TrimSpaces(l.field[17]);
}

namespace {
// The state field runs before county and grid: the county step sees the
// logged state, and the grid step may still correct it.
constexpr QsoSequenceStep kMixwSteps[] = {
    QsoSeq_Mode,         QsoSeq_Date,     QsoSeq_Call,        QsoSeq_Time,    QsoSeq_Band,     QsoSeq_Counted,
    QsoSeq_PlainFields,  QsoSeq_StateField, QsoSeq_County,    QsoSeq_Grid,    QsoSeq_OwnGrid,  QsoSeq_Iota,
    QsoSeq_Comment,      QsoSeq_State,    QsoSeq_NationalGrid, QsoSeq_Distance, QsoSeq_CountryRules,
    QsoSeq_ZoneChecks};
}  // namespace

const QsoSequence kMixwSequence{kMixwSteps};

void ReadMixwTextLog(int64_t parameter) {
  const std::string file = CurrentLogSource ? CurrentLogSource->File : std::string();
  // The read begins with this scan: a change from here on is one while the file is read.
  const LogFileStamp start = LogFileStampOf(file);
  TextLogScan scan = ScanTextLog();
  std::vector<LogFileRead> taken{scan.taken};
  // A file changed during the scan may have lost its lines or its MixW lines
  // to the change: it is not handed to the Digipan reader for that, and its
  // MixW read fails naming the file.
  if (LogFileChangedSince(file, start, taken)) {
    scan.lines = std::max<int64_t>(scan.lines, 0);
    ReadTextLogLines(true, &scan, start, taken, parameter);
    return;
  }
  if (scan.lines <= 0 || !TextLogIsMixw(scan)) {
    ReaderFrame_ClearStatus();
    // The file is read as a Digipan log on this thread; its event is the only one.
    // Its scan is made again there, stamped before this one (ReadDigipanLog(0)).
    LogSource digipan;
    digipan.LogType = LogType_Digipan;
    digipan.File = file;
    digipan.ProgramName = "Digipan";
    digipan.Port = 3306;
    if (CurrentLogSource) *CurrentLogSource = digipan;
    ReadTextLogLines(false, nullptr, start, taken, 0);
    return;
  }
  ReadTextLogLines(true, &scan, start, std::move(taken), parameter);
}
