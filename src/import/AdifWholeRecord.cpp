// An ADIF record read as it was written: every value exactly as long as its
// declared length says, or as the slips that writers make in a length are
// mended (a length its value's type proves wrong, a single-line value's
// length over its line's end, line breaks or characters counted otherwise, a
// length one byte short), when the record that gives is whole. Nearly every
// record of every log is; the rules for records a crash cut short
// (AdifRecordRules.cpp) decide only for the others, and no rule looks inside
// the values of a whole record.
#include "import/AdifFieldKinds.h"
#include "import/AdifValueEnd.h"
#include "import/LogSplitInternal.h"
#include "import/LogTextCoding.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace logsplit {

using namespace adif_detail;

namespace {

constexpr size_t none = std::string_view::npos;

const uint64_t kCallName = RecordNames::Of("CALL"), kDateName = RecordNames::Of("QSO_DATE"),
               kTimeName = RecordNames::Of("TIME_ON");

bool IsCallDateOrTime(uint64_t name) { return name == kCallName || name == kDateName || name == kTimeName; }

// The fields of a record read by their lengths, each name with the value it
// had where it came first, and whether the record holds one of the conflicts
// that make it no whole record, whatever its values hold: its first field
// again with another value; its first two fields again, one after the other;
// two fields again with other values; its call, date or time again with
// another value but as its last field (where the first value counts); after
// a value whose length was mended over what follows it, any field again with
// another value (a value a crash cut, the next record written on in its
// length). A field written again with the value it had repeats nothing.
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
  bool contactAgain = false;  // a call, date or time came again with another value: no field may follow
  bool mended = false;        // a value ended elsewhere than its length, which reached over what follows
  bool headerFirst = false;   // the first field is one of a header's own

  void Clear() {
    entries.clear();
    index.clear();
    fields = differing = 0;
    afterOpening = contactAgain = mended = headerFirst = false;
  }
  const Entry* Find(uint64_t name) const {
    if (entries.size() <= kScanned) {
      for (const Entry& e : entries)
        if (e.name == name) return &e;
      return nullptr;
    }
    const auto at = index.find(name);
    return at == index.end() ? nullptr : &entries[at->second];
  }
  // Adds the next field; false once the record holds a conflict.
  bool Add(uint64_t name, uint64_t value) {
    if (contactAgain) return false;
    const size_t at = fields++;
    if (at == 0) opening = name;
    if (at == 1) second = name;
    const bool openingAgain = afterOpening;
    afterOpening = false;
    Entry* const e = const_cast<Entry*>(Find(name));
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
    // The call, date or time may come again as the last field, the record's
    // first field too.
    contactAgain = IsCallDateOrTime(name);
    if (name == opening && !contactAgain) return false;
    if (!e->differed) e->differed = true, ++differing;
    return differing < 2 && !mended;
  }
};

// The fields inside a length that its value's type proved wrong and that
// ends where a field begins: markup the value held, written as fields. They
// are read after the record's own, which count first; they hold a second
// contact (a call other than the record's with a date or a time, or, two
// fields or more, one of the record's own with another value) in a record
// a crash cut, with the next written on inside that length.
struct HeldFields {
  // A run of fields of one name, one after the other.
  struct Run {
    uint64_t name;
    size_t at, end;    // the first's opening and the last's value's end, from s.at
    size_t firstEnd;   // the first's value's end
  };
  std::vector<Run> runs;
  size_t count = 0;  // the fields held

  void Clear() { runs.clear(), count = 0; }
  bool Holds(uint64_t name) const {
    return std::any_of(runs.begin(), runs.end(), [&](const Run& r) { return r.name == name; });
  }
  // Each field of text[from, to) with its value, through f(name, opening,
  // valueAt, end); false where they are not whole fields alone (an end mark,
  // a field running past to).
  template <typename F>
  static bool Fields(std::string_view text, size_t from, size_t to, F&& f) {
    for (size_t j = text.find('<', from); j < to; j = text.find('<', j)) {
      size_t valueAt, nameEnd;
      uint64_t length;
      const bool mark = j + 1 < text.size() && (text[j + 1] | 0x20) == 'e';
      if (mark && MarkLength(text, j, 'r')) return false;
      if (!ParseOpening(text, j, valueAt, length, nullptr, &nameEnd) || (mark && MarkLength(text, j, 'h'))) {
        ++j;
        continue;
      }
      if (valueAt > to || length > to - valueAt) return false;
      const size_t end = valueAt + static_cast<size_t>(length);
      f(text.substr(j + 1, nameEnd - j - 1), j, valueAt, end);
      j = end;
    }
    return true;
  }
  // Adds the fields of text[from, to); false, adding none, where they are
  // not whole fields alone. One pass over what may be megabytes of them: a
  // run of one name is hashed once, and values are looked at only where the
  // record holds their name (SecondContact).
  bool Read(std::string_view text, size_t from, size_t to) {
    const size_t before = runs.size(), counted = count;
    std::string_view last;
    const bool whole = Fields(text, from, to, [&](std::string_view name, size_t at, size_t, size_t end) {
      ++count;
      if (runs.size() > before && name == last) {
        runs.back().end = end;
        return;
      }
      last = name;
      runs.push_back({RecordNames::Of(name), at, end, end});
    });
    if (!whole) runs.resize(before), count = counted;
    return whole;
  }
  bool SecondContact(std::string_view text, const FieldRepeats& own) const {
    bool call = false, when = false, other = false;
    for (const Run& r : runs) {
      when = when || r.name == kDateName || r.name == kTimeName;
      const FieldRepeats::Entry* const e = own.Find(r.name);
      if (!e) continue;
      Fields(text, r.at, r.end, [&](std::string_view, size_t, size_t valueAt, size_t end) {
        const bool otherwise = e->value != RecordNames::ValueOf(text.substr(valueAt, end - valueAt));
        call = call || (r.name == kCallName && otherwise);
        other = other || otherwise;
      });
    }
    return (call && when) || (other && count >= 2);
  }
  // Appends to kept, after the record's own fields, each held field of a
  // name the record does not hold, the first of each: the field reader
  // reads the first of a name.
  void KeepAfter(std::string_view text, const FieldRepeats& own, std::string& kept) const {
    std::unordered_set<uint64_t> taken;
    for (const Run& r : runs)
      if (!own.Find(r.name) && taken.insert(r.name).second) kept.append(" ").append(text.substr(r.at, r.firstEnd - r.at));
  }
};

// Whether a value may break its type: only blanks, line breaks and "<" can
// (AdifKindForbids), so a value of none of them is allowed without looking
// its field up.
bool MayBreakItsType(std::string_view value) {
  for (const char c : value)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<') return true;
  return false;
}

// Whether the value text[valueAt, end) ends inside a mark or a field's
// opening begun in its last bytes.
bool OpeningCutBy(std::string_view text, size_t valueAt, size_t end) {
  const size_t q = text.substr(0, end).rfind('<');
  if (q == none || q < valueAt || end - q >= kOpeningMax) return false;
  size_t valueAtInside;
  uint64_t length;
  const size_t mark = MarkLength(text, q, 'r') + MarkLength(text, q, 'h');
  return mark ? q + mark > end : ParseOpening(text, q, valueAtInside, length) && valueAtInside > end;
}

// Whether the "<" at q after a value that ends at gap stands where a writer
// begins the next tag: after blanks, or at the start of a line after a
// remark. One right after the value, or inside a remark's line, is the
// writer's text. Only the blanks right before it are looked at.
bool BeginsTagAfterValue(std::string_view text, size_t gap, size_t q) {
  bool broken = false;
  for (; q > gap && IsBlank(text[q - 1]); --q) broken = broken || text[q - 1] == '\r' || text[q - 1] == '\n';
  return broken || q == gap;
}

bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Each field of text read by its lengths, in order, through f(name, opening,
// valueAt, end), and each end mark, through f with an empty name; f returns
// false to stop.
template <typename F>
void ForEachField(std::string_view text, F&& f) {
  for (size_t q = text.find('<'); q != none; q = text.find('<', q)) {
    size_t valueAt;
    uint64_t length;
    if (MarkLength(text, q, 'r')) {
      if (!f(std::string_view(), q, q, q)) return;
      ++q;
      continue;
    }
    if (MarkLength(text, q, 'h') || !ParseOpening(text, q, valueAt, length)) {
      ++q;
      continue;
    }
    const size_t end = static_cast<size_t>(std::min<uint64_t>(valueAt + length, text.size()));
    if (!f(OpeningName(text, q), q, valueAt, end)) return;
    q = end;
  }
}

// Whether the fields of text, read by their lengths, hold a contact's field
// (AdifContactField).
bool HoldsContactField(std::string_view text) {
  bool holds = false;
  ForEachField(text, [&](std::string_view name, size_t, size_t, size_t) {
    holds = !name.empty() && AdifContactField(name);
    return !holds;
  });
  return holds;
}

// Whether text, read by its lengths after its last end mark, holds the fields
// of a contact up to its field last (a call, date or time), which it does not
// hold: with it a call, a date, a time, a mode and a band or frequency. A
// value right before such a last field that comes again with another value
// swallowed the next record up to that field: a crash cut the value, and
// the record written on after it ended right there.
bool HoldsContactUpTo(std::string_view text, uint64_t last) {
  static const uint64_t kNeeded[] = {kCallName, kDateName, kTimeName, RecordNames::Of("MODE")};
  static const uint64_t kBand = RecordNames::Of("BAND"), kFreq = RecordNames::Of("FREQ");
  std::vector<uint64_t> names;
  ForEachField(text, [&](std::string_view name, size_t, size_t, size_t) {
    if (name.empty()) names.clear();
    else names.push_back(RecordNames::Of(name));
    return true;
  });
  auto holds = [&](uint64_t name) { return name == last || std::find(names.begin(), names.end(), name) != names.end(); };
  return std::find(names.begin(), names.end(), last) == names.end() && std::all_of(std::begin(kNeeded), std::end(kNeeded), holds) &&
         (holds(kBand) || holds(kFreq));
}

// Whether the fields of text, read by their lengths, hold a record's start:
// a field named first followed by one named second with nothing but blanks
// between them, as the record they are in began. A value that runs over its
// line into the next record's fields, a crash having cut it there, holds
// the start of that record.
bool HoldsRecordStart(std::string_view text, uint64_t first, uint64_t second) {
  size_t firstEnd = none;  // where the value of the last field named first ends
  bool holds = false;
  ForEachField(text, [&](std::string_view name, size_t q, size_t, size_t end) {
    const uint64_t n = name.empty() ? 0 : RecordNames::Of(name);
    holds = n && n == second && firstEnd != none && text.substr(firstEnd, q - firstEnd).find_first_not_of(" \t\r\n") == none;
    firstEnd = n && n == first ? end : none;
    return !holds;
  });
  return holds;
}

// Whether text holds, after its last end mark, the opening of a call, a date
// or a time, inside another field's value too: the start of a contact whose
// rest follows the value.
bool HoldsContactStart(std::string_view text) {
  bool contact = false;
  for (size_t q = text.find('<'); q != none; q = text.find('<', q + 1))
    if (MarkLength(text, q, 'r')) contact = false;
    else if (FieldOpeningAt(text, q)) contact = contact || IsCallDateOrTime(RecordNames::Of(OpeningName(text, q)));
  return contact;
}

// Whether the fields that text[from, end) holds, read by their lengths, are
// written as a writer writes fields: each ends inside it, holds what its
// type allows, with what a writer puts after a value after it
// (WrittenAfterValue), and none begins right after text of the value's own.
// A mended end that falls inside a field the value holds, or a field glued
// to text, cut by the next tag or by a line break, is no end of the value but
// a record cut there and written on after it.
bool WrittenAsFields(std::string_view text, size_t from, size_t end) {
  size_t after = from;  // where the text since the last field's value began
  for (size_t j = text.find('<', from); j < end; j = text.find('<', j)) {
    size_t valueAt;
    uint64_t length;
    char type = 0;
    if (MarkLength(text, j, 'r') || MarkLength(text, j, 'h') || !ParseOpening(text, j, valueAt, length, &type)) {
      ++j;
      continue;
    }
    if (valueAt > end || length > end - valueAt) return false;
    const std::string_view value = text.substr(valueAt, static_cast<size_t>(length)), name = OpeningName(text, j);
    if (!AdifValueAllowed(AdifFieldKind(name, type), AdifFieldShape(name, type), value)) return false;
    // Before the first field, the value's own text, set apart from it;
    // after a field, what a writer puts after a value.
    const std::string_view before = text.substr(after, j - after);
    if (after == from ? !before.empty() && !IsBlank(before.back())
                      : before.find('<') != none || !WrittenAfterValue(before, false))
      return false;
    j = after = valueAt + static_cast<size_t>(length);
  }
  const std::string_view rest = text.substr(after, end - after);
  return after == from || (rest.find('<') == none && WrittenAfterValue(rest, false));
}

// Where the value at valueAt ends whose length, ending at end, counts each
// of its line breaks as CR LF (breaksCounted: the file writes none after its
// end marks; only a file whose CR LF were turned into LF, which then holds
// none in the value either) or, in text that is no UTF-8, each Windows-1252
// letter in the bytes of UTF-8: the place whose bytes so counted give the
// length exactly; npos where none is before end.
size_t CountedEnd(std::string_view text, size_t valueAt, size_t end, bool breaksCounted) {
  const std::string_view covered = text.substr(valueAt, end - valueAt);
  breaksCounted = breaksCounted && covered.find("\r\n") == none;
  const bool utf8 = IsUtf8Text(covered);
  if (utf8 && !breaksCounted) return none;
  size_t counted = valueAt, x = valueAt;
  while (counted < end && x < end) {
    const char c = text[x++];
    if (breaksCounted && (c == '\r' || c == '\n')) counted += 2;
    else if (!utf8 && static_cast<unsigned char>(c) >= 0x80) counted += FromWindows1252(std::string_view(&c, 1)).size();
    else ++counted;
  }
  return counted == end && x < end ? x : none;
}

bool HoldsNonAscii(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The longest length whose slips other than its type's are looked for:
// counting a value's characters or line breaks costs what it covers, for
// each record whose length runs far over the next ones.
constexpr uint64_t kSlipLookMost = uint64_t{64} << 10;

// Where a value ends and the reading goes on after it.
struct ValueFit {
  size_t end = none;  // none: no end gives a whole record
  size_t next = 0;    // the gap to the next markup starts here (after the held fields)
  // Its length reaches over no field of what follows (no further than into
  // the next field's opening): nothing written on after a cut lies in it.
  bool overNoField = false;
};

// A field's opening and value as the reading met them; places are offsets
// from s.at, which a refill may move.
struct FieldAt {
  size_t p = 0, valueAt = 0, end = 0;  // the opening, the value and its end by the length
  uint64_t length = 0;
  char type = 0;
  AdifValueKind kind = AdifValueKind::Text;
  AdifWordShape shape = AdifWordShape::Any;
  bool kindKnown = false;
  bool mayBreak = false;  // the value holds a blank, a line break or a "<"
};

// The record at s.at read as a plain reader by its declared lengths reads
// it, a writer's slip in one of them mended, field by field.
struct WholeRecordReader {
  LogSplit& s;
  std::string* record;
  FieldRepeats seen{};
  HeldFields held{};
  // The record keeps the file's bytes up to copied so far.
  std::string kept{};
  size_t copied = 0;
  // The gap looked at last (from a value's end to the next markup): the
  // reading goes on from it without a search.
  size_t gapFrom = none, gapTag = none;
  // The values that may hold markup, and the value read last.
  std::vector<std::pair<size_t, size_t>> markupValues{};
  size_t lastAt = none, lastEnd = none;
  bool remarked = false;  // the writer put text after the value read last

  std::string_view Text() const { return std::string_view(s.buf).substr(s.at); }
  // Whether bytes from s.at are held, reading on as far as the text goes.
  bool Hold(size_t bytes) {
    if (s.buf.size() - s.at < bytes && !s.ended) Refill(s, bytes);
    return s.buf.size() - s.at >= bytes;
  }
  void KeepTo(size_t to) {
    if (record) kept.append(Text().substr(copied, to - copied));
    copied = to;
  }
  size_t PastBlanks(size_t at) const {
    const std::string_view t = Text();
    while (at < t.size() && IsBlank(t[at])) ++at;
    return at;
  }
  // Whether blanks alone lie between at and the next markup or the text's end.
  bool BlanksToTag(size_t at) const {
    const size_t j = PastBlanks(at);
    return j == Text().size() || j == gapTag;
  }

  // Where the next markup begins at or after from (EndsTextAfterValue; npos:
  // the text ends first), over text that holds no zero byte and no more than
  // a record keeps (false when it does). After a value that ends at from, a
  // tag begun and left where the next tag would begin (BeginsTagAfterValue)
  // right before a field ("<STA", a line break, "<CALL:5>") is a tag its
  // logger stopped inside and wrote the next record on after: it ends the
  // text too.
  bool NextMarkup(size_t from, size_t& tag, bool afterValue) {
    const size_t gap = from;
    for (;;) {
      std::string_view t = Text();
      const size_t q = t.find('<', from);
      if (std::memchr(t.data() + from, '\0', std::min(q, t.size()) - from)) return false;
      if (q == none) {
        if (s.ended) return tag = none, true;
        if (t.size() > kRecordKeep) return false;
        from = t.size();
        Hold(t.size() + 1);
        continue;
      }
      Hold(q + kOpeningMax);
      t = Text();
      if (EndsTextAfterValue(t, q, s.ended)) return tag = q, true;
      if (afterValue && q > gap && BeginsTagAfterValue(t, gap, q) && CutTagAt(t, q) != none)
        return tag = q, true;
      from = q + 1;
    }
  }
  // Whether what follows a value that ends at at, up to the next markup, is
  // what a writer puts there (WrittenAfterValue; word: the value is a single
  // word, after which any text up to a blank is passed over).
  bool FollowedAsWritten(size_t at, bool word) {
    Hold(at + 1);
    const std::string_view t = Text();
    if (at >= t.size()) return true;
    if (!IsBlank(t[at]) && !word && !IsAsciiPunctuation(t[at])) return false;
    size_t tag;
    if (!NextMarkup(at, tag, true)) return false;
    gapFrom = at, gapTag = tag;
    const std::string_view all = Text();
    return WrittenAfterValue(all.substr(at, std::min(tag, all.size()) - at), word);
  }
  void LookUpKind(FieldAt& f) {
    if (f.kindKnown) return;
    const std::string_view name = OpeningName(Text(), f.p);
    f.kind = AdifFieldKind(name, f.type), f.shape = AdifFieldShape(name, f.type), f.kindKnown = true;
  }
  // Whether the value of f, ended at at by a mend, is one its type allows
  // and holds whole fields written as a writer writes them.
  bool Mends(const FieldAt& f, size_t at) const {
    const std::string_view t = Text();
    return AdifValueAllowed(f.kind, f.shape, t.substr(f.valueAt, at - f.valueAt)) && WrittenAsFields(t, f.valueAt, at);
  }

  // Whether a value's line holds the first fields of a record written on
  // after a cut in the value: its own record's first two fields one after
  // the other (HoldsRecordStart), a call other than its record's with a
  // date, or a last field named as a record's first field (this one's, or
  // one of the log's latest).
  bool LineHoldsARecord(std::string_view line) const {
    if (seen.fields >= 2 && HoldsRecordStart(line, seen.opening, seen.second)) return true;
    const FieldRepeats::Entry* const call = seen.Find(kCallName);
    bool otherCall = false, date = false;
    uint64_t last = 0;
    ForEachField(line, [&](std::string_view name, size_t, size_t valueAt, size_t end) {
      last = name.empty() ? 0 : RecordNames::Of(name);
      otherCall = otherCall || (last == kCallName && (!call || call->value != RecordNames::ValueOf(line.substr(valueAt, end - valueAt))));
      date = date || last == kDateName;
      return true;
    });
    return (otherCall && date) || (last && ((seen.fields && last == seen.opening) ||
                                            std::find(s.openings, s.openings + s.openingCount, last) != s.openings + s.openingCount));
  }
  ValueFit Fit(FieldAt& f);
  ValueFit WhereCharactersDecide(FieldAt& f);
  ValueFit OverItsLine(const FieldAt& f);
  ValueFit TypeProvesWrong(const FieldAt& f, size_t first);
  ValueFit CountedOtherwise(FieldAt& f, bool glued, bool straddles);
  bool ReadField(FieldAt& f, size_t& p);
  RecordRead Give(size_t end);
  bool Header(size_t p, size_t n);
  RecordRead Read();
};

// Where the value of f ends: by its length, or as a writer's slip in it is
// mended. A value its type forbids to hold what its length covers is the
// single line it runs a little over, or ends at its first field or mark;
// one whose length ends inside its text may count characters, line breaks
// or Windows-1252 letters otherwise, or be one byte short.
ValueFit WholeRecordReader::Fit(FieldAt& f) {
  std::string_view t = Text();
  const std::string_view value = t.substr(f.valueAt, f.end - f.valueAt);
  const bool glued = f.end < t.size() && !IsBlank(t[f.end]) && t[f.end] != '<';
  // The field's kind is looked up only for a value that may break it, or
  // one followed by other text than blanks.
  f.mayBreak = MayBreakItsType(value);
  if (f.mayBreak || glued) LookUpKind(f);
  const bool word = f.kind == AdifValueKind::Token;
  // A length far too long mostly ends inside text, and is left to the rules
  // without reading what it covers.
  if (glued && !word && IsAsciiLetterOrDigit(t[f.end]) && f.length > kSlipLookMost) return {};
  const bool forbids = f.mayBreak && AdifKindForbids(f.kind, value);
  // What follows a length that ends inside a mark or an opening begun in its
  // value is that markup's rest, not a writer's.
  const bool straddles = glued && StraddledAt(t, f.valueAt, f.end, false) != none;
  const bool inOpening = straddles && OpeningCutBy(t, f.valueAt, f.end);
  if (!forbids && !inOpening) {
    // Nearly every value: blanks alone, in the text held, up to the next markup.
    if (const size_t j = PastBlanks(f.end);
        !glued && j < t.size() && t[j] == '<' && t.size() - j >= kOpeningMax && EndsTextAfterValue(t, j, false)) {
      gapFrom = f.end, gapTag = j;
      return {f.end, f.end};
    }
    if (FollowedAsWritten(f.end, word)) return WhereCharactersDecide(f);
  }
  LookUpKind(f);
  if (forbids) {
    if (f.kind == AdifValueKind::Line)
      if (const ValueFit v = OverItsLine(f); v.end != none) return v;
    t = Text();
    if (const size_t first = FirstFieldOrMark(t, f.valueAt, f.end, false); first != none) return TypeProvesWrong(f, first);
    // A value its type forbids that holds no markup is as long as its
    // length says, as the rules read it.
    return !glued && FollowedAsWritten(f.end, false) ? ValueFit{f.end, f.end} : ValueFit{};
  }
  if (f.length > kSlipLookMost) return {};
  return CountedOtherwise(f, glued, straddles);
}

// A value followed by a blank and a word: where its bytes end there while
// its characters end right before blanks and the next markup, the length
// counts characters ("Schöne Grüne Wälder 73" of 22).
ValueFit WholeRecordReader::WhereCharactersDecide(FieldAt& f) {
  const ValueFit bytes{f.end, f.end};
  const std::string_view t = Text();
  if (gapFrom != f.end || f.end >= t.size() || !IsBlank(t[f.end])) return bytes;
  const size_t word = PastBlanks(f.end);
  if (word >= t.size() || word == gapTag || !(IsAsciiLetterOrDigit(t[word]) || static_cast<unsigned char>(t[word]) >= 0x80))
    return bytes;
  if (!HoldsNonAscii(t.substr(f.valueAt, f.end - f.valueAt))) return bytes;
  LookUpKind(f);
  const size_t tag = gapTag;
  for (const bool units : {true, false}) {
    const size_t c = CharactersEnd(t, f.valueAt, f.length, units);
    if (c != none && c > f.end && c <= tag && BlanksToTag(c) && Mends(f, c)) return {c, c};
  }
  return bytes;
}

// A single-line value whose length runs over the blanks or the line break
// after its text, a few bytes into the next field's opening, or ends one
// byte short of its text while blanks and markup follow, is that text: a
// writer that counted the line break, or left a byte out. Its markup stays
// its text, but must be fields written as a writer writes them, each set
// apart by a blank (a field glued to text before it is a record written on
// after a cut there), and a line that holds a mark, begins with a field or
// holds a record's first fields (LineHoldsARecord) is no such value.
ValueFit WholeRecordReader::OverItsLine(const FieldAt& f) {
  const std::string_view t = Text();
  // Where the length's reach ends: the next field's opening that it runs
  // into, set apart from the value by a blank, or its end.
  size_t reach = f.end;
  if (const size_t q = t.substr(0, f.end).rfind('<');
      q != none && q > f.valueAt && IsBlank(t[q - 1]) && OpeningCutBy(t, f.valueAt, f.end))
    reach = q;
  size_t own = reach;  // the value's own text ends here
  while (own > f.valueAt && IsBlank(t[own - 1])) --own;
  const std::string_view over = t.substr(own, reach - own);
  if (reach == f.end && over.find_first_of("\r\n") == none) {
    // One byte short of its text.
    if (f.end + 1 >= t.size() || IsBlank(t[f.end]) || t[f.end] == '<' || static_cast<unsigned char>(t[f.end]) >= 0x80 ||
        !IsBlank(t[f.end + 1]))
      return {};
    own = f.end + 1;
  }
  // A line that begins with a field holds no text of its own: its record
  // was cut right after the value's opening, and the next written on.
  const std::string_view line = t.substr(f.valueAt, own - f.valueAt);
  const size_t text = line.find_first_not_of(" \t");
  if (line.find_first_of("\r\n") != none || text == none || FieldOpeningAt(t, f.valueAt + text)) return {};
  for (size_t q = line.find('<'); q != none; q = line.find('<', q + 1))
    if (MarkLength(line, q, 'r') || MarkLength(line, q, 'h') || (q > 0 && !IsBlank(line[q - 1]) && FieldOpeningAt(t, f.valueAt + q)))
      return {};
  if (!Mends(f, own) || LineHoldsARecord(line) || !FollowedAsWritten(own, false) || (own > f.end && !BlanksToTag(own)))
    return {};
  return {own, own, true};
}

// A length its type proves wrong ends the value at its first field or mark
// (first). Whole fields up to a length that ends where a field begins are
// held, but for a length that also takes a line break after them where the
// value's text runs straight into them: a single-line value cut and written
// on at once, one field a line, its length ending after a line of the next
// record.
ValueFit WholeRecordReader::TypeProvesWrong(const FieldAt& f, size_t first) {
  const std::string_view t = Text();
  // A value of no text of its own was cut right after its opening.
  const std::string_view mended = t.substr(f.valueAt, first - f.valueAt);
  if (mended.find_first_not_of(" \t\r\n") == none || !AdifValueAllowed(f.kind, f.shape, mended)) return {};
  size_t last = f.end;
  while (last > first && (t[last - 1] == ' ' || t[last - 1] == '\t')) --last;
  const bool lineEnds = t[last - 1] == '\r' || t[last - 1] == '\n';
  if ((!lineEnds || IsBlank(t[first - 1])) && FollowedAsWritten(f.end, false) && held.Read(Text(), first, f.end))
    return {first, f.end};
  return {first, first};
}

// The slips that end a value inside its length's reach: characters (UTF-16
// units, else code points) counted for bytes, line breaks counted as CR LF
// or Windows-1252 letters in UTF-8 bytes, one byte short of a free text
// going on with its text, or of a single line. What the value then holds
// must be allowed by its type and written as a writer writes it.
ValueFit WholeRecordReader::CountedOtherwise(FieldAt& f, bool glued, bool straddles) {
  const bool word = f.kind == AdifValueKind::Token;
  std::string_view t = Text();
  const bool gluedText = glued && static_cast<unsigned char>(t[f.end]) >= 0x80;
  // Characters may take up to four bytes each. An end with blanks alone
  // before the next markup comes first: a blank inside the value may follow
  // the other count's end.
  if (HoldsNonAscii(t.substr(f.valueAt, f.end - f.valueAt)) || gluedText) {
    Hold(f.valueAt + static_cast<size_t>(f.length) * kBytesPerCharacterMost + kOpeningMax);
    size_t ends[2];
    for (const bool units : {true, false}) {
      const size_t c = ends[units] = CharactersEnd(Text(), f.valueAt, f.length, units);
      if (c != none && c > f.end && Mends(f, c) && FollowedAsWritten(c, word) && BlanksToTag(c)) return {c, c};
    }
    for (const bool units : {true, false})
      if (const size_t c = ends[units]; c != none && c > f.end && Mends(f, c) && FollowedAsWritten(c, word)) return {c, c};
  }
  if (const size_t q = CountedEnd(Text(), f.valueAt, f.end, !s.crlf); q != none && Mends(f, q) && FollowedAsWritten(q, word))
    return {q, q};
  t = Text();
  // One byte short, but for a length that runs into a field begun in its
  // value: that field is the record's, unless it is a single line's.
  if (!word && glued && IsAsciiLetterOrDigit(t[f.end]) && !straddles && Mends(f, f.end + 1) &&
      FollowedAsWritten(f.end + 1, false))
    return {f.end + 1, f.end + 1};
  return f.kind == AdifValueKind::Line ? OverItsLine(f) : ValueFit{};
}

// Reads the field whose opening is at p: where its value ends, whether it
// brings a conflict, what the record keeps of it. p becomes the next markup
// (npos: the text ends). False when the record is no whole record.
bool WholeRecordReader::ReadField(FieldAt& f, size_t& p) {
  if (f.length > kValueHeldMax || !Hold(f.valueAt + static_cast<size_t>(f.length))) return false;
  f.end = f.valueAt + static_cast<size_t>(f.length);
  const ValueFit v = Fit(f);
  if (v.end == none) return false;
  const std::string_view all = Text(), name = OpeningName(all, p);
  const std::string_view value = all.substr(f.valueAt, v.end - f.valueAt);
  const bool whole = v.end == f.end;
  if (!seen.Add(RecordNames::Of(name), RecordNames::ValueOf(value))) return false;
  if (seen.contactAgain && lastAt != none && HoldsContactUpTo(all.substr(lastAt, lastEnd - lastAt), RecordNames::Of(name)))
    return false;
  seen.mended = seen.mended || (!whole && !v.overNoField);
  if (seen.fields == 1) seen.headerFirst = AdifHeaderField(name);
  if (f.mayBreak) markupValues.emplace_back(f.valueAt, v.end);
  lastAt = f.valueAt, lastEnd = v.end;
  // A value too long to hold is kept in the form the field reader reads it
  // to; a mended one with its own length, so that the field reader reads the
  // value found here.
  if (value.size() > kValueHold || !whole) {
    KeepTo(p);
    if (record) kept += value.size() > kValueHold ? KeptValue(name, value, false) : ExactField(name, f.type, value);
    copied = v.next;
  }
  if (v.next == gapFrom) p = gapTag;
  else if (!NextMarkup(v.next, p, true)) return false;
  // The record keeps blanks for what a writer put after the value: it
  // belongs to no field.
  const std::string_view gap = Text().substr(v.next, std::min(p, Text().size()) - v.next);
  remarked = gap.find_first_not_of(" \t\r\n") != none;
  if (remarked) {
    KeepTo(v.next);
    if (record) kept.append(gap.size(), ' ');
    copied = v.next + gap.size();
  }
  return true;
}

// The record, whose text (from s.at) ends at end, is given when its values
// hold no zero byte (the text between them was looked at as it was read),
// the fields it holds inside a length no second contact, and, where it gives
// no call or date of its own, no value the start of a contact (a crash cut
// it there, and the next record's fields are its rest). Looked at once the
// record is otherwise whole: a length far too long is refused before its
// value is searched.
RecordRead WholeRecordReader::Give(size_t end) {
  const std::string_view text = Text();
  if (std::memchr(text.data(), '\0', end) || held.SecondContact(text, seen)) return RecordRead::Not;
  if (!(seen.Find(kCallName) || held.Holds(kCallName)) || !(seen.Find(kDateName) || held.Holds(kDateName)))
    for (const auto& [at, to] : markupValues)
      if (HoldsContactStart(text.substr(at, to - at))) return RecordRead::Not;
  if (seen.fields) SawOpening(s, seen.opening);
  s.given = true;
  s.overrunNext = false;
  if (record) {
    held.KeepAfter(text, seen, kept);
    record->swap(kept);
  }
  return RecordRead::Record;
}

// A header mark at p, n bytes long: what came before is the header, read,
// and the record begins after it. After a record, one that holds a
// contact's field and does not begin with a header's own is a record that a
// header mark pasted into it ended, not the header of a second export
// joined to the first.
bool WholeRecordReader::Header(size_t p, size_t n) {
  const std::string_view t = Text();
  if ((s.given && !seen.headerFirst && HoldsContactField(t.substr(0, p))) || std::memchr(t.data(), '\0', p)) return false;
  s.at += p + n;
  kept.clear();
  copied = 0;
  seen.Clear();
  held.Clear();
  markupValues.clear();
  lastAt = lastEnd = gapFrom = gapTag = none;
  return true;
}

RecordRead WholeRecordReader::Read() {
  // Before the record's first field, any text but zero bytes: a plain reader passes over it.
  size_t p;
  if (!NextMarkup(0, p, false)) return RecordRead::Not;
  for (;;) {
    if (p == none || p > kRecordKeep) return RecordRead::Not;
    Hold(p + kOpeningMax);
    const std::string_view t = Text();
    if (const size_t n = MarkLength(t, p, 'r')) {
      // An end mark after no field ends no record, as for a plain reader.
      if (!seen.fields) {
        s.at += p + n;
        return RecordRead::Again;
      }
      KeepTo(p);
      const RecordRead read = Give(p);
      if (read == RecordRead::Record) s.at += p + n;
      return read;
    }
    if (const size_t n = MarkLength(t, p, 'h')) {
      if (!Header(p, n) || !NextMarkup(0, p, false)) return RecordRead::Not;
      continue;
    }
    FieldAt f;
    f.p = p;
    if (!ParseOpening(t, p, f.valueAt, f.length, &f.type)) {
      // Before the record's first field, what a cut left of an opening is
      // passed over, as a plain reader does, but for an opening cut before
      // its ">" with another after it.
      if (seen.fields == 0 && !CutOpeningAt(t, p)) {
        if (!NextMarkup(p + 1, p, false)) return RecordRead::Not;
        continue;
      }
      return RecordRead::Not;
    }
    if (!ReadField(f, p)) return RecordRead::Not;
    if (p == none) {
      // The last record, without its end mark; text after its last value
      // is text after the records, with the value's length over an end mark.
      if (remarked) return RecordRead::Not;
      KeepTo(Text().size());
      const RecordRead read = Give(Text().size());
      if (read == RecordRead::Record) s.at = s.buf.size(), s.unended = true;
      return read;
    }
  }
}

}  // namespace

RecordRead ReadWholeAdifRecord(LogSplit& s, std::string* record) { return WholeRecordReader{s, record}.Read(); }

}  // namespace logsplit
