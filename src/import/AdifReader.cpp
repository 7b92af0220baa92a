// The ADIF reader: log-file loader, field reader and reader thread.
#include "import/AdifReader.h"

#include "import/AdifFieldKinds.h"
#include "import/DigipanReader.h"
#include "import/LogTextCoding.h"
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/WorkerQueue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The longest field opening read as one: far above any real one.
constexpr size_t kOpeningMax = 128;
// A value longer than this is kept in a record in the form the field reader
// reads it to (KeptValue), not in the file's bytes: the frame keeps no more
// than its cap of a value anyway.
constexpr size_t kValueHold = 2 * kReaderFieldCap;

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
bool ParseOpening(std::string_view text, size_t p, size_t& valueAt, uint64_t& length, char* type = nullptr) {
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

// How many bytes more a writer may have counted for a value than the file
// holds: a line break written as one byte but counted as two, and, in text
// that is no UTF-8, a Windows-1252 character counted in the bytes of UTF-8.
// Taken part by part; parts must not cut a CR LF or a UTF-8 character.
struct CountingSlack {
  bool breaksCounted = true;  // false: the file writes CR LF, so it was never converted
  size_t lineBreaks = 0, growth = 0;
  bool utf8 = true;
  void Add(std::string_view part) {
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
  size_t Bytes() const { return (breaksCounted ? lineBreaks : 0) + (utf8 ? 0 : growth); }
};

// The names of the fields a record holds so far, folded to one letter case
// and hashed: enough to tell a field written twice. The first ones are kept
// as they come; the names after them once each, up to far more than any
// record writes, so that a record of megabytes of fields stays small.
struct RecordNames {
  static constexpr size_t kFirst = 64, kMost = 4096;
  uint64_t hash[kFirst];
  size_t count = 0;
  std::vector<uint64_t> more;  // sorted
  uint64_t last = 0;           // the name added last: the field whose value is read
  size_t again = 0;            // where the first field came a second time (0: it has not)
  static uint64_t Of(std::string_view name) {
    uint64_t h = 1469598103934665603u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c | 0x20)) * 1099511628211u;
    return h;
  }
  void Add(std::string_view name) {
    const uint64_t h = last = Of(name);
    if (again == 0 && count > 0 && count < kFirst && h == hash[0]) again = count;
    if (count < kFirst) {
      hash[count++] = h;
      return;
    }
    const auto at = std::lower_bound(more.begin(), more.end(), h);
    if (more.size() < kMost && (at == more.end() || *at != h)) more.insert(at, h);
  }
  bool Holds(std::string_view name) const {
    const uint64_t h = Of(name);
    return std::find(hash, hash + count, h) != hash + count || std::binary_search(more.begin(), more.end(), h);
  }
  // Whether the record starts over: its first field comes again with more
  // fields after it, among them every field it held before but the last
  // (which a cut may have left unwritten in the record after it). A record
  // that holds a field twice ("CALL" last again) does not.
  bool StartsOver() const {
    if (again == 0 || count < again + 2) return false;
    const uint64_t* after = hash + again;
    const uint64_t* end = hash + count;
    for (size_t i = 0; i + 1 < again; ++i)
      if (std::find(after, end, hash[i]) == end && !std::binary_search(more.begin(), more.end(), hash[i])) return false;
    return true;
  }
  // Holds, for a field named otherwise than the one whose value is read.
  bool HoldsOther(std::string_view name) const { return Of(name) != last && Holds(name); }
  void Clear() {
    count = again = 0;
    more.clear();
  }
};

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

// How a value's end is looked for.
struct ValueScan {
  bool fileEnds = false;      // the text is all that is left of the file
  bool breaksCounted = true;  // CountingSlack::breaksCounted
  // The fields its record holds so far, its own among them: the splitter's,
  // which reads the file. Null: the text is one record the splitter gave.
  const RecordNames* names = nullptr;
  // What the value may hold: the kind of its field, whose opening starts at
  // opening in the text (looked up only for a value that holds markup), or kind.
  size_t opening = std::string_view::npos;
  AdifValueKind kind = AdifValueKind::Text;
};

// What a text that ends at its "<" at p would have begun had it gone on
// (it holds no ">" after p): an end mark, a header mark, a field opening
// (cut after its name's colon), a name alone, or nothing that markup begins with.
enum class CutMarkup { None, EndOfRecord, EndOfHeader, Opening, Name };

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

// A field's opening cut before its ">" at p (text[p] is "<"), followed, after
// blanks and line breaks, by another: "<QSO_DATE:8" then "<CALL:6>". Its
// logger stopped inside it and went on writing after it. text holds whole
// the markup that begins within kOpeningMax bytes of p.
bool CutOpeningAt(std::string_view text, size_t p) {
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  if (i == p + 1 || i >= last || text[i] != ':') return false;
  while (++i < last) {
    const char c = text[i];
    if (!(c == ' ' || c == '\t' || c == '+' || c == ':' || (c >= '0' && c <= '9') ||
          ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')))
      break;
  }
  while (i < last && IsBlank(text[i])) ++i;
  size_t valueAt;
  uint64_t length;
  return i < last && text[i] == '<' && !MarkLength(text, i, 'r') && !MarkLength(text, i, 'h') &&
         ParseOpening(text, i, valueAt, length);
}

// Markup, whole or cut by the end of the text, that a value may end at.
bool CutsMarkup(std::string_view text, size_t p) {
  const CutMarkup c = CutMarkupAt(text, p);
  return c != CutMarkup::None && c != CutMarkup::Name;
}

struct ValueEnd {
  size_t at;     // where the value ends
  bool pastEnd;  // its length runs past the end of text: it holds nothing
};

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

// The walk that tells a length left as it was after its value was edited
// shorter, so that it runs over its record's end mark into what follows.
// From the value's first end mark or whole field on, its text is read as a
// log is: whole fields by their lengths, end marks, blanks and line breaks,
// and after an end mark the text between records that ADIF ignores. Other
// text inside a record stops the walk, and so do more than kWalkGapMost
// bytes between two fields or marks (a value's own text, not a gap a writer
// leaves); it begins again at the next end mark or whole field. A value
// whose length does not stand (LengthStands) ends where the walk began
// (ValueEndAt) when its length ends inside a field, an end mark or the text
// between records that the walk reached, or right (after blanks) before:
// - a field its record already holds;
// - any field, when since its last end mark the walk passed a field other
//   than the value's own that its record holds: a record's start it swallowed;
// - the end mark of a record that the walk passed whole but for that mark;
// - the file's end, after an end mark.
// So a value keeps an end mark followed by other text. No walk is followed
// over more than kWalkMost bytes: one still going then ends the value where
// it began.
struct LengthWalk {
  size_t at = 0;                          // where it goes on
  size_t start = std::string_view::npos;  // the end mark or field it began at; npos: none yet
  size_t gap = 0;                         // bytes since its last field or mark
  bool mark = false;                      // it passed an end mark
  bool between = false;                   // and no field since: text there lies between records
  bool held = false;                      // since its last end mark, another field its record holds
  bool ends = false;                      // the value ends at start
};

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

// Whether a value may end at at: the text there is a blank, a line break, a
// tag or the end of the text; any other byte lies inside the value's text.
inline bool EndsValueAt(std::string_view text, size_t at) { return at >= text.size() || IsBlank(text[at]) || text[at] == '<'; }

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

// At most how many bytes the characters of a length may take in UTF-8.
constexpr uint64_t kBytesPerCharacterMost = 4;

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
ValueEnd ValueEndAt(std::string_view text, size_t valueAt, uint64_t length, const ValueScan& scan = {}) {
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

// A value's bytes as the frame takes them: blanks and line breaks trimmed,
// cut a few bytes past the frame's cap (at a character, so that the frame
// still sees it was longer and says so), decoded, line breaks as blanks.
std::string AdifValueText(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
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

// The field, as a record keeps one whose value is too long to hold: the
// value's text as the frame takes it (UTF-8 without line breaks, so that no
// writer's count is allowed for when it is read again) with its exact length
// and a blank after it. value holds the value or, when more, its first bytes
// from its first non-blank one, with more than blanks after them. A text over
// the cap gets a "." that keeps it over the cap when it is trimmed again; the
// frame cuts it before that.
std::string KeptValue(std::string_view name, std::string_view value, bool more) {
  std::string text = AdifValueText(more ? std::string(value) + "." : std::string(value));
  if (text.size() > kReaderFieldCap) text += '.';
  std::string out;
  out.reserve(name.size() + text.size() + 24);
  out.append("<").append(name).append(":").append(std::to_string(text.size())).append(">").append(text).append(" ");
  return out;
}

// The field as a record keeps a value that ends before its declared length:
// its bytes with their own length and the type indicator of its opening.
std::string ExactField(std::string_view name, char type, std::string_view value) {
  std::string out;
  out.reserve(name.size() + value.size() + 24);
  out.append("<").append(name).append(":").append(std::to_string(value.size()));
  if (type) out.append(":").append(1, type);
  return out.append(">").append(value);
}

}  // namespace

// ------------------------------------------------------------ records and lines

namespace {

// What a record or line keeps of a stretch between separators, and of itself:
// far above any real field and record, far below a file that fills memory.
constexpr size_t kStretchKeep = 2 * kReaderFieldCap + 256;
constexpr size_t kRecordKeep = size_t{32} << 20;
// A value up to this long is held whole in the buffer while its end is found;
// a longer one is passed through the stream (PassLongValue), which holds no
// more than kHeldForEndMost of it for where it may end.
constexpr uint64_t kValueHeldMax = uint64_t{4} << 20;
constexpr size_t kHeldForEndMost = size_t{32} << 20;
// How much of the record after a value that holds markup is read for whether
// its length stands (LengthStands).
constexpr size_t kRestLook = size_t{64} << 10;

// Appends part to out as a stretch of a line or of the text between a
// record's fields keeps it: a stretch (from one separator to the next) is
// kept to kStretchKeep bytes, the whole to kRecordKeep. A line's fields are
// cut to the frame's cap later anyway; this keeps a field of gigabytes from
// being held whole while the others stay found.
void KeepPart(std::string* out, size_t& run, std::string_view part) {
  if (!out) return;
  size_t n = run < kStretchKeep ? std::min(part.size(), kStretchKeep - run) : 0;
  n = std::min(n, kRecordKeep - std::min(kRecordKeep, out->size()));
  out->append(part.data(), n);
  run += part.size();
}

// Appends a field to the record whole. One that no longer fits in
// kRecordKeep is not kept, nor is anything after it (keep becomes null): a
// record never holds half a field.
void KeepField(std::string*& keep, std::string_view field) {
  if (!keep) return;
  if (keep->size() + field.size() > kRecordKeep) {
    keep = nullptr;
    return;
  }
  keep->append(field);
}

// A zero byte in a record after its first field: what a crash left inside a
// value or between the fields of a record that was being written. Those
// between records (the text before a record's first field) are passed over.
bool ZeroInRecord(LogSplit& s, bool fields, std::string_view part) {
  if (!fields || part.find('\0') == std::string_view::npos) return false;
  s.zeroSeen = true;
  return true;
}

// Tops up the text not yet split to at least want bytes; false at the end of the text.
bool Refill(LogSplit& s, size_t want) {
  if (s.buf.size() - s.at >= want || s.ended) return s.buf.size() > s.at;
  s.buf.erase(0, s.at);
  s.dropped += s.at;
  s.at = 0;
  while (s.buf.size() < want && !s.ended) {
    if (LogTextStream_Read(s.text, s.piece)) s.buf += s.piece, s.texted = s.texted || !s.piece.empty();
    else s.ended = true;
  }
  return !s.buf.empty();
}

// Where a piece of a value may end so that the next piece begins no CR LF
// and no UTF-8 character that this one began: at to, or a few bytes before.
size_t SafePieceEnd(std::string_view text, size_t from, size_t to) {
  if (to > from && text[to - 1] == '\r') --to;
  size_t lead = to;
  while (lead > from && to - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > from && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0xC0) {
    const auto c = static_cast<unsigned char>(text[lead - 1]);
    const size_t needs = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (to - (lead - 1) < needs) return lead - 1;
  }
  return to;
}

// What a record keeps of a value too long to hold: its first kStretchKeep
// bytes from its first non-blank one, and whether text other than blanks
// follows them.
struct LongValueHead {
  std::string bytes;
  bool more = false;
};

// Passes the value at valueAt, too long to hold, through the stream by its
// declared length, holding a piece of the file and what the record keeps of
// it (head, when not null). Its end is the one ValueEndAt finds in a held
// value of that kind: its type, whether its length stands (names: the
// fields its record holds), the writer's counting, a length walk over whole
// fields and records, and the markup its length may end inside. The text
// from where each of those may end the value is held while that is still
// open, up to kHeldForEndMost bytes of the value: one open that long no
// longer ends it. On return s.at is where the text goes on; false when the
// text ends before the value does.
bool PassLongValue(LogSplit& s, size_t valueAt, uint64_t length, const RecordNames& names, AdifValueKind kind,
                   LongValueHead* head) {
  constexpr size_t none = std::string_view::npos;
  CountingSlack slack;
  slack.breaksCounted = !s.crlf;
  size_t pos = valueAt, from = valueAt;  // from: the first byte of the value still in the buffer
  uint64_t passed = 0;                   // bytes of the value before pos
  uint64_t headAt = 0;                   // the head's first byte, as an offset in the value
  uint64_t moreAt = UINT64_MAX;          // the first non-blank byte after the head's, as an offset in the value
  uint64_t zeroAt = UINT64_MAX;          // the first zero byte, as an offset in the value
  bool begun = false;
  size_t counted = none;  // markup inside the length by no more than the writer's count
  // The type: the value's first field or mark, and whether the value holds
  // what its kind forbids.
  size_t first = none;
  bool typed = kind != AdifValueKind::Text;
  AdifKindScan type{kind};
  LengthWalk walk;
  walk.at = valueAt;
  auto walkOn = [&] {
    const size_t end = pos + static_cast<size_t>(length - passed);
    const size_t ready = s.ended ? s.buf.size() : s.buf.size() - std::min(s.buf.size(), kOpeningMax);
    WalkValue(walk, s.buf, end, std::min(ready, end), &names);
  };
  // What has been open for too long no longer ends the value: its text goes.
  auto release = [&] {
    if (first != none && !type.forbids && pos - first > kHeldForEndMost) first = none, typed = false;
    if (walk.start != none && pos - walk.start > kHeldForEndMost) walk.start = none, walk.ends = false;
    if (counted != none && pos - counted > kHeldForEndMost) counted = none;
  };
  // Another piece, keeping kOpeningMax bytes of the value before pos for the
  // look back from its end, and what may still end the value.
  auto readMore = [&] {
    release();
    const size_t drop = std::min({pos - std::min(pos - from, kOpeningMax), walk.at, walk.start, counted, first});
    s.buf.erase(0, drop);
    s.dropped += drop;
    pos -= drop;
    from -= std::min(from, drop);
    walk.at -= drop;
    if (walk.start != none) walk.start -= drop;
    if (counted != none) counted -= drop;
    if (first != none) first -= drop;
    const bool more = LogTextStream_Read(s.text, s.piece);
    if (more) s.buf += s.piece;
    else s.ended = true;
    walkOn();
    return more;
  };
  auto take = [&](size_t to, bool count) {
    const std::string_view part(s.buf.data() + pos, to - pos);
    if (zeroAt == UINT64_MAX && part.find('\0') != std::string_view::npos) zeroAt = passed + part.find('\0');
    if (count) slack.Add(part);
    if (typed) type.Add(part);
    if (head && moreAt == UINT64_MAX)
      for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (!begun && !IsBlank(c)) begun = true, headAt = passed + i;
        if (!begun) continue;
        if (head->bytes.size() < kStretchKeep) head->bytes += c;
        else if (!IsBlank(c)) {
          moreAt = passed + i;
          break;
        }
      }
    passed += part.size();
    pos = to;
  };
  // The value ends at at (at most pos): the head keeps none of what follows.
  auto finish = [&](size_t at) {
    const uint64_t atOffset = passed - (pos - at);
    // A zero byte inside the value as it ends (not in what a walk gave back to the records).
    if (zeroAt < atOffset) s.zeroSeen = true;
    if (head) {
      head->bytes.resize(atOffset > headAt ? std::min<uint64_t>(head->bytes.size(), atOffset - headAt) : 0);
      head->more = moreAt < atOffset;
    }
    s.at = at;
    return true;
  };
  walkOn();
  while (passed < length) {
    if (type.forbids && first != none) return finish(first);
    if (pos == s.buf.size() && !readMore()) {
      s.at = pos;
      return false;
    }
    const size_t stop = pos + static_cast<size_t>(std::min<uint64_t>(length - passed, s.buf.size() - pos));
    const size_t q = s.buf.find('<', pos);
    if (q < stop) {
      take(q, true);
      if (pos + kOpeningMax > s.buf.size() && !s.ended) {
        readMore();
        continue;
      }
      if (counted == none && length - passed <= slack.Bytes() && IsMarkup(s.buf, pos)) counted = pos;
      if (typed && first == none && !MarkLength(s.buf, pos, 'h') &&
          (IsMarkup(s.buf, pos) || (s.ended && CutsMarkup(s.buf, pos))))
        first = pos;
      take(pos + 1, false);
      continue;
    }
    size_t to = stop;
    if (to == s.buf.size() && passed + (to - pos) < length) {
      to = SafePieceEnd(s.buf, pos, to);
      if (to == pos) {
        if (!readMore()) take(stop, true);
        continue;
      }
    }
    take(to, true);
  }
  if (type.forbids && first != none) return finish(first);
  // The rest of its record, for whether its length stands.
  while (s.buf.size() - pos < kRestLook && !s.ended) readMore();
  walkOn();
  const ValueScan scan{s.ended, !s.crlf, &names, std::string_view::npos, kind};
  const size_t straddled = StraddledAt(s.buf, from, pos, s.ended);
  if (straddled == none && LengthStands(s.buf, pos, scan)) return finish(pos);
  const size_t walked = WalkEndsValue(walk, s.buf, pos, scan) ? walk.start : none;
  if (counted != none && counted < walked) return finish(counted);
  if (walked != none) return finish(walked);
  return finish(straddled != none ? straddled : pos);
}

// The end of the text came inside a record. It is a record when it holds a
// field; the file is cut (s.cut) when it ends inside a value or a field's
// opening (cutTag).
bool RecordAtEndOfText(LogSplit& s, bool fields, bool pastEnd, bool cutTag) {
  if (cutTag || (fields && pastEnd)) {
    s.cut = true;
    return false;
  }
  s.unended = fields;
  return fields;
}


// A last line without its break is a line when it holds more than blanks
// (and the end-of-file byte of old editors).
bool HoldsText(std::string_view part) {
  for (char c : part)
    if (c != ' ' && c != '\t' && c != '\0' && c != '\x1A') return true;
  return false;
}

// Whether the file writes CR LF after its end marks, looked at in its first
// piece. A file whose CR LF were turned into LF after it was written holds
// none, and only there may a writer have counted a lone line break as two
// bytes; a pasted mark inside a value cannot make a converted file look
// otherwise.
void LookAtRecordBreaks(LogSplit& s) {
  s.breaksLooked = true;
  Refill(s, 1);
  const std::string_view t(s.buf);
  for (size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1)) {
    const size_t n = std::max(MarkLength(t, p, 'r'), MarkLength(t, p, 'h'));
    if (n == 0) continue;
    size_t j = p + n;
    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
    if (t.substr(j, 2) == "\r\n") {
      s.crlf = true;
      return;
    }
  }
}

}  // namespace

bool NextAdifRecord(LogSplit& s, std::string* record) {
  if (record) record->clear();
  s.unended = false;
  if (s.zeroSeen || s.writtenOn) return false;
  if (!s.breaksLooked) LookAtRecordBreaks(s);
  std::string* keep = record;
  size_t run = 0;
  bool fields = false;   // the record holds a field opening
  bool pastEnd = false;  // and a length that ran past the end of the text
  RecordNames names;
  // Where the record's first field (or an opening cut before it) begins in
  // the text, and whether it holds an opening cut before its ">".
  uint64_t begins = UINT64_MAX;
  bool cutOpening = false;
  auto markupAt = [&](size_t p) {
    if (begins == UINT64_MAX) begins = s.dropped + p;
  };
  // At its end mark, or at the end of the text without one: a record cut
  // short and written on after is none.
  auto ended = [&] {
    if (!cutOpening && !names.StartsOver()) return true;
    s.writtenOn = true;
    s.writtenOnAt = begins;
    s.unended = false;
    return false;
  };
  auto endOfText = [&](bool pastEndOfText, bool cutTag) {
    return RecordAtEndOfText(s, fields, pastEndOfText, cutTag) && ended();
  };
  for (;;) {
    // A mark is five bytes: keep them in one buffer.
    if (!Refill(s, 5)) return endOfText(pastEnd, false);
    const size_t p = s.buf.find('<', s.at);
    if (p == std::string::npos) {
      if (ZeroInRecord(s, fields, std::string_view(s.buf).substr(s.at))) return false;
      KeepPart(keep, run, std::string_view(s.buf).substr(s.at));
      s.at = s.buf.size();
      continue;
    }
    if (ZeroInRecord(s, fields, std::string_view(s.buf).substr(s.at, p - s.at))) return false;
    KeepPart(keep, run, std::string_view(s.buf).substr(s.at, p - s.at));
    s.at = p;
    // A mark or a field opening is read from one buffer.
    if (p + kOpeningMax > s.buf.size() && !s.ended) {
      Refill(s, kOpeningMax);
      continue;
    }
    if (const size_t n = MarkLength(s.buf, p, 'r')) {
      s.at = p + n;
      return ended();
    }
    if (const size_t n = MarkLength(s.buf, p, 'h')) {
      if (record) record->clear();
      keep = record;
      run = 0;
      fields = pastEnd = cutOpening = false;
      begins = UINT64_MAX;
      names.Clear();
      s.at = p + n;
      continue;
    }
    size_t valueAt;
    uint64_t length;
    char type = 0;
    if (ParseOpening(s.buf, p, valueAt, length, &type)) {
      run = 0;
      fields = true;
      // The value, and the markup its end may lie in, in one buffer, when the
      // text can hold them: memory follows what the file holds, not what a
      // length says. A value of megabytes passes through the stream.
      const uint64_t want = valueAt - p + length + kOpeningMax;
      if (s.buf.size() - p < want && !s.ended &&
          length <= s.buf.size() - valueAt + std::min(LogTextStream_MostLeft(s.text), uint64_t{1} << 62)) {
        if (length <= kValueHeldMax) {
          Refill(s, static_cast<size_t>(want));
          continue;
        }
        LongValueHead head;
        const std::string opening(OpeningName(s.buf, p));  // the stream moves the buffer
        markupAt(p);
        names.Add(opening);
        const bool whole = PassLongValue(s, valueAt, length, names, AdifFieldKind(opening, type), keep ? &head : nullptr);
        if (s.zeroSeen) return false;
        if (!whole) pastEnd = true;
        else if (keep) KeepField(keep, KeptValue(opening, head.bytes, head.more));
        continue;
      }
      // A length that may count characters: the text they may take too.
      const bool held = length <= s.buf.size() - valueAt;
      const bool inText = held && !EndsValueAt(s.buf, valueAt + static_cast<size_t>(length));
      if (!s.ended && inText && LengthMayCountCharacters(s.buf, valueAt, length) &&
          s.buf.size() - valueAt < length * kBytesPerCharacterMost + kOpeningMax) {
        Refill(s, static_cast<size_t>(valueAt - p + length * kBytesPerCharacterMost + kOpeningMax));
        continue;
      }
      // A value that holds markup: the rest of its record too, for whether its length stands.
      const size_t end = !held ? s.buf.size() : inText ? CharacterLengthEnd(s.buf, valueAt, length) : valueAt + length;
      if (!s.ended && held && s.buf.size() - end < kRestLook &&
          std::memchr(s.buf.data() + valueAt, '<', end - valueAt)) {
        Refill(s, end - p + kRestLook);
        continue;
      }
      const std::string_view name = OpeningName(s.buf, p);
      markupAt(p);
      names.Add(name);
      const ValueEnd v = ValueEndAt(s.buf, valueAt, length, {s.ended, !s.crlf, &names, p});
      const std::string_view value = std::string_view(s.buf).substr(valueAt, v.at - valueAt);
      if (ZeroInRecord(s, true, value)) return false;
      pastEnd = pastEnd || v.pastEnd;
      // A value that ends elsewhere than its length in bytes says is kept
      // with the length it was read by, so that the field reader reads it the same.
      if (keep && value.size() > kValueHold) KeepField(keep, KeptValue(name, value, false));
      else if (keep && !v.pastEnd && v.at != valueAt + length) KeepField(keep, ExactField(name, type, value));
      else if (keep) KeepField(keep, std::string_view(s.buf).substr(p, v.at - p));
      s.at = v.at;
      continue;
    }
    if (s.ended) {
      // The file ends inside markup: in its end mark (a record), in its
      // header mark, or in a field's opening or name (cut). Before a
      // record's first field, any tag begun is one of its fields, cut.
      const CutMarkup cut = CutMarkupAt(s.buf, p);
      if (cut != CutMarkup::None) {
        s.at = s.buf.size();
        if (cut == CutMarkup::EndOfHeader) return false;
        return endOfText(false, cut != CutMarkup::EndOfRecord || !fields);
      }
    }
    if (CutOpeningAt(s.buf, p)) {
      markupAt(p);
      cutOpening = true;
    }
    run = 0;
    KeepPart(keep, run, "<");
    s.at = p + 1;
  }
}

bool NextLogLine(LogSplit& s, std::string* line) {
  if (line) line->clear();
  size_t run = 0;
  // Zero bytes that begin a line after a whole one are a run a crash left
  // between whole lines (the stream leaves out those that end the file); any
  // other is no text, a file that begins with one too.
  bool begun = !s.lineBroken, zeroInside = false, text = false;
  auto keep = [&](std::string_view part) {
    if (!begun) {
      const size_t first = part.find_first_not_of('\0');
      if (first == std::string_view::npos) return;
      part.remove_prefix(first);
      begun = true;
    }
    zeroInside = zeroInside || part.find('\0') != std::string_view::npos;
    text = text || HoldsText(part);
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
    if (!Refill(s, 2)) {
      if (!text) return false;
      s.zeroSeen = s.zeroSeen || zeroInside;
      s.lineBroken = false;
      s.lineText = true;
      return true;
    }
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
    s.zeroSeen = s.zeroSeen || zeroInside;
    s.lineBroken = true;
    s.lineText = text;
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
    if (!s.cut && !(mode != "LOG" && (s.zeroSeen || s.writtenOn))) return static_cast<int64_t>(list.size());
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  list.resize(before);
  return -1;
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
    if (record.substr(p, tag.size()) == tag) return FieldValueAt(record, p, tag.size(), tag == "<QSO_DATE:", {});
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

std::string AdifCutMessage(const std::string& path) {
  return "The ADIF file " + path + " cannot be read: it ends inside a record, cut short.";
}

namespace {
std::string AdifZerosMessage(const std::string& path) {
  return "The ADIF file " + path + " cannot be read: it holds zero bytes inside a record.";
}
}  // namespace

std::string AdifWrittenOnMessage(const std::string& path, const LogSplit& split) {
  return "The ADIF file " + path + " cannot be read: the record that begins on line " +
         std::to_string(LogTextLineAt(path, split.writtenOnAt)) + " is cut short, with the next record written on after it.";
}

int64_t CountAdifRecords(LogSplit& split, const std::string& path, std::string& error) {
  if (!LogSplit_Open(split, path)) return -1;
  int64_t records = 0;
  while (NextAdifRecord(split, nullptr)) ++records;
  if (split.zeroSeen) {
    error = AdifZerosMessage(path);
    return 0;
  }
  if (split.writtenOn) {
    error = AdifWrittenOnMessage(path, split);
    return 0;
  }
  if (!split.texted) {
    error = NoTextLogMessage(path, "ADIF");
    return 0;
  }
  // A record cut by the end of the file is counted as one, left out of the read.
  return records + (split.cut ? 1 : 0);
}

void ReadAdifLog(int64_t parameter) {
  // The file is read twice, piece by piece: once to count the records, once to read them.
  LogSplit split;
  std::string record;
  LogReader reader;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.textStream = &split.text;
  const std::string cut = AdifCutMessage(reader.textFile);
  reader.open = [&](std::string& error) -> int64_t {
    const int64_t records = CountAdifRecords(split, reader.textFile, error);
    if (records < 0) {
      error = UnreadTextLogMessage(reader.textFile);
      return -1;
    }
    reader.textFileReads.push_back(split.text.fileRead);  // the count's pass
    // A file cut inside its last record is not checked in part, as a cut ADX
    // file is not; whether it is cut or still being written, the read decides.
    if (records == 0) return 0;
    return LogSplit_Open(split, "") ? records : -1;
  };
  // The field reads run one thread ahead of the pipeline.
  auto produce = [&](QsoInputs& in, std::string& failure) {
    if (!NextAdifRecord(split, &record)) {
      if (split.zeroSeen) {
        failure = AdifZerosMessage(reader.textFile);
        return -1;
      }
      if (split.writtenOn) {
        failure = AdifWrittenOnMessage(reader.textFile, split);
        return -1;
      }
      if (split.cut) reader.unfinished = cut;
      return 0;
    }
    // A record the text ends in without its end mark is read whole, unless
    // the file grows: then its logger is still writing it.
    if (split.unended && LogFileGrew(reader.textFile, reader.textFileStamp, &split.text)) {
      reader.unfinished = cut;
      return 0;
    }
    ReadAdifContact(record, in, !split.crlf);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    split = LogSplit();
    std::string().swap(record);
  }, parameter);
}
