// The log-file splitter: ADIF records and text lines cut from the text as
// it is read. An ADIF record is read as it was written when its lengths give
// a whole record (AdifWholeRecord.cpp), else by the rules for lengths that
// are off and for records a crash cut short (AdifRecordRules.cpp).
#include "import/LogSplit.h"
#include "import/LogSplitInternal.h"

#include "import/AdifFieldKinds.h"
#include "import/AdifFieldReader.h"
#include "import/AdifValueEnd.h"
#include "import/LogTextCoding.h"
#include "import/ReaderFrame.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

using namespace adif_detail;
using namespace logsplit;

namespace logsplit {

// Appends part to out as a stretch of a line or of the text between a
// record's fields keeps it: a stretch (from one separator to the next) is
// kept to kStretchKeep bytes, the whole to kRecordKeep. A line's fields are
// cut to the frame's cap later anyway; this keeps a field of gigabytes from
// being held whole while the others stay found.
void KeepPart(std::string* out, size_t& run, std::string_view part) {
  if (!out) return;
  size_t n = run < kStretchKeep ? std::min(part.size(), kStretchKeep - run) : 0;
  n = std::min(n, kRecordKeep - std::min(kRecordKeep, out->size()));
  out->append(part.data(), n);
  run += part.size();
}

void KeepField(std::string*& keep, std::string_view field) {
  if (!keep) return;
  if (keep->size() + field.size() > kRecordKeep) {
    keep = nullptr;
    return;
  }
  keep->append(field);
}

std::string KeptValue(std::string_view name, std::string_view value, bool more) {
  std::string text = AdifValueText(more ? std::string(value) + "." : std::string(value));
  if (text.size() > kReaderFieldCap) text += '.';
  std::string out;
  out.reserve(name.size() + text.size() + 24);
  out.append("<").append(name).append(":").append(std::to_string(text.size())).append(">").append(text).append(" ");
  return out;
}

std::string ExactField(std::string_view name, char type, std::string_view value) {
  std::string out;
  out.reserve(name.size() + value.size() + 24);
  out.append("<").append(name).append(":").append(std::to_string(value.size()));
  if (type) out.append(":").append(1, type);
  return out.append(">").append(value);
}

void SawOpening(LogSplit& s, uint64_t name) {
  uint64_t* const end = s.openings + s.openingCount;
  uint64_t* at = std::find(s.openings, end, name);
  if (at == end && s.openingCount < LogSplit::kOpeningsKept) ++s.openingCount;
  else if (at == end) --at;
  std::copy_backward(s.openings, at, at + 1);
  s.openings[0] = name;
}

bool Refill(LogSplit& s, size_t want) {
  if (s.buf.size() - s.at >= want || s.ended) return s.buf.size() > s.at;
  // The text read is dropped once it is at least what is kept: a value held
  // whole asks for its megabytes again at every record, and moving them
  // each time would cost the square of the file.
  if (s.at >= s.buf.size() - s.at) {
    s.buf.erase(0, s.at);
    s.dropped += s.at;
    s.at = 0;
  }
  while (s.buf.size() - s.at < want && !s.ended) {
    if (LogTextStream_Read(s.text, s.piece)) s.buf += s.piece, s.texted = s.texted || !s.piece.empty();
    else s.ended = true;
  }
  return !s.buf.empty();
}

}  // namespace logsplit

namespace {

// A last line without its break is a line when it holds more than blanks
// (and the end-of-file byte of old editors).
bool HoldsText(std::string_view part) {
  for (char c : part)
    if (c != ' ' && c != '\t' && c != '\0' && c != '\x1A') return true;
  return false;
}

// Whether the file writes CR LF after its end marks, looked at in its first
// piece. A file whose CR LF were turned into LF after it was written holds
// none, and only there may a writer have counted a lone line break as two
// bytes; a pasted mark inside a value cannot make a converted file look
// otherwise.
void LookAtRecordBreaks(LogSplit& s) {
  s.breaksLooked = true;
  Refill(s, 1);
  const std::string_view t(s.buf);
  for (size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1)) {
    const size_t n = std::max(MarkLength(t, p, 'r'), MarkLength(t, p, 'h'));
    if (n == 0) continue;
    size_t j = p + n;
    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
    if (t.substr(j, 2) == "\r\n") {
      s.crlf = true;
      return;
    }
  }
}

}  // namespace

bool NextAdifRecord(LogSplit& s, std::string* record) {
  s.unended = false;
  if (s.zeroSeen || s.writtenOn) {
    if (record) record->clear();
    return false;
  }
  if (!s.breaksLooked) LookAtRecordBreaks(s);
  for (;;) {
    if (record) record->clear();
    // Read as written: a record whose lengths give a whole record, whatever
    // its values hold. Only the others are read by the rules.
    RecordRead read = ReadWholeAdifRecord(s, record);
    if (read == RecordRead::Not) read = ReadAdifRecordByRules(s, record);
    if (read != RecordRead::Again) return read == RecordRead::Record;
  }
}

bool NextLogLine(LogSplit& s, std::string* line) {
  if (line) line->clear();
  size_t run = 0;
  // Zero bytes that begin a line after a whole one are a run a crash left
  // between whole lines (the stream leaves out those that end the file); any
  // other is no text, a file that begins with one too.
  bool begun = !s.lineBroken, zeroInside = false, text = false;
  auto keep = [&](std::string_view part) {
    if (!begun) {
      const size_t first = part.find_first_not_of('\0');
      if (first == std::string_view::npos) return;
      part.remove_prefix(first);
      begun = true;
    }
    zeroInside = zeroInside || part.find('\0') != std::string_view::npos;
    text = text || HoldsText(part);
    // Fields are cut at ";": each keeps its own stretch.
    for (size_t semi; (semi = part.find(';')) != std::string_view::npos; part.remove_prefix(semi + 1)) {
      KeepPart(line, run, part.substr(0, semi));
      run = 0;
      KeepPart(line, run, ";");
    }
    KeepPart(line, run, part);
  };
  for (;;) {
    // "\r\n" is one break: keep both bytes in one buffer.
    if (!Refill(s, 2)) {
      if (!text) return false;
      s.zeroSeen = s.zeroSeen || zeroInside;
      s.lineBroken = false;
      s.lineText = true;
      return true;
    }
    const char* from = s.buf.data() + s.at;
    const size_t n = s.buf.size() - s.at;
    size_t i = 0;
    while (i < n && from[i] != '\r' && from[i] != '\n') ++i;
    keep(std::string_view(from, i));
    s.at += i;
    if (i == n) continue;
    if (s.buf[s.at] == '\r' && s.at + 1 == s.buf.size() && !s.ended) continue;
    if (s.buf[s.at] == '\r' && s.at + 1 < s.buf.size() && s.buf[s.at + 1] == '\n') ++s.at;
    ++s.at;
    s.zeroSeen = s.zeroSeen || zeroInside;
    s.lineBroken = true;
    s.lineText = text;
    return true;
  }
}

namespace {

void SplitInto(LogSplit& s, std::string_view mode, std::vector<std::string>& list) {
  std::string e;
  if (mode == "LOG") {
    while (NextLogLine(s, &e)) list.push_back(DecodeLogText(e));
  } else {
    while (NextAdifRecord(s, &e)) {
      for (char& c : e)
        if (c == '\r' || c == '\n') c = ' ';
      list.push_back(e);
    }
  }
}

}  // namespace

int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list) {
  LogSplit s;
  LogTextStream_OpenMemory(s.text, data);
  SplitInto(s, mode, list);
  return static_cast<int64_t>(list.size());
}

bool LogSplit_Open(LogSplit& s, const std::string& pathIn) {
  const std::string path = pathIn.empty() && CurrentLogSource ? CurrentLogSource->File : pathIn;
  s = LogSplit();
  if (!LogTextStream_Open(s.text, path)) return false;
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
  return true;
}

int64_t CountWholeAfter(const std::string& path, bool adif, int64_t skip) {
  int64_t whole = 0;
  try {
    LogSplit s;
    if (!LogSplit_Open(s, path)) return 0;
    LogTextStream_EndAtSizeNow(s.text);
    for (int64_t n = 0; adif ? NextAdifRecord(s, nullptr) : NextLogLine(s, nullptr); ++n)
      if (n >= skip && (adif ? !s.unended : s.lineBroken && s.lineText)) ++whole;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return whole;
}

int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path) {
  const size_t before = list.size();
  try {
    LogSplit s;
    if (!LogSplit_Open(s, path)) return -1;
    SplitInto(s, mode, list);
    if (!s.cut && !(mode != "LOG" && (s.zeroSeen || s.writtenOn))) return static_cast<int64_t>(list.size());
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  list.resize(before);
  return -1;
}
