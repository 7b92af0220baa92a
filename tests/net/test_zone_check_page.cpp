// The zone-check page: the triple list of an award's contacts and the address opened.
#include "AwardFixture.h"

#include "net/ZoneCheckPage.h"

namespace {

// Builds contacts as text and checks the triple list that ZoneCheckList makes of them, then the
// addresses that OpenZoneCheckPage opens. Adif computes each tag's length from its value, while
// the zone field comes ready-made so that a case can give it another length or form. The page test
// must set the base address in Dictionaries->Links before the calls; it then reads the results
// from opened, in call order.
std::string Adif(const std::string& call, const std::string& grid, const std::string& zoneField) {
  return "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>20250101 <BAND:3>20M <GRIDSQUARE:" +
         std::to_string(grid.size()) + ">" + grid + " <MODE:2>CW " + zoneField + "<EOR>\r\n";
}

// A report line: call, then the locator at characters 55 to 60 and the zone at 63 and 64.
std::string ReportLine(const std::string& call, const std::string& locator, const std::string& zone) {
  std::string line = call;
  // Index 54 is character 55, so the locator starts there whatever the length of the call.
  line.resize(54, ' ');
  line += locator;
  // "  JN79  " is 8 long and just reaches 62; "JO31" gets four blanks behind it.
  line.resize(62, ' ');
  return line + zone;
}

TEST(ZoneCheckList, TriplesOfContacts) {
  struct Case {
    const char* name;
    const char* award;
    std::string contacts;
    const char* list;
  };
  // SHORT has no zone, so its line ends at character 62. AFTER is well formed and drops out only
  // because a blank line stands before it.
  const std::string report = "MMPA report\r\nline 2\r\n\r\n" + ReportLine("DL1AA", "JO31", "28") + "\r\n" +
                             ReportLine("OK1/DL2BB", "  JN79  ", " 5") + "\r\n" + ReportLine("SHORT", "JO40", "") +
                             "\r\n\r\n" + ReportLine("AFTER", "JO50", "28");
  const Case cases[] = {
      {"two records", "mmpa", Adif("DL1AA", "JO31", "<ITUZ:2>28") + Adif("DL2BB", "JN79", "<ITUZ:2>27"),
       "['DL1AA','JO31','28'],['DL2BB','JN79','27']"},
      {"record without locator skipped, next read whole", "mmpa",
       "<CALL:5>DL1AA <ITUZ:2>28<EOR>" + Adif("DL2BB", "JN79", "<ITUZ:2>27"), "['DL2BB','JN79','27']"},
      {"zone of length 1 skipped", "mmpa", Adif("DL1AA", "JO31", "<ITUZ:1>5") + Adif("DL2BB", "JN79", "<ITUZ:2>27"),
       "['DL2BB','JN79','27']"},
      {"zone written right before EOR", "mmpa", "<CALL:4>K1AB<GRIDSQUARE:4>FN42<ITUZ:2>08<EOR>", "['K1AB','FN42','08']"},
      {"report lines; a short line and the next block add nothing", "itu", report,
       "['DL1AA','JO31','28'],['OK1/DL2BB','JN79','5']"},
      {"empty contacts", "cq", "", ""},
      {"empty ADIF", "mmpa", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoneCheckList(c.award, c.contacts), c.list) << c.name;
}

class ZoneCheckPage : public AwardTest {};

TEST_F(ZoneCheckPage, OpensTheAwardsPageWithTheList) {
  Dictionaries->Links["checkzones"] = "https://zones.example.org/";
  OpenZoneCheckPage("mmpa", "<CALL:6>DL1/AB<GRIDSQUARE:4>JO31<ITUZ:2>28<EOR>");
  OpenZoneCheckPage("cq", "");
  // Empty contacts still open the page, with nothing after "qso=".
  EXPECT_EQ(opened, (std::vector<std::string>{"https://zones.example.org/mmpa.php?qso=['DL1/AB','JO31','28']",
                                              "https://zones.example.org/cq.php?qso="}));
}

}  // namespace
