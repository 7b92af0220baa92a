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

// The field as a record keeps a value that ends before its declared length:
// its bytes with their own length and the type indicator of its opening.
std::string ExactField(std::string_view name, char type, std::string_view value) {
  std::string out;
  out.reserve(name.size() + value.size() + 24);
  out.append("<").append(name).append(":").append(std::to_string(value.size()));
  if (type) out.append(":").append(1, type);
  return out.append(">").append(value);
}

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
  if (straddled == none && LengthStands(s.buf, std::string_view::npos, pos, scan)) return finish(pos);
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


}  // namespace

RecordRead ReadAdifRecordByRules(LogSplit& s, std::string* record) {
  std::string* keep = record;
  std::string heldText;  // the fields inside a length its type proved wrong
  std::string* heldKeep = record ? &heldText : nullptr;
  size_t run = 0;
  bool fields = false;   // the record holds a field opening
  bool pastEnd = false;  // and a length that ran past the end of the text
  RecordNames names;
  names.openings = s.openings;
  names.openingCount = s.openingCount;
  RestChain rest;  // the rest of the record after a value that holds markup, read once
  // The furthest end of a length its value's type showed to be wrong that
  // ends where a field begins (RecordNames::Add's inside).
  uint64_t insideEnd = 0;
  // Where the record's first field (or an opening cut before it) begins in
  // the text, and whether it holds an opening cut before its ">".
  uint64_t begins = UINT64_MAX;
  bool cutOpening = false;
  // Where an opening cut before its ">" and followed by zero bytes, before
  // any field, begins.
  uint64_t cutAt = UINT64_MAX;
  // A record was given before this one and this one holds a contact's field.
  bool contactField = false;
  // A value holds a contact's start (HoldsContactOpening).
  bool heldContact = false;
  // Whether the record held its call and its date when a length first ran
  // past the text's end (pastEnd).
  struct {
    bool call = false, date = false;
  } whenPastEnd;
  auto markupAt = [&](size_t p) {
    if (begins == UINT64_MAX) begins = s.dropped + p;
  };
  // A record that begins inside the declared length of a value of an
  // earlier record, which ended before it, or right after an end mark that
  // lay inside such a length, is that record's rest: a cut found in it is
  // the earlier record's.
  const bool overrunNext = s.overrunNext;
  s.overrunNext = false;
  auto writtenOn = [&](uint64_t at) {
    s.writtenOn = true;
    s.writtenOnAt = at < s.overrunEnd || overrunNext ? s.overrunBegins : at;
  };
  // At its end mark, or at the end of the text without one: a record cut
  // short and written on after is none.
  auto ended = [&] {
    // A value holds a contact's start while the record gives no call or
    // date of its own: the record was cut inside that value. So is one that
    // gained its call or date after a length that ran past the text's end:
    // what followed the length was its own value, a contact pasted into it.
    if (heldContact && !(names.Holds("CALL") && names.Holds("QSO_DATE"))) cutOpening = true;
    if (pastEnd && ((!whenPastEnd.call && names.Holds("CALL")) || (!whenPastEnd.date && names.Holds("QSO_DATE"))))
      cutOpening = true;
    if (!cutOpening && !names.StartsOver()) {
      if (names.count > 0) SawOpening(s, names.first[0].name);
      s.given = true;
      if (heldKeep) KeepField(keep, heldText);
      return RecordRead::Record;
    }
    writtenOn(begins);
    s.unended = false;
    return RecordRead::End;
  };
  auto endOfText = [&](bool pastEndOfText, bool cutTag) {
    return RecordAtEndOfText(s, fields, pastEndOfText, cutTag) ? ended() : RecordRead::End;
  };
  // Zero bytes in s.buf[from, to) once the record has begun (a field, or an
  // opening cut before its ">"): a crash zero-filled what its logger had not
  // written. Followed by a record's opening (the record's first field, or
  // the log's; any field after an opening cut before its length, which no
  // field goes on from), they end a record cut short, and the logger wrote
  // the next one on after them (s.writtenOn); else the file is damaged
  // (s.zeroSeen). Zero bytes before a record begins are a run between
  // records, passed over.
  auto zeroIn = [&](size_t from, size_t to) {
    const void* zero = from < to ? std::memchr(s.buf.data() + from, '\0', to - from) : nullptr;
    if (!zero || (!fields && cutAt == UINT64_MAX)) return false;
    s.at = static_cast<size_t>(static_cast<const char*>(zero) - s.buf.data());
    bool opening = PassZeroRun(s);
    if (opening && fields) {
      const uint64_t h = RecordNames::Of(OpeningName(s.buf, s.at));
      opening = names.IsOpening(h);
    }
    if (!opening) {
      s.zeroSeen = true;
      return true;
    }
    writtenOn(begins != UINT64_MAX ? begins : cutAt);
    return true;
  };
  for (;;) {
    // A mark is five bytes: keep them in one buffer.
    if (!Refill(s, 5)) return endOfText(pastEnd, false);
    const size_t p = s.buf.find('<', s.at);
    if (p == std::string::npos) {
      if (zeroIn(s.at, s.buf.size())) return RecordRead::End;
      KeepPart(keep, run, std::string_view(s.buf).substr(s.at));
      s.at = s.buf.size();
      continue;
    }
    if (zeroIn(s.at, p)) return RecordRead::End;
    KeepPart(keep, run, std::string_view(s.buf).substr(s.at, p - s.at));
    s.at = p;
    // A mark or a field opening is read from one buffer.
    if (p + kOpeningMax > s.buf.size() && !s.ended) {
      Refill(s, kOpeningMax);
      continue;
    }
    if (const size_t n = MarkLength(s.buf, p, 'r')) {
      s.at = p + n;
      // An end mark after no field ends no record: a plain reader gives none.
      if (!fields && !cutOpening) return RecordRead::Again;
      if (s.dropped + p < s.overrunEnd && s.overrunBegins == begins) s.overrunNext = true;
      return ended();
    }
    if (const size_t n = MarkLength(s.buf, p, 'h')) {
      // What came before is the header: the records begin after it. After a
      // record, a contact's field before it is a record that a crash cut in
      // a value holding a pasted header, written on after it.
      if (contactField) {
        writtenOn(begins);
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
        contactField = contactField || (s.given && AdifContactField(opening));
        markupAt(p);
        names.Add(opening);
        const bool whole = PassLongValue(s, valueAt, length, names, AdifFieldKind(opening, type), keep ? &head : nullptr);
        if (s.zeroSeen) return RecordRead::End;
        names.Valued(0, false);
        rest.valid = false;
        if (!whole) pastEnd = true;
        else if (keep) KeepField(keep, KeptValue(opening, head.bytes, head.more));
        continue;
      }
      // A length that may count characters: the text they may take too.
      const bool held = length <= s.buf.size() - valueAt;
      const bool inText = held && ByteEndInText(s.buf, valueAt + static_cast<size_t>(length));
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
      contactField = contactField || (s.given && AdifContactField(name));
      markupAt(p);
      const bool inside = held && s.dropped + valueAt + length <= insideEnd;
      names.Add(name, inside);
      const ValueEnd v = ValueEndAt(s.buf, valueAt, length, {s.ended, !s.crlf, &names, p, AdifValueKind::Text, &rest, s.dropped, &s.breaks});
      RestChain_Read(rest, s.dropped + p, s.dropped + v.at);
      if (zeroIn(valueAt, v.at)) return RecordRead::End;
      const std::string_view value = std::string_view(s.buf).substr(valueAt, v.at - valueAt);
      heldContact = heldContact || (v.at > valueAt && std::memchr(value.data(), '<', value.size()) &&
                                    HoldsContactOpening(value, names));
      names.Valued(RecordNames::ValueOf(value), true, !v.pastEnd && v.at < valueAt + length);
      names.corrected = names.corrected || (!v.pastEnd && v.at != valueAt + length && !inside);
      if (v.pastEnd && !pastEnd) whenPastEnd = {names.Holds("CALL"), names.Holds("QSO_DATE")};
      pastEnd = pastEnd || v.pastEnd;
      cutOpening = cutOpening || v.cut;
      // A length its value's type shows to be wrong that ends where a field
      // begins: the fields inside it are the markup the value held.
      if (v.heldMarkup) insideEnd = std::max(insideEnd, s.dropped + valueAt + length);
      // A value that ends elsewhere than its length in bytes says is kept
      // with the length it was read by, so that the field reader reads it the same.
      if (!v.pastEnd && v.at < valueAt + length && begins >= s.overrunEnd && !overrunNext &&
          s.dropped + valueAt + length > s.overrunEnd)
        s.overrunEnd = s.dropped + valueAt + length, s.overrunBegins = begins;
      // Fields inside a length its type proved wrong are kept after the
      // record's own, which the field reader then finds first.
      std::string*& into = inside ? heldKeep : keep;
      if (into && value.size() > kValueHold) KeepField(into, KeptValue(name, value, false));
      else if (into && !v.pastEnd && v.at != valueAt + length) KeepField(into, ExactField(name, type, value));
      else if (into) KeepField(into, std::string_view(s.buf).substr(p, v.at - p));
      if (inside && heldKeep) heldKeep->push_back(' ');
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
        if (cut == CutMarkup::EndOfHeader) return RecordRead::End;
        return endOfText(false, cut != CutMarkup::EndOfRecord || !fields);
      }
    }
    if (CutOpeningAt(s.buf, p) || (fields && CutTagAt(s.buf, p) != std::string_view::npos)) {
      markupAt(p);
      cutOpening = true;
    } else if (!fields && cutAt == UINT64_MAX) {
      size_t i = CutOpeningEnd(s.buf, p);
      while (i < s.buf.size() && IsBlank(s.buf[i])) ++i;
      if (i < s.buf.size() && s.buf[i] == '\0') cutAt = s.dropped + p;
    }
    run = 0;
    KeepPart(keep, run, "<");
    s.at = p + 1;
  }
}


}  // namespace logsplit
