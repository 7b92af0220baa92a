// Where an ADIF value ends: the markup of a record and the rules that end a
// value by its declared length, or where that length is evidently off.
#include "import/AdifValueEnd.h"

#include "import/AdifFieldKinds.h"
#include "import/LogTextCoding.h"

#include <algorithm>
#include <cstring>

namespace adif_detail {

// The length of the mark or field opening at p; 0 for any other text.
size_t MarkupLength(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  if (const size_t n = MarkLength(text, p, 'r') + MarkLength(text, p, 'h')) return n;
  return ParseOpening(text, p, valueAt, length) ? valueAt - p : 0;
}

bool IsMarkup(std::string_view text, size_t p) { return p < text.size() && text[p] == '<' && MarkupLength(text, p) > 0; }

void CountingSlack::Add(std::string_view part) {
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

namespace {
// A hash of text taken eight bytes at a time (names and values are short),
// each byte or'ed with fold: 0x20 folds the letter case of a name.
uint64_t WordHash(std::string_view text, uint8_t fold) {
  constexpr uint64_t kMix = 0xFF51AFD7ED558CCDu;
  const uint64_t folds = fold * 0x0101010101010101u;
  uint64_t h = text.size() * 0x9E3779B97F4A7C15u;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    h = (h ^ (w | folds)) * kMix;
    h ^= h >> 32;
  }
  if (i < text.size()) {
    uint64_t w = 0;
    for (size_t k = 0; i + k < text.size(); ++k) w |= uint64_t{static_cast<uint8_t>(text[i + k] | fold)} << (8 * k);
    h = (h ^ w) * kMix;
    h ^= h >> 32;
  }
  return h;
}
}  // namespace

uint64_t RecordNames::Of(std::string_view name) { return WordHash(name, 0x20); }

uint64_t RecordNames::ValueOf(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  // A long value by its size, head and tail: values are compared with the
  // record's others, and a rest read again for each value holding markup
  // must not hash megabytes each time.
  constexpr size_t kPart = 2048;
  if (value.size() <= 2 * kPart) return WordHash(value, 0);
  return WordHash(value.substr(0, kPart), 0) * 31 + WordHash(value.substr(value.size() - kPart), 0) + value.size();
}

RecordNames::Field* RecordNames::Find(uint64_t name) {
  for (size_t i = name % kSlots;; i = (i + 1) % kSlots) {
    if (slot_[i] == 0) break;
    if (first[slot_[i] - 1].name == name) return &first[slot_[i] - 1];
  }
  const auto at = std::lower_bound(more.begin(), more.end(), name, [](const Field& f, uint64_t n) { return f.name < n; });
  return at != more.end() && at->name == name ? &*at : nullptr;
}

void RecordNames::Add(std::string_view name, bool inside) {
  const uint64_t h = last = Of(name);
  lastValued = false;
  afterShort = lastShort;
  lastInside = inside;
  const size_t at = fields++;
  if (at == 1) second = h;
  // Markup a value held is kept apart and starts nothing over.
  if (inside) {
    added_ = nullptr;
    held.push_back({h, 0});
    return;
  }
  if (restart == 0 && at > 0 && IsOpening(h))
    restart = at, before = count + more.size(), shortBefore = lastShort, restartHeld = Find(h) != nullptr;
  else if (restart >= 2 && restartHeld && at == restart + 1 && h == second)
    openingAgain = true;
  if ((added_ = Find(h))) return;
  const Field f{h, 0, at, false, false};
  if (count < kFirst) {
    size_t i = h % kSlots;
    while (slot_[i] != 0) i = (i + 1) % kSlots;
    added_ = &(first[count++] = f);
    slot_[i] = static_cast<uint8_t>(count);
    return;
  }
  if (more.size() >= kMost) return;
  added_ = &*more.insert(std::lower_bound(more.begin(), more.end(), h, [](const Field& e, uint64_t n) { return e.name < n; }), f);
}

void RecordNames::Valued(uint64_t value, bool known, bool ended) {
  lastShort = ended;
  lastValued = true;
  static const uint64_t kCall = Of("CALL"), kWhen[] = {Of("QSO_DATE"), Of("TIME_ON")};
  const bool when = last == kWhen[0] || last == kWhen[1];
  Field* const f = added_;
  if (lastInside) {
    held.back().value = value;
    return;
  }
  if (!f) return;
  if (f->at == fields - 1) {
    f->value = value;
    f->valued = known;
    return;
  }
  if (!f->valued || !known) return;
  if (f->value != value) {
    if (otherAt == 0) otherAt = fields - 1, otherName = f->name;
    else if (f->name != otherName && f->at < otherAt) othersTwice = true;
  }
  if (f->value != value) {
    // The value before ran into it: a field of the next record, which a
    // crash cut inside that value.
    if (afterShort) ranInto = true;
    // A second call, date or time: a second contact, the next record's.
    if (contactAgain == 0 && (f->name == kCall || when)) contactAgain = fields - 1;
  }
  // A name given again: after the restart, one the record held before it.
  if (restart == 0 || f->at >= restart) return;
  if (f->value != value) differs = true;
  else if (!f->again) f->again = true, ++same;
}

bool RecordNames::StartsOver() const {
  return ranInto || (contactAgain > 0 && fields - contactAgain >= 2) || othersTwice || (corrected && otherAt > 0) ||
         HeldSecondContact() ||
         (restart > 0 && fields - restart >= 2 &&
          (differs || openingAgain || (before >= 2 && same == before) || (shortBefore && same + 1 >= before)));
}

bool RecordNames::HeldSecondContact() const {
  static const uint64_t kCall = Of("CALL"), kWhen[] = {Of("QSO_DATE"), Of("TIME_ON")};
  bool call = false, when = false, other = false;
  for (const Held& h : held) {
    const Field* const f = Find(h.name);
    const bool otherwise = f && f->valued && f->value != h.value;
    call = call || (h.name == kCall && otherwise);
    when = when || h.name == kWhen[0] || h.name == kWhen[1];
    other = other || otherwise;
  }
  return (call && when) || (other && held.size() >= 2);
}

void RecordNames::Clear() {
  std::fill(std::begin(slot_), std::end(slot_), uint8_t{0});
  added_ = nullptr;
  count = fields = restart = before = same = otherAt = contactAgain = 0;
  second = otherName = 0;
  differs = openingAgain = lastShort = shortBefore = othersTwice = restartHeld = lastValued = afterShort = ranInto = lastInside = corrected = false;
  more.clear();
  held.clear();
}

// Where a field's opening cut before its ">" at p ends (text[p] is "<"): its
// name, its ":" and what may follow it of a length and a type ("<QSO_DATE:8"
// before "<CALL:6>"); npos for other text. text holds whole the markup that
// begins within kOpeningMax bytes of p.
size_t CutOpeningEnd(std::string_view text, size_t p) {
  if (text[p] != '<') return std::string_view::npos;
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  if (i == p + 1 || i >= last || text[i] != ':') return std::string_view::npos;
  while (++i < last) {
    const char c = text[i];
    if (!(c == ' ' || c == '\t' || c == '+' || c == ':' || (c >= '0' && c <= '9') ||
          ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')))
      break;
  }
  return i < last && text[i] != '>' ? i : std::string_view::npos;
}

// Whether a field opening, no mark, starts at p.
bool FieldOpeningAt(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  return text[p] == '<' && !MarkLength(text, p, 'r') && !MarkLength(text, p, 'h') && ParseOpening(text, p, valueAt, length);
}

// A field's opening cut before its ">" at p, followed, after blanks and line
// breaks, by another: its logger stopped inside it and went on writing after it.
bool CutOpeningAt(std::string_view text, size_t p) {
  size_t i = CutOpeningEnd(text, p);
  if (i == std::string_view::npos) return false;
  while (i < text.size() && i - p < kOpeningMax && IsBlank(text[i])) ++i;
  return i < text.size() && i - p < kOpeningMax && FieldOpeningAt(text, i);
}

// A tag begun and left at p inside a record ("<" and part of a name, as a
// cut leaves it) right before a record's opening (names' first field or the
// log's): its logger stopped inside the tag and wrote the next record on.
bool CutTagBefore(std::string_view text, size_t p, const RecordNames& names) {
  const size_t at = CutTagAt(text, p);
  return at != std::string_view::npos && names.IsOpening(RecordNames::Of(OpeningName(text, at)));
}

size_t CutTagAt(std::string_view text, size_t p) {
  if (text[p] != '<') return std::string_view::npos;
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  while (i < last && IsBlank(text[i])) ++i;
  return i < last && FieldOpeningAt(text, i) ? i : std::string_view::npos;
}

// The kind of value the field whose opening starts at p holds.
AdifValueKind OpeningKind(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  char type = 0;
  ParseOpening(text, p, valueAt, length, &type);
  return AdifFieldKind(OpeningName(text, p), type);
}

CutMarkup CutMarkupAt(std::string_view text, size_t p) {
  if (text.size() - p >= kOpeningMax || text.find('>', p) != std::string_view::npos) return CutMarkup::None;
  size_t i = p + 1;
  while (i < text.size() && OpeningNameChar(text[i])) ++i;
  std::string name(text.substr(p + 1, i - p - 1));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  const bool eor = std::string_view("EOR").starts_with(name), eoh = name == "EOH";
  if (i == text.size()) return eor ? CutMarkup::EndOfRecord : eoh ? CutMarkup::EndOfHeader : CutMarkup::Name;
  if (text[i] != ':') return CutMarkup::None;
  for (size_t j = i + 1; j < text.size(); ++j) {
    const char c = text[j];
    const bool lengthOrType = c == ' ' || c == '\t' || c == '+' || c == ':' || (c >= '0' && c <= '9') ||
                              ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if (!lengthOrType) return CutMarkup::None;
  }
  return name == "EOR" ? CutMarkup::EndOfRecord : eoh ? CutMarkup::EndOfHeader : CutMarkup::Opening;
}

// Markup, whole or cut by the end of the text, that a value may end at.
bool CutsMarkup(std::string_view text, size_t p) {
  const CutMarkup c = CutMarkupAt(text, p);
  return c != CutMarkup::None && c != CutMarkup::Name;
}

// The "<" in text[from, end) at which a value that its length ends at end
// ends instead, because end lies inside markup begun there (ValueEndAt); npos
// when there is none.
size_t StraddledAt(std::string_view text, size_t from, size_t end, bool fileEnds) {
  const bool glued = end < text.size() ? !IsBlank(text[end]) && text[end] != '<' : fileEnds;
  if (end <= from || !glued) return std::string_view::npos;
  // A tag holds no "<" after its first byte: only the last "<" is looked at.
  const size_t q = text.substr(0, end).rfind('<');
  if (q == std::string_view::npos || q < from || end - q >= kOpeningMax) return std::string_view::npos;
  // A field reaches past the end by its opening or by its value; a mark by itself.
  size_t valueAt;
  uint64_t length;
  const bool reaches = ParseOpening(text, q, valueAt, length) ? valueAt > end || length > end - valueAt
                                                              : q + MarkupLength(text, q) > end;
  return reaches || (fileEnds && CutsMarkup(text, q)) ? q : std::string_view::npos;
}

constexpr size_t kWalkGapMost = 4096;
// A walk this long over whole fields and records shows a length far too
// long: the value ends where the walk began, without walking on to its end.
constexpr size_t kWalkMost = size_t{64} << 10;

// Walks w on up to ready, for a value whose length ends at end (ready <= end):
// text holds whole the markup that begins before ready, or all the file has.
// names: the fields the value's record holds (the splitter's), or null.
void WalkValue(LengthWalk& w, std::string_view text, size_t end, size_t ready, const RecordNames* names) {
  constexpr size_t none = std::string_view::npos;
  while (!w.ends && w.at < ready) {
    size_t j = w.at;
    if (w.spoiled) {
      w.at = ready;
      break;
    }
    if (w.start == none) {
      // Text before the walk begins: only markup begins it.
      j = w.at = std::min(text.find('<', j), text.size());
      if (j >= ready) break;
    }
    size_t valueAt = 0;
    uint64_t length = 0;
    const size_t mark = text[j] == '<' ? MarkLength(text, j, 'r') : 0;
    // A header mark is no field, though it may be written as one.
    const bool markup =
        mark > 0 || (text[j] == '<' && !MarkLength(text, j, 'h') && ParseOpening(text, j, valueAt, length));
    if (markup && (mark ? j + mark > end : valueAt > end || length > end - valueAt)) {
      // The length ends inside it: past the walk's start, the walk ends the value.
      if (w.start != none) w.ends = true;
      else w.at = j + 1;
      continue;
    }
    // Before the walk's first end mark its fields are the record's own: a
    // field the record holds with another value is none of them, and the
    // value is no edited one.
    if (markup && !mark && !w.mark && names &&
        names->HeldWithOther(RecordNames::Of(OpeningName(text, j)),
                             RecordNames::ValueOf(text.substr(valueAt, static_cast<size_t>(length))))) {
      w.spoiled = true, w.start = none;
      continue;
    }
    if (markup) {
      if (w.start == none) w.start = j, w.mark = false, w.marks = 0, w.openedOtherwise = false;
      if (mark) w.pastedWhole = w.pastedWhole || w.openedOtherwise, w.openedOtherwise = false;
      else if (w.between && names && !names->IsOpening(RecordNames::Of(OpeningName(text, j)))) w.openedOtherwise = true;
      w.mark = w.mark || mark > 0;
      w.marks += mark > 0 ? 1 : 0;
      w.between = mark > 0;
      w.held = !mark && (w.held || (w.mark && names && names->HoldsOther(OpeningName(text, j))));
      w.gap = 0;
      w.at = mark ? j + mark : valueAt + static_cast<size_t>(length);
      w.ends = w.far = w.at - w.start > kWalkMost;
      continue;
    }
    w.at = j + 1;
    if (w.start == none) continue;
    if (IsBlank(text[j]) && ++w.gap <= kWalkGapMost) w.ends = w.far = w.at - w.start > kWalkMost;
    else w.start = none;
  }
}

// Whether the value at whose length's end w stopped ends where w began (LengthWalk).
bool WalkEndsValue(const LengthWalk& w, std::string_view text, size_t end, const ValueScan& scan) {
  if (w.ends) return true;
  if (w.start == std::string_view::npos || w.at != end) return false;
  const size_t last = std::min(text.size(), end + kOpeningMax);
  size_t j = end;
  while (j < last && IsBlank(text[j])) ++j;
  if (j == text.size()) return w.mark && scan.fileEnds;
  if (j == last) return false;
  // The text between records goes on after the length's end; a tag cut
  // there before a field is a record cut right after the value, no edit.
  if (!IsMarkup(text, j)) return w.between && CutTagAt(text, j) == std::string_view::npos;
  if (MarkLength(text, j, 'r')) return w.mark && !w.between;
  size_t valueAt;
  uint64_t length;
  return scan.names && ParseOpening(text, j, valueAt, length) && (w.held || scan.names->Holds(OpeningName(text, j)));
}

// The first line break at or after from in text, npos when there is none:
// through the splitter's last search (scan.breaks) where it can answer.
size_t NextBreak(std::string_view text, size_t from, const ValueScan& scan) {
  BreakSearch* const b = scan.breaks;
  const uint64_t x = scan.base + from, textEnd = scan.base + text.size();
  if (b && b->from <= x && b->at != UINT64_MAX && x <= b->at) return static_cast<size_t>(b->at - scan.base);
  uint64_t searchFrom = x;
  if (b && b->from <= x && b->at == UINT64_MAX && x <= b->upTo) searchFrom = b->upTo;
  else if (b) b->from = x;
  const size_t found = text.find_first_of("\r\n", static_cast<size_t>(searchFrom - scan.base));
  if (b) {
    b->at = found == std::string_view::npos ? UINT64_MAX : scan.base + found;
    b->upTo = textEnd;
  }
  return found;
}

// Whether a value of kind text[valueAt, end) holds what its kind forbids
// (AdifKindForbids); a single-line one's line break is found through the
// splitter's last search, so that the cost follows the file, not how far
// its values' lengths reach.
bool KindForbids(AdifValueKind kind, std::string_view text, size_t valueAt, size_t end, const ValueScan& scan) {
  if (kind != AdifValueKind::Line) return AdifKindForbids(kind, text.substr(valueAt, end - valueAt));
  size_t t = valueAt;
  while (t < end && IsBlank(text[t])) ++t;
  if (t == end) return false;
  const size_t b = NextBreak(text, t, scan);
  return b != std::string_view::npos && b < end;
}

// The first field opening or end mark in text[from, end): where a value
// that its type shows to be too long ends (a header mark ends no value).
// When text is all that is left of a file (fileEnds), markup that the file's
// end cuts counts too. npos when there is none.
size_t FirstFieldOrMark(std::string_view text, size_t from, size_t end, bool fileEnds) {
  for (size_t q = text.find('<', from); q < end; q = text.find('<', q + 1))
    if (!MarkLength(text, q, 'h') && (IsMarkup(text, q) || (fileEnds && CutsMarkup(text, q)))) return q;
  return std::string_view::npos;
}

// How the fields of a record after a value repeat the record's before them.
struct RestRepeats {
  bool any = false;    // one repeats a field of the record before them, or another of them
  bool other = false;  // the first to repeat comes again with another value than a field the record held before the value
  size_t after = std::string_view::npos;  // where the text goes on after their end mark
};

// The rest of a value's record: the nodes of a chain from one on.
struct RestView {
  const RestChain* chain = nullptr;
  size_t from = 0;
  size_t Fields() const { return chain->nodes.size() - from; }
  bool Holds(uint64_t name) const {
    const auto& l = chain->lastOf;
    const auto at = std::lower_bound(l.begin(), l.end(), name, [](const auto& e, uint64_t n) { return e.first < n; });
    return at != l.end() && at->first == name && at->second >= from;
  }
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
  chain.after = UINT64_MAX;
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
    if (const size_t n = MarkLength(text, j, 'r')) {
      chain.after = base + j + n;
      break;
    }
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

// How the rest repeats the record's fields before it.
RestRepeats RepeatsOf(const RestView& rest, const RecordNames& names, uint64_t base) {
  RestRepeats r;
  const RestChain& c = *rest.chain;
  if (rest.Fields() == 0) return r;
  if (!c.repeats) {
    if (c.after != UINT64_MAX) r.after = static_cast<size_t>(c.after - base);
    return r;
  }
  r.any = true;
  // Against a field before the value, other than the value's own.
  const RestChain::Node& again = c.nodes.back();
  const uint64_t ownName = rest.from > 0 ? c.nodes[rest.from - 1].name : names.last;
  const bool before = c.first == RestChain::kBefore || c.first < rest.from;
  r.other = before && again.whole && again.name != ownName &&
            (c.first == RestChain::kBefore ? c.firstOther : c.nodes[c.first].whole);
  return r;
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
// marked: it holds an end mark. reaches (when not null): a field of that
// start runs past end, so the value ends inside it, and ends by its length
// past more of its text, where markup follows, as a record written on after
// the value does.
size_t RecordStartIn(std::string_view text, size_t valueAt, size_t end, const RecordNames& names,
                     const RestView& rest, bool& marked, bool* reaches = nullptr) {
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
    if (fieldAt > end || length > end - fieldAt) {
      // It ends, by its length, past text of its own and where markup
      // follows: the record goes on after the value. A paste cut inside a
      // field ends nowhere such, or after blanks.
      if (reaches && opening != none && length <= text.size() - fieldAt) {
        const size_t fieldEnd = fieldAt + static_cast<size_t>(length);
        size_t next = fieldEnd;
        while (next < text.size() && IsBlank(text[next])) ++next;
        bool texted = false;
        for (size_t i = std::max(fieldAt, end); i < fieldEnd && !texted; ++i) texted = !IsBlank(text[i]);
        *reaches = texted && (next == text.size() || IsMarkup(text, next));
      }
      return opening;
    }
    const uint64_t name = RecordNames::Of(OpeningName(text, j));
    if (opening == none && names.IsOpening(name) && !rest.Holds(name)) opening = j;
    from = j = fieldAt + static_cast<size_t>(length);
  }
  gap(end);
  return opening;
}

// Whether a field that is no record's opening (RecordNames::IsOpening)
// follows the blanks at at: the rest of a record, not the next one.
bool OpensNoRecordAt(std::string_view text, size_t at, const RecordNames& names) {
  if (at == std::string_view::npos) return false;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return IsMarkup(text, at) && !MarkLength(text, at, 'r') && !MarkLength(text, at, 'h') &&
         !names.IsOpening(RecordNames::Of(OpeningName(text, at)));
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

// Whether a length that ends at end stands: the record it gives is whole.
// The text after it (after blanks) begins a field or a mark, or is the end:
// of the record, for a record the splitter gave (scan.names null), or of the
// file. The splitter, which reads the file, also reads the record's fields
// after end up to its end mark:
// - None of them repeats a field: the length stands, whatever the value
//   holds (markup, a record's opening, records pasted whole), as a plain
//   reader by lengths reads it; unless the value holds a record's start
//   (RecordStartIn) after no end mark and either ends inside one of that
//   start's fields, which goes on past text of its own to markup, with the
//   record's rest followed by a field that opens no record (OpensNoRecordAt),
//   or ends after a line break in a single-line field: there a record was
//   cut inside the value and the next written on after it.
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
  if (!scan.names) return IsMarkup(text, j);
  // An opening or a tag cut there ends the record too: it is cut after the value.
  if (!IsMarkup(text, j) && !CutOpeningAt(text, j) && !CutTagBefore(text, j, *scan.names)) return false;
  const uint64_t own = valueAt != std::string_view::npos ? RecordNames::ValueOf(text.substr(valueAt, end - valueAt)) : 0;
  RestChain local;
  const RestView rest = RestOf(text, end, scan, valueAt != std::string_view::npos ? &own : nullptr, local);
  const RestRepeats repeats = RepeatsOf(rest, *scan.names, scan.base);
  if (valueAt == std::string_view::npos) return !repeats.any;
  bool marked = false, reaches = false;
  const bool start =
      rest.Fields() > 0 && RecordStartIn(text, valueAt, end, *scan.names, rest, marked, &reaches) != std::string_view::npos;
  if (!repeats.any)
    return !start || marked ||
           !((reaches && OpensNoRecordAt(text, repeats.after, *scan.names)) ||
             EndsInBreakItsTypeForbids(text, valueAt, end, scan));
  return !start && (!marked || !repeats.other);
}

// The first markup in text[valueAt, limit) that lies inside the length of the
// value at valueAt, which ends at end, by no more than its writer may have
// counted otherwise (CountingSlack); npos when there is none.
size_t CountedEndAt(std::string_view text, size_t valueAt, size_t end, size_t limit, bool breaksCounted) {
  CountingSlack slack;
  slack.breaksCounted = breaksCounted;
  size_t from = valueAt;
  for (size_t q = text.find('<', valueAt); q < limit; q = text.find('<', q + 1)) {
    slack.Add(text.substr(from, q - from));
    from = q;
    if (end - q <= slack.Bytes() && IsMarkup(text, q)) return q;
  }
  return std::string_view::npos;
}

// Where the value at valueAt ends after length characters of its UTF-8 text:
// UTF-16 code units (units) or code points. npos when the text does not hold
// that many whole characters, or holds no UTF-8 there.
size_t CharactersEnd(std::string_view text, size_t valueAt, uint64_t length, bool units) {
  size_t i = valueAt;
  uint64_t n = 0;
  while (n < length) {
    if (i >= text.size()) return std::string_view::npos;
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t bytes = c < 0x80 ? 1 : c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (bytes == 0 || bytes > text.size() - i || (bytes > 1 && !IsUtf8Text(text.substr(i, bytes))))
      return std::string_view::npos;
    n += units && bytes == 4 ? 2 : 1;
    i += bytes;
  }
  return n == length ? i : std::string_view::npos;
}

// The longest length that may count characters while its bytes cover
// markup. One longer that does was left too long over later fields; walking
// its characters for each record would cost as much as the text it covers.
constexpr uint64_t kCharactersOverMarkupMost = uint64_t{64} << 10;

// Whether only blanks and line breaks lie between at and the next tag or
// the end of the text.
bool BeforeTagOrEnd(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at == text.size() || text[at] == '<';
}

// Whether the length of the value at valueAt may count characters: the text
// of its first length bytes holds a character outside ASCII, and its byte end
// lies inside its text (ByteEndInText). The text must hold what it covers.
bool LengthMayCountCharacters(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  if (!ByteEndInText(text, end)) return false;
  const char* const first = text.data() + valueAt;
  if (length > kCharactersOverMarkupMost && std::memchr(first, '<', static_cast<size_t>(length))) return false;
  return std::any_of(first, text.data() + end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Where the length of the value at valueAt ends (the text holds what it
// covers). ADIF counts bytes, but writers whose strings are UTF-16 (and the
// ones that count characters) count a value's characters: where its byte end
// lies inside its text, and the end after as many UTF-16 code units, or else
// code points, may end a value, the value ends there. "<NAME:6>Jürgen
// <QTH:4>Köln<EOR>" is Jürgen and Köln. An end with nothing but blanks
// before the next tag or the text's end comes first; a byte end on a blank
// or a line break with more of the value's text after it takes no other:
// "<NAME:15>Schöne Grüße 73 <QTH:7>Łódź 73" is "Schöne Grüße 73" and "Łódź 73".
size_t CharacterLengthEnd(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  if (!LengthMayCountCharacters(text, valueAt, length)) return end;
  // The end with nothing but blanks before the next tag first: a blank
  // inside the value may follow the other count's end.
  size_t ends[2];
  for (const bool units : {true, false}) {
    const size_t at = ends[units] = CharactersEnd(text, valueAt, length, units);
    if (at != std::string_view::npos && at > end && BeforeTagOrEnd(text, at)) return at;
  }
  if (!IsBlank(text[end]))
    for (const bool units : {true, false})
      if (ends[units] != std::string_view::npos && ends[units] > end && EndsValueAt(text, ends[units])) return ends[units];
  return end;
}
// The same, the byte end that ends a value (nearly every one) decided at once.
inline size_t LengthEnd(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  return ByteEndInText(text, end) ? CharacterLengthEnd(text, valueAt, length) : end;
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
// record (names) a call it lacks, with an end mark after it inside end: the
// fields and end mark of a record pasted into a value.
bool CallThenMarkIn(std::string_view text, size_t from, size_t end, const RecordNames& names) {
  static const uint64_t kCall = RecordNames::Of("CALL");
  if (names.Holds(kCall)) return false;
  bool call = false;
  for (size_t j = text.find('<', from); j < end; j = text.find('<', j)) {
    size_t valueAt;
    uint64_t length;
    if (MarkLength(text, j, 'r')) return call;
    if (!ParseOpening(text, j, valueAt, length)) {
      ++j;
      continue;
    }
    call = call || RecordNames::Of(OpeningName(text, j)) == kCall;
    j = valueAt + static_cast<size_t>(std::min<uint64_t>(length, text.size() - valueAt));
  }
  return false;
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

// Where the value at valueAt of the declared length ends. Text inside the
// length is the value's, markup too, but for a length that is evidently off:
// - A value that its type forbids to hold what it holds by its length (a
//   call with a blank or a "<", a single-line field with a line break) ends
//   at its first field or end mark, however far its length runs.
// - A length stands when the record it gives is whole (LengthStands): the
//   value holds all its length covers. The rules below are for the others.
// - Writers count a value's line breaks and non-ASCII characters otherwise:
//   markup that lies inside the length by no more than such a difference
//   ends the value where it starts, as the writer meant. A line break counted
//   as two bytes is allowed for only in a file that may have had its CR LF
//   turned into LF (scan.breaksCounted).
// - A length left too long after an edit, which runs over whole fields and
//   records (LengthWalk), ends the value where the walk over them began.
// - A length that ends inside markup (the text right after it is no blank,
//   no "<" and not the end, and a mark or a field begun in the last 128
//   bytes of the value reaches past its end, by its opening or by its own
//   length) is too long: the value ends where that markup begins. No value
//   holds a piece of a tag, and "<MODE:3>CW<EOR>" ends its record. When
//   text is all that is left of a file (fileEnds), markup that the file's
//   end cuts counts too, and so does the file's end after it; such a
//   length does not stand at the file's end.
// - A value that swallowed the start of a record whose rest follows it
//   (RecordStartIn: a record cut inside the value, the next one written on
//   after it) ends where that start begins.
// The counted markup wins; of the walk and a swallowed start, the first. A
// length past the end of text holds nothing: the value ends where it
// starts, and markup after the opening is read as such. A length that
// counts characters (LengthEnd) is read as the bytes they take.
ValueEnd ValueEndAt(std::string_view text, size_t valueAt, uint64_t length, const ValueScan& scan) {
  constexpr size_t none = std::string_view::npos;
  if (length > text.size() - valueAt) return {valueAt, true};
  const size_t end = LengthEnd(text, valueAt, length);
  const size_t q = text.find('<', valueAt);
  if (q >= end) return {end, false};
  // The type is read last, and only where the other rules end the value
  // after its first markup: mostly they end it there.
  const AdifValueKind kind = scan.opening != none ? OpeningKind(text, scan.opening) : scan.kind;
  const size_t first = kind == AdifValueKind::Text ? none : FirstFieldOrMark(text, q, end, scan.fileEnds);
  // A value its type forbids to hold what it holds ends at its first markup
  // whatever the other rules say: decided before them.
  const bool forbids = first != none && KindForbids(kind, text, valueAt, end, scan);
  auto byType = [&](size_t at) {
    ValueEnd v{forbids && first < at ? first : at, false};
    v.typed = forbids && first < at;
    v.cut = scan.names && v.at > q && HoldsCutRecord(text.substr(valueAt, v.at - valueAt), *scan.names);
    // A length that ends past the value's end by no type: what the value
    // keeps is no contact's start. One that holds a call, date, time or a
    // record's opening is a record cut inside it, the next one written on.
    if (scan.names && !v.typed && v.at < end && HoldsContactOpening(text.substr(valueAt, v.at - valueAt), *scan.names))
      v.cut = true;
    // Ended by its type before any text of its own, with an end mark and a
    // field after it inside its length: records pasted into a value that a
    // crash cut, not a length typed over the record's end. So is a call, date
    // or time of no text: its record was cut right after its opening.
    if (v.typed && scan.names && text.find_first_not_of(" \t\r\n", valueAt) >= v.at &&
        (MarkThenFieldIn(text, v.at, end) || (kind == AdifValueKind::Token && IsContactName(text, scan.opening))))
      v.cut = true;
    if (v.typed && scan.names && LengthStands(text, none, end, ValueScan{scan.fileEnds}) &&
        !EndsInBreakItsTypeForbids(text, valueAt, end, scan) && WholeFieldsIn(text, v.at, end)) {
      // What the length holds is the value's, a line break or a blank
      // aside, unless a record cut short lies in it, or it ends in a line
      // break: whole lines of a log of one field a line.
      v.cut = v.cut || HoldsCutRecord(text.substr(valueAt, end - valueAt), *scan.names);
      v.heldMarkup = !v.cut;
    }
    return v;
  };
  if (forbids) {
    ValueEnd v = byType(end);
    if (scan.names && v.at < end && CallThenMarkIn(text, v.at, end, *scan.names)) v.cut = true;
    return v;
  }
  const size_t straddled = StraddledAt(text, valueAt, end, scan.fileEnds);
  if (straddled == none && LengthStands(text, valueAt, end, scan)) return byType(end);
  LengthWalk w;
  w.at = valueAt;
  WalkValue(w, text, end, end, scan.names);
  const size_t walked = WalkEndsValue(w, text, end, scan) ? w.start : none;
  // A walk from the value's first markup over more whole fields and records
  // than any edit leaves: nothing before it ends the value.
  if (w.far && w.start == q) return byType(q);
  // A value that swallowed a record's start ends where it begins: the record
  // was cut inside the value, and the next one written on after it.
  size_t swallowed = none;
  if (scan.names) {
    const size_t until = std::min(end, straddled);
    const uint64_t own = RecordNames::ValueOf(text.substr(valueAt, until - valueAt));
    RestChain local;
    const RestView rest = RestOf(text, until, scan, &own, local);
    bool marked = false;
    swallowed = RecordStartIn(text, valueAt, until, *scan.names, rest, marked);
  }
  // A writer's other count makes its length end past the value, inside
  // what follows; one that ends where markup begins is no such length.
  size_t after = end;  // the first byte after the length other than a blank
  while (after < text.size() && IsBlank(text[after])) ++after;
  const bool atMarkup = straddled == none && (after == text.size() || IsMarkup(text, after));
  const size_t counted =
      atMarkup ? none : CountedEndAt(text, valueAt, end, std::min({walked, swallowed, end}), scan.breaksCounted);
  // A walk over a whole record between two end marks of the value that
  // opens otherwise than the log's records, before a record's start
  // (swallowed, or a record's opening the length ends in or before):
  // records pasted into the value, which a crash cut.
  auto opensRecord = [&](size_t at) {
    return FieldOpeningAt(text, at) && scan.names->IsOpening(RecordNames::Of(OpeningName(text, at)));
  };
  size_t next = swallowed;
  if (next == none && straddled != none && scan.names && opensRecord(straddled)) next = straddled;
  // Or the length ends right before one, or before an opening or a tag cut
  // there: the value is all it says.
  if (next == none && straddled == none && scan.names && after < text.size() &&
      (opensRecord(after) || CutOpeningAt(text, after) || CutTagBefore(text, after, *scan.names)))
    next = end;
  // A walk from the value's first byte would leave it empty: no edit leaves
  // a length over whole records with none of the value before them.
  const bool pasted = walked != none && next != none && next > walked && (w.pastedWhole || walked == valueAt);
  const size_t at = counted != none ? counted : pasted ? next : std::min(walked, swallowed);
  ValueEnd v = byType(at != none ? at : straddled != none ? straddled : end);
  // A value ended early that gives its record of no call a call, and an end
  // mark after it inside its length: the record was cut after the end mark
  // of a record pasted into the value, not edited shorter.
  if (scan.names && v.at < end && CallThenMarkIn(text, v.at, end, *scan.names)) v.cut = true;
  return v;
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

// Where the search for markup goes on after the "<" at p: past the value of
// a field opening, else after the "<".
size_t AfterMarkupAt(std::string_view text, size_t p, const ValueScan& scan) {
  size_t valueAt;
  uint64_t length;
  if (!ParseOpening(text, p, valueAt, length)) return p + 1;
  ValueScan field = scan;
  field.opening = p;
  const ValueEnd v = ValueEndAt(text, valueAt, length, field);
  return v.pastEnd ? valueAt : v.at;
}

// The first markup at or after from; the end of text when there is none.
size_t NextMarkupAt(std::string_view text, size_t from) {
  for (size_t q = text.find('<', from); q != std::string_view::npos; q = text.find('<', q + 1))
    if (IsMarkup(text, q)) return q;
  return text.size();
}

}  // namespace adif_detail
