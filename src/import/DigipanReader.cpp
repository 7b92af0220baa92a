// The Digipan text-log reader: its line reader and steps.
#include "import/DigipanReader.h"

#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "import/TextLogLine.h"

void ReadDigipanLine(std::string_view line, QsoInputs& in) {
  // Kept per thread, so the split buffer is reused from line to line without being shared between
  // threads.
  thread_local TextLogLine l;
  SplitTextLogLine(line, l);
  // The inputs are cleared first, so nothing of the previous contact remains in those this format
  // lacks.
  ClearQsoInputs(in);
  in.MODE = l.field[10];
  in.QSO_DATE = TextLogDate(l.field[3]);
  in.TIME_ON = Utf8Mid(l.field[3], 9);
  // Derived from TIME_ON, which must therefore be set before it.
  in.TIME_OFF = TimeOfDayAfter(in.TIME_ON, 180);
  in.CALL = l.field[2];
  in.FREQ = l.field[8];
  in.NAME = l.field[15];
  in.QTH = l.field[16];
  in.COMMENT = TrimSpaces(l.field[17]);
}

namespace {
constexpr QsoSequenceStep kDigipanSteps[] = {
    QsoSeq_Mode,    QsoSeq_Date,  QsoSeq_TimeFields,   QsoSeq_Call,         QsoSeq_Band,      QsoSeq_Counted,
    QsoSeq_PlainFields, QsoSeq_Comment, QsoSeq_State, QsoSeq_NationalGrid, QsoSeq_CountryRules, QsoSeq_ZoneChecks};
}  // namespace

const QsoSequence kDigipanSequence{kDigipanSteps};
