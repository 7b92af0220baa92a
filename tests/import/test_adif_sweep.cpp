// Valid ADIF logs and crash cuts of them in one table, held against a plain
// reader by lengths. A record whose lengths give a whole record reads as that
// reader reads it, whatever its values hold; a record that a crash cut short,
// with the next records written on after it, stops the pass at its line or
// reads as the README states, and no contact is lost, changed or invented
// without a word. TC_ADIF_SWEEP_SCALE (a whole number, 1 by default) widens
// the cut sweep for a run outside the suite; TC_ADIF_SWEEP_SHOW set prints
// every cut that read otherwise, whole, on a line of its own.
#include "AdifLengthsEnv.h"

#include <array>
#include <cstdlib>
#include <iostream>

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

struct ValidLog {
  std::string name, text;
  size_t records;
};

// Three-record logs whose middle record holds such a value in its comment,
// notes or name, in LF and CR LF; and generated logs of 10,000 records
// opening with their call, band, a field of their program's or with any
// field, in CR LF, LF and CR.
std::vector<ValidLog> ValidLogs() {
  std::vector<ValidLog> logs;
  for (const std::string holder : {"COMMENT", "NOTES", "NAME"})
    for (const std::string br : {"\n", "\r\n"})
      for (const std::string& payload : MarkupPayloads(holder == "NOTES" ? br : " ")) {
        const std::string text = Contact("DL1AA", "20240101", "1200", br) +
                                 Contact("DL2BB", "20240102", "1300", br, Field(holder, payload) + " ") +
                                 Contact("DL3CC", "20240103", "1400", br);
        logs.push_back({holder + " holding " + payload + (br.size() == 2 ? ", CR LF" : ", LF"), text, 3});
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
  for (const ValidLog& log : ValidLogs()) {
    SCOPED_TRACE(log.name);
    const Reading read = ProgramReading(log.text);
    EXPECT_EQ(read.refusedLine, 0);
    EXPECT_FALSE(read.damaged || read.cut);
    ASSERT_EQ(read.contacts.size(), log.records);
    EXPECT_EQ(read.contacts, PlainContacts(log.text));
  }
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

// Records cut at every byte, the next records written on at once or after
// CR LF: the records of generated logs that hold markup, followed by the next
// records or by the same record with its own call, date and time (its
// logger writes it anew); the records of three-record logs whose values hold
// markup; and records spread through the real logs.
TEST(AdifSweep, CrashCutsStopThePassAtTheirLineOrReadAsStated) {
  const int scale = SweepScale();
  std::map<std::string, Tally> tallies;
  unsigned seed = 500;
  for (const std::string opening : {"CALL", "BAND", "APP_X_ID", ""})
    for (const std::string br : {"\r\n", "\n"}) {
      const std::string group = opening.empty() ? "generated, fields in any order" : "generated, records open alike";
      const std::string head = WithBreaks(kGeneratedHead, br);
      const std::vector<GeneratedRecord> records = GeneratedRecords(++seed, 40 * scale, {opening, br});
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
        const bool singleLine = AdifFieldKind(adif_detail::OpeningName(r.text, r.holderAt), 0) != AdifValueKind::Text;
        for (const std::string& after : {records[i + 1].text + records[i + 2].text, retyped + records[i + 1].text})
          Sweep({group, head + records[i - 1].text, r.text, after, 1, stride, r.holderValues, singleLine}, tallies[group]);
      }
    }
  for (const std::string holder : {"COMMENT", "NOTES", "NAME"})
    for (const std::string& payload : MarkupPayloads(holder == "NOTES" ? "\r\n" : " ")) {
      const std::string held = Field(holder, payload) + " ", record = Contact("DL2BB", "20240102", "1300", "\r\n", held);
      const size_t valueAt = record.find('>', record.find("<" + holder + ":")) + 1;
      Sweep({"three-record logs", Contact("DL1AA", "20240101", "1200", "\r\n"), record,
             Contact("DL4DD", "20240104", "1500", "\r\n", held) + Contact("DL3CC", "20240103", "1400", "\r\n"), 1, 1,
             {{valueAt, valueAt + payload.size()}}, holder != "NOTES"},
            tallies["three-record logs"]);
    }
  const fs::path dir = fs::path(TC_SHARED_DIR) / "real-logs";
  if (fs::is_directory(dir))
    for (const char* file : {"ADIF_316_test_QSOs_2025_08_27.adi", "Log4OM.adi", "N3FJP-AClogAdif.adi", "lotwreport.adi",
                             "qrz.adi", "skcc-logger.adi"}) {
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
    }
  for (const auto& [group, tally] : tallies) {
    std::cout << Report(group, tally) << "\n";
    ExpectNoBadCut(group, tally);
  }
}

}  // namespace
}  // namespace lengthtest
