// The ADIF reader: log-file loader, field reader and reader thread.
#include "import/AdifReader.h"

#include "foundation/FastString.h"
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

std::string Utf16ToUtf8(const char* p, size_t bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes);
  size_t units = bytes / 2;
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(p[2 * i]), b = static_cast<unsigned char>(p[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    Utf8Append(out, u);
  }
  return out;
}

namespace {

// Strict UTF-8: no overlong forms, surrogates or code points above U+10FFFF,
// so that Windows-1252 text is hardly ever taken for it.
bool IsUtf8(std::string_view s) {
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else return false;
    if (n - i <= extra) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (size_t k = 2; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Code points of Windows-1252 bytes 0x80..0x9F; the five unassigned ones give U+FFFD.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::string FromWindows1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) out += ch;
    else Utf8Append(out, c < 0xA0 ? kCp1252High[c - 0x80] : char32_t{c});
  }
  return out;
}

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

bool IsUtf8Text(std::string_view bytes) { return IsAscii(bytes) || IsUtf8(bytes); }

std::string DecodeLogText(std::string_view bytes) {
  if (IsAscii(bytes) || IsUtf8(bytes)) return std::string(bytes);
  return FromWindows1252(bytes);
}

bool IsStorableChar(char32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsStorableLogText(std::string_view bytes) {
  bool ascii = true;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    // U+FFFE and U+FFFF: EF BF BE, EF BF BF.
    if (c == 0xEF && i + 2 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(bytes[i + 2]) & 0xFE) == 0xBE)
      return false;
    ascii = ascii && c < 0x80;
  }
  return ascii || IsUtf8(bytes);
}

std::string StorableLogText(std::string_view bytes) {
  if (IsStorableLogText(bytes)) return std::string(bytes);
  const std::string text = DecodeLogText(bytes);
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    if (IsStorableChar(Utf8Next(text, pos))) out.append(text, at, pos - at);
  }
  return out;
}

// ------------------------------------------------------------ the text stream

namespace {

LogFileStamp StampOf(const struct stat& st) {
  LogFileStamp s;
  s.known = true;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.writtenNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

std::function<void(const LogTextStream& s, int64_t from, int64_t to)> LogTextStream_FileReadForTests;

LogFileStamp LogFileStampOf(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 ? StampOf(st) : LogFileStamp{};
}

bool LogFileChanged(const LogFileStamp& start, const LogFileStamp& now) {
  if (!start.known) return false;
  if (!now.known || now.device != start.device || now.inode != start.inode || now.size < start.size) return true;
  return now.size == start.size && now.writtenNs != start.writtenNs;
}

namespace {

constexpr size_t kPieceBytes = size_t{1} << 20;

// Up to n bytes of the file from where it stands; fewer only at its end. A
// read that fails ends the text, as its end would.
size_t ReadFully(int fd, char* to, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, to + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

}  // namespace

bool LogFileChangedSince(const std::string& path, const LogFileStamp& start, const std::vector<LogFileRead>& reads) {
  if (!start.known) return false;
  const LogFileStamp now = LogFileStampOf(path);
  if (LogFileChanged(start, now)) return true;
  if (now.size == start.size || reads.empty()) return false;
  // Longer: grown, or written anew with more. Only its first bytes tell; the
  // passes kept their checksums, not the bytes, so the file is read again.
  LogFileHandle f;
  struct stat st;
  if ((f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 || fstat(f.fd, &st) != 0 ||
      static_cast<uint64_t>(st.st_dev) != start.device || static_cast<uint64_t>(st.st_ino) != start.inode)
    return true;
  std::vector<LogFileRead> shortestFirst = reads;
  std::sort(shortestFirst.begin(), shortestFirst.end(),
            [](const LogFileRead& a, const LogFileRead& b) { return a.bytes < b.bytes; });
  std::string block(kPieceBytes, '\0');
  LogFileRead again;
  for (const LogFileRead& pass : shortestFirst) {
    while (again.bytes < pass.bytes) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(kPieceBytes, pass.bytes - again.bytes));
      const size_t got = ReadFully(f.fd, block.data(), want);
      again.crc = static_cast<uint32_t>(crc32_z(again.crc, reinterpret_cast<const Bytef*>(block.data()), got));
      again.bytes += static_cast<int64_t>(got);
      if (got < want) return true;  // now shorter than a pass read it
    }
    if (again.crc != pass.crc) return true;
  }
  return false;
}

LogFileHandle::LogFileHandle(LogFileHandle&& o) noexcept : fd(std::exchange(o.fd, -1)) {}

LogFileHandle& LogFileHandle::operator=(LogFileHandle&& o) noexcept {
  if (this != &o) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(o.fd, -1);
  }
  return *this;
}

LogFileHandle::~LogFileHandle() {
  if (fd >= 0) ::close(fd);
}

LogFileStamp LogTextStream_Stamp(const LogTextStream& s) {
  struct stat st;
  return s.file.fd >= 0 && fstat(s.file.fd, &st) == 0 ? StampOf(st) : LogFileStamp{};
}

namespace {

// What a record or line keeps of a stretch between separators, and of itself:
// far above any real field and record, far below a file that fills memory.
constexpr size_t kStretchKeep = 2 * kReaderFieldCap + 256;
constexpr size_t kRecordKeep = size_t{32} << 20;

// Bytes of the source: the file, or the memory view when no file is open.
size_t ReadRaw(LogTextStream& s, char* to, size_t n) {
  if (s.file.fd >= 0) {
    const size_t got = ReadFully(s.file.fd, to, n);
    // The checksum of what was read, for a file that is longer when the read is checked.
    const int64_t from = s.fileRead.bytes;
    s.fileRead.crc = static_cast<uint32_t>(crc32_z(s.fileRead.crc, reinterpret_cast<const Bytef*>(to), got));
    s.fileRead.bytes += static_cast<int64_t>(got);
    if (LogTextStream_FileReadForTests) LogTextStream_FileReadForTests(s, from, s.fileRead.bytes);
    return got;
  }
  n = std::min(n, s.memory.size());
  std::copy_n(s.memory.data(), n, to);
  s.memory.remove_prefix(n);
  return n;
}

// The mark at the start: 0 none, 3 UTF-8, 2 UTF-16 (s.utf16 says which order).
void TakeMark(LogTextStream& s) {
  char head[3];
  const size_t n = ReadRaw(s, head, 3);
  auto b = [&](size_t i) { return i < n ? static_cast<unsigned char>(head[i]) : 0u; };
  size_t skip = 0;
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) skip = 3;
  else if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)) skip = 2, s.utf16 = b(0) == 0xFE ? 2 : 1;
  s.carry.assign(head + skip, n - skip);
  s.any = n > 0;
}

}  // namespace

bool LogTextStream_Open(LogTextStream& s, const std::string& path) {
  s = LogTextStream();
  if (path.empty() || (s.file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0) return false;
  TakeMark(s);
  // A folder opens as a stream that reads nothing.
  return s.any;
}

void LogTextStream_OpenMemory(LogTextStream& s, std::string_view bytes) {
  s = LogTextStream();
  s.memory = bytes;
  TakeMark(s);
}

bool LogTextStream_Read(LogTextStream& s, std::string& piece) {
  // The buffers keep their memory from piece to piece.
  std::string& raw = s.utf16 ? s.raw : piece;
  raw.assign(s.carry);
  s.carry.clear();
  const size_t had = raw.size();
  raw.resize(had + kPieceBytes);
  raw.resize(had + ReadRaw(s, raw.data() + had, kPieceBytes));
  const bool last = raw.size() == had;  // nothing more came
  if (!s.utf16) return !raw.empty();
  piece.clear();
  if (raw.empty()) return false;
  // Whole units only; a high surrogate waits for its partner in the next piece.
  size_t units = raw.size() / 2;
  if (!last && units > 0) {
    const auto a = static_cast<unsigned char>(raw[2 * units - 2]), b = static_cast<unsigned char>(raw[2 * units - 1]);
    const unsigned unit = s.utf16 == 2 ? (a << 8 | b) : (b << 8 | a);
    if (unit >= 0xD800 && unit <= 0xDBFF) --units;
  }
  if (!last) s.carry.assign(raw, 2 * units, std::string::npos);
  piece = Utf16ToUtf8(raw.data(), 2 * units, s.utf16 == 2);
  return !piece.empty() || !last;
}

// ------------------------------------------------------------ records and lines

namespace {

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
  if (!IsAscii(v) && !IsUtf8(v)) {
    // A UTF-8 writer may have cut a character: take it whole when that makes the value valid.
    size_t whole = end;
    while (whole < record.size() && whole - end < 3 && (static_cast<unsigned char>(record[whole]) & 0xC0) == 0x80)
      ++whole;
    if (whole != end && IsUtf8(record.substr(start, whole - start))) v = record.substr(start, whole - start);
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
