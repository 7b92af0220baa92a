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

bool EndsTextAfterValue(std::string_view text, size_t p, bool fileEnds) {
  return IsMarkup(text, p) || CutOpeningEnd(text, p) != std::string_view::npos ||
         (fileEnds && text.size() - p < kOpeningMax && CutMarkupAt(text, p) != CutMarkup::None);
}

bool WrittenAfterValue(std::string_view gap, bool word) {
  size_t i = 0;
  while (i < gap.size() && !IsBlank(gap[i]) && (word || IsAsciiPunctuation(gap[i]))) ++i;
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
      w.ends = w.at - w.start > kWalkMost;
      continue;
    }
    w.at = j + 1;
    if (w.start == none) continue;
    if (IsBlank(text[j]) && ++w.gap <= kWalkGapMost) w.ends = w.at - w.start > kWalkMost;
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

size_t FirstFieldOrMark(std::string_view text, size_t from, size_t end, bool fileEnds) {
  for (size_t q = text.find('<', from); q < end; q = text.find('<', q + 1))
    if (!MarkLength(text, q, 'h') && (IsMarkup(text, q) || (fileEnds && CutsMarkup(text, q)))) return q;
  return std::string_view::npos;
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
    if (scan.names && v.at < end && CallThenMarkIn(text, v.at, end, *scan.names, false)) v.cut = true;
    return v;
  }
  const size_t straddled = StraddledAt(text, valueAt, end, scan.fileEnds);
  if (straddled == none && LengthStands(text, valueAt, end, scan)) return byType(end);
  LengthWalk w;
  w.at = valueAt;
  WalkValue(w, text, end, end, scan.names);
  const size_t walked = WalkEndsValue(w, text, end, scan) ? w.start : none;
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
  // A value ended early that gives its record a call, date or time it
  // lacks, and an end mark after it inside its length: the record was cut
  // after the end mark of a record pasted into the value, not edited
  // shorter. (A length its type proved wrong covers the record's own later
  // fields: there only a call it lacks tells, above.)
  if (scan.names && v.at < end && CallThenMarkIn(text, v.at, end, *scan.names, true)) v.cut = true;
  // Ended early right after a field's opening: the value swallowed the start
  // of the record written on after a cut, and ends inside its first field.
  if (scan.names && v.at < end && OpeningEndsAt(text, valueAt, v.at)) v.cut = true;
  return v;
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
