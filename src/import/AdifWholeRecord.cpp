// An ADIF record read as it was written: every value exactly as long as its
// declared length says, or as the slips that writers make in a length are
// mended (a length its value's type proves wrong, line breaks or characters
// counted otherwise, a length one byte short), when the record that gives is
// whole. Nearly every record of every log is; the rules for records a crash
// cut short (AdifRecordRules.cpp) decide only for the others, and no rule
// looks inside the values of a whole record.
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

const uint64_t kCallName = RecordNames::Of("CALL"), kDateName = RecordNames::Of("QSO_DATE"),
               kTimeName = RecordNames::Of("TIME_ON");

bool IsCallDateOrTime(uint64_t name) { return name == kCallName || name == kDateName || name == kTimeName; }

// The fields of a record read by their lengths, each name with the value it
// had where it came first, and whether the record holds one of the conflicts
// that make it no whole record, whatever its values hold: its first field
// again with another value; its first two fields again, one after the other;
// two fields again with other values; its call, date or time again with
// another value but as its last field (where the first value counts); after
// a value that was mended, any field again with another value (a value a
// crash cut, the next record written on in its length). A field written
// again with the value it had repeats nothing.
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
  bool mended = false;        // a value ended elsewhere than its length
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

bool ForbidsTrimmed(AdifValueKind kind, std::string_view value) {
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  return MayBreakItsType(value) && AdifKindForbids(kind, value);
}

// Whether the text between a value and the next tag (or the text's end) is
// what writers put after a value: blanks and line breaks; separators right
// after it ("," or ";"); and, after a blank, a remark of any text but the
// rest of a field's opening (its length, its type and its ">": where a
// length ran into an opening, a record written on after a cut).
bool WrittenAfterValue(std::string_view gap) {
  size_t i = 0;
  while (i < gap.size() && (gap[i] == ',' || gap[i] == ';')) ++i;
  if (i < gap.size() && !IsBlank(gap[i])) return false;
  while (i < gap.size() && IsBlank(gap[i])) ++i;
  if (i == gap.size()) return true;
  // An opening's rest after a blank: "<CALL: 5>" cut after its colon.
  if (gap[i] == '+') ++i;
  const size_t digits = i;
  while (i < gap.size() && gap[i] >= '0' && gap[i] <= '9') ++i;
  if (i == digits) return true;
  while (i < gap.size() && (gap[i] == ' ' || gap[i] == '\t')) ++i;
  if (i < gap.size() && gap[i] == ':')
    while (++i < gap.size() && ((gap[i] | 0x20) >= 'a' && (gap[i] | 0x20) <= 'z')) {
    }
  return i == gap.size() || gap[i] != '>';
}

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
    const std::string_view value = text.substr(valueAt, static_cast<size_t>(length));
    if (MayBreakItsType(value) && AdifKindForbids(AdifFieldKind(OpeningName(text, j), type), value)) return false;
    // Before the first field, the value's own text, set apart from it;
    // after a field, what a writer puts after a value.
    const std::string_view before = text.substr(after, j - after);
    if (after == from ? !before.empty() && !IsBlank(before.back())
                      : before.find('<') != std::string_view::npos || !WrittenAfterValue(before))
      return false;
    j = after = valueAt + static_cast<size_t>(length);
  }
  const std::string_view rest = text.substr(after, end - after);
  return after == from || (rest.find('<') == std::string_view::npos && WrittenAfterValue(rest));
}

// Where the value at valueAt ends whose length, ending at end, counts each
// of its line breaks as CR LF (breaksCounted: the file writes none after its
// end marks; only a file whose CR LF were turned into LF, which then holds
// none in the value either) or, in text that is no UTF-8, each Windows-1252
// letter in the bytes of UTF-8: the place whose bytes so counted give the
// length exactly; npos where none is before end.
size_t CountedEnd(std::string_view text, size_t valueAt, size_t end, bool breaksCounted) {
  const std::string_view covered = text.substr(valueAt, end - valueAt);
  breaksCounted = breaksCounted && covered.find("\r\n") == std::string_view::npos;
  const bool utf8 = IsUtf8Text(covered);
  if (utf8 && !breaksCounted) return std::string_view::npos;
  size_t counted = valueAt, x = valueAt;
  while (counted < end && x < end) {
    const char c = text[x++];
    if (breaksCounted && (c == '\r' || c == '\n')) counted += 2;
    else if (!utf8 && static_cast<unsigned char>(c) >= 0x80) counted += FromWindows1252(std::string_view(&c, 1)).size();
    else ++counted;
  }
  return counted == end && x < end ? x : std::string_view::npos;
}

bool HoldsNonAscii(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The record, whose text (from s.at) ends at end, is given when its values
// hold no zero byte (the text between them was looked at as it was read).
// Looked at once the record is otherwise whole: a length far too long is
// refused before its value is searched.
RecordRead GiveRecord(LogSplit& s, std::string* record, std::string& kept, const FieldRepeats& seen,
                      const HeldFields& held, size_t end) {
  const std::string_view text = std::string_view(s.buf).substr(s.at);
  if (std::memchr(text.data(), '\0', end) || held.SecondContact(text, seen)) return RecordRead::Not;
  if (seen.fields) SawOpening(s, seen.opening);
  s.given = true;
  s.overrunNext = false;
  if (record) {
    held.KeepAfter(text, seen, kept);
    record->swap(kept);
  }
  return RecordRead::Record;
}

// The longest length whose slips other than its type's are looked for:
// counting a value's characters or line breaks costs what it covers, for
// each record whose length runs far over the next ones.
constexpr uint64_t kSlipLookMost = uint64_t{64} << 10;

// Where a value ends and the reading goes on after it.
struct ValueFit {
  size_t end = std::string_view::npos;  // npos: no end gives a whole record
  size_t next = 0;                      // the gap to the next tag starts here (after the held fields)
};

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
  FieldRepeats seen;
  HeldFields held;
  // Whether what follows a value that ends at at, up to the next tag, is
  // what a writer puts there (WrittenAfterValue).
  // The gap looked at last: the reading goes on from it without a search.
  size_t gapFrom = none, gapTag = none;
  auto endsWell = [&](size_t at) {
    hold(at + 1);
    const std::string_view t = text();
    if (at >= t.size() || t[at] == '<') return true;
    if (!IsBlank(t[at]) && t[at] != ',' && t[at] != ';') return false;
    size_t tag;
    if (!nextTag(at, tag)) return false;
    gapFrom = at, gapTag = tag;
    const std::string_view all = text();
    return WrittenAfterValue(all.substr(at, std::min(tag, all.size()) - at));
  };
  // Where the blanks from at end, in the text held.
  auto pastBlanks = [&](size_t at) {
    const std::string_view t = text();
    while (at < t.size() && IsBlank(t[at])) ++at;
    return at;
  };
  // Whether blanks alone lie between at and the next tag or the text's end
  // (endsWell looked at them).
  auto blanksToTag = [&](size_t at) {
    const size_t j = pastBlanks(at);
    return j == text().size() || text()[j] == '<';
  };
  // Where the value of the field whose opening is at p ends: by its length,
  // or as a writer's slip in it is mended. A value its type forbids to hold
  // what its length covers ends at its first field or mark, and fields up to
  // a length that ends where a field begins are held; one whose length ends
  // inside its text may count characters, line breaks or Windows-1252
  // letters otherwise, or be one byte short.
  auto fit = [&](size_t p, size_t valueAt, uint64_t length, char type) -> ValueFit {
    // Views of the text are taken again after each call that may refill it.
    const size_t e = valueAt + static_cast<size_t>(length);
    std::string_view t = text();
    // What follows the value first: a length far too long mostly ends inside
    // text, and is left to the rules without reading what it covers.
    const bool glued = e < t.size() && !IsBlank(t[e]) && t[e] != '<' && t[e] != ',' && t[e] != ';';
    const bool gluedAscii = glued && t[e] > ' ' && t[e] < 0x7F;
    if (glued && length > kSlipLookMost) return {};
    // The field's kind is looked up only for a value that may break it, or
    // a slip.
    const bool mayBreak = MayBreakItsType(t.substr(valueAt, e - valueAt));
    AdifValueKind kind = mayBreak || glued ? AdifFieldKind(OpeningName(t, p), type) : AdifValueKind::Text;
    const bool forbids = mayBreak && AdifKindForbids(kind, t.substr(valueAt, e - valueAt));
    // Nearly every value: blanks alone, in the text held, up to the next tag.
    if (!forbids && !glued) {
      if (const size_t j = pastBlanks(e); j < t.size() && t[j] == '<') {
        gapFrom = e, gapTag = j;
        return {e, e};
      }
      if (endsWell(e)) return {e, e};
      t = text();
      if (!mayBreak) kind = AdifFieldKind(OpeningName(t, p), type);
    }
    const size_t first = forbids ? FirstFieldOrMark(t, valueAt, e, false) : none;
    if (first != none) {
      // A value of no text of its own was cut right after its opening.
      const std::string_view mended = t.substr(valueAt, first - valueAt);
      if (mended.find_first_not_of(" \t\r\n") == none || ForbidsTrimmed(kind, mended)) return {};
      // Whole fields up to where a field begins are held, but for a length
      // that also takes a line break after them where the value's text runs
      // straight into them: a single-line value cut and written on at once,
      // one field a line, its length ending after a line of the next record.
      size_t last = e;
      while (last > first && (t[last - 1] == ' ' || t[last - 1] == '\t')) --last;
      const bool lineEnds = t[last - 1] == '\r' || t[last - 1] == '\n';
      if ((!lineEnds || IsBlank(t[first - 1])) && endsWell(e) && held.Read(text(), first, e)) return {first, e};
      return {first, first};
    }
    // A value its type forbids that holds no markup is as long as its
    // length says, as the rules read it.
    if (forbids) return !glued && endsWell(e) ? ValueFit{e, e} : ValueFit{};
    if (length > kSlipLookMost) return {};
    // The other slips mend the value's end; what it then holds must be
    // written as a writer writes it.
    auto mends = [&](size_t at) {
      const std::string_view v = text();
      return !ForbidsTrimmed(kind, v.substr(valueAt, at - valueAt)) && WrittenAsFields(v, valueAt, at);
    };
    // Characters (UTF-16 units, else code points) may take up to four bytes
    // each. An end with blanks alone before the next tag comes first: a
    // blank inside the value may follow the other count's end.
    if (HoldsNonAscii(text().substr(valueAt, e - valueAt)) || (glued && !gluedAscii)) {
      hold(valueAt + static_cast<size_t>(length) * kBytesPerCharacterMost + kOpeningMax);
      size_t ends[2];
      for (const bool units : {true, false}) {
        const size_t c = ends[units] = CharactersEnd(text(), valueAt, length, units);
        if (c != none && c > e && mends(c) && endsWell(c) && blanksToTag(c)) return {c, c};
      }
      for (const bool units : {true, false})
        if (const size_t c = ends[units]; c != none && c > e && mends(c) && endsWell(c)) return {c, c};
    }
    // Line breaks counted as CR LF, or Windows-1252 letters in UTF-8 bytes.
    if (const size_t q = CountedEnd(text(), valueAt, e, !s.crlf); q != none && mends(q) && endsWell(q)) return {q, q};
    // One byte short, but for a length that runs into a field begun in its
    // value: that field is the record's.
    if (gluedAscii && StraddledAt(t, valueAt, e, false) == none && mends(e + 1) && endsWell(e + 1)) return {e + 1, e + 1};
    return {};
  };
  // The record keeps the file's bytes, up to copied so far.
  std::string kept;
  size_t copied = 0;
  auto keepTo = [&](size_t to) {
    if (record) kept.append(text().substr(copied, to - copied));
    copied = to;
  };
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
      const RecordRead read = GiveRecord(s, record, kept, seen, held, p);
      if (read == RecordRead::Record) s.at += p + n;
      return read;
    }
    if (const size_t n = MarkLength(t, p, 'h')) {
      // What came before is the header, read: the record begins after it.
      // After a record, one that holds a contact's field and does not begin
      // with a header's own is a record that a header mark pasted into it
      // ended, not the header of a second export joined to the first.
      if ((s.given && !seen.headerFirst && HoldsContactField(t.substr(0, p))) || std::memchr(t.data(), '\0', p))
        return RecordRead::Not;
      s.at += p + n;
      kept.clear();
      copied = 0;
      seen.Clear();
      held.Clear();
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
    if (!opening || length > kValueHeldMax || !hold(valueAt + static_cast<size_t>(length))) return RecordRead::Not;
    const size_t valueEnd = valueAt + static_cast<size_t>(length);
    const ValueFit v = fit(p, valueAt, length, type);
    if (v.end == none) return RecordRead::Not;
    const std::string_view all = text(), name = OpeningName(all, p);
    const std::string_view value = all.substr(valueAt, v.end - valueAt);
    const bool whole = v.end == valueEnd;
    if (!seen.Add(RecordNames::Of(name), RecordNames::ValueOf(value))) return RecordRead::Not;
    seen.mended = seen.mended || !whole;
    if (seen.fields == 1) seen.headerFirst = AdifHeaderField(name);
    // A value too long to hold is kept in the form the field reader reads
    // it to; a mended one with its own length, so that the field reader
    // reads the value found here.
    if (value.size() > kValueHold || !whole) {
      keepTo(p);
      if (record) kept += value.size() > kValueHold ? KeptValue(name, value, false) : ExactField(name, type, value);
      copied = v.next;
    }
    if (v.next == gapFrom) p = gapTag;
    else if (!nextTag(v.next, p)) return RecordRead::Not;
    // The record keeps blanks for what a writer put after the value: it
    // belongs to no field.
    const std::string_view gap = text().substr(v.next, std::min(p, text().size()) - v.next);
    if (gap.find_first_not_of(" \t\r\n") != none) {
      keepTo(v.next);
      if (record) kept.append(gap.size(), ' ');
      copied = v.next + gap.size();
    }
    if (p == none) {
      // The last record, without its end mark; text after its last value
      // is text after the records, with the value's length over an end mark.
      if (gap.find_first_not_of(" \t\r\n") != none) return RecordRead::Not;
      keepTo(text().size());
      const RecordRead read = GiveRecord(s, record, kept, seen, held, text().size());
      if (read == RecordRead::Record) s.at = s.buf.size(), s.unended = true;
      return read;
    }
  }
}

}  // namespace logsplit
