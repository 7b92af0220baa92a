// Valid ADIF logs and crash cuts of them, held against a plain reader by
// lengths. A record whose lengths give a whole record, as written or once a
// writer's slip in one of them is mended, reads as that reader reads it with
// the slip mended, whatever its values hold and whatever a writer put after
// them (one table); a record that a crash cut short, with the next records
// written on after it, stops the pass at its line or reads as the README
// states, and no contact is lost, changed or invented without a word (a
// test for each group of cuts, so that they run side by side).
// TC_ADIF_SWEEP_SCALE (a whole number, 1 by default) widens the cut sweeps
// for a run outside the suite; TC_ADIF_SWEEP_SHOW set prints every cut that
// read otherwise, whole, on a line of its own, and TC_ADIF_SWEEP_ALL every
// cut with how it read (to hold two builds' readings against each other).
#include "AdifLengthsEnv.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace lengthtest {
namespace {

int SweepScale() {
  const char* scale = std::getenv("TC_ADIF_SWEEP_SCALE");
  return scale && std::atoi(scale) > 0 ? std::atoi(scale) : 1;
}

std::string WithBreaks(const std::string& text, const std::string& br) {
  std::string out;
  for (const char c : text) out += c == '\n' ? br : std::string(1, c);
  return out;
}

// A record of a call, date and time on 40 m, with fields between its time
// and its band.
std::string Contact(const std::string& call, const std::string& date, const std::string& time, const std::string& br,
                    const std::string& between = "") {
  return Field("CALL", call) + " " + Field("QSO_DATE", date) + " " + Field("TIME_ON", time) + " " + between +
         "<BAND:3>40M <MODE:3>FT8 <EOR>" + br;
}

// Values that hold markup by their right lengths, as logs write them: a
// call's field after text with another call and a time, part of a tag, a
// call's field with a whole pasted record after it, a pasted record cut
// inside an opening with another after it, two pasted records without their
// end marks, a name and a QTH written twice.
std::vector<std::string> MarkupPayloads(const std::string& br) {
  const std::string pasted = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101 <BAND:3>15M <MODE:2>CW <EOR>";
  return {"QSL via <CALL:6>DL1ABC tnx <CALL:6>ZZ1BAA <TIME_ON:6>115426",
          "a <b:3 c <x:2>",
          "QSL via <CALL:6>DL1ABC" + br + pasted,
          "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <CALL:6" + br + pasted,
          "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101 <CALL:6>ZZ8ZZZ <QSO_DATE:8>20200102",
          "<NAME:3>Bob <QTH:4>Graz <NAME:3>Bob <QTH:4>Graz"};
}

// The records of a real log by a plain reading of its lengths: where each
// begins (its first tag after the previous end mark) and ends (after its end
// mark and the line break after it), and where its header ends.
struct LogRecords {
  size_t headerEnd = 0;
  std::vector<std::pair<size_t, size_t>> records;
};
LogRecords PlainRecords(std::string_view text) {
  LogRecords out;
  size_t begins = std::string::npos;
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
    const std::string tag = UpperCaseRecord(text.substr(i, 5));
    size_t valueAt;
    uint64_t length;
    if (tag == "<EOH>" || tag == "<EOR>") {
      size_t end = i + 5;
      while (end < text.size() && (text[end] == '\r' || text[end] == '\n')) ++end;
      if (tag == "<EOH>") out.headerEnd = end, out.records.clear();
      else if (begins != std::string::npos) out.records.push_back({begins, end});
      begins = std::string::npos;
      i = end;
      continue;
    }
    if (!adif_detail::ParseOpening(text, i, valueAt, length)) {
      ++i;
      continue;
    }
    if (begins == std::string::npos) begins = i;
    i = valueAt + static_cast<size_t>(length);
  }
  return out;
}

// The ten-record logs' contacts: DL1AA on the 1st at 1100 ... DL0JJ on the
// 10th at 2000, on 40 m, their fields in the order of Contact or opening with
// the field named opening.
std::string NthCall(int n) { return "DL" + std::to_string(n % 10) + std::string(2, static_cast<char>('A' + n - 1)); }
std::string NthDate(int n) { return "202401" + std::string(n < 10 ? "0" : "") + std::to_string(n); }
std::string NthTime(int n) { return std::to_string(10 + n) + "00"; }
std::vector<std::string> NthFields(int n, const std::string& opening) {
  std::vector<std::string> fields = {Field("CALL", NthCall(n)) + " ", Field("QSO_DATE", NthDate(n)) + " ",
                                     Field("TIME_ON", NthTime(n)) + " ", "<BAND:3>40M ", "<MODE:3>FT8 "};
  const auto first = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) { return f.starts_with("<" + opening + ":"); });
  if (first != fields.end()) std::rotate(fields.begin(), first, first + 1);
  return fields;
}
std::string NthContact(int n, const std::string& br, const std::string& opening = "CALL") {
  std::string out;
  for (const std::string& f : NthFields(n, opening)) out += f;
  return out + "<EOR>" + br;
}

// A writer's slip in one length that the reader mends: the field's value as
// the right length takes it, the length the writer wrote, and what the
// record holds right after the value (for a slip that ends the record, its
// end mark and line break too).
struct Slip {
  std::string name, field, value;
  size_t written;
  std::string tail;
  bool endsRecord = false;
  bool lfOnly = false;  // a file with CR LF after its end marks counts its line breaks as the bytes they are
  std::string opening = "CALL";  // the field the log's records open with
  bool ownCall = true;           // false: the record has no call but the one the slip's length holds

  std::string Text(bool mended) const {
    return (mended ? Field(field, value) : "<" + field + ":" + std::to_string(written) + ">" + value) + tail;
  }
};

// The slips of the n-th record of a ten-record log in a file of line break br.
std::vector<Slip> Slips(int n, const std::string& br) {
  const std::string call = NthCall(n), date = NthDate(n), time = NthTime(n);
  const std::string eor = " <EOR>" + br;
  return {
      // Log4OM writes every ADDRESS so.
      {"ADDRESS one byte short", "ADDRESS", "Main St 12", 9, " "},
      {"QTH one byte short", "QTH", "Berlin", 5, " "},
      {"NAME counting characters", "NAME", "J\xC3\xBCrgen", 6, " "},
      {"QTH over its end mark and line break", "QTH", "Berlin", 6 + 5 + br.size(), "<EOR>" + br, true},
      {"QTH over a call and line break", "QTH", "Berlin", 6 + 2 * br.size() + 14, br + "<CALL:6>DL1ABC" + br},
      {"QTH over a call and line break, the record without a call of its own", "QTH", "Berlin", 6 + 2 * br.size() + 14,
       br + "<CALL:6>DL1ABC" + br, false, false, "CALL", false},
      {"NOTES counting LF as CR LF", "NOTES", "line1\nline2", 12, "", false, true},
      // As the ADIF project's test file writes its multi-line values.
      {"NOTES counting LF as CR LF, a line break after it", "NOTES", "line1\nline2\nline3", 19, "\n", false, true},
      {"NOTES holding a call, counting LF as CR LF", "NOTES", "first line\nQSL via <CALL:6>DL1ABC\nlast line", 45, "",
       false, true},
      {"call again as the last field", "CALL", call.substr(0, 4) + "X", 5, eor, true},
      {"date again as the last field", "QSO_DATE", date.substr(0, 7) + "9", 8, eor, true},
      {"time again as the last field", "TIME_ON", time.substr(0, 3) + "1", 4, eor, true},
      {"date again as the last field, records opening with their date", "QSO_DATE", date.substr(0, 7) + "9", 8, eor,
       true, false, "QSO_DATE"},
      {"time again as the last field, records opening with their time", "TIME_ON", time.substr(0, 3) + "1", 4, eor,
       true, false, "TIME_ON"},
  };
}

const char* BreakName(const std::string& br) { return br.size() == 2 ? ", CR LF" : ", LF"; }

enum class Place { First, Middle, Last };
const char* PlaceName(Place p) { return p == Place::First ? "first" : p == Place::Middle ? "middle" : "last"; }

// The n-th record of a ten-record log with a slip (between its time and its
// band, or ending it) and a comment as its first field, its third or its
// last (right before a slip that ends the record). Where its comment's value
// begins in it, in commentAt.
std::string SlipRecord(int n, const Slip& slip, bool mended, const std::string& comment, Place place,
                       const std::string& br, size_t* commentAt = nullptr) {
  std::vector<std::string> fields = NthFields(n, slip.opening);
  if (!slip.ownCall) fields.erase(fields.begin());
  if (!slip.endsRecord) fields.insert(fields.begin() + (slip.ownCall ? 3 : 2), slip.Text(mended));
  const std::string held = Field("COMMENT", comment) + " ";
  const size_t at = place == Place::First ? 0 : place == Place::Middle ? 2 : fields.size();
  fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), held);
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i == at && commentAt) *commentAt = out.size() + held.size() - 1 - comment.size();
    out += fields[i];
  }
  return out + (slip.endsRecord ? slip.Text(mended) : "<EOR>" + br);
}

// A ten-record log whose 7th record is seventh.
std::string TenRecordLog(const std::string& seventh, const std::string& br, const std::string& opening = "CALL") {
  std::string out;
  for (int n = 1; n <= 10; ++n) out += n == 7 ? seventh : NthContact(n, br, opening);
  return out;
}

struct ValidLog {
  std::string name, text;
  size_t records;
  // The log as a plain reader by lengths reads it: with its writer's slip
  // mended ("": the text itself).
  std::string mended;
  // A changed real log: the program's own reading of the log as it was,
  // the change applied. Unset: the plain reading.
  std::optional<std::vector<Inputs>> want;

  ValidLog(std::string name, std::string text, size_t records, std::string mended = "",
           std::optional<std::vector<Inputs>> want = std::nullopt)
      : name(std::move(name)), text(std::move(text)), records(records), mended(std::move(mended)), want(std::move(want)) {}
};

// A real log's text; "" when it is not there.
std::string RealLog(const char* file) {
  std::ifstream in(fs::path(TC_SHARED_DIR) / "real-logs" / file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// record with the comment value in place of its first comment, or before
// its end mark when it holds none.
std::string WithComment(const std::string& record, const std::string& value) {
  const size_t at = OwnFieldAt(record, "COMMENT");
  if (at == std::string::npos) {
    const size_t eor = UpperCaseRecord(record).rfind("<EOR>");
    return record.substr(0, eor) + Field("COMMENT", value) + " " + record.substr(eor);
  }
  size_t valueAt;
  uint64_t length;
  adif_detail::ParseOpening(record, at, valueAt, length);
  return record.substr(0, at) + Field("COMMENT", value) + record.substr(valueAt + static_cast<size_t>(length));
}

// record with the length of its first field named name one byte short.
std::string OneByteShort(const std::string& record, const std::string& name) {
  const size_t at = OwnFieldAt(record, name);
  if (at == std::string::npos) return "";
  size_t valueAt;
  uint64_t length;
  adif_detail::ParseOpening(record, at, valueAt, length);
  return record.substr(0, at) + "<" + std::string(adif_detail::OpeningName(record, at)) + ":" +
         std::to_string(length - 1) + ">" + record.substr(valueAt);
}

// Three-record logs whose middle record holds such a value in its comment,
// notes or name, in LF and CR LF; ten-record logs whose 7th record holds a
// slip its reader mends beside a comment holding such a value, and whose
// every length is right with a writer's remark or separator after its
// values; joined exports; real logs with such a comment added to a record,
// beside a length one byte short too; and generated logs of 10,000 records
// opening with their call, band, a field of their program's or with any
// field, in CR LF, LF and CR. Sets realLogs when the real logs are there.
std::vector<ValidLog> ValidLogs(bool& realLogs) {
  std::vector<ValidLog> logs;
  for (const std::string holder : {"COMMENT", "NOTES", "NAME"})
    for (const std::string br : {"\n", "\r\n"})
      for (const std::string& payload : MarkupPayloads(holder == "NOTES" ? br : " ")) {
        const std::string text = Contact("DL1AA", "20240101", "1200", br) +
                                 Contact("DL2BB", "20240102", "1300", br, Field(holder, payload) + " ") +
                                 Contact("DL3CC", "20240103", "1400", br);
        logs.push_back({holder + " holding " + payload + (br.size() == 2 ? ", CR LF" : ", LF"), text, 3});
      }
  // A slip beside a comment that holds markup.
  for (const std::string br : {"\n", "\r\n"})
    for (const Slip& slip : Slips(7, br)) {
      if (slip.lfOnly && br.size() == 2) continue;
      for (const std::string& payload : MarkupPayloads(" "))
        for (const Place place : {Place::First, Place::Middle, Place::Last})
          logs.push_back({slip.name + ", comment " + PlaceName(place) + " holding " + payload + BreakName(br),
                          TenRecordLog(SlipRecord(7, slip, false, payload, place, br), br, slip.opening), 10,
                          TenRecordLog(SlipRecord(7, slip, true, payload, place, br), br, slip.opening)});
    }
  // Every length right, a writer's remark or separator after a value.
  const std::string call = Field("CALL", NthCall(7)) + " " + Field("QSO_DATE", NthDate(7)) + " " +
                           Field("TIME_ON", NthTime(7)) + " ";
  for (const std::string br : {"\n", "\r\n"}) {
    auto add = [&](const std::string& name, const std::string& seventh) {
      logs.push_back({name + BreakName(br), TenRecordLog(seventh, br), 10});
    };
    for (const std::string holder : {"COMMENT", "NOTES", "QTH", "APP_X_MEMO"}) {
      const bool lines = holder == "NOTES" || holder == "APP_X_MEMO";
      std::vector<std::string> values = MarkupPayloads(lines ? br : " ");
      for (const std::string v : {"Berlin", "J\xC3\xBCrgen", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"}) values.push_back(v);
      if (lines) values.push_back("line1" + br + "M\xC3\xBCnchen" + br);
      for (const std::string& value : values)
        for (const std::string& remark : std::vector<std::string>{" // x: y ", " // -> merged" + br, " // Juergen ", ",", ";", ", // x: y "}) {
          add(holder + " holding " + Escaped(value) + ", then \"" + Escaped(remark) + "\"",
              call + Field(holder, value) + remark + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
          add(holder + " holding " + Escaped(value) + " first, then \"" + Escaped(remark) + "\"",
              Field(holder, value) + remark + call + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
        }
    }
    // A separator after each value.
    for (const std::string separator : {",", ";"})
      for (const std::string& payload : MarkupPayloads(br)) {
        std::string seventh;
        for (const auto& [name, value] : Fields{{"CALL", NthCall(7)}, {"QSO_DATE", NthDate(7)}, {"NOTES", payload},
                                                {"TIME_ON", NthTime(7)}, {"BAND", "40M"}, {"MODE", "FT8"}})
          seventh += Field(name, value) + separator;
        add("\"" + separator + "\" after each value, NOTES holding " + Escaped(payload), seventh + "<EOR>" + br);
      }
    // Notes holding a pasted record whole, or fields and an end mark without
    // a call, a comment holding a call's field and a plain one, a remark
    // after each (one holding a "<" that begins no field too), after the
    // record's call and before it.
    for (const std::string& value :
         {Field("NOTES", "prev: <CALL:6>ZZ1AAA <QSO_DATE:8>20230101 <TIME_ON:4>0101 <BAND:3>80M <MODE:2>CW <EOR>"),
          Field("NOTES", "prev: <QSO_DATE:8>20230101 <TIME_ON:4>0101 <BAND:3>80M <MODE:2>CW <EOR>"),
          Field("COMMENT", "QSL via <CALL:6>DL1ABC"), Field("COMMENT", "nice")})
      for (const char* remark : {" // x: y ", " // note: manager ", " // a < b ", " // <grin ", " // <-- dup ",
                                 " // see <x> ", " // a<b ", " // tnx <3 ", ", // a < b "}) {
        const std::string held = value + remark;
        add(held + "after the call", call + held + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
        add(held + "before the call", held + call + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
      }
    // Every printable character written right after each kind of value,
    // then a blank or the next field at once: passed over as a plain reader
    // passes over it, but for a letter or digit after a free text, its last
    // byte that the length left out (one byte short, mended).
    const Fields kinds = {{"CALL", NthCall(7)}, {"QSO_DATE", NthDate(7)}, {"TIME_ON", NthTime(7)}, {"BAND", "40M"},
                          {"MODE", "FT8"},      {"FREQ", "7.074"},        {"NAME", "Hans"},          {"COMMENT", "nice"},
                          {"NOTES", "line1" + br + "line2"},              {"ADDRESS", "Main St 12"}};
    for (const auto& [kind, value] : kinds)
      for (char c = '!'; c < 0x7F; ++c)
        for (const std::string after : {" ", ""}) {
          const bool freeText = AdifFieldKind(kind, 0) != AdifValueKind::Token;
          const bool mended = freeText && ((c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'));
          auto seventh = [&](bool mend) {
            Fields fields = {{"CALL", NthCall(7)}, {"QSO_DATE", NthDate(7)}, {"TIME_ON", NthTime(7)}, {"BAND", "40M"}, {"MODE", "FT8"}};
            const auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == kind; });
            if (at == fields.end()) fields.insert(fields.begin() + 3, {kind, value});
            std::string out;
            for (const auto& [name, v] : fields)
              out += name == kind ? (mend ? Field(name, v + c) : Field(name, v) + c) + after : Field(name, v) + " ";
            return out + "<EOR>" + br;
          };
          logs.push_back({"\"" + std::string(1, c) + "\" right after " + kind + ", then \"" + after + "\"" + BreakName(br),
                          TenRecordLog(seventh(false), br), 10, mended ? TenRecordLog(seventh(true), br) : ""});
        }
    // A length that counts characters, its bytes ending before a word and
    // its characters before the next field: the characters decide.
    for (const std::string value : {"Sch\xC3\xB6ne Gr\xC3\xBCne W\xC3\xA4lder 73", "\xC5\x81\xC3\xB3" "d\xC5\xBA 73"}) {
      const size_t characters = static_cast<size_t>(
          std::count_if(value.begin(), value.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
      const std::string written = "<NAME:" + std::to_string(characters) + ">" + value;
      logs.push_back({"NAME " + value + " of as many characters" + BreakName(br),
                      TenRecordLog(call + written + " <BAND:3>40M <MODE:3>FT8 <EOR>" + br, br), 10,
                      TenRecordLog(call + Field("NAME", value) + " <BAND:3>40M <MODE:3>FT8 <EOR>" + br, br)});
    }
    // Remarks of a megabyte whose every other byte is a "<" that begins no
    // field, on one line and on lines of their own.
    for (const std::string& each : {std::string("a<"), br + "<x y"})
      add("a remark of " + Escaped(each) + " 400,000 times after the call",
          call.substr(0, call.find(' ')) + " //" + [&] {
            std::string out;
            for (int i = 0; i < 400000; ++i) out += each;
            return out;
          }() + " " + call.substr(call.find(' ') + 1) + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
    // Notes of over 4 MiB holding pasted records, a remark or a comma after them.
    for (const size_t size : {(size_t{4} << 20) + 1, size_t{5} << 20}) {
      const std::string pasted = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101 <BAND:3>15M <MODE:2>CW <EOR>" + br;
      std::string notes;
      while (notes.size() + pasted.size() < size) notes += pasted;
      notes += std::string(size - notes.size(), 'x');
      for (const char* remark : {" // x: y ", ",", " // a < b "})
        add("NOTES of " + std::to_string(size) + " bytes holding pasted records, then \"" + remark + "\"",
            call + Field("NOTES", notes) + remark + "<BAND:3>40M <MODE:3>FT8 <EOR>" + br);
    }
    // Joined exports: a second header after records, and records after it.
    const std::string second = "<ADIF_VER:5>3.1.4 <STATION_CALLSIGN:5>DL9ZZ <EOH>" + br;
    for (const std::string& header :
         {second, "Log of DL9ZZ, exported 2024-02-01" + br + second, " " + second,
          "<PROGRAMID:4>test <ADIF_VER:5>3.1.4 <STATION_CALLSIGN:5>DL9ZZ <EOH>" + br,
          "<ADIF_VER:5>3.1.4 <USERDEF1:8:N>EPC_NUMB <STATION_CALLSIGN:5>DL9ZZ <EOH>" + br,
          "<USERDEF1:8:N>EPC_NUMB <ADIF_VER:5>3.1.4 <STATION_CALLSIGN:5>DL9ZZ <EOH>" + br,
          "Log of DL9ZZ" + br + "<ADIF_VER:5>3.1.4" + br + "<PROGRAMID:4>test" + br + "<STATION_CALLSIGN:5>DL9ZZ" + br +
              "<EOH>" + br + br})
      for (const std::string& first : {std::string(), "ADIF export" + br}) {
        std::string text = first + WithBreaks(kGeneratedHead, br);
        for (int n = 1; n <= 10; ++n) {
          if (n == 6) {
            // " <ADIF_VER...": right after the end mark, on its line.
            if (header.front() == ' ') text.erase(text.size() - br.size());
            text += header;
          }
          text += NthContact(n, br);
        }
        logs.push_back({"joined export, second header " + Escaped(header) + (first.empty() ? "" : ", text first") +
                            BreakName(br),
                        text, 10});
      }
  }
  // Real logs: the comment added to their first, a middle and their last
  // record; to N3FJP's 1st and 7th with its county one byte short too; a
  // remark holding a "<" after the call of the first, a middle and the last
  // record; a comment holding a QSL route written right after the call of a
  // middle record, on its line, its length right, one byte short of it, and
  // over it by one, two and four bytes (into the next field's opening).
  const std::string payload = MarkupPayloads(" ")[0];
  realLogs = fs::is_directory(fs::path(TC_SHARED_DIR) / "real-logs");
  if (realLogs)
    for (const char* file : {"Log4OM.adi", "ADIF_316_test_QSOs_2025_08_27.adi", "N3FJP-AClogAdif.adi", "lotwreport.adi",
                             "qrz.adi", "skcc-logger.adi"}) {
      const std::string text = RealLog(file);
      const LogRecords log = PlainRecords(text);
      const std::vector<Inputs> read = ProgramReading(text).contacts;
      EXPECT_EQ(read.size(), log.records.size()) << file;
      if (read.size() != log.records.size() || read.size() < 7) continue;
      auto changed = [&](size_t i, const std::string& record, const std::string& name) {
        const auto [from, to] = log.records[i];
        std::vector<Inputs> want = read;
        want[i]["COMMENT"] = AsHandedOn(payload);
        logs.push_back({std::string(file) + ", " + name, text.substr(0, from) + record + text.substr(to), read.size(),
                        "", want});
      };
      auto record = [&](size_t i) { return text.substr(log.records[i].first, log.records[i].second - log.records[i].first); };
      auto afterCall = [&](size_t i, const std::string& text) {
        std::string r = record(i);
        const size_t at = OwnFieldAt(r, "CALL");
        size_t valueAt;
        uint64_t length;
        adif_detail::ParseOpening(r, at, valueAt, length);
        return r.insert(valueAt + static_cast<size_t>(length), text);
      };
      const size_t middle = log.records.size() / 2;
      for (const size_t i : {size_t{0}, middle, log.records.size() - 1}) {
        if (std::string_view(file) != "lotwreport.adi" && std::string_view(file) != "qrz.adi" &&
            std::string_view(file) != "skcc-logger.adi")
          changed(i, WithComment(record(i), payload), "comment in record " + std::to_string(i + 1));
        for (const char* remark : {" // a < b", " // <-- dup", " // tnx <3"}) {
          const auto [from, to] = log.records[i];
          logs.push_back({std::string(file) + ", \"" + remark + "\" after the call of record " + std::to_string(i + 1),
                          text.substr(0, from) + afterCall(i, remark) + text.substr(to), read.size(), "", read});
        }
      }
      for (const int slip : {0, -1, 1, 2, 4}) {
        const std::string route = "QSL via <CALL:6>DL1ABC tnx <CALL:6>ZZ1BAA <TIME_ON:6>115426";
        const std::string written = " <COMMENT:" + std::to_string(static_cast<int>(route.size()) + slip) + ">" + route;
        const auto [from, to] = log.records[middle];
        std::vector<Inputs> want = read;
        want[middle]["COMMENT"] = AsHandedOn(route);
        logs.push_back({std::string(file) + ", a QSL route after the call of record " + std::to_string(middle + 1) +
                            ", its length " + (slip > 0 ? "+" : "") + std::to_string(slip),
                        text.substr(0, from) + afterCall(middle, written) + text.substr(to), read.size(), "", want});
      }
      if (std::string_view(file).starts_with("N3FJP"))
        for (const size_t i : {size_t{0}, size_t{6}}) {
          const std::string shortened = OneByteShort(record(i), "CNTY");
          EXPECT_NE(shortened, "") << "record " << i + 1 << " of " << file << " holds no county";
          if (!shortened.empty())
            changed(i, WithComment(shortened, payload), "comment and county one byte short in record " + std::to_string(i + 1));
        }
    }
  unsigned seed = 0;
  for (const std::string opening : {"CALL", "BAND", "APP_X_ID", ""})
    for (const std::string br : {"\r\n", "\n", "\r"}) {
      std::string text = WithBreaks(kGeneratedHead, br);
      for (const GeneratedRecord& r : GeneratedRecords(++seed, 10000, {opening, br})) text += r.text;
      logs.push_back({"generated, records open with " + (opening.empty() ? std::string("any field") : opening) +
                          ", line break " + std::to_string(br.size() == 2 ? 0 : br == "\n" ? 1 : 2),
                      text, 10000});
    }
  return logs;
}

TEST(AdifSweep, ValidLogsReadAsAPlainReaderByLengthsReadsThem) {
  bool realLogs = false;
  for (const ValidLog& log : ValidLogs(realLogs)) {
    SCOPED_TRACE(log.name);
    const Reading read = ProgramReading(log.text);
    EXPECT_EQ(read.refusedLine, 0);
    EXPECT_FALSE(read.damaged || read.cut);
    EXPECT_EQ(read.contacts.size(), log.records);
    EXPECT_EQ(read.contacts, log.want ? *log.want : PlainContacts(log.mended.empty() ? log.text : log.mended));
  }
  if (!realLogs) GTEST_SKIP() << fs::path(TC_SHARED_DIR) / "real-logs" << " is not present: the real logs' cases were not read";
}

// Records cut at every byte, the next records written on at once or after
// CR LF, each group a test of its own: no cut reads otherwise than the
// README states. Each group's tally is printed.
void ExpectNoBadCuts(const std::map<std::string, Tally>& tallies) {
  for (const auto& [group, tally] : tallies) {
    std::cout << Report(group, tally) << "\n";
    ExpectNoBadCut(group, tally);
  }
}

// The records of generated logs that hold markup, followed by the next
// records or by the same record with its own call, date and time (its logger
// writes it anew): records that open alike (with their call, band or a
// field of their program's), or whose fields come in any order.
void SweepGeneratedLogs(const std::vector<std::string>& openings, const std::string& group) {
  const int scale = SweepScale();
  std::map<std::string, Tally> tallies;
  unsigned seed = 500;
  for (const std::string opening : {"CALL", "BAND", "APP_X_ID", ""})
    for (const std::string br : {"\r\n", "\n"}) {
      ++seed;  // the same logs whichever groups run
      if (std::find(openings.begin(), openings.end(), opening) == openings.end()) continue;
      const std::string head = WithBreaks(kGeneratedHead, br);
      const std::vector<GeneratedRecord> records = GeneratedRecords(seed, 40 * scale, {opening, br});
      for (size_t i = 1; i + 2 < records.size(); ++i) {
        const GeneratedRecord& r = records[i];
        if (r.holderAt == std::string::npos) continue;
        std::string retyped = r.text;
        // Each of them where the record writes it, twice too.
        for (const char* name : {"CALL", "QSO_DATE", "TIME_ON"})
          for (size_t at = OwnFieldAt(retyped, name), valueAt; at != std::string::npos; at = OwnFieldAt(retyped, name, valueAt)) {
            valueAt = retyped.find('>', at) + 1;
            retyped[valueAt + 1] = retyped[valueAt + 1] == '9' ? '8' : retyped[valueAt + 1] == 'Z' ? 'Y' : '9';
          }
        const size_t stride = r.text.size() > 4096 ? 61 : 1;
        for (const std::string& after : {records[i + 1].text + records[i + 2].text, retyped + records[i + 1].text})
          Sweep({group, head + records[i - 1].text, r.text, after, 1, stride, r.holderValues}, tallies[group]);
      }
    }
  ExpectNoBadCuts(tallies);
}

TEST(AdifSweep, CrashCutsOfGeneratedLogsWhoseRecordsOpenAlike) {
  SweepGeneratedLogs({"CALL", "BAND", "APP_X_ID"}, "generated, records open alike");
}

TEST(AdifSweep, CrashCutsOfGeneratedLogsWhoseFieldsComeInAnyOrder) {
  SweepGeneratedLogs({""}, "generated, fields in any order");
}

// The records of three-record logs whose values hold markup; and records
// whose next records write their call, date or time last (as QRZ writes its
// time), the cut record's notes holding text or markup: a length that ends
// right before that last field swallowed the next record up to it.
TEST(AdifSweep, CrashCutsOfThreeRecordLogsAndOfRecordsWrittenOnWithTheirCallDateOrTimeLast) {
  std::map<std::string, Tally> tallies;
  for (const std::string holder : {"COMMENT", "NOTES", "NAME"})
    for (const std::string& payload : MarkupPayloads(holder == "NOTES" ? "\r\n" : " ")) {
      const std::string held = Field(holder, payload) + " ", record = Contact("DL2BB", "20240102", "1300", "\r\n", held);
      const size_t valueAt = record.find('>', record.find("<" + holder + ":")) + 1;
      Sweep({"three-record logs", Contact("DL1AA", "20240101", "1200", "\r\n"), record,
             Contact("DL4DD", "20240104", "1500", "\r\n", held) + Contact("DL3CC", "20240103", "1400", "\r\n"), 1, 1,
             {{valueAt, valueAt + payload.size()}}},
            tallies["three-record logs"]);
    }
  const std::string group = "records written on with their call, date or time last";
  for (const std::string br : {"\r\n", "\n"})
    for (const char* last : {"CALL", "QSO_DATE", "TIME_ON"})
      for (const std::string notes : {"QSL via DL1ABC, 73 tnx fer the nice QSO and see you again",
                                      "QSL via <CALL:6>DL1ABC, tnx <TIME_ON:4>1230 <BAND:3>20M <MODE:2>CW 73"}) {
        // A contact's fields, the one named last moved to its end.
        auto contact = [&](int n, const std::string& between) {
          std::vector<std::string> fields = NthFields(n, "CALL");
          const auto at = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) {
            return f.starts_with("<" + std::string(last) + ":");
          });
          std::rotate(at, at + 1, fields.end());
          std::string out;
          for (size_t i = 0; i < fields.size(); ++i) out += (i == 1 ? between : "") + fields[i];
          return out + "<EOR>" + br;
        };
        const std::string record = contact(2, Field("NOTES", notes) + " ");
        const size_t valueAt = record.find('>', record.find("<NOTES:")) + 1;
        Sweep({group, contact(1, ""), record, contact(3, "") + contact(4, ""), 1, 1, {{valueAt, valueAt + notes.size()}}},
              tallies[group]);
      }
  ExpectNoBadCuts(tallies);
}

// The 7th record of the ten-record logs, a slip beside a comment that
// holds markup; after it the 8th with the same slip and comment, and the 9th.
void SweepSlips(const std::string& br) {
  std::map<std::string, Tally> tallies;
  const std::vector<Slip> slips = Slips(7, br), next = Slips(8, br);
  for (size_t s = 0; s < slips.size(); ++s) {
    if (slips[s].lfOnly && br.size() == 2) continue;
    for (const std::string& payload : MarkupPayloads(" "))
      for (const Place place : {Place::First, Place::Middle, Place::Last}) {
        size_t valueAt = 0;
        const std::string record = SlipRecord(7, slips[s], false, payload, place, br, &valueAt),
                          after = SlipRecord(8, next[s], false, payload, place, br) + NthContact(9, br, slips[s].opening);
        CutSource source{"records with a slip beside markup", NthContact(6, br, slips[s].opening), record, after, 1, 1,
                         {{valueAt, valueAt + payload.size()}}};
        // A call, date or time again mends nothing.
        if (slips[s].Text(false) != slips[s].Text(true)) {
          source.slip = slips[s].Text(false);
          source.slipMended = slips[s].Text(true);
          source.slipInAfter = after.find(source.slip);
        }
        SCOPED_TRACE(slips[s].name + ", comment " + PlaceName(place) + " holding " + payload + BreakName(br));
        Sweep(source, tallies[source.group + BreakName(br)]);
      }
  }
  ExpectNoBadCuts(tallies);
}

TEST(AdifSweep, CrashCutsOfRecordsWithASlipBesideMarkupInAFileOfLf) { SweepSlips("\n"); }
TEST(AdifSweep, CrashCutsOfRecordsWithASlipBesideMarkupInAFileOfCrLf) { SweepSlips("\r\n"); }

// Records spread through the real logs of other programs.
class AdifSweepRealLog : public ::testing::TestWithParam<const char*> {};

TEST_P(AdifSweepRealLog, CrashCutsStopThePassAtTheirLineOrReadAsStated) {
  const fs::path dir = fs::path(TC_SHARED_DIR) / "real-logs";
  if (!fs::is_directory(dir)) GTEST_SKIP() << dir << " is not present";
  const char* file = GetParam();
  const int scale = SweepScale();
  std::map<std::string, Tally> tallies;
  std::ifstream in(dir / file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const LogRecords log = PlainRecords(text);
  ASSERT_GT(log.records.size(), 3u) << file;
  const size_t every = std::max<size_t>(1, log.records.size() / (6 * static_cast<size_t>(scale)));
  const std::string header = text.substr(0, log.headerEnd);
  for (size_t i = 1; i + 2 < log.records.size(); i += every) {
    auto part = [&](size_t from, size_t to) { return text.substr(log.records[from].first, log.records[to].second - log.records[from].first); };
    const std::string record = part(i, i);
    Sweep({std::string("real log ") + file, header + part(i - 1, i - 1), record, part(i + 1, i + 2), 1,
           record.size() > 4096 ? size_t{31} : size_t{1}, {}},
          tallies[std::string("real log ") + file]);
  }
  ExpectNoBadCuts(tallies);
}

INSTANTIATE_TEST_SUITE_P(Logs, AdifSweepRealLog,
                         ::testing::Values("ADIF_316_test_QSOs_2025_08_27.adi", "Log4OM.adi", "N3FJP-AClogAdif.adi",
                                           "lotwreport.adi", "qrz.adi", "skcc-logger.adi"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c && *c != '.'; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace lengthtest
