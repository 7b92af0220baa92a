// An ADIF record read by the rules for lengths that are off and for records
// a crash cut short, with the next written on after them: the records that
// are not whole as a plain reader by lengths reads them (AdifWholeRecord.cpp).
#include "import/AdifFieldKinds.h"
#include "import/AdifFieldReader.h"
#include "import/AdifValueEnd.h"
#include "import/LogSplitInternal.h"

#include <algorithm>
#include <cstring>

using namespace adif_detail;

namespace logsplit {

namespace {

// A value passed through the stream (PassLongValue) holds no more than this
// of itself for where it may end.
constexpr size_t kHeldForEndMost = size_t{32} << 20;
// How much of the record after a value that holds markup is read for whether
// its length stands (LengthStands).
constexpr size_t kRestLook = size_t{64} << 10;

// Passes s.at over the run of zero bytes and blanks that begins there,
// reading on as far as it goes: true when a field opening follows it, held
// whole at s.at.
bool PassZeroRun(LogSplit& s) {
  for (;;) {
    while (s.at < s.buf.size() && (s.buf[s.at] == '\0' || IsBlank(s.buf[s.at]))) ++s.at;
    if (s.ended || s.buf.size() - s.at >= kOpeningMax) break;
    Refill(s, kOpeningMax);
  }
  return s.at < s.buf.size() && FieldOpeningAt(s.buf, s.at);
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
  bool begun = false;
  uint64_t at = 0;                // its first byte, as an offset in the value
  uint64_t moreAt = UINT64_MAX;  // the first non-blank byte after it, as an offset in the value
  // Takes what it keeps of part, the value's bytes from offset passed on.
  void Take(std::string_view part, uint64_t passed) {
    for (size_t i = 0; i < part.size() && moreAt == UINT64_MAX; ++i) {
      const char c = part[i];
      if (!begun && !IsBlank(c)) begun = true, at = passed + i;
      if (!begun) continue;
      if (bytes.size() < kStretchKeep) bytes += c;
      else if (!IsBlank(c)) moreAt = passed + i;
    }
  }
  // The value ends at offset end: the head keeps none of what follows.
  void EndAt(uint64_t end) {
    bytes.resize(end > at ? std::min<uint64_t>(bytes.size(), end - at) : 0);
    more = moreAt < end;
  }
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
  uint64_t zeroAt = UINT64_MAX;          // the first zero byte, as an offset in the value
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
    if (head) head->Take(part, passed);
    passed += part.size();
    pos = to;
  };
  // The value ends at at (at most pos): the head keeps none of what follows.
  auto finish = [&](size_t at) {
    const uint64_t atOffset = passed - (pos - at);
    // A zero byte inside the value as it ends (not in what a walk gave back to the records).
    if (zeroAt < atOffset) s.zeroSeen = true;
    if (head) head->EndAt(atOffset);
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
  if (straddled == none && LengthStands(s.buf, std::string_view::npos, pos, scan)) return finish(pos);
  const size_t walked = WalkEndsValue(walk, s.buf, pos, scan) ? walk.start : none;
  if (counted != none && counted < walked) return finish(counted);
  if (walked != none) return finish(walked);
  return finish(straddled != none ? straddled : pos);
}

// A record read by the rules: what it holds so far, and the signs that its
// logger stopped writing it, wrote the next record on after it and so cut it
// short.
struct RulesRecord {
  std::string* keep = nullptr;      // its text as kept; null: not kept, or no longer fits
  std::string heldText;             // the fields inside a length its type proved wrong
  std::string* heldKeep = nullptr;  // kept after the record's own, which then count first
  size_t run = 0;                   // bytes of the stretch since the last separator
  bool fields = false;              // it holds a field opening
  bool pastEnd = false;             // and a length that ran past the end of the text
  RecordNames names;
  RestChain rest;  // its rest after a value that holds markup, read once
  // The furthest end of a length its value's type proved wrong that ends
  // where a field begins (RecordNames::Add's inside).
  uint64_t insideEnd = 0;
  // Where its first field (or an opening cut before it) begins in the text;
  // where an opening cut before its ">" and followed by zero bytes, before
  // any field, begins.
  uint64_t begins = UINT64_MAX, cutAt = UINT64_MAX;
  // It begins right after an end mark inside an earlier value's length.
  bool overrunNext = false;
  // Signs of a cut that its tags and values showed.
  bool cutTag = false;        // a field's opening cut before its ">", or a tag cut before another field
  bool cutValue = false;      // a value that holds a record cut short (ValueEnd::cut)
  bool heldContact = false;   // a value that holds a contact's start (HoldsContactOpening)
  bool contactField = false;  // a record was given before it and it holds a contact's field
  bool headerFirst = false;   // its first field is one of a header's own
  // Whether it held its call and its date when a length first ran past the
  // end of the text.
  bool callWhenPastEnd = false, dateWhenPastEnd = false;
};

// Whether the record, read to its end, was cut short with the next record
// written on after it (README: refused as cut).
bool CutShort(const RulesRecord& r) {
  const RecordNames& n = r.names;
  const bool call = n.Holds("CALL"), date = n.Holds("QSO_DATE");
  return r.cutTag || r.cutValue ||
         // It starts over, holds a second contact, or two fields again with other values.
         n.StartsOver() ||
         // A value holds a contact's start while the record gives no call or date of its own.
         (r.heldContact && !(call && date)) ||
         // It gains its call or date after a length that ran past the end of
         // the text: what followed the length was its own value.
         (r.pastEnd && ((!r.callWhenPastEnd && call) || (!r.dateWhenPastEnd && date)));
}

// Where the record that begins at at begins as a cut found in it names it:
// a record that begins inside an earlier value's declared length, or right
// after an end mark inside it, is the earlier record's rest.
uint64_t CutRecordBegins(const LogSplit& s, const RulesRecord& r, uint64_t at) {
  return at < s.overrunEnd || r.overrunNext ? s.overrunBegins : at;
}

// The record was cut short, its logger writing the next one on after it,
// where at is.
void WrittenOn(LogSplit& s, const RulesRecord& r, uint64_t at) {
  s.writtenOn = true;
  s.writtenOnAt = CutRecordBegins(s, r, at);
}

// The text ends inside the record that begins at at (LogSplit::cut).
void EndsInside(LogSplit& s, const RulesRecord& r, uint64_t at) {
  s.cut = true;
  s.cutAt = CutRecordBegins(s, r, at);
}

// The record, read to its end mark (or a header mark), shows a cut. One of
// whose lengths runs past the end of the text is a log that ends inside
// that value: its logger is still writing it, whatever the value holds so
// far, and nothing was written on after it (LogSplit::cut).
void RefuseCut(LogSplit& s, const RulesRecord& r) {
  if (r.pastEnd) EndsInside(s, r, r.begins);
  else WrittenOn(s, r, r.begins);
}

// The record at its end mark, or at the end of the text without one.
RecordRead Ended(LogSplit& s, RulesRecord& r) {
  if (CutShort(r)) {
    RefuseCut(s, r);
    s.unended = false;
    return RecordRead::End;
  }
  if (r.names.count > 0) SawOpening(s, r.names.first[0].name);
  s.given = true;
  if (r.heldKeep) KeepField(r.keep, r.heldText);
  return RecordRead::Record;
}

// The end of the text came inside the record, at (in the text) when it
// holds nothing yet. It is a record when it holds a field; the file is cut
// (s.cut) when it ends inside a value or a field's opening (cutTag).
RecordRead EndOfText(LogSplit& s, RulesRecord& r, bool pastEnd, bool cutTag, uint64_t at) {
  if (cutTag || (r.fields && pastEnd)) {
    EndsInside(s, r, r.begins != UINT64_MAX ? r.begins : at);
    return RecordRead::End;
  }
  s.unended = r.fields;
  return r.fields ? Ended(s, r) : RecordRead::End;
}

// Zero bytes in s.buf[from, to) once the record has begun (a field, or an
// opening cut before its ">"): a crash zero-filled what its logger had not
// written. Followed by a record's opening (the record's first field, or the
// log's; any field after an opening cut before its length, which no field
// goes on from), they end a record cut short, and the logger wrote the next
// one on after them (s.writtenOn); else the file is damaged (s.zeroSeen).
// Zero bytes before a record begins are a run between records, passed over.
// True when the record ends there.
bool ZeroIn(LogSplit& s, RulesRecord& r, size_t from, size_t to) {
  const void* zero = from < to ? std::memchr(s.buf.data() + from, '\0', to - from) : nullptr;
  if (!zero || (!r.fields && r.cutAt == UINT64_MAX)) return false;
  s.at = static_cast<size_t>(static_cast<const char*>(zero) - s.buf.data());
  bool opening = PassZeroRun(s);
  if (opening && r.fields) opening = r.names.IsOpening(RecordNames::Of(OpeningName(s.buf, s.at)));
  if (!opening) s.zeroSeen = true;
  else WrittenOn(s, r, r.begins != UINT64_MAX ? r.begins : r.cutAt);
  return true;
}

// Adds the field of name whose opening is at p to the record's names.
void AddField(LogSplit& s, RulesRecord& r, std::string_view name, size_t p, bool inside) {
  r.contactField = r.contactField || (s.given && AdifContactField(name));
  if (r.names.fields == 0) r.headerFirst = AdifHeaderField(name);
  if (r.begins == UINT64_MAX) r.begins = s.dropped + p;
  r.names.Add(name, inside);
}

// How reading a field went: it was read; the buffer was topped up to read it
// again from its opening; the record ends (zero bytes).
enum class FieldRead { Read, Again, End };

// Reads the field whose value at valueAt has the declared length (its
// opening at p, with the type indicator type): where its value ends, by the
// rules, and what the record keeps of it.
FieldRead ReadField(LogSplit& s, RulesRecord& r, size_t p, size_t valueAt, uint64_t length, char type) {
  r.run = 0;
  r.fields = true;
  // The value, and the markup its end may lie in, in one buffer, when the
  // text can hold them: memory follows what the file holds, not what a
  // length says. A value of megabytes passes through the stream.
  const uint64_t want = valueAt - p + length + kOpeningMax;
  if (s.buf.size() - p < want && !s.ended &&
      length <= s.buf.size() - valueAt + std::min(LogTextStream_MostLeft(s.text), uint64_t{1} << 62)) {
    if (length <= kValueHeldMax) {
      Refill(s, static_cast<size_t>(want));
      return FieldRead::Again;
    }
    LongValueHead head;
    const std::string opening(OpeningName(s.buf, p));  // the stream moves the buffer
    AddField(s, r, opening, p, false);
    const bool whole = PassLongValue(s, valueAt, length, r.names, AdifFieldKind(opening, type), r.keep ? &head : nullptr);
    if (s.zeroSeen) return FieldRead::End;
    r.names.Valued(0, false);
    r.rest.valid = false;
    if (!whole) r.pastEnd = true;
    else if (r.keep) KeepField(r.keep, KeptValue(opening, head.bytes, head.more));
    return FieldRead::Read;
  }
  // A length that may count characters: the text they may take too.
  const bool held = length <= s.buf.size() - valueAt;
  const bool inText = held && ByteEndInText(s.buf, valueAt + static_cast<size_t>(length));
  if (!s.ended && inText && s.buf.size() - valueAt < length * kBytesPerCharacterMost + kOpeningMax &&
      LengthMayCountCharacters(s.buf, valueAt, length)) {
    Refill(s, static_cast<size_t>(valueAt - p + length * kBytesPerCharacterMost + kOpeningMax));
    return FieldRead::Again;
  }
  // A value that holds markup: the rest of its record too, for whether its length stands.
  const size_t end = !held ? s.buf.size() : inText ? CharacterLengthEnd(s.buf, valueAt, length) : valueAt + length;
  if (!s.ended && held && s.buf.size() - end < kRestLook && std::memchr(s.buf.data() + valueAt, '<', end - valueAt)) {
    Refill(s, end - p + kRestLook);
    return FieldRead::Again;
  }
  const std::string_view name = OpeningName(s.buf, p);
  const bool inside = held && s.dropped + valueAt + length <= r.insideEnd;
  AddField(s, r, name, p, inside);
  const ValueEnd v = ValueEndAt(s.buf, valueAt, length, {s.ended, !s.crlf, &r.names, p, AdifValueKind::Text, &r.rest, s.dropped, &s.breaks});
  RestChain_Read(r.rest, s.dropped + p, s.dropped + v.at);
  if (ZeroIn(s, r, valueAt, v.at)) return FieldRead::End;
  const std::string_view value = std::string_view(s.buf).substr(valueAt, v.at - valueAt);
  const bool elsewhere = !v.pastEnd && v.at != valueAt + length;  // it ends elsewhere than its length says
  // What the value holds by its declared length counts too where it ended
  // a little before it: a length over its own end mark into the next
  // record's call. (One far too long, over many records, is none.)
  const std::string_view declared = !v.pastEnd && v.at < valueAt + length && valueAt + length - v.at <= kOpeningMax
                                        ? std::string_view(s.buf).substr(valueAt, static_cast<size_t>(length))
                                        : value;
  r.heldContact = r.heldContact || (std::memchr(declared.data(), '<', declared.size()) && HoldsContactOpening(declared, r.names));
  r.names.Valued(RecordNames::ValueOf(value), true, !v.pastEnd && v.at < valueAt + length);
  r.names.corrected = r.names.corrected || (elsewhere && !inside);
  if (v.pastEnd && !r.pastEnd) r.callWhenPastEnd = r.names.Holds("CALL"), r.dateWhenPastEnd = r.names.Holds("QSO_DATE");
  r.pastEnd = r.pastEnd || v.pastEnd;
  r.cutValue = r.cutValue || v.cut;
  // A length its value's type shows to be wrong that ends where a field
  // begins: the fields inside it are the markup the value held.
  if (v.heldMarkup) r.insideEnd = std::max(r.insideEnd, s.dropped + valueAt + length);
  // Where a length reaches past where its value ended, for the line a cut
  // found there names.
  if (!v.pastEnd && v.at < valueAt + length && r.begins >= s.overrunEnd && !r.overrunNext &&
      s.dropped + valueAt + length > s.overrunEnd)
    s.overrunEnd = s.dropped + valueAt + length, s.overrunBegins = r.begins;
  // A value that ends elsewhere than its length in bytes says is kept with
  // the length it was read by, so that the field reader reads it the same.
  std::string*& into = inside ? r.heldKeep : r.keep;
  if (into && value.size() > kValueHold) KeepField(into, KeptValue(name, value, false));
  else if (into && elsewhere) KeepField(into, ExactField(name, type, value));
  else if (into) KeepField(into, std::string_view(s.buf).substr(p, v.at - p));
  if (inside && r.heldKeep) r.heldKeep->push_back(' ');
  s.at = v.at;
  return FieldRead::Read;
}

// A "<" at p that begins no mark and no field, inside or before a record:
// the end of the text inside markup, a field's opening or a tag cut there,
// or text. True when the record ends there (the text does).
bool PassCutMarkup(LogSplit& s, RulesRecord& r, size_t p, RecordRead& read) {
  if (s.ended) {
    // The file ends inside markup: in its end mark (a record), in its
    // header mark, or in a field's opening or name (cut). Before a
    // record's first field, any tag begun is one of its fields, cut.
    const CutMarkup cut = CutMarkupAt(s.buf, p);
    if (cut != CutMarkup::None) {
      s.at = s.buf.size();
      read = cut == CutMarkup::EndOfHeader
                 ? RecordRead::End
                 : EndOfText(s, r, false, cut != CutMarkup::EndOfRecord || !r.fields, s.dropped + p);
      return true;
    }
  }
  if (CutOpeningAt(s.buf, p) || (r.fields && CutTagAt(s.buf, p) != std::string_view::npos)) {
    if (r.begins == UINT64_MAX) r.begins = s.dropped + p;
    r.cutTag = true;
  } else if (!r.fields && r.cutAt == UINT64_MAX) {
    size_t i = CutOpeningEnd(s.buf, p);
    while (i < s.buf.size() && IsBlank(s.buf[i])) ++i;
    if (i < s.buf.size() && s.buf[i] == '\0') r.cutAt = s.dropped + p;
  }
  r.run = 0;
  KeepPart(r.keep, r.run, "<");
  s.at = p + 1;
  return false;
}

}  // namespace

RecordRead ReadAdifRecordByRules(LogSplit& s, std::string* record) {
  RulesRecord r;
  r.keep = record;
  r.heldKeep = record ? &r.heldText : nullptr;
  r.names.openings = s.openings;
  r.names.openingCount = s.openingCount;
  r.overrunNext = s.overrunNext;
  s.overrunNext = false;
  for (;;) {
    // A mark is five bytes: keep them in one buffer.
    if (!Refill(s, 5)) return EndOfText(s, r, r.pastEnd, false, s.dropped + s.at);
    const size_t p = s.buf.find('<', s.at);
    if (p == std::string::npos) {
      if (ZeroIn(s, r, s.at, s.buf.size())) return RecordRead::End;
      KeepPart(r.keep, r.run, std::string_view(s.buf).substr(s.at));
      s.at = s.buf.size();
      continue;
    }
    if (ZeroIn(s, r, s.at, p)) return RecordRead::End;
    KeepPart(r.keep, r.run, std::string_view(s.buf).substr(s.at, p - s.at));
    s.at = p;
    // A mark or a field opening is read from one buffer.
    if (p + kOpeningMax > s.buf.size() && !s.ended) {
      Refill(s, kOpeningMax);
      continue;
    }
    if (const size_t n = MarkLength(s.buf, p, 'r')) {
      s.at = p + n;
      // An end mark after no field ends no record: a plain reader gives none.
      if (!r.fields && !r.cutTag && !r.cutValue) return RecordRead::Again;
      if (s.dropped + p < s.overrunEnd && s.overrunBegins == r.begins) s.overrunNext = true;
      return Ended(s, r);
    }
    if (const size_t n = MarkLength(s.buf, p, 'h')) {
      // What came before is the header: the records begin after it. After a
      // record, a contact's field before it is a record that a crash cut in
      // a value holding a pasted header, written on after it.
      if (r.contactField && !r.headerFirst) {
        RefuseCut(s, r);
        return RecordRead::End;
      }
      if (record) record->clear();
      s.at = p + n;
      return RecordRead::Again;
    }
    size_t valueAt;
    uint64_t length;
    char type = 0;
    if (ParseOpening(s.buf, p, valueAt, length, &type)) {
      if (ReadField(s, r, p, valueAt, length, type) == FieldRead::End) return RecordRead::End;
      continue;
    }
    if (RecordRead read; PassCutMarkup(s, r, p, read)) return read;
  }
}

}  // namespace logsplit
