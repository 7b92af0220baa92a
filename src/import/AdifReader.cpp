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

#include <fstream>
#include <new>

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

bool IsMark(std::string_view text, size_t p, char last) {
  // "<EOR>" or "<EOH>" in any letter case; p is at "<".
  return p + 5 <= text.size() && (text[p + 1] | 0x20) == 'e' && (text[p + 2] | 0x20) == 'o' &&
         (text[p + 3] | 0x20) == last && text[p + 4] == '>';
}

void SplitLines(std::string_view text, std::vector<std::string>& list) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    list.push_back(DecodeLogText(text.substr(start, i - start)));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

// The text after a byte-order mark; UTF-16 converted into storage.
std::string_view AfterMark(std::string_view data, std::string& storage) {
  auto b = [&](size_t i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0u; };
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return data.substr(3);
  if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)) {
    storage = Utf16ToUtf8(data.data() + 2, data.size() - 2, b(0) == 0xFE);
    return storage;
  }
  return data;
}

}  // namespace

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

void SplitAdifRecords(std::string_view text, std::vector<std::string_view>& records) {
  size_t start = 0;
  for (size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    const bool eor = IsMark(text, p, 'r');
    if (!eor && !IsMark(text, p, 'h')) continue;
    if (eor) records.push_back(text.substr(start, p - start));
    start = p + 5;
    p += 4;
  }
}

int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list) {
  std::string storage;
  const std::string_view text = AfterMark(data, storage);
  if (mode == "LOG") {
    SplitLines(text, list);
  } else {
    std::vector<std::string_view> records;
    SplitAdifRecords(text, records);
    for (std::string_view r : records) {
      std::string e(r);
      for (char& c : e)
        if (c == '\r' || c == '\n') c = ' ';
      list.push_back(std::move(e));
    }
  }
  return static_cast<int64_t>(list.size());
}

bool ReadLogText(std::string& text, const std::string& pathIn) {
  const std::string path = pathIn.empty() && CurrentLogSource ? CurrentLogSource->File : pathIn;
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return false;
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  in.seekg(0, std::ios::beg);
  try {
    std::string buffer(static_cast<size_t>(size), '\0');
    in.read(buffer.data(), size);
    buffer.resize(static_cast<size_t>(in.gcount()));
    if (buffer.empty()) return false;
    std::string storage;
    const std::string_view t = AfterMark(buffer, storage);
    if (t.data() == storage.data()) {
      text = std::move(storage);
    } else {
      buffer.erase(0, buffer.size() - t.size());
      text = std::move(buffer);
    }
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path) {
  const size_t before = list.size();
  try {
    std::string text;
    if (!ReadLogText(text, path)) return -1;
    return SplitLogData(text, mode, list);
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
  if (tag.empty()) return {};
  const size_t pos = record.find(tag);
  if (pos == std::string_view::npos) return {};
  return FieldValueAt(record, pos, tag.size(), tag == "<QSO_DATE:");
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
  // One pass over every "<" of the record, values included, so each input is
  // the value at the first occurrence of its tag, exactly as GetAdifField
  // finds it in the upper-cased record.
  uint32_t seen = 0;
  const uint32_t all = static_cast<uint32_t>((uint64_t{1} << kInputCount) - 1);
  char name[17];
  for (size_t p = r.find('<'); p != std::string_view::npos && seen != all; p = r.find('<', p + 1)) {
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
  std::string text;  // the whole file; the records are views into it
  std::vector<std::string_view> records;
  size_t next = 0;
  LogReader reader;
  reader.open = [&](std::string&) -> int64_t {
    if (!ReadLogText(text, "")) return -1;
    SplitAdifRecords(text, records);
    return static_cast<int64_t>(records.size());
  };
  // The field reads run one thread ahead of the pipeline.
  auto produce = [&](QsoInputs& in, std::string&) {
    if (next >= records.size()) return 0;
    ReadAdifContact(records[next++], in);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    std::vector<std::string_view>().swap(records);
    std::string().swap(text);
  }, parameter);
}
