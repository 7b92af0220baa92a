// The MixW text-log reader: its line reader and steps.
#include "import/MixwReader.h"

#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "import/TextLogLine.h"
#include "import/QsoPipelineInternal.h"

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
