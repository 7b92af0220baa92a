#pragma once
// ADIF text read two ways for the tests of declared lengths: as the program
// reads it (the splitter, then the field reader) and as a plain reader by
// lengths reads it; and generated logs whose values hold markup.
#include "ImportTestEnv.h"

#include "import/AdifFieldKinds.h"
#include "import/AdifValueEnd.h"
#include "import/LogTextCoding.h"

#include <algorithm>
#include <array>
#include <random>

namespace lengthtest {

using namespace importtest;

using Inputs = std::map<std::string, std::string>;  // input field name: its value as the reader hands it on

// A value as the reader hands it on: trimmed, decoded, line breaks as
// blanks, upper case; one over the frame's cap by its first cap bytes.
inline std::string AsHandedOn(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
  const bool longer = v.size() > kReaderFieldCap;
  std::string out = DecodeLogText(v.substr(0, kReaderFieldCap));
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  UpperCaseInPlace(out);
  return longer || out.size() > kReaderFieldCap ? out.substr(0, kReaderFieldCap) + " (longer)" : out;
}

// How the program read an ADIF text: the contacts of the records it gave,
// each read by the field reader as the reader thread reads it; the line (from
// 1) of the record it refused as cut short with the next written on after it
// (0: it read on to the end); whether it found zero bytes inside a record or
// the text cut inside one.
struct Reading {
  std::vector<Inputs> contacts;
  int64_t refusedLine = 0;
  bool damaged = false, cut = false;
};
// The line (from 1) of the byte at at, as the program counts lines: CR LF,
// CR and LF each end one.
inline int64_t LineAt(std::string_view text, size_t at) {
  int64_t line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    line += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ? 1 : 0;
  return line;
}
inline Reading ProgramReading(std::string_view text) {
  LogSplit split;
  LogTextStream_OpenMemory(split.text, text);
  Reading out;
  std::string record;
  while (NextAdifRecord(split, &record)) {
    QsoInputs in;
    ReadAdifContact(record, in, !split.crlf);
    Inputs& c = out.contacts.emplace_back();
    for (const QsoInputField& f : kQsoInputFields)
      if (!(in.*f.field).empty()) c[std::string(f.name)] = AsHandedOn(in.*f.field);
  }
  // Places count in the text as the stream gives it, without a byte-order mark.
  const std::string_view streamed = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  if (split.writtenOn) out.refusedLine = LineAt(streamed, static_cast<size_t>(split.writtenOnAt));
  out.damaged = split.zeroSeen;
  out.cut = split.cut;
  return out;
}

// The contacts of an ADIF text as the reader reads them.
inline std::vector<Inputs> ProgramContacts(std::string_view text) {
  Reading r = ProgramReading(text);
  EXPECT_FALSE(r.cut);
  return std::move(r.contacts);
}

// The contacts of an ADIF text as a plain reader by lengths takes them: each
// value exactly as long as its length says, "<EOR>" ends a record, "<EOH>"
// the header, and the first of a field's occurrences in a record counts.
inline std::vector<Inputs> PlainContacts(std::string_view text) {
  std::vector<std::map<std::string, std::string_view>> records;
  std::map<std::string, std::string_view> record;
  bool fields = false;
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
    // No tag is longer: a "<" far before the next ">" begins none.
    const size_t near = text.substr(i, adif_detail::kOpeningMax).find('>');
    if (near == std::string_view::npos) {
      ++i;
      continue;
    }
    const size_t close = i + near;
    std::string tag = UpperCaseRecord(text.substr(i + 1, close - i - 1));
    if (tag == "EOR" || tag == "EOH" || tag == "EOR:0" || tag == "EOH:0") {
      if (tag.starts_with("EOR") && fields) records.push_back(record);
      record.clear();
      fields = false;
      i = close + 1;
      continue;
    }
    const size_t colon = tag.find(':');
    const size_t digits = colon == std::string::npos ? 0 : std::min(tag.find_first_not_of("0123456789", colon + 1), tag.size());
    if (colon == std::string::npos || colon == 0 || digits == colon + 1 ||
        (digits < tag.size() && tag[digits] != ':') || tag.find_first_of(" <") != std::string::npos) {
      ++i;
      continue;
    }
    const size_t length = std::stoul(tag.substr(colon + 1, digits - colon - 1));
    const std::string name = tag.substr(0, colon);
    record.emplace(name, text.substr(close + 1, length));
    fields = true;
    i = std::min(text.size(), close + 1 + length);
  }
  if (fields) records.push_back(record);
  // As the reader hands its inputs on.
  std::vector<Inputs> out;
  for (const auto& r : records) {
    Inputs& inputs = out.emplace_back();
    for (const QsoInputField& f : kQsoInputFields)
      if (auto at = r.find(std::string(f.name)); at != r.end())
        if (std::string v = AsHandedOn(at->second); !v.empty()) inputs[at->first] = std::move(v);
  }
  return out;
}

inline std::string LowerCased(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

inline std::string Field(const std::string& name, const std::string& value) {
  return "<" + name + ":" + std::to_string(value.size()) + ">" + value;
}

// Where the splitter stops a pass over text: the line (from 1) of the record
// it found cut short with the next written on after it, 0 when it read on to
// the end.
inline int64_t WrittenOnLine(std::string_view text) {
  const Reading r = ProgramReading(text);
  EXPECT_FALSE(r.cut || r.damaged);
  return r.refusedLine;
}

// A record's fields, in order, and its text with a blank after each field.
using Fields = std::vector<std::pair<std::string, std::string>>;
inline std::string Written(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) out += Field(name, value) + " ";
  return out + "<EOR>\n";
}

// How a cut record read.
enum Outcome {
  kRefused,          // the pass stopped at the cut record's line
  kAsValid,          // the bytes give a valid log, read as a plain reader by lengths reads it
  kBeforeCall,       // cut before its call: read as one with what follows
  kOwnKept,          // its contact as far as written, beside every other whole
  // A single-line value cut, and the next record written on after a line
  // break: the bytes of a length its type proves wrong, read as its
  // correction gives them (TypeCorrected), the fields up to where the length
  // ends (the next record's call, or fields and an end mark pasted into the
  // value) as the cut record's.
  kTypeCorrected,
  // A multi-line value cut in a file of lone line breaks, the next record
  // written on at once: the bytes of a length that counts each of the
  // value's line breaks as two bytes (CountCorrected), read as its
  // correction gives them: the value ends where its bytes so counted give
  // the length.
  kCountCorrected,
  // A value cut one byte before a blank or a tag of the next record written
  // on: the bytes of a length one byte short (OneByteCorrected), read so.
  kOneByteCorrected,
  // The bytes of a valid log but for a writer's slip in one length that the
  // reader mends, in the next record written on after the cut: read as the
  // log with that slip mended gives them (SlipMended).
  kSlipMended,
  // A single-line value cut, the next record written on at once on its line,
  // whose length ends a few bytes into a field of that record: the bytes of
  // a line its length runs over (LineCorrected), read as that line.
  kLineCorrected,
  // A length of the cut record runs past the end of the file: the file ends
  // inside that value, a log still being written, refused as cut short
  // once it does not grow (EndsInsideALength).
  kStillWritten,
  kRefusedElsewhere,
  kDamaged,
  kNoCallOrDate,     // a contact without its call or date
  kInvented,         // a contact of a call, date and time that no record holds
  kDropped,          // a contact lost without a word
  kChanged,          // a contact's call, date or time changed
  kOutcomes
};
inline const char* const kOutcomeNames[kOutcomes] = {"refused at its line", "read as the valid log its bytes give",
                                              "cut before its call", "its contact kept",
                                              "read as the length its type proves wrong that its bytes give",
                                              "read as the length counting line breaks twice that its bytes give",
                                              "read as the length one byte short that its bytes give",
                                              "read as the valid log its bytes give with a writer's slip mended",
                                              "read as the single line its length runs over that its bytes give",
                                              "ends inside a length: a log still being written",
                                              "refused at another line",
                                              "damaged", "a contact of no call or date", "a contact invented",
                                              "a contact dropped", "a contact changed"};

// Whether a cut read otherwise than the README states.
inline bool Bad(Outcome o) { return o >= kRefusedElsewhere; }

inline std::string Key(const Inputs& in) {
  auto get = [&](const char* name) {
    const auto at = in.find(name);
    return at == in.end() ? std::string() : at->second;
  };
  return get("CALL") + "/" + get("QSO_DATE") + "/" + get("TIME_ON");
}

// What a cut's reading is held against: the log's contacts without the cut
// record (others) and the cut record's as written (own, at index among them).
struct CutExpectation {
  int64_t line;  // where the cut record begins
  size_t begins = 0;  // and its place in the text
  std::vector<Inputs> others;
  Inputs own;
  size_t index;
};

// Whether a field of text from from on, read by its length, runs past the
// end of text.
inline bool EndsInsideALength(std::string_view text, size_t from) {
  for (size_t i = text.find('<', from); i != std::string_view::npos; i = text.find('<', i + 1)) {
    size_t valueAt;
    uint64_t length;
    if (adif_detail::ParseOpening(text, i, valueAt, length) && length > text.size() - valueAt) return true;
  }
  return false;
}

inline Outcome Classify(const Reading& read, const std::string& cut, const CutExpectation& want, bool beforeCall) {
  if (read.cut && !read.damaged && !read.refusedLine && EndsInsideALength(cut, want.begins)) return kStillWritten;
  if (read.damaged || read.cut) return kDamaged;
  if (read.refusedLine) return read.refusedLine == want.line ? kRefused : kRefusedElsewhere;
  const std::vector<Inputs>& got = read.contacts;
  if (got == PlainContacts(cut)) return kAsValid;
  std::vector<std::string> keys, others;
  for (const Inputs& in : got) keys.push_back(Key(in));
  for (const Inputs& in : want.others) others.push_back(Key(in));
  auto calls = [](const std::vector<Inputs>& v) {
    std::vector<std::string> out;
    for (const Inputs& in : v)
      if (in.count("CALL")) out.push_back(in.at("CALL"));
    return out;
  };
  if (beforeCall && calls(got) == calls(want.others)) return kBeforeCall;
  // The cut contact: each of its call, date and time as written, or not yet.
  auto ownSoFar = [&](const Inputs& in) {
    for (const char* name : {"CALL", "QSO_DATE", "TIME_ON"})
      if (in.count(name) && (!want.own.count(name) || in.at(name) != want.own.at(name))) return false;
    return in.count("CALL") > 0;
  };
  if (got.size() == others.size() + 1 && want.index < got.size() && ownSoFar(got[want.index])) {
    std::vector<std::string> rest = keys;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(want.index));
    if (rest == others) return kOwnKept;
  }
  for (const Inputs& in : got)
    if (!in.count("CALL") || !in.count("QSO_DATE")) return kNoCallOrDate;
  for (size_t i = 0; i < got.size(); ++i)
    if (std::find(others.begin(), others.end(), keys[i]) == others.end() && !ownSoFar(got[i])) return kInvented;
  return got.size() < others.size() + 1 ? kDropped : kChanged;
}

// Where the opening of the field whose value begins at valueAt is, and its
// declared length; false where no opening ends there.
inline bool OpeningOf(const std::string& text, size_t valueAt, size_t& open, uint64_t& length) {
  open = text.rfind('<', valueAt - 1);
  size_t at;
  return open != std::string::npos && adif_detail::ParseOpening(text, open, at, length) && at == valueAt;
}

// text with the opening at open, of the value at valueAt, declaring length.
inline std::string WithLength(const std::string& text, size_t open, size_t valueAt, uint64_t length) {
  return text.substr(0, open) + "<" + std::string(adif_detail::OpeningName(text, open)) + ":" + std::to_string(length) +
         ">" + text.substr(valueAt);
}

// text with the length of the single-line value at valueAt set to end at its
// first field or mark, when the length holds a line break: the correction of
// a length its type proves wrong. "" when it holds none, or no such markup.
inline std::string TypeCorrected(const std::string& text, size_t valueAt) {
  size_t open;
  uint64_t length;
  if (!OpeningOf(text, valueAt, open, length)) return "";
  const size_t end = valueAt + static_cast<size_t>(std::min<uint64_t>(length, text.size() - valueAt));
  if (text.find_first_of("\r\n", valueAt) >= end) return "";
  size_t first = text.find('<', valueAt);
  while (first < end && !adif_detail::IsMarkup(text, first)) first = text.find('<', first + 1);
  if (first >= end) return "";
  return WithLength(text, open, valueAt, first - valueAt);
}

// text with the length of the value at valueAt set to end where the value's
// bytes before, each lone line break counted as two (a writer that counted
// it as CR LF), give its length, when the value holds no CR LF. "" when no
// place before its length's end does.
inline std::string CountCorrected(const std::string& text, size_t valueAt) {
  size_t open;
  uint64_t length;
  if (!OpeningOf(text, valueAt, open, length) || length > text.size() - valueAt) return "";
  const size_t end = valueAt + static_cast<size_t>(length);
  if (text.substr(valueAt, end - valueAt).find("\r\n") != std::string::npos) return "";
  size_t counted = valueAt, x = valueAt;
  while (counted < end) counted += text[x] == '\n' || text[x] == '\r' ? 2 : 1, ++x;
  if (counted != end || x == end) return "";
  return WithLength(text, open, valueAt, x - valueAt);
}

// text with the length of the single-line value at valueAt ending where its
// text ends before the blanks and the field's opening its length runs a few
// bytes into, as the reading of a line its length runs over; "" where the
// length ends in no opening so, or the text holds a line break.
inline std::string LineCorrected(const std::string& text, size_t valueAt) {
  size_t open, inner;
  uint64_t length, innerLength;
  if (!OpeningOf(text, valueAt, open, length) || length > text.size() - valueAt) return "";
  const size_t end = valueAt + static_cast<size_t>(length), q = text.rfind('<', end - 1);
  if (q == std::string::npos || q <= valueAt || !adif_detail::IsBlank(text[q - 1]) ||
      !adif_detail::ParseOpening(text, q, inner, innerLength) || inner <= end)
    return "";
  size_t own = q;
  while (own > valueAt && adif_detail::IsBlank(text[own - 1])) --own;
  if (text.substr(valueAt, own - valueAt).find_first_of("\r\n") != std::string::npos) return "";
  return WithLength(text, open, valueAt, own - valueAt);
}

// text with the length of the value at valueAt one byte longer, as the
// correction of a length one byte short; "" where the text ends first.
inline std::string OneByteCorrected(const std::string& text, size_t valueAt) {
  size_t open;
  uint64_t length;
  if (!OpeningOf(text, valueAt, open, length) || length >= text.size() - valueAt) return "";
  return WithLength(text, open, valueAt, length + 1);
}

// Where the value of record (read by lengths) begins that a cut after its
// first k bytes falls inside (from right after its opening to its last
// byte); npos when the cut falls between fields.
inline size_t CutValueAt(std::string_view record, size_t k) {
  for (size_t i = record.find('<'); i != std::string_view::npos && i < k; i = record.find('<', i)) {
    size_t valueAt;
    uint64_t length;
    if (!adif_detail::ParseOpening(record, i, valueAt, length)) {
      ++i;
      continue;
    }
    if (valueAt <= k && k < valueAt + length) return valueAt;
    i = valueAt + static_cast<size_t>(length);
  }
  return std::string_view::npos;
}

// Text with its line breaks written as \r and \n, on one line.
inline std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Where the record's own field name (upper case) opens in text, read by
// lengths: no field inside a value; npos when it holds none.
inline size_t OwnFieldAt(std::string_view text, const std::string& name, size_t from = 0) {
  for (size_t i = text.find('<', from); i != std::string_view::npos; i = text.find('<', i)) {
    size_t valueAt;
    uint64_t length;
    if (!adif_detail::ParseOpening(text, i, valueAt, length)) {
      ++i;
      continue;
    }
    if (UpperCaseRecord(adif_detail::OpeningName(text, i)) == name) return i;
    i = valueAt + static_cast<size_t>(length);
  }
  return std::string_view::npos;
}

// A record that a crash cut, as it was written whole, between the log's
// text before it and the records its logger wrote on after the cut.
struct CutSource {
  std::string group;  // the tally it counts in
  std::string head, record, after;
  size_t from = 1;    // the first cut: record[0, from) is written
  size_t stride = 1;  // every how many bytes it is cut
  // Where the record's values that hold markup begin and end: cuts inside
  // them are counted apart too.
  std::vector<std::pair<size_t, size_t>> markupValues;
  // A writer's slip in a length that the reader mends, in the record written
  // on after the cut: its text as written and with the right length, and
  // where it begins in after (npos: none).
  std::string slip = {}, slipMended = {};
  size_t slipInAfter = std::string::npos;
};

// cut (source's record cut after k bytes, then gap bytes and its after) with
// the slip in after mended; "" when after holds none.
inline std::string SlipMended(const CutSource& source, const std::string& cut, size_t k, size_t gap) {
  if (source.slip.empty() || source.slipInAfter == std::string::npos) return "";
  return std::string(cut).replace(source.head.size() + k + gap + source.slipInAfter, source.slip.size(), source.slipMended);
}

struct Tally {
  std::array<size_t, kOutcomes> counts{}, inMarkupValues{};
  std::vector<std::string> bad;  // the first few bad cuts, for the report
};

inline void Sweep(const CutSource& source, Tally& tally) {
  CutExpectation want;
  {
    const Reading whole = ProgramReading(source.head + source.after), own = ProgramReading(source.head + source.record);
    ASSERT_EQ(whole.refusedLine, 0) << source.group;
    ASSERT_EQ(own.refusedLine, 0) << source.group;
    want.others = whole.contacts;
    want.index = ProgramReading(source.head).contacts.size();
    ASSERT_EQ(own.contacts.size(), want.index + 1) << source.group;
    want.own = own.contacts.back();
  }
  want.begins = source.head.size() + source.record.find('<');
  want.line = LineAt(source.head + source.record, want.begins);
  const size_t call = OwnFieldAt(source.record, "CALL");
  const size_t eor = UpperCaseRecord(source.record).rfind("<EOR>");
  for (size_t k = source.from; k <= eor + 4; k += source.stride)
    for (const std::string gap : {"", "\r\n"}) {
      const std::string cut = source.head + source.record.substr(0, k) + gap + source.after;
      const Reading read = ProgramReading(cut);
      Outcome o = Classify(read, cut, want, k <= call);
      bool inMarkup = false;
      for (const auto& [from, to] : source.markupValues) inMarkup = inMarkup || (k > from && k <= to);
      // The bytes of a slip in the cut value's length, read as its
      // correction gives them.
      if (const size_t valueAt = CutValueAt(source.record, k); Bad(o) && !read.refusedLine && valueAt != std::string::npos) {
        const size_t at = source.head.size() + valueAt;
        const bool line = adif_detail::OpeningKind(source.record, source.record.rfind('<', valueAt - 1)) != AdifValueKind::Text;
        const std::pair<std::string, Outcome> corrections[] = {{line ? TypeCorrected(cut, at) : std::string(), kTypeCorrected},
                                                               {CountCorrected(cut, at), kCountCorrected},
                                                               {OneByteCorrected(cut, at), kOneByteCorrected},
                                                               {line ? LineCorrected(cut, at) : std::string(), kLineCorrected}};
        for (const auto& [corrected, outcome] : corrections)
          if (Bad(o) && !corrected.empty() && read.contacts == PlainContacts(corrected)) o = outcome;
      }
      if (Bad(o) && !read.refusedLine && !read.damaged && !read.cut) {
        const std::string mended = SlipMended(source, cut, k, gap.size());
        if (!mended.empty() && read.contacts == PlainContacts(mended)) o = kSlipMended;
      }
      ++tally.counts[o];
      if (inMarkup) ++tally.inMarkupValues[o];
      if (std::getenv("TC_ADIF_SWEEP_ALL")) std::fprintf(stderr, "%s\t%s\t%s\n", kOutcomeNames[o], source.group.c_str(), Escaped(cut).c_str());
      if (o >= kRefusedElsewhere && std::getenv("TC_ADIF_SWEEP_SHOW"))
        std::fprintf(stderr, "%s\t%s\t%s\n", kOutcomeNames[o], source.group.c_str(), Escaped(cut).c_str());
      if (o >= kRefusedElsewhere && tally.bad.size() < 12)
        tally.bad.push_back(std::string(kOutcomeNames[o]) + ": ..." +
                            source.record.substr(k > 70 ? k - 70 : 0, std::min<size_t>(k, 70)) + "|" +
                            (gap.empty() ? "" : "CR LF|") + source.after.substr(0, 50));
    }
}

inline std::string Report(const std::string& group, const Tally& t) {
  auto line = [](const std::array<size_t, kOutcomes>& counts) {
    size_t all = 0;
    for (const size_t n : counts) all += n;
    std::string out = std::to_string(all) + " cuts";
    for (int o = 0; o < kOutcomes; ++o)
      if (counts[o]) out += ", " + std::to_string(counts[o]) + " " + kOutcomeNames[o];
    return out;
  };
  std::string out = group + ": " + line(t.counts);
  if (t.inMarkupValues != std::array<size_t, kOutcomes>{}) out += "\n  of them inside values holding markup: " + line(t.inMarkupValues);
  for (const std::string& b : t.bad) out += "\n    " + b;
  return out;
}

// Expects no cut of the tally to have read otherwise than the README states.
inline void ExpectNoBadCut(const std::string& group, const Tally& t) {
  size_t bad = 0;
  for (int o = kRefusedElsewhere; o < kOutcomes; ++o) bad += t.counts[o];
  EXPECT_EQ(bad, 0u) << Report(group, t);
}

// A generated log's record: its text, end mark and CR LF included, where
// its field holding markup opens (npos: none), and where its call opens.
struct GeneratedRecord {
  std::string text;
  size_t holderAt = std::string::npos, callAt = std::string::npos;
  std::vector<std::pair<size_t, size_t>> holderValues;  // where each write of its value begins and ends
};

// How a generated log writes its records: the field they open with (CALL,
// BAND or APP_X_ID; "" for fields in any order) and its line break (CR LF,
// LF or CR).
struct GeneratedStyle {
  std::string opening;
  std::string br = "\r\n";
};

// Records of which half hold markup by its right length in a text field (a
// call's field after text, part of an opening, a date's field, an end mark,
// the log's opening field, a pasted record whole or ending anywhere, pasted
// records after each other, a pasted header, a pasted record cut inside an
// opening with another after it, fields written twice, now and then 16 KiB
// of pasted records, in the multi-line fields with line breaks): that field
// now and then written twice with the value it had, or else in one record of
// 30 any field so. A record in five writes its tags in lower case, one in
// four a state with a remark after it, as LoTW does.
inline std::vector<GeneratedRecord> GeneratedRecords(unsigned seed, int records, const GeneratedStyle& style) {
  const std::string& opening = style.opening;
  const std::string& br = style.br;
  std::mt19937 random(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto call = [&] {
    const char* const prefixes[] = {"DL", "VK", "K", "G", "F", "JA", "OH", "EA8", "ZZ"};
    std::string out = prefixes[pick(9)] + std::to_string(pick(10));
    for (size_t i = 0, n = 2 + pick(2); i < n; ++i) out += static_cast<char>('A' + pick(26));
    return out;
  };
  auto date = [&](int year) {
    char text[9];
    std::snprintf(text, sizeof text, "%04d%02zu%02zu", year, 1 + pick(12), 1 + pick(28));
    return std::string(text);
  };
  auto time = [&] {
    char text[5];
    std::snprintf(text, sizeof text, "%02zu%02zu", pick(24), pick(60));
    return std::string(text);
  };
  // A pasted record's first fields (all of them, or from one on) and, now
  // and then, its end mark.
  auto pastedRecord = [&](bool lines, bool whole = false) {
    std::vector<std::string> fields = {Field("CALL", call()), Field("QSO_DATE", date(2023)), Field("TIME_ON", time()),
                                       Field("BAND", "15M"), Field("MODE", "CW")};
    if (opening == "APP_X_ID") fields.insert(fields.begin(), Field("APP_X_ID", "L" + std::to_string(pick(10))));
    if (opening.empty() || pick(3) == 0) std::shuffle(fields.begin(), fields.end(), random);
    std::string out;
    for (size_t i = 0, n = whole ? fields.size() : 1 + pick(fields.size()); i < n; ++i)
      out += (i ? (lines ? br : " ") : "") + fields[i];
    return out + (whole || pick(5) < 3 ? " <EOR>" : "");
  };
  const std::string holders[] = {"COMMENT", "NOTES", "QSLMSG", "APP_X_MEMO", "NAME", "ADDRESS", "USERDEF1", "QTH", "notes"};
  std::vector<GeneratedRecord> out;
  for (int r = 0; r < records; ++r) {
    Fields fields = {{"CALL", call()}, {"QSO_DATE", date(2024)}, {"TIME_ON", time()}, {"BAND", "20M"}, {"MODE", "CW"}};
    if (pick(3) == 0) fields.push_back({"QTH", "Berlin"});
    if (pick(4) == 0) fields.push_back({"STATE", "WI"});
    if (opening == "BAND") std::swap(fields[0], fields[3]);
    if (opening.empty()) std::shuffle(fields.begin(), fields.end(), random);
    if (opening == "APP_X_ID") fields.insert(fields.begin(), {"APP_X_ID", "a" + std::to_string(pick(10))});
    std::string holder;
    bool twice = false;
    if (pick(2) == 0) {
      holder = holders[pick(std::size(holders))];
      std::erase_if(fields, [&](const auto& f) { return UpperCaseRecord(f.first) == UpperCaseRecord(holder); });
      const bool text = AdifFieldKind(holder, 0) == AdifValueKind::Text;
      const std::string lineBreak = text ? br : " ";
      std::string value;
      switch (pick(16)) {
        case 0: value = "QSL via " + Field("CALL", call()); break;
        case 1: value = Field("CALL", call()).substr(0, 2 + pick(7)) + " a <b:3 c :7>"; break;
        case 2: value = "see " + Field("QSO_DATE", "20240101") + " here"; break;
        case 3: value = "tnx <EOR> 73"; break;
        case 4: value = pastedRecord(text && pick(2)); value.resize(1 + pick(value.size())); break;
        case 5: value = "pse qsl " + pastedRecord(text && pick(2)) + " tnx"; break;
        case 6: {
          // The record's own opening field alone, as some loggers copy it.
          const std::string name = opening.empty() ? "CALL" : opening;
          value = Field(name, std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; })->second);
          break;
        }
        case 7: value = "qsl via <call:6>dl1abc tnx"; break;
        case 8: value = "QSL via " + Field("CALL", call()) + " tnx " + Field("CALL", call()) + " <TIME_ON:6>115426"; break;
        case 9: value = "a <b:3 c <x:2>"; break;
        case 10: value = "QSL via " + Field("CALL", call()) + lineBreak + pastedRecord(text && pick(2), true); break;
        case 11: {
          // A pasted record cut inside an opening, another pasted after it.
          const std::string cut = pastedRecord(false, true);
          value = cut.substr(0, cut.find("<CALL:") + 2 + pick(5)) + lineBreak + pastedRecord(text && pick(2), true);
          break;
        }
        case 12: value = pastedRecord(false, true).substr(0, 40) + " " + pastedRecord(false, true).substr(0, 40); break;
        case 13: value = "<NAME:3>Bob <QTH:4>Graz <NAME:3>Bob <QTH:4>Graz"; break;
        case 14: value = "<ADIF_VER:5>3.1.4 <PROGRAMID:4>test <EOH>" + lineBreak + pastedRecord(text && pick(2)); break;
        default:
          // Records pasted one after the other, each whole with its end
          // mark; now and then 16 KiB of them.
          for (size_t i = 0, n = pick(40) == 0 ? 200 : 1 + pick(3); i < n || (n == 200 && value.size() < (16 << 10)); ++i) {
            std::string one = pastedRecord(text);
            value += (one.ends_with("<EOR>") ? one : one + " <EOR>") + lineBreak;
          }
      }
      // A line break only where the field's type allows one.
      if (AdifKindForbids(AdifFieldKind(holder, 0), value)) value = "QSL via " + Field("CALL", call());
      // After the field the log's records open with.
      const size_t first = opening.empty() ? 0 : 1;
      fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(first + pick(fields.size() + 1 - first)), {holder, value});
      // Now and then written twice, with the value it had.
      if (pick(4) == 0 && (twice = true))
        fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(first + pick(fields.size() + 1 - first)), {holder, value});
    }
    // One field written twice at most: a record whose first two fields come
    // again is a cut one written anew.
    if (!twice && pick(30) == 0) {
      const size_t f = pick(fields.size());
      fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(f + 1 + pick(fields.size() - f)), fields[f]);
    }
    const std::string gaps[] = {" ", "", " " + br};
    const std::string gap = gaps[pick(3)];
    const bool lower = pick(5) == 0;
    GeneratedRecord& g = out.emplace_back();
    for (const auto& [name, value] : fields) {
      std::string field = Field(lower ? LowerCased(name) : name, value);
      if (name == holder) {
        if (g.holderAt == std::string::npos) g.holderAt = g.text.size();
        const size_t valueAt = g.text.size() + field.size() - value.size();
        g.holderValues.push_back({valueAt, valueAt + value.size()});
      }
      if (name == "CALL" && g.callAt == std::string::npos) g.callAt = g.text.size();
      // A remark after the value, a blank before it.
      g.text += field + (name == "STATE" ? " // Wisconsin" + br : gap);
    }
    g.text += "<EOR>" + br;
  }
  return out;
}

// A generated log's header, its line break written as "\n".
inline const std::string kGeneratedHead = "<ADIF_VER:5>3.1.4 <PROGRAMID:4>test <EOH>\n";

}  // namespace lengthtest
