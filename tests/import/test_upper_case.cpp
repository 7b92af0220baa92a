// The upper case of log values: every letter with one upper-case form, the
// same through every reader, and what byte lengths measure (an ADIF value's
// declared length, the frame's cap) kept true where a letter's upper case
// takes another number of bytes.
#include "SqlLogTestEnv.h"

#include "foundation/FastString.h"
#include "import/AdxReader.h"
#include "import/LogTextCoding.h"

using namespace importtest;

namespace {

TEST(UpperCase, EveryLetterWithOneUpperCaseFormAndNothingElse) {
  struct Case {
    const char* name;
    std::string in, want;
  } const cases[] = {
      {"ASCII", "dl1abc/p 73 de Ann!", "DL1ABC/P 73 DE ANN!"},
      {"Latin-1 letters, not the signs among them", "jürgen müller, montréal ÿ ×÷ ½", "JÜRGEN MÜLLER, MONTRÉAL Ÿ ×÷ ½"},
      {"Latin Extended", "łódź győr jiří łukasz żółć ő ř ł ć", "ŁÓDŹ GYŐR JIŘÍ ŁUKASZ ŻÓŁĆ Ő Ř Ł Ć"},
      {"Greek, accented and final sigma", "αθήνα ά έ ή ί ό ύ ώ ς", "ΑΘΉΝΑ Ά Έ Ή Ί Ό Ύ Ώ Σ"},
      {"Cyrillic", "москва жёлтый київ ґ ў", "МОСКВА ЖЁЛТЫЙ КИЇВ Ґ Ў"},
      {"no upper case of one code point", "straße ŉ ΐ ΰ", "STRAßE ŉ ΐ ΰ"},
      {"title-case digraphs take the upper-case form", "ǅ ǆ ǈ ǲ", "Ǆ Ǆ Ǉ Ǳ"},
      {"upper case of another byte length", "ıſ ɐɑ ⱥ ᲀ", "IS ⱯⱭ Ⱥ В"},
      {"non-letters", "12:00 – №5 ✓ 日本 😀 \t;<>", "12:00 – №5 ✓ 日本 😀 \t;<>"},
      {"already upper case", "ŁÓDŹ ΑΘΉΝΑ МОСКВА", "ŁÓDŹ ΑΘΉΝΑ МОСКВА"},
      {"mixed scripts", "Sp3 Łukasz, Αθήνα/Москва jo62", "SP3 ŁUKASZ, ΑΘΉΝΑ/МОСКВА JO62"},
      {"empty", "", ""},
      // Not UTF-8: the ASCII letters only, every other byte kept.
      {"Windows-1252 bytes", "m\xFC" "ller k\xF6ln", "M\xFC" "LLER K\xF6LN"},
      {"a valid character beside an invalid byte", "\xC3\xA9t\xE9", "\xC3\xA9T\xE9"},
      {"a sequence cut at the end", "ab\xC5", "AB\xC5"},
      {"an overlong form", "a\xC0\xAF" "b", "A\xC0\xAF" "B"},
      {"a surrogate", "a\xED\xA0\x80" "b", "A\xED\xA0\x80" "B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpperCaseRecord(c.in), c.want) << c.name;
    std::string inPlace = c.in;
    UpperCaseInPlace(inPlace);
    EXPECT_EQ(inPlace, c.want) << c.name;
  }
}

// Each character alone and after text: one character that is valid UTF-8,
// of no fewer than half its bytes, which what a reader takes of a long value
// relies on (kReaderValueTake).
TEST(UpperCase, EveryCharacterGivesOneValidCharacterOfAtLeastHalfItsBytes) {
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string one;
    Utf8Append(one, c);
    const std::string upper = UpperCaseRecord(one);
    ASSERT_TRUE(IsUtf8Text(upper)) << std::hex << static_cast<uint32_t>(c);
    ASSERT_EQ(Utf8Length(upper), 1u) << std::hex << static_cast<uint32_t>(c);
    ASSERT_GE(2 * upper.size(), one.size()) << std::hex << static_cast<uint32_t>(c);
    ASSERT_EQ(UpperCaseRecord("x" + one), "X" + upper) << std::hex << static_cast<uint32_t>(c);
  }
}

// The tester's names and places, and values whose upper case takes another
// number of bytes with more fields after them.
struct LetterContact {
  const char* call;
  std::string name, qth, wantName, wantQth;
};
const LetterContact kLetterContacts[] = {
    {"DL1AAA", "Łukasz Żółć", "Łódź", "ŁUKASZ ŻÓŁĆ", "ŁÓDŹ"},
    {"DL2BBB", "Ádám", "Győr", "ÁDÁM", "GYŐR"},
    {"DL3CCC", "Jiří", "Brno", "JIŘÍ", "BRNO"},
    {"DL4DDD", "Νίκος", "Αθήνα", "ΝΊΚΟΣ", "ΑΘΉΝΑ"},
    {"DL5EEE", "Иван", "Москва", "ИВАН", "МОСКВА"},
    {"DL6FFF", "ıııı ſ", "ɐɐɐɐ ⱥ", "IIII S", "ⱯⱯⱯⱯ Ⱥ"},
};

std::string AdifLog() {
  std::string log = "<EOH>\n";
  for (const LetterContact& c : kLetterContacts)
    log += Rec({{"CALL", c.call}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
                {"NAME", c.name}, {"QTH", c.qth}, {"COMMENT", "tnx #yl"}});
  return log;
}

std::string AdxLog() {
  std::string log = "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n";
  for (const LetterContact& c : kLetterContacts)
    log += "<RECORD><CALL>" + std::string(c.call) +
           "</CALL><QSO_DATE>20240301</QSO_DATE><TIME_ON>1200</TIME_ON><BAND>20M</BAND><MODE>CW</MODE><NAME>" + c.name +
           "</NAME><QTH>" + c.qth + "</QTH><COMMENT>tnx #yl</COMMENT></RECORD>\n";
  return log + "</RECORDS></ADX>\n";
}

std::string DigipanLog() {
  std::string log;
  for (const LetterContact& c : kLetterContacts)
    log += "1;" + AsciiUpper(c.call) + ";20240301120000;;;;;14.070;;cw;;;;;" + c.name + ";" + c.qth + ";tnx #yl\r\n";
  return log;
}

std::string MixwLog() {
  std::string log;
  for (const LetterContact& c : kLetterContacts)
    log += "1;" + std::string(c.call) + ";20240301120000;90;;;14.074;;;CW;;;;;" + c.name + ";" + c.qth +
           ";tnx #yl;ny;;KINGS;eu-005;jo62qm\r\n";
  return log;
}

struct UpperCaseReadTest : SqlLogTest {
  ReadReport ReadFile(int64_t type, void (*reader)(int64_t), const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->LogType = type;
    CurrentLogSource->File = path;
    reader(7);
    return ReaderFrame_LastReport();
  }
};

// Every reader stores every letter upper-cased, and a value whose upper case
// takes another number of bytes leaves the fields after it whole (the
// comment's keyword gives the yl column).
TEST_F(UpperCaseReadTest, EveryReaderStoresEveryLetterUpperCased) {
  std::string hrd = HrdCreate("TABLE_HRD_CONTACTS_V07", "");
  for (const LetterContact& c : kLetterContacts)
    hrd += "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, COL_MODE, COL_NAME, "
           "COL_QTH, COL_COMMENT) VALUES ('" + std::string(c.call) + "', '20240301', '120000', '20M', 'CW', '" +
           c.name + "', '" + c.qth + "', 'tnx #yl');";
  const std::string hrdFile = (root / "upper.db").string();
  MakeSqliteFile(hrdFile, hrd);
  struct Reader {
    const char* name;
    std::function<ReadReport()> read;
  } const readers[] = {
      {"ADIF", [&] { return ReadFile(LogType_Adif, ReadAdifLog, Write("upper.adi", AdifLog())); }},
      {"ADX", [&] { return ReadFile(LogType_Adx, ReadAdxLog, Write("upper.adx", AdxLog())); }},
      {"Digipan", [&] { return ReadFile(LogType_Digipan, ReadDigipanLog, Write("upper-dp.log", DigipanLog())); }},
      {"MixW", [&] { return ReadFile(LogType_MixwText, ReadMixwTextLog, Write("upper-mx.log", MixwLog())); }},
      {"SQLite", [&] { return ReadSqlite(LogType_HrdSql, hrdFile, "", "TABLE_HRD_CONTACTS_V07"); }},
  };
  std::vector<std::vector<std::string>> want;
  for (const LetterContact& c : kLetterContacts) want.push_back({c.call, c.wantName, c.wantQth, "1"});
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    const ReadReport report = r.read();
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.capped, 0);
    EXPECT_EQ(Rows("select callsign, name, qth, yl from log order by callsign"), want);
  }
}

// The cap measures a value as it is stored, upper-cased: a value that its
// upper case brings under the cap is stored whole, one that it takes over the
// cap is cut and named, from every reader that cuts what it takes.
TEST_F(UpperCaseReadTest, TheCapMeasuresTheUpperCasedValue) {
  const size_t cap = kReaderFieldCap;
  auto times = [](char32_t c, size_t n) {
    std::string s;
    Utf8AppendRepeat(s, c, n);
    return s;
  };
  struct Case {
    const char* name;
    std::string value;
    size_t stored;  // bytes of the stored value
    bool capped;
  } const cases[] = {
      {"twice the cap in bytes, halved by its upper case", times(U'ı', cap), cap, false},
      {"a character more", times(U'ı', cap + 1), cap, true},
      {"far over the cap", times(U'ı', 3 * cap), cap, true},
      {"under the cap in bytes, over it upper-cased", times(U'ɐ', cap / 2 - 8), cap - 1, true},
      {"ASCII over the cap", std::string(cap + 3, 'a'), cap, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string adif = Rec({{"CALL", "DL1AAA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},
                                  {"MODE", "CW"}, {"NAME", c.value}, {"QTH", "Berlin"}});
    const std::string adx =
        "<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>DL1AAA</CALL><QSO_DATE>20240301</QSO_DATE>"
        "<TIME_ON>1200</TIME_ON><BAND>20M</BAND><MODE>CW</MODE><NAME>" + c.value +
        "</NAME><QTH>Berlin</QTH></RECORD></RECORDS></ADX>\n";
    const std::string hrdFile = (root / ("cap" + std::to_string(c.value.size()) + ".db")).string();
    MakeSqliteFile(hrdFile, HrdCreate("TABLE_HRD_CONTACTS_V07", "") +
                                "INSERT INTO TABLE_HRD_CONTACTS_V07 (COL_CALL, COL_QSO_DATE, COL_TIME_ON, COL_BAND, "
                                "COL_MODE, COL_NAME, COL_QTH) VALUES ('DL1AAA', '20240301', '120000', '20M', 'CW', '" +
                                c.value + "', 'Berlin');");
    const std::pair<const char*, std::function<ReadReport()>> readers[] = {
        {"ADIF", [&] { return ReadFile(LogType_Adif, ReadAdifLog, Write("cap.adi", adif)); }},
        {"ADX", [&] { return ReadFile(LogType_Adx, ReadAdxLog, Write("cap.adx", adx)); }},
        {"SQLite", [&] { return ReadSqlite(LogType_HrdSql, hrdFile, "", "TABLE_HRD_CONTACTS_V07"); }},
    };
    const std::string upper = UpperCaseRecord(c.value);
    for (const auto& [name, read] : readers) {
      SCOPED_TRACE(name);
      EXPECT_EQ(read().capped, c.capped ? 1 : 0);
      const auto rows = Rows("select name, qth, instr(error, 'field too long') > 0 from log");
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0][0].size(), c.stored);
      EXPECT_TRUE(rows[0][0] == upper.substr(0, c.stored));
      EXPECT_EQ(rows[0][1], "BERLIN");
      EXPECT_EQ(rows[0][2], c.capped ? "1" : "0");
    }
  }
}

}  // namespace
