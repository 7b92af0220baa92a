// An ADIF record read as it was written: every value exactly as long as its
// declared length says, when the record that gives is whole. Nearly every
// record of every log is; the rules for lengths that are off and for records
// a crash cut short (AdifRecordRules.cpp) decide only for the others, and no
// rule looks inside the values of a whole record.
#include "import/AdifFieldKinds.h"
#include "import/AdifValueEnd.h"
#include "import/LogSplitInternal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace logsplit {

using namespace adif_detail;

namespace {

// The fields of a record read by their lengths, each name with the value it
// had where it came first, and whether the record holds one of the conflicts
// that make it no whole record, whatever its values hold: its first field
// again with another value; its first two fields again, one after the other;
// two fields again with other values; its call, date or time again with
// another value. A field written again with the value it had repeats nothing.
struct FieldRepeats {
  struct Entry {
    uint64_t name, value;
    bool differed;  // it came again with another value
  };
  static constexpr size_t kScanned = 16;  // names found by a scan; more through index
  std::vector<Entry> entries;
  std::unordered_map<uint64_t, size_t> index;
  uint64_t opening = 0, second = 0;
  size_t fields = 0, differing = 0;
  bool afterOpening = false;  // the field before came again with the opening's name

  void Clear() {
    entries.clear();
    index.clear();
    fields = differing = 0;
    afterOpening = false;
  }
  Entry* Find(uint64_t name) {
    if (entries.size() <= kScanned) {
      for (Entry& e : entries)
        if (e.name == name) return &e;
      return nullptr;
    }
    const auto at = index.find(name);
    return at == index.end() ? nullptr : &entries[at->second];
  }
  // Adds the next field; false once the record holds a conflict.
  bool Add(uint64_t name, uint64_t value) {
    static const uint64_t kCall = RecordNames::Of("CALL"), kDate = RecordNames::Of("QSO_DATE"),
                          kTime = RecordNames::Of("TIME_ON");
    const size_t at = fields++;
    if (at == 0) opening = name;
    if (at == 1) second = name;
    const bool openingAgain = afterOpening;
    afterOpening = false;
    Entry* const e = Find(name);
    if (!e) {
      entries.push_back({name, value, false});
      if (entries.size() > kScanned) {
        if (index.empty())
          for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].name, i);
        else
          index.emplace(name, entries.size() - 1);
      }
      return true;
    }
    if (openingAgain && name == second) return false;
    afterOpening = name == opening;
    if (e->value == value) return true;
    if (name == opening || name == kCall || name == kDate || name == kTime) return false;
    if (!e->differed) e->differed = true, ++differing;
    return differing < 2;
  }
};

// Whether a value's type may forbid what it holds: only blanks, line breaks
// and "<" can break one (AdifKindForbids), so a value of none of them is
// allowed without looking its field up.
bool MayBreakItsType(std::string_view value) {
  for (const char c : value)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<') return true;
  return false;
}

}  // namespace

// Whether the fields of text, read by their lengths, hold a contact's field
// (AdifContactField).
bool HoldsContactField(std::string_view text) {
  for (size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p)) {
    size_t valueAt;
    uint64_t length;
    if (!ParseOpening(text, p, valueAt, length)) {
      ++p;
      continue;
    }
    if (AdifContactField(OpeningName(text, p))) return true;
    p = static_cast<size_t>(std::min<uint64_t>(valueAt + length, text.size()));
  }
  return false;
}

bool HoldsNonAscii(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

namespace {

// The record, whose text (from s.at) ends at end, is given when its values
// hold no zero byte (the text between them was looked at as it was read).
// Looked at once the record is otherwise whole: a length far too long is
// refused before its value is searched.
RecordRead GiveRecord(LogSplit& s, std::string* record, std::string& kept, const FieldRepeats& seen, size_t end) {
  if (std::memchr(s.buf.data() + s.at, '\0', end)) return RecordRead::Not;
  if (seen.fields) SawOpening(s, seen.opening);
  s.given = true;
  s.overrunNext = false;
  if (record) record->swap(kept);
  return RecordRead::Record;
}

}  // namespace

RecordRead ReadWholeAdifRecord(LogSplit& s, std::string* record) {
  constexpr size_t none = std::string_view::npos;
  // Places are offsets from s.at, which a refill may move.
  auto text = [&] { return std::string_view(s.buf).substr(s.at); };
  auto hold = [&](size_t bytes) {
    if (s.buf.size() - s.at < bytes && !s.ended) Refill(s, bytes);
    return s.buf.size() - s.at >= bytes;
  };
  // Where the next tag begins at or after from (npos: the text ends first),
  // over text that holds no zero byte and no more than a record keeps
  // (false when it does).
  auto nextTag = [&](size_t from, size_t& tag) {
    for (;;) {
      const std::string_view t = text();
      tag = t.find('<', from);
      if (std::memchr(t.data() + from, '\0', std::min(tag, t.size()) - from)) return false;
      if (tag != none || s.ended) return true;
      if (t.size() > kRecordKeep) return false;
      from = t.size();
      hold(t.size() + 1);
    }
  };
  // The record keeps the file's bytes, up to copied so far.
  std::string kept;
  size_t copied = 0;
  auto keepTo = [&](size_t to) {
    if (record) kept.append(text().substr(copied, to - copied));
    copied = to;
  };
  FieldRepeats seen;
  // Before the record's first field, any text but zero bytes: a plain reader passes over it.
  size_t p;
  if (!nextTag(0, p)) return RecordRead::Not;
  for (;;) {
    if (p == none || p > kRecordKeep) return RecordRead::Not;
    hold(p + kOpeningMax);
    const std::string_view t = text();
    if (const size_t n = MarkLength(t, p, 'r')) {
      // An end mark after no field ends no record, as for a plain reader.
      if (!seen.fields) {
        s.at += p + n;
        return RecordRead::Again;
      }
      keepTo(p);
      const RecordRead read = GiveRecord(s, record, kept, seen, p);
      if (read == RecordRead::Record) s.at += p + n;
      return read;
    }
    if (const size_t n = MarkLength(t, p, 'h')) {
      // What came before is the header, read: the record begins after it.
      // After a record, one that holds a contact's field is a record that a
      // header mark pasted into it ended, not a header.
      if ((s.given && HoldsContactField(t.substr(0, p))) || std::memchr(t.data(), '\0', p)) return RecordRead::Not;
      s.at += p + n;
      kept.clear();
      copied = 0;
      seen.Clear();
      if (!nextTag(0, p)) return RecordRead::Not;
      continue;
    }
    size_t valueAt;
    uint64_t length;
    char type = 0;
    const bool opening = ParseOpening(t, p, valueAt, length, &type);
    // Before the record's first field, a "<" that begins no markup is passed
    // over, as a plain reader does ("<" and part of a name that a cut left),
    // but for an opening cut before its ">" with another after it.
    if (!opening && seen.fields == 0 && !CutOpeningAt(t, p)) {
      if (!nextTag(p + 1, p)) return RecordRead::Not;
      continue;
    }
    if (!opening || length > kValueHeldMax ||
        !hold(valueAt + static_cast<size_t>(length)))
      return RecordRead::Not;
    const std::string_view all = text(), name = OpeningName(all, p);
    const size_t valueEnd = valueAt + static_cast<size_t>(length);
    const std::string_view value = all.substr(valueAt, valueEnd - valueAt);
    // What follows the value first: a length far too long mostly ends inside
    // text, and is refused without reading what it covers.
    if (valueEnd < all.size() && !IsBlank(all[valueEnd]) && all[valueEnd] != '<') return RecordRead::Not;
    if ((MayBreakItsType(value) && AdifKindForbids(AdifFieldKind(name, type), value)) ||
        !seen.Add(RecordNames::Of(name), RecordNames::ValueOf(value)))
      return RecordRead::Not;
    // A value too long to hold is kept in the form the field reader reads it to.
    if (value.size() > kValueHold) {
      keepTo(p);
      if (record) kept += KeptValue(name, value, false);
      copied = valueEnd;
    }
    // Up to the next tag or the text's end: blanks and line breaks, or a
    // blank and a writer's remark that holds no ":" or ">". A value whose
    // length may count characters, its byte end on a blank inside its text,
    // has no remark after it.
    if (!nextTag(valueEnd, p)) return RecordRead::Not;
    const std::string_view gap = text().substr(valueEnd, std::min(p, text().size()) - valueEnd);
    const size_t remark = gap.find_first_not_of(" \t\r\n");
    if (remark != none && (remark == 0 || gap.find_first_of(":>", remark) != none || HoldsNonAscii(value)))
      return RecordRead::Not;
    // The record keeps blanks for a remark: it belongs to no field.
    if (remark != none) {
      keepTo(valueEnd + remark);
      if (record) kept.append(gap.size() - remark, ' ');
      copied = valueEnd + gap.size();
    }
    if (p == none) {
      // The last record, without its end mark.
      keepTo(text().size());
      const RecordRead read = GiveRecord(s, record, kept, seen, text().size());
      if (read == RecordRead::Record) s.at = s.buf.size(), s.unended = true;
      return read;
    }
  }
}

}  // namespace logsplit
