// The rest of an ADIF record after a value, read by lengths, and what it
// and the value's own text show of whether the value's length stands: a
// field repeated, a record's start swallowed, a contact pasted or cut.
#include "import/AdifValueEnd.h"

#include <algorithm>
#include <cstring>

namespace adif_detail {

namespace {

// How the fields of a record after a value repeat the record's before them.
struct RestRepeats {
  bool any = false;    // one repeats a field of the record before them, or another of them
  bool other = false;  // the first to repeat comes again with another value than a field the record held before the value
};

// Reads into chain the fields of the record after from, by their lengths,
// up to its end mark, an opening or a tag cut there (where the next record
// was written on), a field whose value holds markup (its own end is read
// for itself), the first field that repeats one of the record's (names,
// own: the hash of the value just read, whose field written again with it
// repeats nothing) or of the chain's with another value (where the next
// contact is), a field the text does not hold whole, or kFieldsMost fields.
// A field written again with the value it had repeats nothing, whichever
// field it is: the fields a crash cut brings are the next contact's, which
// differ in its call or time at least.
void ReadRestChain(std::string_view text, size_t from, const RecordNames& names, const uint64_t* own, uint64_t base,
                   RestChain& chain) {
  chain.nodes.clear();
  chain.lastOf.clear();
  chain.start = base + from;
  chain.capped = chain.repeats = chain.firstOther = false;
  chain.first = RestChain::kBefore;
  // The first node of each name in the chain, by name.
  std::vector<std::pair<uint64_t, size_t>> firsts;
  auto firstOf = [&](uint64_t name) -> size_t {
    const auto at = std::lower_bound(firsts.begin(), firsts.end(), name, [](const auto& e, uint64_t n) { return e.first < n; });
    return at != firsts.end() && at->first == name ? at->second : RestChain::kBefore;
  };
  for (size_t j = text.find('<', from); j != std::string_view::npos; j = text.find('<', j)) {
    size_t fieldAt;
    uint64_t length;
    if (MarkLength(text, j, 'r')) break;
    if (MarkLength(text, j, 'h')) break;
    if (!ParseOpening(text, j, fieldAt, length)) {
      if (CutOpeningAt(text, j) || CutTagBefore(text, j, names)) break;
      ++j;
      continue;
    }
    if (chain.nodes.size() == RestChain::kFieldsMost) {
      chain.capped = true;
      break;
    }
    const uint64_t name = RecordNames::Of(OpeningName(text, j));
    const bool whole = length <= text.size() - fieldAt;
    const uint64_t value = whole ? RecordNames::ValueOf(text.substr(fieldAt, static_cast<size_t>(length))) : 0;
    const size_t index = chain.nodes.size(), first = firstOf(name);
    chain.nodes.push_back({base + j, whole ? base + fieldAt + length : UINT64_MAX, name, value, whole});
    const bool held = names.Holds(name) && !(whole && names.HeldWith(name, value, own));
    const bool again = first != RestChain::kBefore && !(whole && chain.nodes[first].whole && chain.nodes[first].value == value);
    if (first == RestChain::kBefore && !names.Holds(name))
      firsts.insert(std::lower_bound(firsts.begin(), firsts.end(), name, [](const auto& e, uint64_t n) { return e.first < n; }),
                    {name, index});
    if (held || again) {
      chain.repeats = true;
      chain.first = held ? RestChain::kBefore : first;
      chain.firstOther = held && whole && names.HeldOtherwise(name, value);
      break;
    }
    if (!whole) break;
    // A later value that holds markup has an end of its own in question:
    // what its length covers is no sign for this one's.
    if (std::memchr(text.data() + fieldAt, '<', static_cast<size_t>(length))) break;
    j = fieldAt + static_cast<size_t>(length);
  }
  for (size_t i = 0; i < chain.nodes.size(); ++i) chain.lastOf.push_back({chain.nodes[i].name, i});
  std::stable_sort(chain.lastOf.begin(), chain.lastOf.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Of each name its last node: the one sorted last among equals.
  size_t kept = 0;
  for (size_t i = 0; i < chain.lastOf.size(); ++i)
    if (i + 1 == chain.lastOf.size() || chain.lastOf[i + 1].first != chain.lastOf[i].first) chain.lastOf[kept++] = chain.lastOf[i];
  chain.lastOf.resize(kept);
}

// How the rest repeats the record's fields before it.
RestRepeats RepeatsOf(const RestView& rest, const RecordNames& names) {
  RestRepeats r;
  const RestChain& c = *rest.chain;
  if (rest.Fields() == 0) return r;
  if (!c.repeats) return r;
  r.any = true;
  // Against a field before the value, other than the value's own.
  const RestChain::Node& again = c.nodes.back();
  const uint64_t ownName = rest.from > 0 ? c.nodes[rest.from - 1].name : names.last;
  const bool before = c.first == RestChain::kBefore || c.first < rest.from;
  r.other = before && again.whole && again.name != ownName &&
            (c.first == RestChain::kBefore ? c.firstOther : c.nodes[c.first].whole);
  return r;
}

}  // namespace

// The rest of the record after the value that ends at end (text holds it),
// the field whose opening is at scan.opening: a suffix of the splitter's
// chain where its reading follows it, else read anew (into the splitter's
// chain, which then follows the reading from there, or into local).
RestView RestOf(std::string_view text, size_t end, const ValueScan& scan, const uint64_t* own, RestChain& local) {
  RestChain* const c = scan.chain;
  const uint64_t at = scan.opening != std::string_view::npos ? scan.base + scan.opening : UINT64_MAX;
  if (c && c->valid && at != UINT64_MAX) {
    if (c->ownPending && c->ownAt == at && c->start == scan.base + end) return {c, 0};
    if (!c->ownPending && c->follow < c->nodes.size() && c->nodes[c->follow].at == at &&
        c->nodes[c->follow].valueEnd == scan.base + end &&
        !(c->capped && c->nodes.size() - c->follow < RestChain::kFieldsMost / 2))
      return {c, c->follow + 1};
  }
  RestChain& chain = c && at != UINT64_MAX ? *c : local;
  ReadRestChain(text, end, *scan.names, own, scan.base, chain);
  chain.valid = chain.ownPending = &chain == c;
  chain.ownAt = at;
  chain.follow = 0;
  return {&chain, 0};
}

void RestChain_Read(RestChain& chain, uint64_t at, uint64_t valueEnd) {
  if (!chain.valid) return;
  if (chain.ownPending) {
    chain.ownPending = false;
    chain.valid = at == chain.ownAt && valueEnd == chain.start;
    return;
  }
  if (chain.follow < chain.nodes.size() && chain.nodes[chain.follow].at == at && chain.nodes[chain.follow].valueEnd == valueEnd)
    ++chain.follow;
  else
    chain.valid = false;
}

// At most how much text other than blanks and line breaks may lie between
// two fields of a record's start that a value swallowed: what some loggers
// write after a value ("OH,WAYNE // Wayne"), not the value's own text.
constexpr size_t kStartGapMost = 256;

// Where the value text[valueAt, end), read by lengths from its first markup
// as a log is, holds after its last end mark the start of a record whose
// rest follows the value: a record's opening (the first field of names'
// record or of the log's records) that the fields after the value (rest) do
// not hold, followed by nothing but fields up to end (the last may run past
// it) with no more than kStartGapMost bytes of other text between them. The
// start of a record that the value swallowed; npos when it holds none.
// marked: it holds an end mark.
size_t RecordStartIn(std::string_view text, size_t valueAt, size_t end, const RecordNames& names, const RestView& rest,
                     bool& marked) {
  constexpr size_t none = std::string_view::npos;
  size_t opening = none, from = valueAt;
  auto gap = [&](size_t to) {
    if (opening == none) return;
    size_t other = 0;
    for (size_t i = from; i < to && other <= kStartGapMost; ++i) other += IsBlank(text[i]) ? 0 : 1;
    if (other > kStartGapMost) opening = none;
  };
  for (size_t j = text.find('<', valueAt); j < end; j = text.find('<', j)) {
    size_t fieldAt;
    uint64_t length;
    if (const size_t n = MarkLength(text, j, 'r')) {
      marked = true;
      opening = none;
      from = j += n;
      continue;
    }
    if (MarkLength(text, j, 'h') || !ParseOpening(text, j, fieldAt, length)) {
      ++j;
      continue;
    }
    gap(j);
    // A field of it runs past end: the value ends inside that start.
    if (fieldAt > end || length > end - fieldAt) return opening;
    const uint64_t name = RecordNames::Of(OpeningName(text, j));
    if (opening == none && names.IsOpening(name) && !rest.Holds(name)) opening = j;
    from = j = fieldAt + static_cast<size_t>(length);
  }
  gap(end);
  return opening;
}

// Whether the value text[valueAt, end) of a single-line field ends in a
// line break (blanks aside): where a record cut inside it was written on,
// one field a line, its length ends after a line of the next record.
bool EndsInBreakItsTypeForbids(std::string_view text, size_t valueAt, size_t end, const ValueScan& scan) {
  bool broken = false;
  for (size_t i = end; i > valueAt && IsBlank(text[i - 1]); --i)
    broken = broken || text[i - 1] == '\r' || text[i - 1] == '\n';
  if (!broken) return false;
  return (scan.opening != std::string_view::npos ? OpeningKind(text, scan.opening) : scan.kind) != AdifValueKind::Text;
}

// Where the next markup begins after the value that ends at end when what
// lies between is what a writer puts after a value (WrittenAfterValue); npos
// when it is not, or the text holds no markup after it.
size_t WritersGapEnd(std::string_view text, size_t end, const ValueScan& scan) {
  for (size_t q = text.find('<', end); q != std::string_view::npos; q = text.find('<', q + 1)) {
    if (!EndsTextAfterValue(text, q, scan.fileEnds)) continue;
    const bool word = (scan.opening != std::string_view::npos ? OpeningKind(text, scan.opening) : scan.kind) == AdifValueKind::Token;
    return WrittenAfterValue(text.substr(end, q - end), word) ? q : std::string_view::npos;
  }
  return std::string_view::npos;
}

// Whether a length that ends at end stands: the record it gives is whole.
// The text after it (after blanks, or a writer's remark where WritersGapEnd
// is looked at) begins a field or a mark, or is the end:
// of the record, for a record the splitter gave (scan.names null), or of the
// file. The splitter, which reads the file, also reads the record's fields
// after end up to its end mark:
// - None of them repeats a field: the length stands, whatever the value
//   holds (markup, a record's opening, records pasted whole), as a plain
//   reader by lengths reads it.
// - One repeats a field (a record cut inside the value brings its fields
//   again): the value must swallow no record's start, and a value that
//   holds an end mark must not be followed by a field the record held coming
//   again with another value (a length run over its record's end into the
//   next contact). A field written again with the value it had, or after a
//   pasted record, leaves the length standing.
// valueAt: where the value begins in text; npos when text no longer holds
// it, and then any repeat makes the length not stand.
bool LengthStands(std::string_view text, size_t valueAt, size_t end, const ValueScan& scan) {
  // A record the splitter gave is whole in text, blanks of any length too.
  const size_t last = scan.names ? std::min(text.size(), end + kOpeningMax) : text.size();
  size_t j = end;
  while (j < last && IsBlank(text[j])) ++j;
  if (j == text.size()) return !scan.names || scan.fileEnds;
  if (j == last) return false;
  // What a writer puts after a value (a remark, "," or "|") lies between it
  // and the next field as it lies before any other: in a record the
  // splitter gave, and after a value passed through the stream, which holds
  // no more of the value's text for its rules.
  if (!IsMarkup(text, j) && (!scan.names || valueAt == std::string_view::npos)) j = WritersGapEnd(text, end, scan);
  if (j == std::string_view::npos || !IsMarkup(text, j)) return false;
  if (!scan.names) return true;
  const uint64_t own = valueAt != std::string_view::npos ? RecordNames::ValueOf(text.substr(valueAt, end - valueAt)) : 0;
  RestChain local;
  const RestView rest = RestOf(text, end, scan, valueAt != std::string_view::npos ? &own : nullptr, local);
  const RestRepeats repeats = RepeatsOf(rest, *scan.names);
  if (valueAt == std::string_view::npos) return !repeats.any;
  if (!repeats.any) return true;
  bool marked = false;
  return RecordStartIn(text, valueAt, end, *scan.names, rest, marked) == std::string_view::npos &&
         (!marked || !repeats.other);
}

// Whether the markup in text from..end is fields alone, each whole: no end
// mark, no field's value running past end.
bool WholeFieldsIn(std::string_view text, size_t from, size_t end) {
  for (size_t j = text.find('<', from); j < end; j = text.find('<', j)) {
    size_t valueAt;
    uint64_t length;
    if (MarkLength(text, j, 'r')) return false;
    if (ParseOpening(text, j, valueAt, length) && !MarkLength(text, j, 'h')) {
      if (valueAt > end || length > end - valueAt) return false;
      j = valueAt + static_cast<size_t>(length);
    } else ++j;
  }
  return true;
}

// Whether text from..end holds an end mark with a field's opening after it.
bool MarkThenFieldIn(std::string_view text, size_t from, size_t end) {
  bool marked = false;
  for (size_t j = text.find('<', from); j < end; j = text.find('<', j + 1)) {
    if (MarkLength(text, j, 'r')) marked = true;
    else if (marked && FieldOpeningAt(text, j)) return true;
  }
  return false;
}

// Whether the field whose opening is at p (npos: none) is a call, a date or
// a time.
bool IsContactName(std::string_view text, size_t p) {
  static const uint64_t kContact[] = {RecordNames::Of("CALL"), RecordNames::Of("QSO_DATE"), RecordNames::Of("TIME_ON")};
  if (p == std::string_view::npos) return false;
  const uint64_t h = RecordNames::Of(OpeningName(text, p));
  return std::find(std::begin(kContact), std::end(kContact), h) != std::end(kContact);
}

// Whether the fields of text[from, end), read by their lengths, give the
// record (names) a call it lacks (or, when contact, a call, date or time),
// with an end mark after it inside end: the fields and end mark of a record
// pasted into a value.
bool CallThenMarkIn(std::string_view text, size_t from, size_t end, const RecordNames& names, bool contact) {
  static const uint64_t kContact[] = {RecordNames::Of("CALL"), RecordNames::Of("QSO_DATE"), RecordNames::Of("TIME_ON")};
  const auto last = contact ? std::end(kContact) : std::begin(kContact) + 1;
  bool gained = false;
  for (size_t j = text.find('<', from); j < end; j = text.find('<', j)) {
    size_t valueAt;
    uint64_t length;
    if (MarkLength(text, j, 'r')) return gained;
    if (!ParseOpening(text, j, valueAt, length)) {
      ++j;
      continue;
    }
    const uint64_t h = RecordNames::Of(OpeningName(text, j));
    gained = gained || (std::find(std::begin(kContact), last, h) != last && !names.Holds(h));
    j = valueAt + static_cast<size_t>(std::min<uint64_t>(length, text.size() - valueAt));
  }
  return false;
}

bool OpeningEndsAt(std::string_view text, size_t from, size_t at) {
  if (at <= from || text[at - 1] != '>') return false;
  const size_t q = text.rfind('<', at - 1);
  size_t valueAt;
  uint64_t length;
  return q != std::string_view::npos && q >= from && ParseOpening(text, q, valueAt, length) && valueAt == at &&
         length > 0;
}

bool HoldsContactOpening(std::string_view text, const RecordNames& names) {
  static const uint64_t kCall = RecordNames::Of("CALL"), kDate = RecordNames::Of("QSO_DATE"), kTime = RecordNames::Of("TIME_ON");
  constexpr size_t none = std::string_view::npos;
  bool contact = false;  // a call, date or time after the last end mark
  size_t opening = none;  // the first record opening after it
  for (size_t q = text.find('<'); q != none; q = text.find('<', q + 1)) {
    if (MarkLength(text, q, 'r')) contact = false, opening = none;
    if (!FieldOpeningAt(text, q)) continue;
    const uint64_t h = RecordNames::Of(OpeningName(text, q));
    if (h == kCall || h == kDate || h == kTime) contact = true;
    else if (opening == none && names.IsOpening(h)) opening = q;
  }
  if (contact || opening == none) return contact;
  // A record's opening starts a contact where fields alone follow it, with
  // no more text between them than a writer's remarks.
  size_t other = 0;
  for (size_t j = opening; j < text.size() && other <= kStartGapMost;) {
    size_t valueAt;
    uint64_t length;
    if (text[j] == '<' && ParseOpening(text, j, valueAt, length)) {
      j = valueAt + static_cast<size_t>(std::min<uint64_t>(length, text.size() - valueAt));
      continue;
    }
    other += IsBlank(text[j++]) ? 0 : 1;
  }
  return other <= kStartGapMost;
}

// Whether the text of a value, read as a log is, holds a record that a crash
// cut short with the next written on after it, as a record of the log that
// the splitter refuses: one (between end marks in the value) that starts
// over, an opening or a tag cut before another opening, or a token (a call,
// a date) whose value holds markup, the next record's opening. Records
// pasted whole or in part hold none: a paste that ends anywhere ends in a
// field whose length runs past the value, where the reading stops.
bool HoldsCutRecord(std::string_view value, const RecordNames& names) {
  RecordNames inner;
  inner.openings = names.openings;
  inner.openingCount = names.openingCount;
  for (size_t j = value.find('<'); j != std::string_view::npos; j = value.find('<', j)) {
    if (const size_t n = MarkLength(value, j, 'r')) {
      inner.Clear();
      j += n;
      continue;
    }
    size_t fieldAt;
    uint64_t length;
    char type = 0;
    if (MarkLength(value, j, 'h') || !ParseOpening(value, j, fieldAt, length, &type)) {
      if (CutOpeningAt(value, j) || CutTagBefore(value, j, inner)) return true;
      ++j;
      continue;
    }
    if (length > value.size() - fieldAt) return false;
    const std::string_view name = OpeningName(value, j), v = value.substr(fieldAt, static_cast<size_t>(length));
    if (const size_t lt = v.find('<'); lt != std::string_view::npos && AdifFieldKind(name, type) == AdifValueKind::Token)
      for (size_t q = lt; q != std::string_view::npos; q = v.find('<', q + 1))
        if (IsMarkup(value, fieldAt + q)) return true;
    inner.Add(name);
    inner.Valued(RecordNames::ValueOf(v));
    if (inner.StartsOver()) return true;
    j = fieldAt + static_cast<size_t>(length);
  }
  return false;
}

}  // namespace adif_detail
