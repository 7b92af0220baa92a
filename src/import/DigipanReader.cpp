// The Digipan text-log reader and the line helpers of both text logs.
#include "import/DigipanReader.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "import/AdifReader.h"
#include "import/LogTextCoding.h"
#include "import/LogTextStream.h"
#include "import/MixwReader.h"
#include "import/QsoPipelineInternal.h"
#include "import/ReaderFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

void SplitTextLogLine(std::string_view line, TextLogLine& out) {
  out.upper.assign(line);
  UpperCaseInPlace(out.upper);
  const std::string_view u = out.upper;
  size_t start = 0;
  for (size_t n = 1; n <= kTextLogFields; ++n) {
    if (start > u.size()) {
      out.field[n] = {};
      continue;
    }
    size_t end = u.find(';', start);
    if (end == std::string_view::npos) end = u.size();
    out.field[n] = u.substr(start, end - start);
    start = end + 1;
  }
}

std::string TimeOfDayAfter(std::string_view start, int64_t seconds) {
  int part[3];
  size_t i = 0;
  for (int& p : part) {
    if (i >= start.size() || start[i] < '0' || start[i] > '9') return {};
    p = start[i++] - '0';
    if (i < start.size() && start[i] >= '0' && start[i] <= '9') p = p * 10 + (start[i++] - '0');
  }
  if (i != start.size() || part[0] > 23 || part[1] > 59 || part[2] > 59) return {};
  constexpr int64_t kDay = 86400;
  int64_t t = (part[0] * 3600 + part[1] * 60 + part[2] + seconds % kDay) % kDay;
  if (t < 0) t += kDay;
  char out[8];
  std::snprintf(out, sizeof out, "%02d%02d%02d", static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60),
                static_cast<int>(t % 60));
  return out;
}

std::string TextLogDate(std::string_view field) {
  return std::to_string(pipeline_detail::ValueNumber(Utf8Left(field, 8)));
}

TextLogScan ScanTextLines(LogSplit& split) {
  TextLogScan scan;
  scan.lines = 0;
  std::string line;
  for (; NextLogLine(split, &line); ++scan.lines) {
    const auto semicolons = static_cast<size_t>(std::count(line.begin(), line.end(), ';'));
    if (semicolons >= kMixwSemicolons) ++scan.mixwLines;
    else if (split.lineText) ++scan.otherLines;
    scan.lastUnbroken = !split.lineBroken;
    scan.lastSemicolons = semicolons;
    if (!split.lineBroken) continue;
    for (const bool mixw : {false, true})
      if (semicolons >= (mixw ? kMixwSemicolons : kDigipanSemicolons))
        scan.fewestWhole[mixw] = std::min(scan.fewestWhole[mixw], semicolons);
  }
  return scan;
}

std::string UnreadTextLogMessage(const std::string& file) {
  std::error_code ec;
  const bool empty = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;
  return (empty ? "The log file is empty: " : "The log file could not be read: ") + file;
}

TextLogScan ScanTextLog() { return ScanTextLogFile(CurrentLogSource ? CurrentLogSource->File : std::string()); }

TextLogScan ScanTextLogFile(const std::string& file) {
  LogSplit split;
  TextLogScan scan;
  try {
    if (LogSplit_Open(split, file)) scan = ScanTextLines(split);
  } catch (const std::bad_alloc&) {
    scan = TextLogScan();
  }
  scan.taken = split.text.fileRead;
  if (scan.lines < 0) {
    scan.error = UnreadTextLogMessage(file);
  } else if (split.zeroSeen) {
    scan.lines = -1;
    scan.error = "The log file is not a text log: " + file;
  }
  return scan;
}

bool TextLogIsMixw(const TextLogScan& scan) { return scan.mixwLines > 0 && scan.mixwLines >= scan.otherLines; }

std::string TextLogCutMessage(const TextLogScan& scan, bool mixw, const std::string& file) {
  if (scan.lines <= 0 || !scan.lastUnbroken) return {};
  const size_t kind = mixw ? kMixwSemicolons : kDigipanSemicolons;
  const size_t need = scan.fewestWhole[mixw] == SIZE_MAX ? kind : scan.fewestWhole[mixw];
  if (scan.lastSemicolons >= need) return {};
  return "The log file " + file + " cannot be read: its last line ends inside a contact, cut short.";
}

void ClearQsoInputs(QsoInputs& in) {
  for (const QsoInputField& f : kQsoInputFields) (in.*(f.field)).clear();
  in.overlong.clear();
}

void ReadDigipanLine(std::string_view line, QsoInputs& in) {
  thread_local TextLogLine l;
  SplitTextLogLine(line, l);
  ClearQsoInputs(in);
  in.MODE = l.field[10];
  in.QSO_DATE = TextLogDate(l.field[3]);
  in.TIME_ON = Utf8Mid(l.field[3], 9);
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

void ReadTextLogLines(bool mixw, const TextLogScan* scanned, const LogFileStamp& start, std::vector<LogFileRead> taken,
                      int64_t parameter) {
  LogSplit split;
  std::string raw, line;
  LogReader reader;
  const TextLineReader readLine = mixw ? ReadMixwLine : ReadDigipanLine;
  reader.sequence = mixw ? kMixwSequence : kDigipanSequence;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.textFileStamp = start;
  reader.textFileReads = std::move(taken);
  reader.textStream = &split.text;
  reader.open = [&](std::string& error) {
    TextLogScan scan;
    if (scanned) {
      scan = *scanned;
    } else {
      scan = ScanTextLog();
      reader.textFileReads.push_back(scan.taken);
    }
    error = scan.error;
    // A contact cut short is not stored in part, nor the log checked without it.
    if (const std::string cut = TextLogCutMessage(scan, mixw, reader.textFile); !cut.empty()) {
      error = cut;
      return int64_t{0};
    }
    if (scan.lines > 0 && !LogSplit_Open(split, "")) {
      error = "The log file could not be read: " + reader.textFile;
      return int64_t{-1};
    }
    return scan.lines;
  };
  reader.next = [&](QsoInputs& in) {
    if (!NextLogLine(split, &raw)) return false;
    line = DecodeLogText(raw);
    readLine(line, in);
    return true;
  };
  reader.close = [&] { split = LogSplit(); };
  ReaderFrame_Run(reader, parameter);
}

void ReadDigipanLog(int64_t parameter) { ReadTextLogLines(false, nullptr, LogFileStamp{}, {}, parameter); }
