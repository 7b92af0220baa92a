// The ADIF reader: log-file loader, field reader and reader thread.
#include "import/AdifReader.h"

#include "import/LogTextCoding.h"
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

bool IsMark(std::string_view text, size_t p, char last) {
  // "<EOR>" or "<EOH>" in any letter case; p is at "<".
  return p + 5 <= text.size() && (text[p + 1] | 0x20) == 'e' && (text[p + 2] | 0x20) == 'o' &&
         (text[p + 3] | 0x20) == last && text[p + 4] == '>';
}

// The longest field opening read as one: far above any real one.
constexpr size_t kOpeningMax = 128;
// A declared length above this is not taken (the value ends where it starts):
// no real value comes near it, and a record keeps no more of one.
constexpr uint64_t kValueHold = 2 * kReaderFieldCap;

// A character of a field name as an opening holds it: ADIF refuses
// ",:<>{}" in a name; blanks are taken for text, not a name.
bool OpeningNameChar(char c) {
  return c > ' ' && c < 0x7F && c != ',' && c != ':' && c != '<' && c != '>' && c != '{' && c != '}';
}

// A field opening as ADIF writes it, "<" name ":" length [":" type] ">", at p
// (text[p] is "<"): where its value starts and its declared length. False
// for any other text at p.
bool ParseOpening(std::string_view text, size_t p, size_t& valueAt, uint64_t& length) {
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  if (i == p + 1 || i >= last || text[i] != ':') return false;
  const size_t digits = ++i;
  length = 0;
  for (; i < last && text[i] >= '0' && text[i] <= '9'; ++i)
    if (length < (uint64_t{1} << 40)) length = length * 10 + static_cast<uint64_t>(text[i] - '0');
  if (i == digits || i >= last) return false;
  if (text[i] == ':')
    while (++i < last && ((text[i] | 0x20) >= 'a' && (text[i] | 0x20) <= 'z')) {
    }
  if (i >= last || text[i] != '>') return false;
  valueAt = i + 1;
  return true;
}

bool IsMarkup(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  return IsMark(text, p, 'r') || IsMark(text, p, 'h') || ParseOpening(text, p, valueAt, length);
}

// How many bytes more a writer may have counted for part than the file
// holds: a line break written as one byte but counted as two, and, in text
// that is no UTF-8, a Windows-1252 character counted in the bytes of UTF-8.
void AddCountingSlack(std::string_view part, size_t& lineBreaks, size_t& growth, bool& utf8) {
  bool ascii = true;
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '\r' && i + 1 < part.size() && part[i + 1] == '\n') ++i;
    else if (c == '\r' || c == '\n') ++lineBreaks;
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (ascii) return;
  growth += FromWindows1252(part).size() - part.size();
  utf8 = utf8 && IsUtf8Text(part);
}

// Where the text after the value at valueAt of the declared length goes on.
// Text inside the length is the value's, markup too. Writers count a value's
// line breaks and non-ASCII characters differently: markup that lies inside
// the length by no more than such a difference ends the value where it
// starts, as the writer meant. A length past the end of text or above
// kValueHold is not taken: the value ends where it starts, and markup in it
// is read as such.
size_t ValueEnd(std::string_view text, size_t valueAt, uint64_t length) {
  if (length > kValueHold || length > text.size() - valueAt) return valueAt;
  const size_t end = valueAt + static_cast<size_t>(length);
  size_t lineBreaks = 0, growth = 0, from = valueAt;
  bool utf8 = true;
  for (size_t q = text.find('<', valueAt); q < end; q = text.find('<', q + 1)) {
    AddCountingSlack(text.substr(from, q - from), lineBreaks, growth, utf8);
    from = q;
    if (end - q <= lineBreaks + (utf8 ? 0 : growth) && IsMarkup(text, q)) return q;
  }
  return end;
}

// Where the search for markup goes on after the "<" at p: past the value of
// a field opening, else after the "<".
size_t AfterMarkupAt(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  return ParseOpening(text, p, valueAt, length) ? ValueEnd(text, valueAt, length) : p + 1;
}

}  // namespace

// ------------------------------------------------------------ records and lines

namespace {

// What a record or line keeps of a stretch between separators, and of itself:
// far above any real field and record, far below a file that fills memory.
constexpr size_t kStretchKeep = 2 * kReaderFieldCap + 256;
constexpr size_t kRecordKeep = size_t{32} << 20;

// Appends part to out as a stretch of a record or line keeps it: a stretch
// (from one separator to the next) is kept to kStretchKeep bytes, the whole
// to kRecordKeep. Values are cut to the frame's cap later anyway; this keeps
// a value of gigabytes from being held whole while the fields stay found.
void KeepPart(std::string* out, size_t& run, std::string_view part) {
  if (!out) return;
  size_t n = run < kStretchKeep ? std::min(part.size(), kStretchKeep - run) : 0;
  n = std::min(n, kRecordKeep - std::min(kRecordKeep, out->size()));
  out->append(part.data(), n);
  run += part.size();
}

// Tops up the text not yet split to at least want bytes; false at the end of the text.
bool Refill(LogSplit& s, size_t want) {
  if (s.buf.size() - s.at >= want || s.ended) return s.buf.size() > s.at;
  s.buf.erase(0, s.at);
  s.at = 0;
  while (s.buf.size() < want && !s.ended) {
    if (LogTextStream_Read(s.text, s.piece)) s.buf += s.piece;
    else s.ended = true;
  }
  return !s.buf.empty();
}

}  // namespace

bool NextAdifRecord(LogSplit& s, std::string* record) {
  if (record) record->clear();
  size_t run = 0;
  for (;;) {
    // A mark is five bytes: keep them in one buffer.
    if (!Refill(s, 5)) return false;  // text after the last "<EOR>" is no record
    const size_t p = s.buf.find('<', s.at);
    if (p == std::string::npos) {
      KeepPart(record, run, std::string_view(s.buf).substr(s.at));
      s.at = s.buf.size();
      continue;
    }
    KeepPart(record, run, std::string_view(s.buf).substr(s.at, p - s.at));
    s.at = p;
    // A mark or a field opening is read from one buffer, and so is a value up
    // to kValueHold, which is kept whole.
    if (p + kOpeningMax > s.buf.size() && !s.ended) {
      Refill(s, kOpeningMax);
      continue;
    }
    if (IsMark(s.buf, p, 'r')) {
      s.at = p + 5;
      return true;
    }
    if (IsMark(s.buf, p, 'h')) {
      if (record) record->clear();
      run = 0;
      s.at = p + 5;
      continue;
    }
    size_t valueAt;
    uint64_t length;
    if (ParseOpening(s.buf, p, valueAt, length) && length <= kValueHold) {
      if (s.buf.size() - valueAt < length && !s.ended) {
        Refill(s, valueAt - p + static_cast<size_t>(length));
        continue;
      }
      const size_t end = ValueEnd(s.buf, valueAt, length);
      run = 0;
      KeepPart(record, run, std::string_view(s.buf).substr(p, end - p));
      s.at = end;
      continue;
    }
    run = 0;
    KeepPart(record, run, "<");
    s.at = p + 1;
  }
}

bool NextLogLine(LogSplit& s, std::string* line) {
  if (line) line->clear();
  size_t run = 0;
  bool zero = false;
  auto keep = [&](std::string_view part) {
    zero = zero || part.find('\0') != std::string_view::npos;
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
    if (!Refill(s, 2)) return false;  // text after the last line break is no line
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
    s.zeroSeen = s.zeroSeen || zero;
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

int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path) {
  const size_t before = list.size();
  try {
    LogSplit s;
    if (!LogSplit_Open(s, path)) return -1;
    SplitInto(s, mode, list);
    return static_cast<int64_t>(list.size());
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  list.resize(before);
  return -1;
}

namespace {

// The value of the field whose tag (tagLength bytes, ending in ":") starts at pos.
std::string FieldValueAt(std::string_view record, size_t pos, size_t tagLength, bool qsoDate) {
  const size_t after = pos + tagLength;
  // The declared length; more digits than any record can hold mean "the rest".
  uint64_t length = 0;
  for (size_t i = after; i < record.size() && record[i] >= '0' && record[i] <= '9'; ++i)
    if (length < (uint64_t{1} << 40)) length = length * 10 + static_cast<uint64_t>(record[i] - '0');
  size_t start = std::string_view::npos;
  if (qsoDate) {
    size_t colon = record.find(':', after);
    if (colon != std::string_view::npos && colon < pos + 15) start = colon + 3;
  }
  if (start == std::string_view::npos) {
    size_t gt = record.find('>', after);
    if (gt == std::string_view::npos) return {};
    start = gt + 1;
  }
  if (length == 0 || start >= record.size()) return {};
  size_t end = start + static_cast<size_t>(std::min<uint64_t>(length, record.size() - start));
  std::string_view v = record.substr(start, end - start);
  if (!IsUtf8Text(v)) {
    // A UTF-8 writer may have cut a character: take it whole when that makes the value valid.
    size_t whole = end;
    while (whole < record.size() && whole - end < 3 && (static_cast<unsigned char>(record[whole]) & 0xC0) == 0x80)
      ++whole;
    if (whole != end && IsUtf8Text(record.substr(start, whole - start))) v = record.substr(start, whole - start);
  }
  while (!v.empty() && (v.front() == ' ' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
  // No more than the frame keeps (and a few bytes, so that it still sees the
  // value was longer and says so), cut at a character.
  if (v.size() > kReaderFieldCap + 4) {
    size_t cut = kReaderFieldCap + 4;
    while (cut > kReaderFieldCap && (static_cast<unsigned char>(v[cut]) & 0xC0) == 0x80) --cut;
    v = v.substr(0, cut);
  }
  std::string out = DecodeLogText(v);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

bool NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr size_t kInputCount = std::size(kQsoInputFields);
static_assert(kInputCount <= 32, "one bit per input");

}  // namespace

std::string GetAdifField(std::string_view record, std::string_view tag) {
  if (tag.empty() || tag[0] != '<') return {};
  for (size_t p = record.find('<'); p != std::string_view::npos; p = record.find('<', AfterMarkupAt(record, p)))
    if (record.substr(p, tag.size()) == tag) return FieldValueAt(record, p, tag.size(), tag == "<QSO_DATE:");
  return {};
}

void UpperCaseInPlace(std::string& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);  // à..þ -> À..Þ
      ++i;
    }
  }
}

std::string UpperCaseRecord(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

void ReadAdifInputs(std::string_view r, QsoInputs& in) {
  // One pass over the record's markup, past each value, so each input is the
  // value at the first occurrence of its tag, exactly as GetAdifField finds it
  // in the upper-cased record.
  uint32_t seen = 0;
  const uint32_t all = static_cast<uint32_t>((uint64_t{1} << kInputCount) - 1);
  char name[17];
  for (size_t p = r.find('<'); p != std::string_view::npos && seen != all; p = r.find('<', AfterMarkupAt(r, p))) {
    size_t e = p + 1;
    while (e < r.size() && e - p <= 16 && NameChar(r[e])) ++e;
    if (e >= r.size() || r[e] != ':' || e == p + 1) continue;
    const size_t length = e - p - 1;
    for (size_t i = 0; i < length; ++i) {
      const char c = r[p + 1 + i];
      name[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    const std::string_view upper(name, length);
    for (size_t t = 0; t < kInputCount; ++t) {
      if (kQsoInputFields[t].name != upper) continue;
      if (!(seen & (1u << t))) {
        seen |= 1u << t;
        in.*(kQsoInputFields[t].field) = FieldValueAt(r, p, length + 2, kQsoInputFields[t].field == &QsoInputs::QSO_DATE);
      }
      break;
    }
  }
  for (size_t t = 0; t < kInputCount; ++t)
    if (!(seen & (1u << t))) (in.*(kQsoInputFields[t].field)).clear();
}

void ReadAdifContact(std::string_view record, QsoInputs& in) {
  ReadAdifInputs(record, in);
  for (const QsoInputField& f : kQsoInputFields) UpperCaseInPlace(in.*(f.field));
}

void ReadAdifLog(int64_t parameter) {
  // The file is read twice, piece by piece: once to count the records, once to read them.
  LogSplit split;
  std::string record;
  LogReader reader;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.textStream = &split.text;
  reader.open = [&](std::string&) -> int64_t {
    if (!LogSplit_Open(split, "")) return -1;
    int64_t records = 0;
    while (NextAdifRecord(split, nullptr)) ++records;
    if (records == 0) return 0;
    reader.textFileReads.push_back(split.text.fileRead);  // the count's pass
    return LogSplit_Open(split, "") ? records : -1;
  };
  // The field reads run one thread ahead of the pipeline.
  auto produce = [&](QsoInputs& in, std::string&) {
    if (!NextAdifRecord(split, &record)) return 0;
    ReadAdifContact(record, in);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    split = LogSplit();
    std::string().swap(record);
  }, parameter);
}
