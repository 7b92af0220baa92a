// Where an ADIF value ends: the markup of a record and the rules that end a
// value by its declared length, or where that length is evidently off.
#include "import/AdifValueEnd.h"

#include "import/AdifFieldKinds.h"
#include "import/LogTextCoding.h"

#include <algorithm>
#include <cstring>

namespace adif_detail {

// A character of a field name as an opening holds it: ADIF refuses
// ",:<>{}" in a name; blanks are taken for text, not a name.
bool OpeningNameChar(char c) {
  return c > ' ' && c < 0x7F && c != ',' && c != ':' && c != '<' && c != '>' && c != '{' && c != '}';
}

// The declared length that starts at i, read by its digits: blanks and a "+"
// before them and blanks after them are passed over, as writers put them.
// Where the text goes on after it; npos when there are no digits.
size_t ReadLength(std::string_view text, size_t i, size_t last, uint64_t& length) {
  while (i < last && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < last && text[i] == '+') ++i;
  const size_t digits = i;
  length = 0;
  // More digits than any text can hold mean "past the end".
  for (; i < last && text[i] >= '0' && text[i] <= '9'; ++i)
    if (length < (uint64_t{1} << 40)) length = length * 10 + static_cast<uint64_t>(text[i] - '0');
  if (i == digits) return std::string_view::npos;
  while (i < last && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

// A field opening as ADIF writes it, "<" name ":" length [":" type] ">", at p
// (text[p] is "<"): where its value starts, its declared length and, when
// type is not null, its type indicator's letter (0 for none). False for any
// other text at p.
bool ParseOpening(std::string_view text, size_t p, size_t& valueAt, uint64_t& length, char* type) {
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  if (i == p + 1 || i >= last || text[i] != ':') return false;
  i = ReadLength(text, i + 1, last, length);
  if (i >= last) return false;  // no digits, or no end
  char letter = 0;
  if (text[i] == ':')
    while (++i < last && ((text[i] | 0x20) >= 'a' && (text[i] | 0x20) <= 'z'))
      if (!letter) letter = text[i];
  if (i >= last || text[i] != '>') return false;
  valueAt = i + 1;
  if (type) *type = letter;
  return true;
}

// The length of the mark at p ("<EOR>" for which 'r', "<EOH>" for 'h'), in
// any letter case, also written as a field of length 0 ("<EOR:0>"); 0 when
// there is none.
size_t MarkLength(std::string_view text, size_t p, char which) {
  if (p + 4 >= text.size() || (text[p + 1] | 0x20) != 'e' || (text[p + 2] | 0x20) != 'o' || (text[p + 3] | 0x20) != which)
    return 0;
  if (text[p + 4] == '>') return 5;
  size_t valueAt;
  uint64_t length;
  return text[p + 4] == ':' && ParseOpening(text, p, valueAt, length) && length == 0 ? valueAt - p : 0;
}

// The length of the mark or field opening at p; 0 for any other text.
size_t MarkupLength(std::string_view text, size_t p) {
  size_t valueAt;
  uint64_t length;
  if (const size_t n = MarkLength(text, p, 'r') + MarkLength(text, p, 'h')) return n;
  return ParseOpening(text, p, valueAt, length) ? valueAt - p : 0;
}

bool IsMarkup(std::string_view text, size_t p) { return MarkupLength(text, p) > 0; }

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

uint64_t RecordNames::Of(std::string_view name) {
  uint64_t h = 1469598103934665603u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c | 0x20)) * 1099511628211u;
  return h;
}

void RecordNames::Add(std::string_view name) {
  const uint64_t h = last = Of(name);
  if (again == 0 && count > 0 && count < kFirst && h == hash[0]) again = count;
  if (count < kFirst) {
    hash[count++] = h;
    return;
  }
  const auto at = std::lower_bound(more.begin(), more.end(), h);
  if (more.size() < kMost && (at == more.end() || *at != h)) more.insert(at, h);
}

bool RecordNames::Holds(std::string_view name) const {
  const uint64_t h = Of(name);
  return std::find(hash, hash + count, h) != hash + count || std::binary_search(more.begin(), more.end(), h);
}

bool RecordNames::StartsOver() const {
  if (again == 0 || count < again + 2) return false;
  const uint64_t* after = hash + again;
  const uint64_t* end = hash + count;
  for (size_t i = 0; i + 1 < again; ++i)
    if (std::find(after, end, hash[i]) == end && !std::binary_search(more.begin(), more.end(), hash[i])) return false;
  return true;
}

// The name of the field whose opening starts at p (text[p] is "<").
std::string_view OpeningName(std::string_view text, size_t p) {
  size_t i = p + 1;
  while (i < text.size() && OpeningNameChar(text[i])) ++i;
  return text.substr(p + 1, i - p - 1);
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
constexpr size_t kWalkMost = size_t{1} << 20;

// Walks w on up to ready, for a value whose length ends at end (ready <= end):
// text holds whole the markup that begins before ready, or all the file has.
// names: the fields the value's record holds (the splitter's), or null.
void WalkValue(LengthWalk& w, std::string_view text, size_t end, size_t ready, const RecordNames* names) {
  constexpr size_t none = std::string_view::npos;
  while (!w.ends && w.at < ready) {
    size_t j = w.at;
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
    if (markup) {
      if (w.start == none) w.start = j, w.mark = false;
      w.mark = w.mark || mark > 0;
      w.between = mark > 0;
      w.held = !mark && (w.held || (w.mark && names && names->HoldsOther(OpeningName(text, j))));
      w.gap = 0;
      w.at = mark ? j + mark : valueAt + static_cast<size_t>(length);
      w.ends = w.at - w.start > kWalkMost;
      continue;
    }
    w.at = j + 1;
    if (w.start == none) continue;
    if ((IsBlank(text[j]) || w.between) && ++w.gap <= kWalkGapMost) w.ends = w.at - w.start > kWalkMost;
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
  // The text between records goes on after the length's end.
  if (!IsMarkup(text, j)) return w.between;
  if (MarkLength(text, j, 'r')) return w.mark && !w.between;
  size_t valueAt;
  uint64_t length;
  return scan.names && ParseOpening(text, j, valueAt, length) && (w.held || scan.names->Holds(OpeningName(text, j)));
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

// Whether a length that ends at end stands: the record it gives is whole.
// The text after it (after blanks) begins a field or a mark, or is the end:
// of the record, for a record the splitter gave (scan.names null), or of the
// file. The splitter, which reads the file, also asks that the record then
// hold no field twice: the fields after end, read by their lengths up to its
// end mark, repeat none of the record's before them, nor each other. What
// the text does not yet hold counts as no repeat.
bool LengthStands(std::string_view text, size_t end, const ValueScan& scan) {
  const size_t last = std::min(text.size(), end + kOpeningMax);
  size_t j = end;
  while (j < last && IsBlank(text[j])) ++j;
  if (j == text.size()) return !scan.names || scan.fileEnds;
  if (j == last || !IsMarkup(text, j)) return false;
  if (!scan.names) return true;
  RecordNames after;
  for (j = text.find('<', j); j != std::string_view::npos; j = text.find('<', j)) {
    size_t valueAt;
    uint64_t length;
    if (MarkLength(text, j, 'r') || MarkLength(text, j, 'h')) return true;
    if (!ParseOpening(text, j, valueAt, length)) {
      ++j;
      continue;
    }
    const std::string_view name = OpeningName(text, j);
    if (scan.names->Holds(name) || after.Holds(name)) return false;
    after.Add(name);
    if (length > text.size() - valueAt) return true;
    j = valueAt + static_cast<size_t>(length);
  }
  return true;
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

// Whether the length of the value at valueAt may count characters: the text
// of its first length bytes holds a character outside ASCII, and its byte end
// lies inside its text. The text must hold what it covers.
bool LengthMayCountCharacters(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  if (EndsValueAt(text, end)) return false;
  const char* const first = text.data() + valueAt;
  if (length > kCharactersOverMarkupMost && std::memchr(first, '<', static_cast<size_t>(length))) return false;
  return std::any_of(first, text.data() + end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Where the length of the value at valueAt ends (the text holds what it
// covers). ADIF counts bytes, but writers whose strings are UTF-16 (and the
// ones that count characters) count a value's characters: where its byte end
// lies inside its text, and the end after as many UTF-16 code units, or else
// code points, may end a value, the value ends there. "<NAME:6>Jürgen
// <QTH:4>Köln<EOR>" is Jürgen and Köln.
size_t CharacterLengthEnd(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  if (!LengthMayCountCharacters(text, valueAt, length)) return end;
  for (const bool units : {true, false}) {
    const size_t at = CharactersEnd(text, valueAt, length, units);
    if (at != std::string_view::npos && at > end && EndsValueAt(text, at)) return at;
  }
  return end;
}
// The same, the byte end that ends a value (nearly every one) decided at once.
inline size_t LengthEnd(std::string_view text, size_t valueAt, uint64_t length) {
  const size_t end = valueAt + static_cast<size_t>(length);
  return EndsValueAt(text, end) ? end : CharacterLengthEnd(text, valueAt, length);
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
// Of the counted markup and the walk, the first wins. A length past the end
// of text holds nothing: the value ends where it starts, and markup after
// the opening is read as such. A length that counts characters (LengthEnd)
// is read as the bytes they take.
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
  auto byType = [&](size_t at) {
    const bool forbids = first < at && AdifKindForbids(kind, text.substr(valueAt, end - valueAt));
    return ValueEnd{forbids ? first : at, false};
  };
  const size_t straddled = StraddledAt(text, valueAt, end, scan.fileEnds);
  if (straddled == none && LengthStands(text, end, scan)) return byType(end);
  LengthWalk w;
  w.at = valueAt;
  WalkValue(w, text, end, end, scan.names);
  const size_t walked = WalkEndsValue(w, text, end, scan) ? w.start : none;
  const size_t counted = CountedEndAt(text, valueAt, end, std::min(walked, end), scan.breaksCounted);
  return byType(counted != none ? counted : walked != none ? walked : straddled != none ? straddled : end);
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
