// The ADX reader: the same contacts give the same rows as in ADIF, whatever the
// document's bytes and letter case; bad documents say why and store nothing.
#include "ImportTestEnv.h"

#include "foundation/FastString.h"
#include "import/AdxReader.h"

#include <thread>
using namespace importtest;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Nothing is escaped here, because ADIF gives the length of a value before the value itself. The
// length counts bytes, not characters: the name Jürgen in UTF-8 takes 7 bytes and is written with
// length 7. Values holding markup characters, such as the QTH of the second contact, therefore
// come through unchanged.
std::string Adif(const std::vector<Fields>& contacts) {
  std::string out = "written by a test <EOH>\n";
  for (const Fields& c : contacts) {
    for (const auto& [k, v] : c) out += "<" + k + ":" + std::to_string(v.size()) + ">" + v + " ";
    out += "<EOR>\n";
  }
  return out;
}

// The carriage return needs a character reference because an XML parser turns a literal CR LF into
// a single LF. The NAME with a line break in it would then arrive one character shorter than
// through ADIF, and the rows would differ.
std::string XmlText(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '\r') out += "&#13;";  // kept as it is, as an XML writer keeps it
    else out += c;
  }
  return out;
}

// Takes valid UTF-8 and gives its UTF-16 bytes without a byte-order mark; Adx puts the mark in
// front where a form asks for one. The loop has no step of its own, since Utf8Next moves i past
// the character it decodes.
std::string Utf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  // Appends one 16-bit unit in the chosen byte order: U+00FC becomes FC 00 in little endian and 00
  // FC in big endian.
  auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = Utf8Next(utf8, i);
    if (cp >= 0x10000) {
      // Code points from 0x10000 up need a surrogate pair. For U+1F600 the rest is 0xF600; its
      // upper bits give 0xD83D and its lower ten bits give 0xDE00.
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

// How an ADX document is written.
struct AdxForm {
  const char* name;
  // Both names go into the opening and the closing tags, so a changed spelling still gives a
  // well-formed document.
  std::string records = "RECORDS", record = "RECORD";
  bool mixedFieldCase = false;
  // Mark means that a byte-order mark comes first. Without one, the reader has to recognise UTF-16
  // from the bytes themselves.
  enum { Utf8, Utf8Mark, Utf16LeMark, Utf16LeBare, Utf16BeMark } bytes = Utf8;
};

std::string Adx(const std::vector<Fields>& contacts, const AdxForm& f = {"plain"}) {
  const bool utf16 = f.bytes == AdxForm::Utf16LeMark || f.bytes == AdxForm::Utf16LeBare || f.bytes == AdxForm::Utf16BeMark;
  std::string x = std::string("<?xml version=\"1.0\" encoding=\"") + (utf16 ? "UTF-16" : "UTF-8") + "\"?>\n<ADX>\n"
                  "  <HEADER><ADIF_VER>3.1.4</ADIF_VER><PROGRAMID>test</PROGRAMID></HEADER>\n  <" + f.records + ">\n";
  for (const Fields& c : contacts) {
    x += "    <" + f.record + ">";
    // Starts again for each contact, so with mixed case the first, third and fifth fields are in
    // lower case and those between stay as given. One spelling serves both ends of an element, as
    // XML names are case-sensitive.
    bool flip = false;
    for (const auto& [k, v] : c) {
      std::string tag = k;
      if (f.mixedFieldCase && (flip = !flip))
        for (char& ch : tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      x += "<" + tag + ">" + XmlText(v) + "</" + tag + ">";
    }
    // An application field closes each record. The ADIF text has no counterpart, so equal rows
    // also show that the reader passes over it.
    x += "<APP PROGRAMID=\"TEST\" FIELDNAME=\"X\" TYPE=\"S\">ignored</APP></" + f.record + ">\n";
  }
  x += "  </" + f.records + ">\n</ADX>\n";
  switch (f.bytes) {
    case AdxForm::Utf8: return x;
    case AdxForm::Utf8Mark: return "\xEF\xBB\xBF" + x;
    case AdxForm::Utf16LeMark: return "\xFF\xFE" + Utf16(x, false);
    case AdxForm::Utf16LeBare: return Utf16(x, false);
    case AdxForm::Utf16BeMark: return "\xFE\xFF" + Utf16(x, true);
  }
  return x;
}

// Contacts that touch every input, lower-case values, blanks, markup
// characters, non-ASCII text, a dropped mode and a repeated contact.
const std::vector<Fields> kFieldContacts = {
    {{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"TIME_OFF", "1205"}, {"BAND", "20m"},
     {"MODE", "CW"}, {"GRIDSQUARE", "jo62qm"}, {"MY_GRIDSQUARE", "JO31"}, {"NAME", "J\xC3\xBCrgen"},
     {"QTH", "K\xC3\xB6ln"}, {"COMMENT", "tnx #YL"}, {"TX_PWR", "100W"}, {"RX_PWR", "5.5"}},
    {{"CALL", " f5qxb "}, {"QSO_DATE", "20240302"}, {"TIME_ON", "0800"}, {"FREQ", "7.030"}, {"MODE", "cw"},
     {"QTH", "a <RECORD> in RECORD> and RECORDS> & more"}, {"NOTES", "#QRP"}, {"WKD", "Y"},
     {"NAME", "  Hans\r\nMaxi  "}, {"TX_POWER", "5"}},
    {{"CALL", "K1QXD"}, {"QSO_DATE", "20240303"}, {"TIME_ON", "2300"}, {"FREQ", "14.074"}, {"MODE", "FT8"},
     {"STATE", "MA"}, {"CNTY", "MA,Essex"}, {"CQZ", "5"}, {"ITUZ", "8"}, {"IOTA", "na-046"}, {"CONT", "NA"},
     {"SWL", "1"}},
    {{"CALL", "JA1QXH"}, {"QSO_DATE", "20240304"}, {"TIME_ON", "0930"}, {"TIME_OFF", "0945"}, {"BAND", "13CM"},
     {"FREQ", "2400.5"}, {"MODE", "PSK"}, {"SUBMODE", "PSK31"}, {"SAT_NAME", "qo-100"}, {"CQZ", "x"}},
    {{"CALL", "G4QXE"}, {"QSO_DATE", "20240305"}, {"TIME_ON", "1000"}, {"BAND", "40M"}, {"MODE", "SSB"}},
    {{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}},
    {{"CALL", "VE3QXF"}, {"QSO_DATE", "20240306"}, {"MODE", "RTTY"}, {"BAND", "80M"}, {"GRIDSQUARE", "FN03"},
     {"CALL", "VE9ZZZ"}},
};

struct AdxTest : ImportTest {
  // The source has to be set before ReadAdxLog runs, since the call itself passes no path. Tests
  // read several documents in a row through this method and compare the log after each with what
  // that one document should give.
  ReadReport ReadAdx(const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->File = path;
    CurrentLogSource->LogType = LogType_Adx;
    ReadAdxLog(2);
    return ReaderFrame_LastReport();
  }
  // Every column of every row; error lines are numbered from 1 for each read.
  std::vector<std::vector<std::string>> AllRows() { return Rows("select * from log order by id"); }
};

TEST_F(AdxTest, SameContactsGiveTheSameRowsAsAdifInEveryForm) {
  // The error numbers become part of the rows compared. Without this reset before each read, the
  // later forms would differ from the ADIF rows by their numbering alone.
  QsoErrorNumber = 0;
  const ReadReport adif = Read(Write("same.adi", Adif(kFieldContacts)));
  const auto want = AllRows();
  // The counts of the ADIF read are pinned first, so that two reads which both store nothing
  // cannot pass as equal.
  ASSERT_EQ(adif.stored, 5);
  ASSERT_EQ(adif.droppedMode, 1);
  ASSERT_EQ(adif.duplicates, 1);
  // Each form after the plain one departs from it in its bytes or in its names, so a failure
  // points to one kind of difference.
  const AdxForm forms[] = {
      {"plain"},
      {.name = "UTF-8 byte-order mark", .bytes = AdxForm::Utf8Mark},
      {.name = "UTF-16 LE with mark", .bytes = AdxForm::Utf16LeMark},
      {.name = "UTF-16 LE without mark", .bytes = AdxForm::Utf16LeBare},
      {.name = "UTF-16 BE with mark", .bytes = AdxForm::Utf16BeMark},
      {.name = "lower-case containers", .records = "records", .record = "record"},
      {.name = "mixed-case names", .records = "Records", .record = "Record", .mixedFieldCase = true},
  };
  for (const AdxForm& f : forms) {
    QsoErrorNumber = 0;
    const ReadReport adx = ReadAdx(Write("same.adx", Adx(kFieldContacts, f)));
    // The reader counts every record it finds, kept or not: 5 stored, 1 dropped and 1 duplicate
    // make 7.
    EXPECT_EQ(adx.records, 7) << f.name;
    EXPECT_EQ(adx.stored, adif.stored) << f.name;
    EXPECT_EQ(adx.droppedMode, adif.droppedMode) << f.name;
    EXPECT_EQ(adx.duplicates, adif.duplicates) << f.name;
    EXPECT_TRUE(adx.error.empty()) << f.name << ": " << adx.error;
    EXPECT_EQ(AllRows(), want) << f.name;
  }
  EXPECT_TRUE(Requester_Asked().empty());
}

TEST_F(AdxTest, RowsKeepWhatTheValuesSay) {
  ReadAdx(Write("v.adx", Adx(kFieldContacts)));
  const auto rows = Rows("select callsign, name, qth from log order by id");
  ASSERT_EQ(rows.size(), 5u);
  // Upper-casing reaches beyond ASCII: the bytes C3 BC of ü become C3 9C, which is Ü.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"DL1QXA", "J\xC3\x9CRGEN", "K\xC3\x96LN"}));
  // Blanks at both ends go, while CR and LF inside the value each become a blank, hence the two
  // between HANS and MAXI. The tag-like words in the QTH must stay text and not start or end a
  // record.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"F5QXB", "HANS  MAXI", "A <RECORD> IN RECORD> AND RECORDS> & MORE"}));
  // This is the contact with two CALL fields; the later VE9ZZZ must not replace the first value.
  EXPECT_EQ(Rows("select callsign from log where qsodate = 20240306"), (std::vector<std::vector<std::string>>{{"VE3QXF"}}));
}

// Works on documents in memory, without the fixture or its log. LoadAdxData finds the records, and
// ReadAdxContact then turns the first of them into inputs. A container counts directly below the
// root and a record directly below the container; the case with one level too many on either side
// gives 0.
TEST(LoadAdxData, FindsRecordsAndFieldsByTheirPlaceInTheDocument) {
  struct Case {
    const char* name;
    std::string doc;
    // A record without fields still counts. Zero means a well-formed document with nothing to read
    // and comes with no error text.
    int64_t records;
    // Compared after ASCII upper-casing, so non-ASCII letters must stand here in upper case
    // already. In the Windows-1252 case the byte DC becomes C3 9C and the byte 80 becomes the euro
    // sign, E2 82 AC.
    std::string firstCall;
  } const cases[] = {
      {"header, attributes and unknown fields", "<ADX><HEADER><CALL>HDR</CALL></HEADER><RECORDS><RECORD x='1'>"
       "<MY_QTH>x</MY_QTH><USERDEF FIELDNAME='CALL'>U</USERDEF><CALL>DL1QXA</CALL></RECORD></RECORDS></ADX>", 1, "DL1QXA"},
      {"empty element", "<ADX><RECORDS><RECORD><CALL/></RECORD></RECORDS></ADX>", 1, ""},
      {"record without fields", "<ADX><RECORDS><RECORD/><RECORD><CALL>X1X</CALL></RECORD></RECORDS></ADX>", 2, ""},
      {"entities and character references", "<ADX><RECORDS><RECORD><CALL>D&#76;1Q&amp;</CALL></RECORD></RECORDS></ADX>", 1, "DL1Q&"},
      {"CDATA", "<ADX><RECORDS><RECORD><CALL><![CDATA[DL1<X>]]></CALL></RECORD></RECORDS></ADX>", 1, "DL1<X>"},
      {"text of nested elements left out", "<ADX><RECORDS><RECORD><CALL>DL<B>X</B>1QXA</CALL></RECORD></RECORDS></ADX>", 1, "DL1QXA"},
      {"only the first container", "<ADX><RECORDS><RECORD><CALL>A1A</CALL></RECORD></RECORDS>"
       "<RECORDS><RECORD><CALL>B1B</CALL></RECORD></RECORDS></ADX>", 1, "A1A"},
      {"records below the container's level", "<ADX><X><RECORDS><RECORD><CALL>A1A</CALL></RECORD></RECORDS></X>"
       "<RECORDS><Y><RECORD><CALL>B1B</CALL></RECORD></Y></RECORDS></ADX>", 0, ""},
      {"no container", "<ADX><HEADER/></ADX>", 0, ""},
      {"the old replacement names are no containers", "<ADX><LIST><element><CALL>A1A</CALL></element></LIST></ADX>", 0, ""},
      {"declared Latin-1, written in UTF-8", "<?xml version='1.0' encoding='ISO-8859-1'?><ADX><RECORDS><RECORD>"
       "<CALL>\xC3\x9C" "1A</CALL></RECORD></RECORDS></ADX>", 1, "\xC3\x9C" "1A"},
      {"external entities are not fetched", "<!DOCTYPE ADX [<!ENTITY x SYSTEM 'file:///etc/hostname'>]><ADX>"
       "<RECORDS><RECORD><CALL>&x;</CALL></RECORD></RECORDS></ADX>", 1, ""},
      {"Windows-1252 bytes", "<ADX><RECORDS><RECORD><CALL>M\xDCller\x80</CALL></RECORD></RECORDS></ADX>", 1, "M\xC3\x9CLLER\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    AdxRecords r;
    std::string error;
    EXPECT_EQ(LoadAdxData(c.doc, r, error), c.records) << c.name;
    EXPECT_EQ(error, "") << c.name;
    // Record 0 exists only when at least one was found.
    if (c.records > 0) {
      QsoInputs in;
      ReadAdxContact(r, 0, in);
      EXPECT_EQ(in.CALL, AsciiUpper(c.firstCall)) << c.name;
    }
  }
}

TEST_F(AdxTest, BadDocumentsSayWhyAndStoreNothing) {
  const std::string good = Adx({kFieldContacts[0], kFieldContacts[2]});
  std::string binary;
  // The formula gives the same bytes on each run and never a zero: the first is 7919 % 255 + 1 =
  // 15, a control character that XML does not allow.
  for (int i = 1; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 255 + 1);
  // Each entity repeats the one before it ten times: a stands for 10 characters, b for 100 and h
  // for 100 million. The ten references in COMMENT would make a billion characters out of less
  // than a kilobyte.
  const std::string laughs =
      "<?xml version='1.0'?><!DOCTYPE ADX [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
      "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>"
      "<!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'><!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>]>"
      "<ADX><RECORDS><RECORD><CALL>DL1QXA</CALL><COMMENT>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</COMMENT>"
      "</RECORD></RECORDS></ADX>";
  struct Case {
    const char* name;
    std::string bytes;
  } const cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"ADIF text", Adif({kFieldContacts[0]})},
      {"binary garbage", binary},
      {"two roots", good + good},
      {"entity expansion bomb", laughs},
  };
  for (const Case& c : cases) {
    // A good document is read first, so the empty log checked below shows that a failed read also
    // leaves no rows of the read before it.
    ASSERT_EQ(ReadAdx(Write("first.adx", good)).stored, 2);
    // Takes away what was asked so far, so that the single message expected below belongs to the
    // bad document.
    Requester_Asked();
    const ReadReport r = ReadAdx(Write("bad.adx", c.bytes));
    // With two roots, both records of the first one are complete before the error turns up. They
    // must still not count, so a late error discards what was parsed earlier.
    EXPECT_EQ(r.records, 0) << c.name;
    EXPECT_EQ(ProgramState->ldbrows, 0) << c.name;
    EXPECT_EQ(Rows("select count(1) from log")[0][0], "0") << c.name;
    EXPECT_NE(r.error.find("bad.adx cannot be read: it is not a well-formed XML document: "), std::string::npos)
        << c.name << ": " << r.error;
    EXPECT_NE(r.error.find("(line "), std::string::npos) << c.name;
    const auto asked = Requester_Asked();
    // Stops the test here on a mismatch, as the next lines use the first entry.
    ASSERT_EQ(asked.size(), 1u) << c.name;
    EXPECT_EQ(asked[0].kind, "message");
    EXPECT_EQ(asked[0].text, r.error);
  }
}

TEST_F(AdxTest, MissingEmptyAndRecordlessFilesReadQuietly) {
  struct Case {
    const char* name;
    std::string path;
    // A missing or empty file gives -1, while a well-formed one without records gives 0. The phone
    // contact is read and counted as 1, but its mode keeps it out of the log.
    int64_t records;
  } const cases[] = {
      {"missing file", (root / "nothing.adx").string(), -1},
      {"empty file", Write("e.adx", ""), -1},
      {"no records", Write("n.adx", "<ADX><HEADER/><RECORDS/></ADX>"), 0},
      {"all phone", Write("p.adx", Adx({kFieldContacts[4]})), 1},
  };
  for (const Case& c : cases) {
    const ReadReport r = ReadAdx(c.path);
    EXPECT_EQ(r.records, c.records) << c.name;
    EXPECT_EQ(r.error, "") << c.name;
    EXPECT_EQ(ProgramState->ldbrows, 0) << c.name;
  }
  EXPECT_TRUE(Requester_Asked().empty());
}

TEST_F(AdxTest, HugeValuesAndManyRecordsAreRead) {
  Fields big = kFieldContacts[4];
  // Element 4 is the MODE field. Left at SSB, the contact would be dropped and its long values
  // never reach a row.
  big[4].second = "CW";
  big.emplace_back("NOTES", std::string(8 << 20, 'n'));
  big.emplace_back("COMMENT", std::string(3 * kReaderFieldCap, 'c'));
  std::vector<Fields> many{big};
  // The calls run from DL100000 to DL119999, all different, so none is taken for a duplicate and
  // all 20001 contacts are stored.
  for (int i = 0; i < 20000; ++i)
    many.push_back({{"CALL", "DL" + std::to_string(100000 + i)}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"},
                    {"BAND", "20M"}, {"MODE", "CW"}});
  const ReadReport r = ReadAdx(Write("huge.adx", Adx(many)));
  EXPECT_EQ(r.records, 20001);
  EXPECT_EQ(r.stored, 20001);
  // Two fields of one contact are too long, yet the contact counts once.
  EXPECT_EQ(r.capped, 1);
  const auto rows = Rows("select length(comment), error from log where callsign = 'G4QXE'");
  ASSERT_EQ(rows.size(), 1u);
  // One error line names both fields, COMMENT first, although NOTES comes first in the document.
  EXPECT_NE(rows[0][1].find(" Error (field too long):\tG4QXE - 2024-03-05 - >COMMENT NOTES<"), std::string::npos)
      << rows[0][1].substr(0, 200);
}

// Markup that expat holds whole until it ends: a comment, an attribute value,
// a processing instruction or an element name between two records. Up to the
// value cap it is passed over; far beyond it the file is refused, saying where,
// before memory grows with it.
TEST_F(AdxTest, OverlongMarkupIsRefusedBeforeItFillsMemory) {
  struct Kind {
    const char* name;
    // The filler between these two is a run of the letter N, which is valid in all four kinds,
    // even inside an element name.
    std::string open, close;
  } const kinds[] = {
      {"comment", "<!-- ", " -->"},
      {"attribute value", "<NOTE text=\"", "\"/>"},
      {"processing instruction", "<?note ", "?>"},
      {"element name", "<N", "/>"},
  };
  const Fields first = {{"CALL", "DL1QXA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}};
  Fields second = first;
  second[0].second = "F5QXB";
  const std::string doc = Adx({first, second});
  // The markup starts a line of its own after the first record: line 6 of the document.
  const size_t between = doc.find("</RECORD>\n") + 10;
  // Overwrites the same file on each call. The stream closes when the lambda returns, so the file
  // is complete on disk before a read opens it.
  auto write = [&](const Kind& k, size_t bytes) {
    const std::string path = (root / "markup.adx").string();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << doc.substr(0, between) << k.open;
    // Written in pieces of 1 MiB, so that the largest file is never held whole in the process
    // whose memory is measured.
    const std::string chunk(1 << 20, 'N');
    for (size_t left = bytes; left > 0; left -= std::min(left, chunk.size()))
      f.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
    f << k.close << doc.substr(between);
    return path;
  };
  ASSERT_EQ(ReadAdx(Write("plain.adx", doc)).stored, 2);  // the first read of a process sets up what later ones use
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    Requester_Asked();
    // The 64 bytes left free hold the opening and closing characters around the filler, at most 15
    // here, so the whole construct stays within the cap. The record after it must still be read.
    const ReadReport within = ReadAdx(write(k, kReaderFieldCap - 64));
    EXPECT_EQ(within.error, "");
    EXPECT_EQ(within.stored, 2);
    EXPECT_TRUE(Requester_Asked().empty());
    // Four times the cap and 512 times: refused alike, the larger costing no more memory.
    long growthMiB[2] = {};
    for (const size_t bytes : {4 * kReaderFieldCap, size_t{512} * kReaderFieldCap}) {
      const std::string path = write(k, bytes);
      // Started after the file is written, so that the growth measured is that of the read.
      PeakMemory peak;
      ASSERT_TRUE(peak.Start());
      const ReadReport r = ReadAdx(path);
      // The comparison serves as the index: false puts the smaller size in slot 0, true puts the
      // larger in slot 1.
      growthMiB[bytes > 4 * kReaderFieldCap] = peak.GrowthMiB();
      EXPECT_EQ(r.records, 0);
      // The place named is where the markup begins, not where the parser had got to when it gave
      // up.
      EXPECT_EQ(r.error, "The ADX file " + path + " cannot be read: it holds a tag, comment or processing instruction "
                         "of more than 64 KB (line 6, column 1).");
      EXPECT_EQ(ProgramState->ldbrows, 0);
      const auto asked = Requester_Asked();
      EXPECT_EQ(asked.size(), 1u);
      for (const auto& a : asked) EXPECT_EQ(a.text, r.error);
    }
    // The smaller read is the yardstick, so the usual cost of a read cancels out. The 16 MiB allow
    // for noise.
    EXPECT_LT(growthMiB[1], growthMiB[0] + 16) << "markup of four times the cap: " << growthMiB[0] << " MiB";
  }
  fs::remove(root / "markup.adx");
}

// A cancel reaches the parse of a large document: the read stops in it, as
// cancelled, stores nothing and says nothing.
TEST_F(AdxTest, CancelStopsTheParseOfALargeDocument) {
  // Large enough for the parse to be still running when the cancel arrives. A record takes 122
  // bytes, about 73 MB in all, which fits the 130 bytes reserved for each.
  constexpr int kContacts = 600000;
  std::string x = "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n";
  x.reserve(kContacts * 130);
  for (int i = 0; i < kContacts; ++i)
    x += "<RECORD><CALL>DL" + std::to_string(100000 + i) + "</CALL><QSO_DATE>20240301</QSO_DATE><TIME_ON>1200</TIME_ON>"
         "<BAND>20M</BAND><MODE>CW</MODE></RECORD>\n";
  x += "</RECORDS></ADX>\n";
  CloseCheckDatabase(true);
  CurrentLogSource->LogType = LogType_Adx;
  CurrentLogSource->File = Write("big.adx", x);
  // Swapping with an empty temporary gives the memory back before the read starts; clear would
  // normally keep the capacity.
  std::string().swap(x);
  LogLoadedPosted();  // what earlier reads posted
  // The loader posts its status text once the file is open: the cancel comes then.
  Dictionaries->LangTexts["[messages]_msgstatbar"] = "Reading";
  ThreadToGUI_Init(Event_ThreadToGUI);
  // Must be on before the worker starts, or the status text that fileOpen looks for could go by
  // unseen.
  ThreadToGUI_SpyForTests(true);
  auto fileOpen = [] {
    for (const ThreadToGUICommand& c : ThreadToGUI_SpiedForTests())
      if (c.Command == GuiCmd_StatusBarText && c.CommandText == "Reading") return true;
    return false;
  };
  // The read runs on a worker, so that this thread is free to watch for the status text and
  // cancel.
  Worker_Start(Worker_Reader, [] { ReadAdxLog(9); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Also ends when the worker finishes or the time runs out, so a missing status text cannot hang
  // the test.
  while (!fileOpen() && Worker_AnyAlive() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A read that has already ended would leave nothing to cancel, and the checks below would prove
  // nothing about stopping.
  ASSERT_TRUE(Worker_AnyAlive()) << "the read ended before the cancel";
  const auto t0 = std::chrono::steady_clock::now();
  Worker_StopAll();
  // Only a hang; a parse that ran to its end shows below as contacts found.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
  ThreadToGUI_SpyForTests(false);
  ThreadToGUI_Shutdown();
  const ReadReport r = ReaderFrame_LastReport();
  EXPECT_TRUE(r.cancelled);
  // Accepts both 0 and -1. A parse that had gone through would report 600000.
  EXPECT_LE(r.records, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(ProgramState->ldbrows, 0);
  EXPECT_EQ(Rows("select count(1) from log")[0][0], "0");
  EXPECT_TRUE(Requester_Asked().empty());
  EXPECT_FALSE(LogLoadedPosted());  // no evaluation starts on a cancelled read
}

TEST_F(AdxTest, ReaderThreadPostsLogLoadedWithItsParameter) {
  CurrentLogSource->File = Write("t.adx", Adx(kFieldContacts));
  EXPECT_TRUE(RunReaderThread(ReadAdxLog, 2));
  // The same five contacts as in the comparison with ADIF, here read through the reader thread.
  EXPECT_EQ(ProgramState->ldbrows, 5);
}

// ADX files written by another program.
TEST_F(AdxTest, RealAdxFilesAreRead) {
  const fs::path dir = fs::path(TC_SHARED_DIR) / "real-logs" / "more" / "adx-pyadif-file";
  // Without the shared logs the test is skipped, so a passing run does not always include these
  // files.
  if (!fs::is_directory(dir)) GTEST_SKIP() << dir << " is not present";
  // Each holds two contacts without a mode; the strict reader's complaints
  // (a non-ASCII QTH, an unknown field) do not matter here.
  for (const char* file : {"goodfile.adx", "badfile1.adx", "badfile2.adx"}) {
    fs::copy_file(dir / file, root / file, fs::copy_options::overwrite_existing);
    AdxRecords records;
    std::string error;
    ASSERT_EQ(LoadAdxFile(records, error, (root / file).string()), 2) << file;
    EXPECT_EQ(error, "") << file;
    QsoInputs in;
    // Indexes start at 0, so this is the second contact.
    ReadAdxContact(records, 1, in);
    EXPECT_EQ(in.CALL, "YY1YYY") << file;
    EXPECT_EQ(in.QSO_DATE, "20231204") << file;
    // The same file now goes through the whole reader: both contacts are counted, then dropped for
    // want of a mode.
    const ReadReport r = ReadAdx((root / file).string());
    EXPECT_EQ(r.records, 2) << file;
    EXPECT_EQ(r.droppedMode, 2) << file;
  }
  AdxRecords records;
  std::string error;
  // Uses the copy made in the loop above, so it has to come after it.
  LoadAdxFile(records, error, (root / "badfile1.adx").string());
  QsoInputs in;
  ReadAdxContact(records, 1, in);
  EXPECT_EQ(in.QTH, "T\xC3\x96ST");
}

}  // namespace
