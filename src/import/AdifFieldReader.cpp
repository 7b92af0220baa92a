// The ADIF field reader: the values of one record the splitter gave.
#include "import/AdifFieldReader.h"

#include "import/AdifValueEnd.h"
#include "import/LogTextCoding.h"
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"

#include <algorithm>

using namespace adif_detail;

// A value's bytes as the frame takes them: blanks and line breaks trimmed,
// cut to kReaderValueTake (at a character, so that the frame still sees it
// was longer and says so), decoded, line breaks as blanks.
std::string AdifValueText(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
  std::string out = DecodeLogText(ReaderValueTaken(v));
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

namespace {

// The value of the field whose tag (tagLength bytes, ending in ":") starts at
// pos. A well-formed field ends where the record's markup scan goes on after
// it (ValueEndAt); one whose length runs past the record, at the next markup.
std::string FieldValueAt(std::string_view record, size_t pos, size_t tagLength, bool qsoDate, const ValueScan& scan) {
  const size_t after = pos + tagLength;
  uint64_t length = 0;
  ReadLength(record, after, record.size(), length);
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
  size_t valueAt;
  uint64_t declared;
  if (ParseOpening(record, pos, valueAt, declared) && valueAt == start) {
    ValueScan field = scan;
    field.opening = pos;
    const ValueEnd v = ValueEndAt(record, valueAt, declared, field);
    end = v.pastEnd ? NextMarkupAt(record, valueAt) : v.at;
  }
  std::string_view v = record.substr(start, end - start);
  if (!IsUtf8Text(v)) {
    // A UTF-8 writer may have cut a character: take it whole when that makes the value valid.
    size_t whole = end;
    while (whole < record.size() && whole - end < 3 && (static_cast<unsigned char>(record[whole]) & 0xC0) == 0x80)
      ++whole;
    if (whole != end && IsUtf8Text(record.substr(start, whole - start))) v = record.substr(start, whole - start);
  }
  return AdifValueText(v);
}

bool NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr size_t kInputCount = std::size(kQsoInputFields);
static_assert(kInputCount <= 32, "one bit per input");

}  // namespace

std::string GetAdifField(std::string_view record, std::string_view tag) {
  if (tag.empty() || tag[0] != '<') return {};
  for (size_t p = record.find('<'); p != std::string_view::npos; p = record.find('<', AfterMarkupAt(record, p, {})))
    if (uint64_t declared; record.substr(p, tag.size()) == tag &&
        ReadLength(record, p + tag.size(), std::min(record.size(), p + kOpeningMax), declared) != std::string_view::npos)
      return FieldValueAt(record, p, tag.size(), tag == "<QSO_DATE:", {});
  return {};
}

void ReadAdifInputs(std::string_view r, QsoInputs& in, bool breaksCounted) {
  ValueScan scan;
  scan.breaksCounted = breaksCounted;
  // One pass over the record's markup, past each value, so each input is the
  // value at the first occurrence of its tag, exactly as GetAdifField finds it
  // in the upper-cased record.
  uint32_t seen = 0;
  const uint32_t all = static_cast<uint32_t>((uint64_t{1} << kInputCount) - 1);
  char name[17];
  for (size_t p = r.find('<'); p != std::string_view::npos && seen != all; p = r.find('<', AfterMarkupAt(r, p, scan))) {
    size_t e = p + 1;
    while (e < r.size() && e - p <= 16 && NameChar(r[e])) ++e;
    if (e >= r.size() || r[e] != ':' || e == p + 1) continue;
    // An opening without the digits of a length (one a crash cut) is no field.
    uint64_t declared;
    if (ReadLength(r, e + 1, std::min(r.size(), e + 1 + kOpeningMax), declared) == std::string_view::npos) continue;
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
        in.*(kQsoInputFields[t].field) =
            FieldValueAt(r, p, length + 2, kQsoInputFields[t].field == &QsoInputs::QSO_DATE, scan);
      }
      break;
    }
  }
  for (size_t t = 0; t < kInputCount; ++t)
    if (!(seen & (1u << t))) (in.*(kQsoInputFields[t].field)).clear();
}

void ReadAdifContact(std::string_view record, QsoInputs& in, bool breaksCounted) {
  ReadAdifInputs(record, in, breaksCounted);
  for (const QsoInputField& f : kQsoInputFields) UpperCaseInPlace(in.*(f.field));
}
