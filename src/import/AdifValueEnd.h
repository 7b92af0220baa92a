#pragma once
// Where an ADIF value ends: the markup of a record (field openings and end
// marks) and the rules that end a value by its declared length, or earlier
// where that length is evidently off. Shared by the record splitter
// (LogSplit.cpp), which reads the file, and the field reader
// (AdifFieldReader.cpp), which reads one record the splitter gave.
#include "import/AdifFieldKinds.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace adif_detail {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool IsAsciiPunctuation(char c) {
  return c > ' ' && c < 0x7F && !((c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'));
}

// The longest field opening read as one: far above any real one.
inline constexpr size_t kOpeningMax = 128;
// At most how many bytes the characters of a length may take in UTF-8.
inline constexpr uint64_t kBytesPerCharacterMost = 4;

// A character of a field name as an opening holds it: ADIF refuses
// ",:<>{}" in a name; blanks are taken for text, not a name. By a table:
// every opening's name is read with it.
struct OpeningNameChars {
  bool is[256] = {};
  constexpr OpeningNameChars() {
    for (int c = '!'; c < 0x7F; ++c) is[c] = c != ',' && c != ':' && c != '<' && c != '>' && c != '{' && c != '}';
  }
};
inline constexpr OpeningNameChars kOpeningNameChars;
inline bool OpeningNameChar(char c) { return kOpeningNameChars.is[static_cast<unsigned char>(c)]; }

// The declared length that starts at i, read by its digits: blanks and a "+"
// before them and blanks after them are passed over, as writers put them.
// Where the text goes on after it; npos when there are no digits.
inline size_t ReadLength(std::string_view text, size_t i, size_t last, uint64_t& length) {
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
// type is not null, its type indicator's letter (0 for none); when nameEnd
// is not null, where its name ends. False for any other text at p.
inline bool ParseOpening(std::string_view text, size_t p, size_t& valueAt, uint64_t& length, char* type = nullptr,
                         size_t* nameEnd = nullptr) {
  const size_t last = std::min(text.size(), p + kOpeningMax);
  size_t i = p + 1;
  while (i < last && OpeningNameChar(text[i])) ++i;
  if (i == p + 1 || i >= last || text[i] != ':') return false;
  if (nameEnd) *nameEnd = i;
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
inline size_t MarkLength(std::string_view text, size_t p, char which) {
  if (p + 4 >= text.size() || (text[p + 1] | 0x20) != 'e' || (text[p + 2] | 0x20) != 'o' || (text[p + 3] | 0x20) != which)
    return 0;
  if (text[p + 4] == '>') return 5;
  size_t valueAt;
  uint64_t length;
  return text[p + 4] == ':' && ParseOpening(text, p, valueAt, length) && length == 0 ? valueAt - p : 0;
}

// Whether a mark or a field opening starts at p.
bool IsMarkup(std::string_view text, size_t p);
// The name of the field whose opening starts at p (text[p] is "<").
inline std::string_view OpeningName(std::string_view text, size_t p) {
  size_t i = p + 1;
  while (i < text.size() && OpeningNameChar(text[i])) ++i;
  return text.substr(p + 1, i - p - 1);
}

// Whether a value may end at at: the text there is a blank, a line break, a
// tag or the end of the text; any other byte lies inside the value's text.
inline bool EndsValueAt(std::string_view text, size_t at) {
  return at >= text.size() || IsBlank(text[at]) || text[at] == '<';
}

// Whether a value's byte end at end lies inside its text: the byte there is
// no blank, line break or "<", or after the blanks and line breaks there
// more text follows that begins no tag ("Schöne Grüße 73" counted in
// characters has its byte end after "Grüße"). Blanks up to the text's end
// end a value.
inline bool ByteEndInText(std::string_view text, size_t end) {
  if (end >= text.size() || text[end] == '<') return false;
  if (!IsBlank(text[end])) return true;
  while (++end < text.size() && IsBlank(text[end])) {
  }
  return end < text.size() && text[end] != '<';
}

// How many bytes more a writer may have counted for a value than the file
// holds: a line break written as one byte but counted as two, and, in text
// that is no UTF-8, a Windows-1252 character counted in the bytes of UTF-8.
// Taken part by part; parts must not cut a CR LF or a UTF-8 character.
struct CountingSlack {
  bool breaksCounted = true;  // false: the file writes CR LF, so it was never converted
  size_t lineBreaks = 0, growth = 0;
  bool utf8 = true;
  void Add(std::string_view part);
  size_t Bytes() const { return (breaksCounted ? lineBreaks : 0) + (utf8 ? 0 : growth); }
};

// The fields a record holds so far: each name (folded to one letter case and
// hashed) once, with the value it had where it came first (hashed), enough
// to tell a field written twice and whether the record starts over. The
// first names are found through a small table; the names after them, up to
// far more than any record writes, in a sorted list, so that a record of
// megabytes of fields stays small.
struct RecordNames {
  static constexpr size_t kFirst = 64, kMost = 4096;
  struct Field {
    uint64_t name, value;
    size_t at;    // the field (0 for the record's first) where the name came first
    bool valued;  // value is known: a value passed through the stream is not
    bool again;   // it came again after the restart with the value it had
  };
  Field first[kFirst];  // set up to count: a record's names cost only what it holds
  size_t count = 0;         // in first
  std::vector<Field> more;  // sorted by name
  size_t fields = 0;        // fields added, a name given twice counted twice
  uint64_t last = 0;        // the name added last: the field whose value is read
  bool lastValued = false;  // and its value was given
  // The first fields of the records before this one in the log: a logger
  // begins every record with the same field.
  const uint64_t* openings = nullptr;
  size_t openingCount = 0;
  uint64_t second = 0;      // the name of the record's second field
  // Where the record's opening (its own first field, or the log's) came again
  // (0: it has not), how many names it held before, how many of those came
  // again after it with the value they had, and whether one came with
  // another; whether the opening was one the record held (it came again),
  // and the record's first two fields came again there, one after the
  // other; whether the value of the field right before it ended before its
  // length (it ran into the opening).
  size_t restart = 0, before = 0, same = 0;
  bool differs = false, restartHeld = false, openingAgain = false, lastShort = false, shortBefore = false;
  // Where a call, date or time first came again with another value (0: none
  // has): with a field after it, a second contact, the next record's.
  size_t contactAgain = 0;
  bool lastInside = false;  // the field added last is inside (Add)
  // The inside fields, in order: each name with its value. They are kept
  // apart from the record's own fields, which count first.
  struct Held {
    uint64_t name, value;
  };
  std::vector<Held> held;
  // Where a field first came again with another value (0: none has), and
  // whether another field that came before that then came again with
  // another value too: a second contact, whatever field the records open with.
  size_t otherAt = 0;
  uint64_t otherName = 0;
  bool othersTwice = false;
  // A value of the record ended elsewhere than its declared length: a field
  // again with another value then shows the next record's fields, which a
  // crash cut inside that value brought.
  bool corrected = false;
  static uint64_t Of(std::string_view name);
  // The field of the name name added next, then its value (ValueOf; known
  // false for one whose bytes were not held; ended: it ended before its
  // declared length). inside: the field lies inside the length of a value
  // its type showed to be wrong and that ends where a field begins: markup
  // the value held, written as fields. Such a field is read as the record's
  // where the record does not hold it itself, and starts nothing over; what
  // the inside fields hold may be a second contact (HeldSecondContact).
  void Add(std::string_view name, bool inside = false);
  void Valued(uint64_t value, bool known = true, bool ended = false);
  bool Holds(std::string_view name) const { return Holds(Of(name)); }
  bool Holds(uint64_t name) const { return Find(name) != nullptr; }
  // Holds, for a field named otherwise than the one whose value is read.
  bool HoldsOther(std::string_view name) const { return Of(name) != last && Holds(name); }
  // Whether the record holds the field name (the one whose value is read
  // too) with a known value other than value (ValueOf).
  bool HeldOtherwise(uint64_t name, uint64_t value) const {
    const Field* f = Find(name);
    return f && f->valued && f->value != value;
  }
  // The same for a field other than the one whose value is read.
  bool HeldWithOther(uint64_t name, uint64_t value) const { return name != last && HeldOtherwise(name, value); }
  // Whether the record holds the field name with the known value value; for
  // the one whose value is read (not yet given), own is its value (ValueOf),
  // null when unknown.
  bool HeldWith(uint64_t name, uint64_t value, const uint64_t* own = nullptr) const {
    if (name == last && !lastValued) return own && *own == value;
    const Field* f = Find(name);
    return f && f->valued && f->value == value;
  }
  // Whether name is a record's opening: the record's first field or the log's.
  bool IsOpening(uint64_t name) const {
    return (count > 0 && name == first[0].name) || std::find(openings, openings + openingCount, name) != openings + openingCount;
  }
  // Whether the record starts over: its opening comes again with more fields
  // after it, and its first two fields come there again one after the other,
  // or after it a field it held before comes with another value, or every
  // field it held before (two at least; or all but the one right before,
  // whose value ran into the opening) comes with the value it had; or,
  // opening or not, two of its fields come again with other values. The
  // start of a record the logger stopped writing, followed by the next one.
  // A field written twice with the same value does not, nor one field
  // written twice with another.
  bool StartsOver() const;
  // Whether the inside fields hold a second contact: a call other than the
  // record's own with a date or a time, or, two fields or more, one of the
  // record's own fields with another value.
  bool HeldSecondContact() const;
  void Clear();
  // The hash of a value's bytes, blanks and line breaks at its ends aside.
  static uint64_t ValueOf(std::string_view value);

 private:
  static constexpr size_t kSlots = 256;  // at most a quarter of them used
  uint8_t slot_[kSlots] = {};            // index + 1 into first, 0: empty
  Field* added_ = nullptr;               // the field of the name added last, null when not kept
  Field* Find(uint64_t name);
  const Field* Find(uint64_t name) const { return const_cast<RecordNames*>(this)->Find(name); }
};

// A record's fields read by their lengths from where a value that holds
// markup ends (RestOfRecord in AdifValueEnd.cpp), up to its end mark, an
// opening cut there, or the first field that comes again with another
// value: that value's rest. The splitter keeps the last one while it reads
// the record along it (RestChain_Read): the rest of each later value it reads
// by its length is then a suffix of it, so that a record of thousands of such
// values is read once, not once a value. Places are counted from the start
// of the file's text.
struct RestChain {
  // Far more fields than any record holds; a rest longer than this is read
  // as far as this, and read again once half of it was passed.
  static constexpr size_t kFieldsMost = 4096;
  struct Node {
    uint64_t at, valueEnd;  // its opening, and its value's end by its length
    uint64_t name, value;
    bool whole;             // the text holds its value
  };
  std::vector<Node> nodes;
  uint64_t start = 0;           // where it was read from: the end of the value it was read for
  bool capped = false;          // it ended at kFieldsMost fields
  // Its last node comes again with another value: where its name came first
  // (kBefore: in the record before the chain), and whether that value is
  // known to differ.
  static constexpr size_t kBefore = SIZE_MAX;
  bool repeats = false, firstOther = false;
  size_t first = kBefore;
  std::vector<std::pair<uint64_t, size_t>> lastOf;  // each name and the last node that holds it, by name
  // The splitter's reading along it: the value it was read for (ownAt, its
  // opening) still to be read, then the next node to be read (follow).
  bool valid = false, ownPending = false;
  uint64_t ownAt = 0;
  size_t follow = 0;
};
// The splitter read the field whose opening is at at and whose value ends at
// valueEnd (places in the file's text): the chain stays valid while these
// are its own value and then its nodes, each by its length.
void RestChain_Read(RestChain& chain, uint64_t at, uint64_t valueEnd);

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

// Where the first line break at or after from lies in the file's text (at,
// UINT64_MAX: none before upTo): the last search of the splitter's, so that
// values whose lengths reach far over one-line text are not searched again
// for each of them.
struct BreakSearch {
  uint64_t from = UINT64_MAX, at = UINT64_MAX, upTo = 0;
};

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
  // The splitter's rest of the record it reads, and where the text begins
  // in the file's text; null: each rest is read anew.
  RestChain* chain = nullptr;
  uint64_t base = 0;
  BreakSearch* breaks = nullptr;
};

struct ValueEnd {
  size_t at;          // where the value ends
  bool pastEnd;       // its length runs past the end of text: it holds nothing
  bool cut = false;   // it holds a record cut short with the next written on (HoldsCutRecord)
  bool typed = false; // its type forbids what its length holds: it ends at its first markup
  // And its length ends where a field or a mark begins, over whole fields
  // and no end mark: the fields up to there are markup it held
  // (RecordNames::Add's inside).
  bool heldMarkup = false;
};

// Where a field's opening cut before its ">" at p ends (text[p] is "<"): its
// name, its ":" and what may follow it of a length and a type ("<QSO_DATE:8"
// before "<CALL:6>"); npos for other text. text holds whole the markup that
// begins within kOpeningMax bytes of p.
size_t CutOpeningEnd(std::string_view text, size_t p);
// Whether a field opening, no mark, starts at p.
bool FieldOpeningAt(std::string_view text, size_t p);
// A field's opening cut before its ">" at p, followed, after blanks and line
// breaks, by another: its logger stopped inside it and went on writing after it.
bool CutOpeningAt(std::string_view text, size_t p);
// A tag begun and left at p inside a record ("<" and part of a name, as a
// cut leaves it) right before a record's opening (names' first field or the
// log's): its logger stopped inside the tag and wrote the next record on.
bool CutTagBefore(std::string_view text, size_t p, const RecordNames& names);
// The same before any field: where that field's opening begins, npos for none.
size_t CutTagAt(std::string_view text, size_t p);

// Whether the "<" at p ends the text a writer put after a value: markup, or
// what an opening cut by a crash may have left (a name and ":" without its
// ">"; at the end of the text, any markup the end cuts). Any other "<" is
// remark text (" // a < b", " // <grin"), which a plain reader passes over.
// text holds whole the markup that begins within kOpeningMax bytes of p.
bool EndsTextAfterValue(std::string_view text, size_t p, bool fileEnds);
// Whether gap, the text between a value and the next markup (or the text's
// end), is what writers put after a value: right after it, punctuation that a
// plain reader passes over ("," ";" "|" "." "-" ")"), after a single word
// (word: a call, date, band ...) any text up to a blank; then blanks and line
// breaks and, after a blank, a remark of any text but the rest of a field's
// opening (its length, its type and its ">": where a length ran into an
// opening, a record written on after a cut).
bool WrittenAfterValue(std::string_view gap, bool word);

// What a text that ends at its "<" at p would have begun had it gone on
// (it holds no ">" after p): an end mark, a header mark, a field opening
// (cut after its name's colon), a name alone, or nothing that markup begins with.
enum class CutMarkup { None, EndOfRecord, EndOfHeader, Opening, Name };
CutMarkup CutMarkupAt(std::string_view text, size_t p);
// Markup, whole or cut by the end of the text, that a value may end at.
bool CutsMarkup(std::string_view text, size_t p);

// The "<" in text[from, end) at which a value that its length ends at end
// ends instead, because end lies inside markup begun there; npos when there
// is none.
size_t StraddledAt(std::string_view text, size_t from, size_t end, bool fileEnds);

// The walk that tells a length left as it was after its value was edited
// shorter, so that it runs over its record's end mark into what follows
// (AdifValueEnd.cpp says how it reads the text).
struct LengthWalk {
  size_t at = 0;                          // where it goes on
  size_t start = std::string_view::npos;  // the end mark or field it began at; npos: none yet
  size_t gap = 0;                         // bytes since its last field or mark
  bool mark = false;                      // it passed an end mark
  size_t marks = 0;                       // how many
  bool between = false;                   // and no field since: text there lies between records
  bool held = false;                      // since its last end mark, another field its record holds
  bool ends = false;                      // the value ends at start
  bool spoiled = false;                   // it met a field its record holds with another value: no walk
  // Right after an end mark came a field that opens none of the log's
  // records, and an end mark followed it: a record pasted whole.
  bool openedOtherwise = false, pastedWhole = false;
};
// Walks w on up to ready, for a value whose length ends at end (ready <= end):
// text holds whole the markup that begins before ready, or all the file has.
// names: the fields the value's record holds (the splitter's), or null.
void WalkValue(LengthWalk& w, std::string_view text, size_t end, size_t ready, const RecordNames* names);
// Whether the value at whose length's end w stopped ends where w began.
bool WalkEndsValue(const LengthWalk& w, std::string_view text, size_t end, const ValueScan& scan);
// Whether a length that ends at end stands: the record it gives is whole.
// valueAt: where the value begins in text, npos when text no longer holds it.
bool LengthStands(std::string_view text, size_t valueAt, size_t end, const ValueScan& scan);
// The rest of the record after the value that ends at end (text holds it):
// of the splitter's chain where its reading follows it, else read anew.
RestView RestOf(std::string_view text, size_t end, const ValueScan& scan, const uint64_t* own, RestChain& local);
// Where the value text[valueAt, end) swallowed the start of a record whose
// rest follows it; npos when it holds none. marked: it holds an end mark.
size_t RecordStartIn(std::string_view text, size_t valueAt, size_t end, const RecordNames& names, const RestView& rest,
                     bool& marked);

// The kind of value the field whose opening starts at p holds.
AdifValueKind OpeningKind(std::string_view text, size_t p);
// Whether a single-line value text[valueAt, end) ends in a line break.
bool EndsInBreakItsTypeForbids(std::string_view text, size_t valueAt, size_t end, const ValueScan& scan);
// Whether the markup in text from..end is fields alone, each whole.
bool WholeFieldsIn(std::string_view text, size_t from, size_t end);
// Whether text from..end holds an end mark with a field's opening after it.
bool MarkThenFieldIn(std::string_view text, size_t from, size_t end);
// Whether text[from, at) ends in a whole field opening whose value its length
// gives bytes: a value that ends at at keeps that opening and leaves its
// field's value to the record.
bool OpeningEndsAt(std::string_view text, size_t from, size_t at);
// Whether the field whose opening is at p (npos: none) is a call, a date or a time.
bool IsContactName(std::string_view text, size_t p);
// Whether the fields of text[from, end) give the record (names) a call it
// lacks (contact: a call, date or time), with an end mark after it inside end.
bool CallThenMarkIn(std::string_view text, size_t from, size_t end, const RecordNames& names, bool contact);

// The first field opening or end mark in text[from, end): where a value
// that its type shows to be too long ends (a header mark ends no value).
// When text is all that is left of a file (fileEnds), markup that the file's
// end cuts counts too. npos when there is none.
size_t FirstFieldOrMark(std::string_view text, size_t from, size_t end, bool fileEnds);
// Where the value at valueAt ends after length characters of its UTF-8 text:
// UTF-16 code units (units) or code points. npos when the text does not hold
// that many whole characters, or holds no UTF-8 there.
size_t CharactersEnd(std::string_view text, size_t valueAt, uint64_t length, bool units);

// Whether the length of the value at valueAt may count characters rather
// than bytes; the text must hold what the length covers.
bool LengthMayCountCharacters(std::string_view text, size_t valueAt, uint64_t length);
// Where the length of the value at valueAt ends when it counts characters
// (UTF-16 code units or code points) where bytes would cut its text; the
// byte end otherwise. The text holds what the length covers.
size_t CharacterLengthEnd(std::string_view text, size_t valueAt, uint64_t length);

// Whether text holds after its last end mark the opening of a call, a date,
// a time or a record's opening field (names): the start of a contact whose
// rest follows it, not a record pasted whole.
bool HoldsContactOpening(std::string_view text, const RecordNames& names);

// Whether the text of a value, read as a log is, holds a record that a crash
// cut short with the next written on after it (AdifValueEnd.cpp).
bool HoldsCutRecord(std::string_view value, const RecordNames& names);

// Where the value at valueAt of the declared length ends: by its length, or
// earlier where the length is evidently off (AdifValueEnd.cpp).
ValueEnd ValueEndAt(std::string_view text, size_t valueAt, uint64_t length, const ValueScan& scan = {});
// Where the search for markup goes on after the "<" at p: past the value of
// a field opening, else after the "<".
size_t AfterMarkupAt(std::string_view text, size_t p, const ValueScan& scan);
// The first markup at or after from; the end of text when there is none.
size_t NextMarkupAt(std::string_view text, size_t from);

}  // namespace adif_detail
