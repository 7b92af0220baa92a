// The text-log reader: the kind a MixW or Digipan log is read as, its scan,
// and the read of its lines.
#include "import/TextLogReader.h"

#include "core/GlobalRecords.h"
#include "import/DigipanReader.h"
#include "import/LogTextCoding.h"
#include "import/LogTextStream.h"
#include "import/MixwReader.h"
#include "import/ReaderFrame.h"
#include "import/TextLogLine.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace {

// Keeps a whole line's width among the narrowest of its kind, once. Every
// line of a log comes here and nearly all are of a width kept already: a
// walk over the few kept finds it at once.
void KeepWholeWidth(TextLineWidths& widths, size_t semicolons) {
  size_t at = 0;
  while (at < widths.count && widths.kept[at] < semicolons) ++at;
  if (at < widths.count ? widths.kept[at] == semicolons : at == kWholeWidthsKept) return;
  if (widths.count < kWholeWidthsKept) ++widths.count;
  for (size_t n = widths.count - 1; n > at; --n) widths.kept[n] = widths.kept[n - 1];
  widths.kept[at] = semicolons;
}

// The fewest ";" of the log's whole lines of the kind mixw; SIZE_MAX when there is none.
size_t FewestWhole(const TextLogScan& scan, bool mixw) {
  return scan.whole[mixw].count ? scan.whole[mixw].kept[0] : SIZE_MAX;
}

}  // namespace

TextLogScan ScanTextLines(LogSplit& split) {
  TextLogScan scan;
  scan.lines = 0;
  std::string line;
  for (; NextLogLine(split, &line); ++scan.lines) {
    const auto semicolons = static_cast<size_t>(std::count(line.begin(), line.end(), ';'));
    if (semicolons >= kMixwSemicolons) ++scan.mixwLines;
    else if (split.lineText) ++scan.otherLines;
    if (semicolons >= kDigipanSemicolons) ++scan.contactLines;
    scan.lastUnbroken = !split.lineBroken;
    scan.lastSemicolons = semicolons;
    for (const bool mixw : {false, true})
      if (semicolons >= (mixw ? kMixwSemicolons : kDigipanSemicolons)) {
        scan.widest[mixw] = std::max(scan.widest[mixw], semicolons);
        if (split.lineBroken) KeepWholeWidth(scan.whole[mixw], semicolons);
      }
  }
  return scan;
}

std::string UnreadTextLogMessage(const std::string& file) {
  std::error_code ec;
  const bool empty = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;
  return (empty ? "The log file is empty: " : "The log file could not be read: ") + file;
}

std::string NoTextLogMessage(const std::string& file, const std::string& kind) {
  return "The log file " + file + " holds no " + kind + " log: it holds no text.";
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

namespace {

// True when a last line without its break that holds semicolons ";" was cut
// while it was written: fewer than the kind writes, or than the fewest of the
// log's whole lines of that kind.
bool LastLineCut(const TextLogScan& scan, bool mixw, size_t semicolons) {
  const size_t kind = mixw ? kMixwSemicolons : kDigipanSemicolons;
  const size_t fewest = FewestWhole(scan, mixw);
  return semicolons < (fewest == SIZE_MAX ? kind : fewest);
}

std::string CutLineText(const std::string& file, int64_t line) {
  return "The log file " + file + " cannot be read: its last line, line " + std::to_string(line) +
         ", ends inside a contact, cut short.";
}

}  // namespace

std::string TextLogKindMessage(const TextLogScan& scan, bool chosenMixw, const std::string& file) {
  // A last line without its break that has begun its fields is a contact cut
  // as it was written: its message is the cut's.
  if (scan.contactLines > 0 || (scan.lastUnbroken && scan.lastSemicolons > 0)) return {};
  const std::string kind = chosenMixw ? "MixW" : "Digipan";
  if (scan.lines == 0) return NoTextLogMessage(file, kind);
  return "The log file " + file + " holds no " + kind + " log: none of its lines is a " + kind + " contact.";
}

std::string TextLogCutMessage(const TextLogScan& scan, bool mixw, const std::string& file) {
  if (scan.lines <= 0 || !scan.lastUnbroken || !LastLineCut(scan, mixw, scan.lastSemicolons)) return {};
  return CutLineText(file, scan.lines);
}

namespace {
// Whether a line of the kind mixw is wider than the log's fewest whole one:
// without one, no line holds two contacts.
bool WiderThanWhole(const TextLogScan& scan, bool mixw) {
  const size_t fewest = FewestWhole(scan, mixw);
  return fewest != SIZE_MAX && scan.widest[mixw] > fewest;
}

// Whether the next contact begins after a cut inside field f of line: a cut
// inside field f leaves f - 1 ";" of its line before the next line's whole
// ones, so that line's first field is merged into field f, its call is field
// f + 1 and its date and time field f + 2. The line holds at least f + 1 ";".
bool NextContactAfterCut(std::string_view line, size_t f) {
  size_t at = 0;
  for (size_t n = 1; n <= f; ++n) at = line.find(';', at) + 1;
  const size_t callEnd = line.find(';', at);
  const std::string_view call = line.substr(at, callEnd - at);
  const std::string_view date = line.substr(callEnd + 1);
  auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return std::any_of(call.begin(), call.end(), letter) && std::any_of(call.begin(), call.end(), digit) &&
         date.size() >= 8 && std::all_of(date.begin(), date.begin() + 8, digit);
}
}  // namespace

bool TextLineWrittenOn(const TextLogScan& scan, bool mixw, std::string_view line) {
  if (!WiderThanWhole(scan, mixw)) return false;
  const auto semicolons = static_cast<size_t>(std::count(line.begin(), line.end(), ';'));
  // The next contact may be as wide as any whole line narrower than this one:
  // its width tells where the cut is.
  const TextLineWidths& whole = scan.whole[mixw];
  for (size_t n = 0; n < whole.count && whole.kept[n] < semicolons; ++n)
    if (NextContactAfterCut(line, semicolons - whole.kept[n] + 1)) return true;
  return false;
}

std::string TextLogWrittenOnMessage(const std::string& file, int64_t line) {
  return "The log file " + file + " cannot be read: its line " + std::to_string(line) +
         " holds a contact cut short, with the next contact written on after it.";
}

int64_t TextLogWrittenOnLine(const TextLogScan& scan, bool mixw, const std::string& path) {
  if (!WiderThanWhole(scan, mixw)) return 0;
  LogSplit split;
  std::string line;
  if (!LogSplit_Open(split, path)) return 0;
  for (int64_t n = 1; NextLogLine(split, &line); ++n)
    if (TextLineWrittenOn(scan, mixw, line)) return n;
  return 0;
}

void ReadTextLogLines(bool mixw, const TextLogScan* scanned, const LogFileStamp& start, std::vector<LogFileRead> taken,
                      int64_t parameter) {
  LogSplit split;
  std::string raw, line;
  TextLogScan scan;
  LogReader reader;
  const TextLineReader readLine = mixw ? ReadMixwLine : ReadDigipanLine;
  reader.sequence = mixw ? kMixwSequence : kDigipanSequence;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.textFileStamp = start;
  reader.textFileReads = std::move(taken);
  reader.textStream = &split.text;
  reader.wholeAfter = [&](int64_t read) { return CountWholeAfter(reader.textFile, false, read); };
  int64_t lines = 0;  // read so far
  reader.open = [&](std::string& error) {
    if (scanned) {
      scan = *scanned;
    } else {
      scan = ScanTextLog();
      reader.textFileReads.push_back(scan.taken);
    }
    error = scan.lines < 0 ? scan.error : TextLogKindMessage(scan, mixw, reader.textFile);
    if (error.empty())
      if (const int64_t at = TextLogWrittenOnLine(scan, mixw, reader.textFile)) error = TextLogWrittenOnMessage(reader.textFile, at);
    if (!error.empty()) return int64_t{-1};
    if (!LogSplit_Open(split, "")) {
      error = "The log file could not be read: " + reader.textFile;
      return int64_t{-1};
    }
    return scan.lines;
  };
  reader.next = [&](QsoInputs& in) {
    if (!NextLogLine(split, &raw)) return false;
    ++lines;
    if (split.zeroSeen) {
      reader.failure = "The log file is not a text log: " + reader.textFile;
      return false;
    }
    // A last line without its break that is cut short is not stored in
    // part; in a file that grows, its logger is still writing it.
    if (!split.lineBroken) {
      const auto semicolons = static_cast<size_t>(std::count(raw.begin(), raw.end(), ';'));
      if (LastLineCut(scan, mixw, semicolons) || LogFileGrew(reader.textFile, reader.textFileStamp, &split.text)) {
        reader.unfinished = [&, line = lines] { return CutLineText(reader.textFile, line); };
        return false;
      }
    }
    line = DecodeLogText(raw);
    readLine(line, in);
    return true;
  };
  reader.close = [&] { split = LogSplit(); };
  ReaderFrame_Run(reader, parameter);
}

void ReadTextLog(bool chosenMixw, int64_t parameter) {
  const std::string file = CurrentLogSource ? CurrentLogSource->File : std::string();
  // The read begins with this scan: a change from here on is one while the file is read.
  const LogFileStamp start = LogFileStampOf(file);
  TextLogScan scan = ScanTextLog();
  std::vector<LogFileRead> taken{scan.taken};
  // A file changed during the scan may have lost its lines or its MixW lines
  // to the change: it is read as the kind chosen, and its read fails naming the file.
  if (LogFileChangedSince(file, start, taken)) {
    scan.lines = std::max<int64_t>(scan.lines, 0);
    ReadTextLogLines(chosenMixw, &scan, start, taken, parameter);
    return;
  }
  const bool mixw = scan.lines > 0 && TextLogIsMixw(scan);
  // A file without a contact of either kind is no log of the kind chosen, whose read says so.
  if (mixw == chosenMixw || (scan.lines >= 0 && !TextLogKindMessage(scan, chosenMixw, file).empty())) {
    ReadTextLogLines(chosenMixw, &scan, start, std::move(taken), parameter);
    return;
  }
  // Read as the other kind on this thread; its event is the only one. Its
  // scan is made again there, stamped before this one.
  ReaderFrame_ClearStatus();
  LogSource other;
  other.LogType = mixw ? LogType_MixwText : LogType_Digipan;
  other.File = file;
  other.ProgramName = mixw ? "MixW" : "Digipan";
  other.Port = 3306;
  if (CurrentLogSource) *CurrentLogSource = other;
  ReadTextLogLines(mixw, nullptr, start, taken, mixw ? parameter : 0);
}

void ReadDigipanLog(int64_t parameter) { ReadTextLog(false, parameter); }

void ReadMixwTextLog(int64_t parameter) { ReadTextLog(true, parameter); }
