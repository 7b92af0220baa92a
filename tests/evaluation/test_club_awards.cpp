// The award steps of CDG, NDG, BCS and YB6DXC through CheckLog, on views the
// test makes: each case gives one award its code, class keys and rows, and holds
// its result line, its club-summary line and its classes.
#include "EvalTestEnv.h"
#include "Sanctions.h"
#include "core/Utilities.h"
#include "evaluation/AwardRows.h"

#include <map>
#include <tuple>
#include <string>
#include <vector>

using namespace evaltest;

namespace {

// Both pads and cuts, since resize does either: "DXCA-50:" gets twelve blanks to reach 20, while
// "BCS PREFIXESWORLDWIDE:" has 22 characters and loses its last "E:". The cases lean on the cut
// too, so a version that only appends blanks would break them. The width counts bytes, so labels
// should stay ASCII.
std::string Pad(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// One award run and what it must leave behind. The cases fill it by position, so a new field
// belongs at the end with a default, as deselected has, or the existing lists shift. status need
// not list every key of the award: keys left out are not compared.
struct AwardCase {
  const char* name;
  int club;
  int index;
  std::string code;
  std::vector<std::string> keys;
  int rows;
  std::string result;   // the report's result line ("" = no report)
  std::string summary;  // what the club summary holds, line ends included
  std::map<std::string, int> status;
  bool deselected = false;
};

// Base of the award fixtures below. A plain case goes through Check, which configures, runs and
// compares. A test that needs special rows, preset classes or a sum view calls Configure itself,
// changes what it needs and then runs CheckLog, because Configure wipes the panels and the src
// rows.
struct ClubAwardsTest : EvalTest {
  // The award at [club, index] with its code; its view shows `rows` src rows.
  void Configure(const AwardCase& c) {
    // Clears the panels of every club, not just the one under test, so that no award of an earlier
    // case keeps its code, classes or report. Assigning row.size() fresh panels keeps each row's
    // length, which the fixed award indexes depend on.
    for (auto& row : Clubs->AwardPanels) row.assign(row.size(), panel{});
    panel& p = Clubs->AwardPanels[c.club][c.index];
    p.award = c.code;
    // The flag runs against its name: 1 takes the award out of the check and 0 leaves it in.
    p.check = c.deselected ? 1 : 0;
    // Seeded with 0 so that a 1 found after the run can only come from the run. Keys that a case
    // expects in status but does not list here, such as TOP of CDG 12, have to be made by the
    // award step itself.
    for (const auto& k : c.keys) p.Status[k] = 0;
    // The view must carry exactly the name that the evaluation looks up, so the name is taken from
    // the program's own function instead of being put together here. An empty name means there is
    // no view to replace, and the case fails at this point.
    const std::string view = AwardViewName(c.club, c.index, c.code);
    ASSERT_FALSE(view.empty()) << c.name;
    // The cases of one test share a database, and CREATE VIEW fails on a name that is taken. IF
    // EXISTS covers codes made up for a case, for which no view may be there yet.
    Exec("DROP VIEW IF EXISTS \"" + view + "\"");
    // Rows of the previous case have to go, because the view below shows all of src without a
    // filter and would count them as well.
    Exec("DELETE FROM src");
    // c0 is the numeric date, c1 the call sign, c2 to c5 date, time, band and mode, and c6 to c8
    // the fields that differ by award. The order is that of text, so CALL10 comes before CALL2.
    Exec("CREATE VIEW \"" + view + "\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7,c8 FROM src ORDER BY c1");
    // Each row gets its own call sign and its own c6 value, so 55 rows are 55 contacts and also 55
    // different items. A case therefore reaches the same score whether its award counts rows or
    // distinct values; tests about duplicates insert their rows by hand.
    for (int i = 0; i < c.rows; ++i) Row("X", "CALL" + std::to_string(i), "M" + std::to_string(i), "P", "Q");
  }
  // Runs one case from a clean state and compares three things: the report under key "0" of the
  // panel, the club summary and the classes. Cases do not depend on each other, so they can be
  // reordered or run twice.
  void Check(const AwardCase& c) {
    SCOPED_TRACE(c.name);
    Configure(c);
    CheckLog(CurrentLogSource);
    Drain();
    const panel& p = Clubs->AwardPanels[c.club][c.index];
    // A panel without a "0" entry is treated like one with an empty report. Asking count first
    // matters because at throws on a missing key.
    const std::string report = p.Text.count("0") ? p.Text.at("0") : "";
    // A case without a result line demands that there is no report at all, not just that the line
    // is absent. Otherwise the heading in front of the searched text makes the line the first one
    // under "Result:", and the line break behind it fixes its end, so a longer line does not pass
    // as a match.
    if (c.result.empty())
      EXPECT_EQ(report, "");
    else
      EXPECT_NE(report.find("\r\nResult:\r\n\r\n" + c.result + "\r\n"), std::string::npos) << report;
    // The summary is searched, not compared whole, since lines of the club's other awards may
    // stand around the one in question. Where the blank lines between awards matter, the case puts
    // the line breaks, or even the start of the next line, into its expected text.
    EXPECT_NE(Summary(c.club).find(c.summary), std::string::npos) << Summary(c.club);
    // The key must exist before its value is read: a missing class is reported by name and ends
    // the case, where at alone would throw.
    for (const auto& [key, value] : c.status) {
      ASSERT_TRUE(p.Status.count(key)) << key;
      EXPECT_EQ(p.Status.at(key), value) << key;
    }
  }
};

// The report line names the award without its club and the summary line puts the club in front,
// both in a field of 20. The class reached is added to the label, so the same score is checked as
// "DXCA-50:" in the report and as "CDG-DXCA-50:" in the summary.
TEST_F(ClubAwardsTest, CdgAndNdgLinesFollowTheirFixedLabels) {
  // The pairs sit on either side of a threshold. CDG 12 with 71 rows stops at 70 and with 72
  // becomes TOP, while its key 100 stays 0. NDG 10 has ALL from 27 states and ALLPY0 from 30, the
  // 27 plus PY0F, PY0S and PY0T, so 29 rows give the first and not the second.
  const std::vector<AwardCase> cases = {
      {"CDG 10 walk: best key with the labels", Club_CDG, 10, "CDG-DXCA", {"50", "100"}, 55,
       Pad("DXCA-50:", 20) + "55 DX entities", Pad("CDG-DXCA-50:", 20) + "55 DX entities\r\n\r\n", {{"50", 1}, {"100", 0}}},
      {"CDG 10 below the entry", Club_CDG, 10, "CDG-DXCA", {"50"}, 3, Pad("DXCA:", 20) + "3 DX entities",
       Pad("CDG-DXCA:", 20) + "3 DX entities\r\n\r\n", {{"50", 0}}},
      {"CDG 12 with 71: the 70 step, TOP missed", Club_CDG, 12, "CDG-ECA", {"25", "50", "70"}, 71,
       Pad("ECA-70:", 20) + "71 european countries", Pad("CDG-ECA-70:", 20) + "71 european countries\r\n\r\n",
       {{"25", 1}, {"50", 1}, {"70", 1}, {"TOP", 0}}},
      {"CDG 12 with 72: TOP", Club_CDG, 12, "CDG-ECA", {"25", "50", "70", "100"}, 72,
       Pad("ECA-TOP:", 20) + "72 european countries", Pad("CDG-ECA-TOP:", 20) + "72 european countries\r\n\r\n",
       {{"70", 1}, {"100", 0}, {"TOP", 1}}},
      {"CDG 11 with 5: the summary shows the plain label", Club_CDG, 11, "CDG-WAC", {"WAC"}, 5,
       Pad("WAC:", 20) + "5/6 continents", "\r\n\r\n" + Pad("WAC:", 20) + "5/6 continents\r\n\r\n", {{"WAC", 0}}},
      {"CDG 11 with 6", Club_CDG, 11, "CDG-WAC", {"WAC"}, 6, Pad("WAC-WAC:", 20) + "6/6 continents",
       Pad("CDG-WAC:", 20) + "6/6 continents\r\n\r\n", {{"WAC", 1}}},
      {"CDG 13 with 12", Club_CDG, 13, "CDG-CDGFA", {"CDGFA"}, 12, Pad("CDGFA-CDGFA:", 20) + "12/12 contacts",
       Pad("CDG-CDGFA:", 20) + "12/12 contacts\r\n\r\n", {{"CDGFA", 1}}},
      {"CDG deselected", Club_CDG, 10, "CDG-DXCA", {"50"}, 60, "", Pad("CDG-DXCA:", 20) + "not checked\r\n\r\n",
       {{"50", 0}}, true},
      {"NDG 10 with 29: ALL", Club_NDG, 10, "NDG-WAB", {"10", "20", "ALL", "ALLPY0"}, 29,
       Pad("WAB-ALL:", 20) + "29/27 brasilian states", Pad("NDG-WAB-ALL:", 20) + "29/27 brasilian states\r\n\r\n",
       {{"10", 1}, {"20", 1}, {"ALL", 1}, {"ALLPY0", 0}}},
      {"NDG 10 with 30: ALLPY0, named ALL+PY0 in the summary", Club_NDG, 10, "NDG-WAB", {"10", "20", "ALL", "ALLPY0"}, 30,
       Pad("WAB-ALLPY0:", 20) + "30/27 brasilian states and PY0F, PY0S, PY0T",
       Pad("NDG-WAB-ALL+PY0:", 20) + "30/27 brasilian states and PY0F, PY0S, PY0T\r\n\r\n", {{"ALLPY0", 1}}},
      {"NDG 10 below the first tier", Club_NDG, 10, "NDG-WAB", {"10"}, 4, Pad("WAB:", 20) + "4/10 brasilian states",
       Pad("NDG-WAB:", 20) + "4/10 brasilian states\r\n\r\n", {{"10", 0}}},
      {"NDG 12 with 9: no target in the unit", Club_NDG, 12, "NDG-WASA", {"10", "ALL"}, 9, Pad("WASA:", 20) + "9 SA DXCCs",
       Pad("NDG-WASA:", 20) + "9 SA DXCCs\r\n\r\n", {{"10", 0}, {"ALL", 0}}},
      {"NDG 12 with 17: ALL", Club_NDG, 12, "NDG-WASA", {"10", "ALL"}, 17, Pad("WASA-ALL:", 20) + "17/17 SA DXCCs",
       Pad("NDG-WASA-ALL:", 20) + "17/17 SA DXCCs\r\n\r\n", {{"10", 1}, {"ALL", 1}}},
      {"NDG 11 with 3", Club_NDG, 11, "NDG-WARB", {"WARB"}, 3, Pad("WARB:", 20) + "3/5 regions",
       Pad("NDG-WARB:", 20) + "3/5 regions\r\n\r\n", {{"WARB", 0}}},
      {"NDG 11 with 5: the summary keeps the club label", Club_NDG, 11, "NDG-WARB", {"WARB"}, 5,
       Pad("WARB-WARB:", 20) + "5/5 regions", Pad("NDG-WARB:", 20) + "5/5 regions\r\n\r\n", {{"WARB", 1}}},
  };
  for (const AwardCase& c : cases) Check(c);
  // The heading names the award by its label.
  Check(cases[0]);
  // rfind with start position 0 can match only at the very beginning, so this is a test for a
  // prefix. The first case has just been run again because the later cases cleared its panel and
  // the report with it.
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][10].Text.at("0").rfind("\r\nResults for CDG-DXCA award checked for DL9QXZ", 0), 0u);
}

// A sanction takes the class away but not the lines: both still read as if the class were reached,
// with 6/6 continents, and just the status goes to 0.
TEST_F(ClubAwardsTest, CdgSanctionClearsClassesUnderItsOwnClub) {
  const AwardCase c = {"CDG 11 sanctioned", Club_CDG, 11, "CDG-WAC", {"WAC"}, 6, Pad("WAC-WAC:", 20) + "6/6 continents",
                       Pad("CDG-WAC:", 20) + "6/6 continents\r\n\r\n", {{"WAC", 0}}};
  // The record matches on the user's call, the club and the award code. Its last date lies far
  // ahead so that it is in force whenever the test runs.
  AddSanction("DL9QXZ", Club_CDG, "CDG-WAC", "", "20991231");
  Check(c);
  // Changing the club of the same record, and nothing else, shows that the club is part of the
  // match. The expected status turns to 1, and as Configure seeds the class with 0, that 1 has to
  // come from the second run.
  Lists->Sanctions.back().club = Club_NDG;  // another club's record does not touch it
  AwardCase free = c;
  free.status = {{"WAC", 1}};
  Check(free);
}

// The labels of this club join club and code with a blank, not a dash, and both lines use a field
// of 20.
TEST_F(ClubAwardsTest, BcsWalksAndSingleClasses) {
  // Award 23 has 3 rows and the keys 2 and 5, so key 2 is set and named. Award 14 needs 6 of its
  // 11 provinces, which is why 5 and 6 rows are both tried. The text for a deselected award starts
  // with a small letter at index 15 and a capital one at index 25, so both spellings are held.
  const std::vector<AwardCase> cases = {
      {"23 below its entry still names a reached key", Club_BCS, 23, "AFBCSA", {"2", "5"}, 3,
       Pad("AFBCSA-2:", 20) + "3 African BCS Members", Pad("BCS AFBCSA-2:", 20) + "3 African BCS Members\r\n\r\n",
       {{"2", 1}, {"5", 0}}},
      {"15 reaching its second class", Club_BCS, 15, "MBCSA", {"25", "50", "100"}, 50,
       Pad("MBCSA-50:", 20) + "50 Members worked", Pad("BCS MBCSA-50:", 20) + "50 Members worked\r\n\r\n",
       {{"25", 1}, {"50", 1}, {"100", 0}}},
      {"14 with 6 provinces", Club_BCS, 14, "BPA", {"BPA"}, 6, Pad("BPA-BPA:", 20) + "6/11 provinces",
       Pad("BCS BPA-BPA:", 20) + "6/11 provinces\r\n\r\n", {{"BPA", 1}}},
      {"14 with 5 provinces", Club_BCS, 14, "BPA", {"BPA"}, 5, Pad("BPA:", 20) + "5/11 provinces",
       Pad("BCS BPA:", 20) + "5/11 provinces\r\n\r\n", {{"BPA", 0}}},
      {"10 continents", Club_BCS, 10, "WAC", {"WAC"}, 6, Pad("WAC-WAC:", 20) + "6/6 continents",
       Pad("BCS WAC-WAC:", 20) + "6/6 continents\r\n\r\n", {{"WAC", 1}}},
      {"15 deselected", Club_BCS, 15, "MBCSA", {"25"}, 0, "", Pad("BCS MBCSA:", 20) + "not checked\r\n\r\n", {}, true},
      {"25 deselected", Club_BCS, 25, "EUBCSA", {"50"}, 0, "", Pad("BCS EUBCSA:", 20) + "Not checked\r\n\r\n", {}, true},
      {"a long code fills the summary's code field", Club_BCS, 12, "PREFIXESWORLDWIDE", {"25"}, 1,
       Pad("PREFIXESWORLDWIDE:", 20) + "1 Prefixes worked", Pad("BCS PREFIXESWORLDWIDE:", 20) + "1 Prefixes worked\r\n\r\n", {{"25", 0}}},
  };
  for (const AwardCase& c : cases) Check(c);
}

TEST_F(ClubAwardsTest, BcsReportRowsAndSanctions) {
  // Member continents: continent at 5, mode at 7, the text "BCS#", the number.
  Check({"13 rows", Club_BCS, 13, "WACBCS", {"WACBCS"}, 1, Pad("WACBCS:", 20) + "1/6 continents", "", {}});
  // Fixes the columns of a report row: CALL0 in 20, the date in 12, the time in 7, the band in 6,
  // the mode PSK31 in 5, M0 in 7, then the fixed text BCS# and the last view column. A change to
  // one width moves everything after it and fails here.
  EXPECT_NE(Clubs->AwardPanels[Club_BCS][13].Text.at("0").find("CALL0               2023-01-01  10:15  20M   PSK31M0     BCS#P\r\n"),
            std::string::npos)
      << Clubs->AwardPanels[Club_BCS][13].Text.at("0");
  // A record with SUSPENSION in place of an award code takes effect on an award it does not name:
  // CHA loses class 25 although 30 rows reach it.
  AddSanction("DL9QXZ", Club_BCS, "SUSPENSION", "", "20991231");
  Check({"11 sanctioned", Club_BCS, 11, "CHA", {"25"}, 30, Pad("CHA-25:", 20) + "30 DX entities worked",
         Pad("BCS CHA-25:", 20) + "30 DX entities worked\r\n\r\n", {{"25", 0}}});
  // With the record moved to another club, the same 30 rows earn the class again, so a suspension
  // holds within its own club.
  Lists->Sanctions.back().club = Club_AGB;
  Check({"11 with another club's sanction", Club_BCS, 11, "CHA", {"25"}, 30, Pad("CHA-25:", 20) + "30 DX entities worked",
         Pad("BCS CHA-25:", 20) + "30 DX entities worked\r\n\r\n", {{"25", 1}}});
}

// Builds the line expected for an award of this club. The report uses the bare label in 20
// characters, the summary the label with the club in 30. The unit brings its own slash and target:
// "IARA-GOLD", 299 and "/120 stations..." give "YB6DXC-IARA-GOLD:" padded to 30 and then "299/120
// stations...".
std::string Yb(const std::string& label, int score, const std::string& unit, bool summary) {
  return Pad((summary ? "YB6DXC-" : "") + label + ":", summary ? 30 : 20) + std::to_string(score) + unit;
}

// The figure after the slash is the threshold of the class reached, not of the next one: 299
// stations are GOLD and read 299/120. Below the first class it is the first threshold, as in 0/30,
// and at the top it stays the last one, as in 12/5 for award 24.
TEST_F(ClubAwardsTest, Yb6dxcLaddersNameTheirTargets) {
  const std::string indonesia = " stations from Indonesia worked";
  // Most cases list no keys, because the ladder makes its own classes; a foreign key such as OTHER
  // stays 0. The choice between "station" and "stations" is held award by award: award 60 says
  // "3/2 station" but "4/4 stations", and award 64 has the singular in the report and the plural
  // in the summary for the same score.
  const std::vector<AwardCase> cases = {
      {"23 without rows: no report, target 30", Club_YB6DXC, 23, "IARA", {}, 0, "",
       Yb("IARA", 0, "/30" + indonesia, true) + "\r\n\r\n", {{"BASIC", 0}, {"TITANIUM", 0}}},
      {"23 with 299: GOLD", Club_YB6DXC, 23, "IARA", {}, 299, Yb("IARA-GOLD", 299, "/120" + indonesia, false),
       Yb("IARA-GOLD", 299, "/120" + indonesia, true) + "\r\n\r\n",
       {{"BASIC", 1}, {"GOLD", 1}, {"GOLD300", 0}, {"TITANIUM", 0}}},
      {"23 with 300: GOLD300", Club_YB6DXC, 23, "IARA", {"OTHER"}, 300, Yb("IARA-GOLD300", 300, "/300" + indonesia, false),
       Yb("IARA-GOLD300", 300, "/300" + indonesia, true) + "\r\n\r\n", {{"GOLD300", 1}, {"GOLD500", 0}, {"OTHER", 0}}},
      {"17 names call area 4, one group with the next", Club_YB6DXC, 17, "ICAA4", {}, 20,
       Yb("ICAA4-BRONZE", 20, "/20 stations from call area 4 worked", false),
       Yb("ICAA4-BRONZE", 20, "/20 stations from call area 4 worked", true) + "\r\n", {{"BRONZE", 1}, {"SILVER", 0}}},
      {"22 closes the call-area group", Club_YB6DXC, 22, "ICAA9", {}, 1, Yb("ICAA9", 1, "/10 stations from call area 9 worked", false),
       Yb("ICAA9", 1, "/10 stations from call area 9 worked", true) + "\r\n\r\n", {{"BASIC", 0}}},
      {"22 deselected keeps the group open", Club_YB6DXC, 22, "ICAA9", {}, 0, "", Pad("YB6DXC-ICAA9:", 30) + "Not checked\r\n", {},
       true},
      {"11 deselected: no blank line", Club_YB6DXC, 11, "IPAYC", {}, 0, "", Pad("YB6DXC-IPAYC:", 30) + "Not checked\r\n", {}, true},
      {"12 deselected: a blank line", Club_YB6DXC, 12, "IPAYD", {}, 0, "", Pad("YB6DXC-IPAYD:", 30) + "Not checked\r\n\r\n", {},
       true},
      {"37 with 7: BASIC at 5", Club_YB6DXC, 37, "IG20A", {}, 7, Yb("IG20A-BASIC", 7, "/5 stations from Bali worked", false), "",
       {{"BASIC", 1}, {"PREMIUM", 0}}},
      {"54 with 1: station", Club_YB6DXC, 54, "WDM3X", {}, 1, Yb("WDM3X-BASIC", 1, "/1 station from Guinea worked", false),
       Yb("WDM3X-BASIC", 1, "/1 station from Guinea worked", true), {{"BASIC", 1}}},
      {"54 with 5: BRONZE", Club_YB6DXC, 54, "WDM3X", {}, 5, Yb("WDM3X-BRONZE", 5, "/2 stations from Guinea worked", false), "",
       {{"BRONZE", 1}}},
      {"60 with 3: station at the first threshold", Club_YB6DXC, 60, "WDM4O", {}, 3,
       Yb("WDM4O-BASIC", 3, "/2 station from Montenegro worked", false),
       Yb("WDM4O-BASIC", 3, "/2 station from Montenegro worked", true), {{"BASIC", 1}}},
      {"60 with 4: stations", Club_YB6DXC, 60, "WDM4O", {}, 4, Yb("WDM4O-BRONZE", 4, "/4 stations from Montenegro worked", false),
       Yb("WDM4O-BRONZE", 4, "/4 stations from Montenegro worked", true), {{"BRONZE", 1}}},
      {"71 with 1: below the first threshold", Club_YB6DXC, 71, "WDMEA8", {}, 1,
       Yb("WDMEA8", 1, "/3 station from Canary Islands worked", false),
       Yb("WDMEA8", 1, "/3 station from Canary Islands worked", true), {{"BASIC", 0}}},
      {"64 with 3: station in the report line only", Club_YB6DXC, 64, "WDMHS", {}, 3,
       Yb("WDMHS", 3, "/5 station from Thailand worked", false), Yb("WDMHS", 3, "/5 stations from Thailand worked", true), {}},
      {"51 with 19", Club_YB6DXC, 51, "WDMUA9", {}, 19, Yb("WDMUA9", 19, "/20 station from asiatic Russia worked", false),
       Yb("WDMUA9", 19, "/20 stations from asiatic Russia worked", true), {}},
      {"44 with 55: GOLD50", Club_YB6DXC, 44, "WDMB", {}, 55, Yb("WDMB-GOLD50", 55, "/50 stations from China worked", false), "",
       {{"GOLD50", 1}, {"GOLD60", 0}, {"PLATINUM100", 0}}},
      {"31 with 9: below BASIC10", Club_YB6DXC, 31, "WDMJA", {}, 9, Yb("WDMJA", 9, "/10 stations from Japan worked", false), "",
       {{"BASIC10", 0}}},
      {"25 with 50: TITANIUM", Club_YB6DXC, 25, "WDM9M2", {}, 50,
       Yb("WDM9M2-TITANIUM", 50, "/50 stations from West Malaysia worked", false), "", {{"TITANIUM", 1}}},
      {"24 with 12: above the ladder", Club_YB6DXC, 24, "WDM4J", {}, 12,
       Yb("WDM4J-PLATINUM", 12, "/5 stations from Azerbaijan worked", false), "", {{"PLATINUM", 1}}},
  };
  for (const AwardCase& c : cases) Check(c);
}

TEST_F(ClubAwardsTest, Yb6dxcEmptyCodeAndSanction) {
  // Only award 23 has a code: the other 63 leave no line and no progress step, as
  // do FT8DMC's 68 guarded awards without a code (447 and 528 among them).
  Check({"23 alone", Club_YB6DXC, 23, "IARA", {}, 30, Yb("IARA-BASIC", 30, "/30 stations from Indonesia worked", false),
         Yb("IARA-BASIC", 30, "/30 stations from Indonesia worked", true), {{"BASIC", 1}}});
  // The whole summary is compared here, not searched, so a line or a blank line from any award
  // without a code would show up.
  EXPECT_EQ(Summary(Club_YB6DXC), Yb("IARA-BASIC", 30, "/30 stations from Indonesia worked", true) + "\r\n\r\n");
  // Each skipped award is a progress step that does not happen. 63 awards of this club and 68 of
  // FT8DMC are skipped, so the last step lies 131 below the total; giving one of them a code would
  // change this number.
  EXPECT_EQ(CheckLogLastReport().lastProgress, ProgramState->ca - 63 - 68);
  AddSanction("DL9QXZ", Club_YB6DXC, "IARA", "", "20991231");
  Check({"23 sanctioned keeps its label and target", Club_YB6DXC, 23, "IARA", {}, 30,
         Yb("IARA-BASIC", 30, "/30 stations from Indonesia worked", false),
         Yb("IARA-BASIC", 30, "/30 stations from Indonesia worked", true), {{"BASIC", 0}}});
}

}  // namespace

namespace {

// Counterpart of Yb for FT4DMC, except that the tail is passed complete, with score, target and
// text. Some awards end their report line with an additional line break, and those cases put it
// into the tail.
std::string Ft4(const std::string& label, const std::string& tail, bool summary) {
  return Pad((summary ? "FT4DMC-" : "") + label + ":", summary ? 30 : 20) + tail;
}

// Awards with a single class repeat their code as the class name, as in "SIXTY-SIXTY". Ladder
// awards name the class and its threshold, so 65 countries read "WAE-SILVER" and 65/60.
TEST_F(ClubAwardsTest, Ft4dmcClassAwards) {
  // The deselected cases hold two layouts: award 28 pads its label to 20 and writes "Not checked",
  // award 37 names its code twice, pads to 30 and starts with a small letter.
  const std::vector<AwardCase> cases = {
      {"40 keeps its class under its own code; the report line ends with a blank line", Club_FT4DMC, 40, "WAB", {}, 7,
       Ft4("WAB-WAB", "7/7 UK DXCCs\r\n", false), Ft4("WAB-WAB", "7/7 UK DXCCs", true) + "\r\n\r\n", {{"WAB", 1}}},
      {"19 below its class", Club_FT4DMC, 19, "AA", {}, 4, Ft4("AA", "4/5 stations from antartic bases", false),
       Ft4("AA", "4/5 stations from antartic bases", true) + "\r\n\r\n", {{"AA", 0}}},
      {"43 graded at 60", Club_FT4DMC, 43, "SIXTY", {}, 60, Ft4("SIXTY-SIXTY", "60/60 DXCCs worked", false), "",
       {{"SIXTY", 1}}},
      {"13 with 65: SILVER", Club_FT4DMC, 13, "WAE", {}, 65, Ft4("WAE-SILVER", "65/60 European Countries worked", false),
       Ft4("WAE-SILVER", "65/60 European Countries worked", true) + "\r\n\r\n",
       {{"BRONZE", 1}, {"SILVER", 1}, {"GOLD", 0}}},
      {"28 below its first tier", Club_FT4DMC, 28, "AAA", {}, 3, Ft4("AAA", "3/25 Asian DXCC worked", false), "",
       {{"BRONZE", 0}}},
      {"28 deselected: code field of 20", Club_FT4DMC, 28, "AAA", {}, 0, "", Pad("FT4DMC-AAA:", 20) + "Not checked\r\n\r\n",
       {}, true},
      {"30 walk: the class text names the key", Club_FT4DMC, 30, "WPX", {"100", "200"}, 120,
       Ft4("WPX-100", "120/100 PFXs worked", false), Ft4("WPX-100", "120/100 PFXs worked", true) + "\r\n\r\n",
       {{"100", 1}, {"200", 0}}},
      {"38 below 100: the summary line padded to 30", Club_FT4DMC, 38, "GSA", {"100"}, 2,
       Ft4("GSA", "2/100 Grids worked\r\n", false), Ft4("GSA", "2/100 Grids worked", true) + "\r\n\r\n", {{"100", 0}}},
      {"37 deselected names the code twice", Club_FT4DMC, 37, "WBM", {}, 0, "",
       Pad("FT4DMC-WBM-WBM:", 30) + "not checked\r\n\r\n", {}, true},
  };
  for (const AwardCase& c : cases) Check(c);
}

TEST_F(ClubAwardsTest, Ft4dmcGridAwardsKeepTheirSquares) {
  // No generated rows: Configure would give every row a square of its own, and this test needs two
  // contacts in the same one.
  AwardCase grid = {"34 two rows in one square", Club_FT4DMC, 34, "GSA2", {"100"}, 0, "", "", {}};
  Configure(grid);
  Row("X", "DL1AA", "JO31");
  Row("X", "DL2AA", "JO31");
  Row("X", "DL3AA", "JO40");
  // An entry from an earlier run is placed in the map so that the comparison below can tell
  // replacing from adding: OLD1 has to be gone afterwards.
  Dictionaries->WorkedGrids[7] = {{"OLD1", ""}};
  CheckLog(CurrentLogSource);
  // The score counts the three contacts, while the map keeps two squares, as JO31 was worked
  // twice.
  EXPECT_EQ(Clubs->AwardPanels[Club_FT4DMC][34].score, 3);
  EXPECT_EQ(Dictionaries->WorkedGrids[7], (TextMap{{"JO31", ""}, {"JO40", ""}}));
  // A deselected grid award leaves its map as the last run left it.
  grid.deselected = true;
  // Check empties src first. Had the deselected award still run, it would have left an empty map,
  // so the two squares found afterwards show that it was skipped.
  Check(grid);
  EXPECT_EQ(Dictionaries->WorkedGrids[7].size(), 2u);
}

TEST_F(ClubAwardsTest, Ft4dmcDistanceLadder) {
  Configure({"42", Club_FT4DMC, 42, "LDA", {}, 0, "", "", {}});
  // Inserted in full because the distance travels as text in c7, and the generated rows have no
  // number there.
  Exec("INSERT INTO src VALUES('X',20230101,'VK2AA','2023-01-01','10:15','20M','FT4','QF56','600000','')");
  Exec("INSERT INTO src VALUES('X',20230102,'ZL1AA','2023-01-02','10:15','20M','FT4','RF72','400000','')");
  CheckLog(CurrentLogSource);
  const panel& p = Clubs->AwardPanels[Club_FT4DMC][42];
  // The score is the sum of the distances, 600000 plus 400000, and not the number of rows. The
  // panel keeps it a second time under Text "1", with separators between the thousands.
  EXPECT_EQ(p.score, 1000000);
  EXPECT_EQ(p.Text.at("1"), "1,000,000");
  // A total of 1,000,000 lies above the 671,100 of EUROPA, so this class and the three named with
  // it are set, and EUROPA gives the label. GANYMEDE and NEPTUNE are not reached.
  for (const char* k : {"TRITON", "MOON", "IO", "EUROPA"}) EXPECT_EQ(p.Status.at(k), 1) << k;
  for (const char* k : {"GANYMEDE", "NEPTUNE"}) EXPECT_EQ(p.Status.at(k), 0) << k;
  EXPECT_NE(p.Text.at("0").find("\r\nResult:\r\n\r\n" + Ft4("LDA-EUROPA", "1,000,000/671,100 km worked", false) + "\r\n"),
            std::string::npos);
  EXPECT_NE(Summary(Club_FT4DMC).find(Ft4("LDA-EUROPA", "1,000,000/671,100 km worked", true)), std::string::npos);
  Configure({"42 short", Club_FT4DMC, 42, "LDA", {}, 0, "", "", {}});
  Exec("INSERT INTO src VALUES('X',20230101,'VK2AA','2023-01-01','10:15','20M','FT4','QF56','1234','')");
  CheckLog(CurrentLogSource);
  // Below the ladder the line shows the first target, 354,759. Summary and report differ by the
  // blank before "km", so they are searched for separately; in the contact row the distance stands
  // without separators.
  EXPECT_NE(Summary(Club_FT4DMC).find(Ft4("LDA", "1,234/354,759 km worked", true)), std::string::npos);
  const std::string& report = Clubs->AwardPanels[Club_FT4DMC][42].Text.at("0");
  EXPECT_NE(report.find(Ft4("LDA", "1,234/354,759km worked", false)), std::string::npos);
  // The distance right-aligned in five after the square.
  EXPECT_NE(report.find("FT4  QF56   1234\r\n"), std::string::npos) << report;
}

TEST_F(ClubAwardsTest, Ft4dmcBoardMembersFollowTheManagerList) {
  struct BoardCase {
    const char* name;
    int managers;  // serving club 9
    bool userAmongThem;
    int rows;
    std::string label, tail;  // of both lines
    std::map<std::string, int> status;
  };
  const BoardCase cases[] = {
      {"ten managers, the user among them", 10, true, 9, "WBM-I", "9/9 Board Member worked", {{"III", 1}, {"II", 1}, {"I", 1}}},
      {"eight managers: III rounds 2.67 up", 8, false, 5, "WBM-III", "5/3 Board Member worked",
       {{"III", 1}, {"II", 0}, {"I", 0}}},
      // No manager serves the club: no threshold, so no class, not even with no contact.
      {"no manager for the club", 0, false, 0, "WBM", "0/0 Board Member worked", {{"III", 0}, {"II", 0}, {"I", 0}}},
      {"one manager: III would be 0", 1, false, 0, "WBM", "0/0 Board Member worked", {{"III", 0}, {"II", 0}, {"I", 0}}},
  };
  for (const BoardCase& c : cases) {
    // Configure leaves the manager list alone, so each case has to empty it before building its
    // own.
    Clubs->Managers.clear();
    for (int i = 0; i < c.managers; ++i) {
      man m;
      // The first manager takes the user's call sign if the case asks for it; the others get
      // made-up calls with their number in them, so that no two are alike.
      m.cs = i == 0 && c.userAmongThem ? "DL9QXZ" : "DL" + std::to_string(i) + "MGR";
      // The club number stands alone for every other manager and in a list with commas for the
      // rest, so both ways of writing it have to be recognised.
      m.krvcdg = i % 2 ? "9" : "0,9";
      Clubs->Managers.push_back(m);
    }
    // One more manager who serves another club. Were he counted, the thresholds and the 0/0 of the
    // empty case would change.
    man other;
    other.cs = "G0MGR";
    other.krvcdg = "6";  // serves another club
    Clubs->Managers.push_back(other);
    // With no contact there is no report, yet the summary line is still expected, so the result
    // depends on the rows and the summary does not.
    Check({c.name, Club_FT4DMC, 37, "WBM", {}, c.rows, c.rows ? Ft4(c.label, c.tail, false) : "",
           Ft4(c.label, c.tail, true) + "\r\n\r\n", c.status});
  }
  Clubs->Managers.clear();
}

// The counts are picked so that a plain sum would give another answer: 9+0+5+1 is 15 and would
// reach the class, but an area counts only up to its cap and the score is 9. In the second set 18
// stations come down to 15, just enough.
TEST_F(ClubAwardsTest, Ft4dmcZlStationsAreCappedPerArea) {
  for (const auto& [counts, score, reached] :
       {std::tuple{"9,0,5,1", 9, 0}, std::tuple{"6,7,3,2", 15, 1}}) {
    // Two rows are there to give a report. The score of 9 or 15 cannot come from them; it comes
    // from the sum view made next.
    Configure({"22", Club_FT4DMC, 22, "WNZ", {}, 2, "", "", {}});
    Exec("DROP VIEW IF EXISTS \"FT4DMC WNZsum\"");
    Exec(std::string("CREATE VIEW \"FT4DMC WNZsum\" AS SELECT ") + counts);
    CheckLog(CurrentLogSource);
    const panel& p = Clubs->AwardPanels[Club_FT4DMC][22];
    EXPECT_EQ(p.score, score) << counts;
    EXPECT_EQ(p.Status.at("WNZ"), reached) << counts;
    const std::string label = reached ? "WNZ-WNZ" : "WNZ";
    EXPECT_NE(p.Text.at("0").find(Ft4(label, std::to_string(score) + "/15 ZL Stations\r\n", false)), std::string::npos);
    EXPECT_NE(Summary(Club_FT4DMC).find(Ft4(label, std::to_string(score) + "/15 ZL Stations", true) + "\r\n\r\n"),
              std::string::npos);
  }
}

}  // namespace

namespace {

// For awards whose counts per band come from a second view, named after the award with "sum" at
// the end. The order of the counts differs between awards and is noted above each test.
struct BandAwardsTest : ClubAwardsTest {
  // The award's sum view gives these counts (in its column order).
  void SumView(const std::string& code, const std::vector<int>& counts) {
    // Joins the counts to a list for a SELECT without a table, which gives exactly one row. The
    // columns have no useful names, so their position alone says which band a count belongs to.
    std::string values;
    for (int c : counts) values += (values.empty() ? "" : ",") + std::to_string(c);
    Exec("DROP VIEW IF EXISTS \"FT4DMC " + code + "sum\"");
    Exec("CREATE VIEW \"FT4DMC " + code + "sum\" AS SELECT " + values);
  }
  // The order matters: Configure clears the panels, so presets are set after it and before the
  // run. The reference returned points into the panel table, and the next Run of the same award
  // overwrites what it shows; compare the values first.
  panel& Run(const AwardCase& c, const std::vector<int>& counts, const std::map<std::string, int>& preset = {}) {
    Configure(c);
    SumView(c.code, counts);
    panel& p = Clubs->AwardPanels[c.club][c.index];
    for (const auto& [k, v] : preset) p.Status[k] = v;
    CheckLog(CurrentLogSource);
    Drain();
    return p;
  }
};

// Sum columns of award 14: 2, 4, 6, 10, 12, 15, 17, 20, 30, 40, 60, 80, 160 m.
TEST_F(BandAwardsTest, EntitiesFiveBandsAndExtraBands) {
  // The three keys belong to the overall count and are not band classes; those are added by the
  // award step.
  const AwardCase dxea = {"14", Club_FT4DMC, 14, "DXEA", {"100", "120", "150"}, 1, "", "", {}};
  // 120 on 10, 15, 20 and 40 m and 99 on 80 m: F = 4 x 100 + 99.
  panel& p = Run(dxea, {0, 0, 0, 120, 100, 120, 0, 120, 0, 120, 0, 99, 0}, {{"5BAND+12M", 1}});
  EXPECT_EQ(p.Status.at("5BAND"), 0);
  EXPECT_EQ(p.Status.at("5BAND+12M"), 1);  // untouched without the five-band class
  EXPECT_EQ(p.Status.at("40M"), 1);
  EXPECT_EQ(p.Status.at("80M"), 0);
  // One more entity on 80 m makes 500. The 100 on 12 m now give the extra class, and the 99 on 160
  // m miss theirs by one.
  panel& q = Run(dxea, {0, 0, 0, 120, 100, 120, 0, 120, 0, 120, 0, 100, 99});
  EXPECT_EQ(q.Status.at("5BAND"), 1);
  EXPECT_EQ(q.Status.at("5BAND+12M"), 1);
  EXPECT_EQ(q.Status.at("5BAND+160M"), 0);
  const std::string& report = q.Text.at("0");
  EXPECT_NE(report.find(Pad("DXEA-5BAND:", 20) + "500 DX Entities on 5 Bands\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(Pad("DXEA-5BAND+12:", 20) + "500 DX Entities on 5 Bands + 12M\r\n"), std::string::npos);
  EXPECT_NE(report.find(Pad("DXEA-12M:", 20) + "100 DX Entities on 12m Band\r\n"), std::string::npos);
  const std::string summary = Summary(Club_FT4DMC);
  // The summary also lists bands that fall short, here with 99, while the report lines checked
  // above belong to classes that were reached.
  EXPECT_NE(summary.find(Pad("FT4DMC-DXEA-160M:", 30) + "99 DX Entities on 160m Band\r\n"), std::string::npos);
  EXPECT_NE(summary.find(Pad("FT4DMC-DXEA-5BAND+160M:", 30) + "500 DX Entities on 5 Bands + 99 on 160M\r\n\r\n"),
            std::string::npos)
      << summary;
}

// The 260 rows hold 130 entities, each twice. The view sorts by call sign, so all DL calls come
// before the DM calls and the two rows of an entity lie far apart; comparing neighbours would not
// be enough to count them once.
TEST_F(BandAwardsTest, EntitiesCountEachEntityOnceAndWalkTheirKeys) {
  Configure({"14", Club_FT4DMC, 14, "DXEA", {"100", "120", "150"}, 0, "", "", {}});
  for (int i = 0; i < 130; ++i) {
    Row("X", "DL" + std::to_string(i) + "AA", "E" + std::to_string(i));
    Row("X", "DM" + std::to_string(i) + "AA", "E" + std::to_string(i));  // the same entity on another band
  }
  // All band counts are 0, so the 130 below must come from the rows of the award's own view.
  SumView("DXEA", std::vector<int>(13, 0));
  CheckLog(CurrentLogSource);
  const panel& p = Clubs->AwardPanels[Club_FT4DMC][14];
  EXPECT_EQ(p.score, 130);
  EXPECT_EQ(p.Status.at("100"), 1);
  EXPECT_EQ(p.Status.at("150"), 0);
  EXPECT_EQ(p.Status.at("120"), 0);  // not a key of the walk: left as it was
  EXPECT_NE(p.Text.at("0").find("\r\nResult:\r\n\r\n" + Pad("DXEA-100:", 20) + "130 DX Entities\r\n"), std::string::npos);
  EXPECT_NE(Summary(Club_FT4DMC).find(Pad("FT4DMC DXEA-100:", 30) + "130 DX Entities\r\n"), std::string::npos);
}

// Sum columns of awards 10, 12, 11: 6, 10, 12, 15, 17, 20, 30, 40, 60, 80, 160 m, then the overall count.
TEST_F(BandAwardsTest, ContinentsZonesAndStates) {
  const AwardCase wac = {"10", Club_FT4DMC, 10, "WAC", {}, 0, "", "", {}};
  // Six continents on every band fill all classes. The five-band line reads 30/30, from five bands
  // with six continents each.
  panel& all = Run(wac, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
  for (const char* k : {"WAC", "160M", "6M", "5BAND", "5BAND+6M", "5BAND+12M", "5BAND+160M"}) EXPECT_EQ(all.Status.at(k), 1) << k;
  const std::string summary = Summary(Club_FT4DMC);
  EXPECT_NE(summary.find(Pad("FT4DMC-WAC-WAC:", 30) + "6/6 Continents\r\n" + Pad("FT4DMC-WAC-160M:", 30) +
                         "6/6 Continents on 160m Band\r\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find(Pad("FT4DMC-WAC-5BAND+160M:", 30) + "30/30 Continents on 5 Bands + 6/6 on 160M\r\n\r\n"),
            std::string::npos);
  // Lowering the third count, 12 m, from 6 to 5 takes away the class of the band and the combined
  // class built on it.
  panel& no12 = Run(wac, {6, 6, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6});
  EXPECT_EQ(no12.Status.at("5BAND+12M"), 0);
  EXPECT_EQ(no12.Status.at("12M"), 0);

  const AwardCase waz = {"11", Club_FT4DMC, 11, "WAZ", {}, 1, "", "", {}};
  // 20 m has 40 zones, 40 m has 41 and the overall count is 39. The 41 must not earn a class: the
  // comparison is for equality and not for at least 40.
  panel& zones = Run(waz, {0, 0, 0, 0, 0, 40, 0, 41, 0, 0, 0, 39});
  EXPECT_EQ(zones.Status.at("WAZ"), 0);
  EXPECT_EQ(zones.Status.at("20M"), 1);
  EXPECT_EQ(zones.Status.at("40M"), 0);  // every band needs exactly 40
  EXPECT_NE(zones.Text.at("0").find(Pad("WAZ-20M:", 20) + "40/40 CQ Zones on 20m Band\r\n"), std::string::npos);

  // States: the first row of each state is marked.
  Configure({"12", Club_FT4DMC, 12, "WAS", {}, 0, "", "", {}});
  // Two contacts with the same state and call sign, then another state: enough to see which row is
  // marked. The class itself does not depend on them, since the 50 comes from the sum view.
  for (const char* st : {"TX", "TX", "CA"}) Row("X", std::string("W5") + st, st, "EM10");
  SumView("WAS", {0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50});
  CheckLog(CurrentLogSource);
  const panel& was = Clubs->AwardPanels[Club_FT4DMC][12];
  EXPECT_EQ(was.Status.at("WAS"), 1);
  // The star takes up one of the five places of the state column, so "TX*" has two blanks behind
  // it and "TX" three, and the grid starts at the same place in both rows.
  EXPECT_NE(was.Text.at("0").find("PSK31TX*  EM10\r\n"), std::string::npos) << was.Text.at("0");
  EXPECT_NE(was.Text.at("0").find("PSK31TX   EM10\r\n"), std::string::npos);
  EXPECT_NE(was.Text.at("0").find("PSK31CA*  EM10\r\n"), std::string::npos);
  EXPECT_NE(was.Text.at("0").find(Pad("WAS-20M:", 20) + "50/50 US States on 20m Band\r\n"), std::string::npos);
}

// Both awards reach their overall class and the one for 20 m, then run under the same suspension.
// The states lose WAS and keep 20M; the zones lose both.
TEST_F(BandAwardsTest, SanctionClearsAllKeysButOnlyTheOverallOneOfTheStates) {
  AddSanction("DL9QXZ", Club_FT4DMC, "SUSPENSION", "", "20991231");
  panel& states = Run({"12", Club_FT4DMC, 12, "WAS", {}, 0, "", "", {}}, {0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50});
  EXPECT_EQ(states.Status.at("WAS"), 0);
  EXPECT_EQ(states.Status.at("20M"), 1);
  panel& zones = Run({"11", Club_FT4DMC, 11, "WAZ", {}, 0, "", "", {}}, {0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 40});
  EXPECT_EQ(zones.Status.at("WAZ"), 0);
  EXPECT_EQ(zones.Status.at("20M"), 0);
}

}  // namespace

namespace {

// ERC: the award table row holds every index up to 2584.
struct ErcAwardsTest : ClubAwardsTest {
  // The base has to come first, because its set-up provides the club table that is made longer
  // here. Configure keeps the length afterwards, so the high indexes stay usable through a whole
  // test.
  void SetUp() override {
    ClubAwardsTest::SetUp();
    Clubs->AwardPanels[Club_ERC].resize(2585);
  }
  std::string Erc(const std::string& label, const std::string& text) { return Pad("ERC " + label + ":", 30) + text; }
  std::string Own(const std::string& label, const std::string& text) { return Pad(label + ":", 20) + text; }
  // A fresh award of ERC at index with code (check 1: deselected).
  static void Coded(int index, const std::string& code, int64_t check = 0) {
    // In contrast to Configure this touches one panel and makes no view, so a test can have
    // several awards of the club active in the same run. Assigning a new panel also drops the
    // classes and texts of an earlier run.
    panel& p = Clubs->AwardPanels[Club_ERC][static_cast<size_t>(index)];
    p = panel{};
    p.award = code;
    p.check = check;
  }
};

// Covers the awards that walk their keys and the families with one award per band. Many summaries
// end with the start of the next line, "ERC ": after a single line break this holds that no blank
// line follows, and after two that the group was closed.
TEST_F(ErcAwardsTest, GeneralWalksAndBandGroups) {
  // The entry threshold and the keys are separate things. DCA starts at 5, so with 4 rows even its
  // key 3 stays 0, whereas DPT has no such limit and gives key 10 for 12 rows. Families take the
  // band from the end of the code, so WDBR20 reads "on 20m band" and WDBR has no band text.
  const std::vector<AwardCase> cases = {
      {"A: below the entry the map is not walked", Club_ERC, 10, "DCA", {"3", "5"}, 4,
       Own("DCA", "4 centralamerican DXCCs"), Erc("DCA", "4 centralamerican DXCCs\r\n\r\n"), {{"3", 0}, {"5", 0}}},
      {"A: at the entry the best key names the lines", Club_ERC, 10, "DCA", {"5", "8"}, 5,
       Own("DCA-5", "5 centralamerican DXCCs"), Erc("DCA-5", "5 centralamerican DXCCs\r\n\r\n"), {{"5", 1}, {"8", 0}}},
      {"A: 27 puts the key into the class text", Club_ERC, 27, "DSA", {"6", "12"}, 7,
       Own("DSA-6", "7/6 southamerican DXCCs"), Erc("DSA-6", "7/6 southamerican DXCCs\r\n\r\n"), {{"6", 1}, {"12", 0}}},
      {"A: DPT names itself and walks below 25", Club_ERC, 28, "DPTC", {"10", "25"}, 12, Own("DPT-10", "12 DX entities"),
       Erc("DPT-10", "12 DX entities\r\nERC "), {{"10", 1}, {"25", 0}}},
      {"A: deselected DPT", Club_ERC, 28, "DPTC", {"25"}, 3, "", Erc("DPT", "not checked\r\nERC "), {}, true},
      {"12: below the ladder", Club_ERC, 12, "DIM", {"BRONCE"}, 3, Own("DIM", "3/500 call signs worked"),
       Erc("DIM", "3/500 call signs worked\r\n\r\n"), {{"BRONCE", 0}}},
      {"12: the highest class reached names the lines", Club_ERC, 12, "DIM", {"OWN"}, 1000,
       Own("DIM-PLATA", "1000/1000 call signs worked"), Erc("DIM-PLATA", "1000/1000 call signs worked\r\n\r\n"),
       {{"BRONCE", 1}, {"PLATA", 1}, {"ORO", 0}, {"OWN", 0}}},
      {"group: the all-band award has no band text", Club_ERC, 388, "WDBR", {"25"}, 3, Own("WDBR", "3 stations from Brazil"),
       Erc("WDBR", "3 stations from Brazil\r\nERC "), {{"25", 0}}},
      {"group: the band text from the code after the prefix", Club_ERC, 394, "WDBR20", {"25", "50"}, 30,
       Own("WDBR20-25", "30/25 stations from Brazil on 20m band"),
       Erc("WDBR20-25", "30/25 stations from Brazil on 20m band\r\nERC "), {{"25", 1}, {"50", 0}}},
      {"group end start: the last award closes the paragraph", Club_ERC, 399, "WDBR6", {"25"}, 0, "",
       Erc("WDBR6", "0 stations from Brazil on 6m band\r\n\r\nERC "), {}},
      {"group end start: also when deselected", Club_ERC, 399, "WDBR6", {"25"}, 0, "", Erc("WDBR6", "Not checked\r\n\r\nERC "),
       {}, true},
      {"group end band: after a band text", Club_ERC, 86, "WAS4", {"25"}, 1, Own("WAS4", "1 US states on 4m band"),
       Erc("WAS4", "1 US states on 4m band\r\n\r\nERC "), {}},
      {"group end band: not when deselected", Club_ERC, 86, "WAS4", {"25"}, 1, "", Erc("WAS4", "Not checked\r\nERC "), {},
       true},
      {"group end band: not without a band text", Club_ERC, 86, "WAS", {"25"}, 1, Own("WAS", "1 US states"),
       Erc("WAS", "1 US states\r\nERC "), {}},
      {"the class summary line of Cyprus", Club_ERC, 1385, "WD5B160", {"5"}, 5,
       Own("WD5B160-5", "5/5 stations from Cyprus on 160m band"),
       Erc("WD5B160-5", "5/5 stations from Cyorus on 160m band\r\n"), {{"5", 1}}},
      {"the class report line of Bangladesh", Club_ERC, 2442, "WDS2160", {"2"}, 2,
       Own("WDS2160-2", "2/2 stations from Bangladesha on 160m band"),
       Erc("WDS2160-2", "2/2 stations from Bangladesh on 160m band\r\n"), {{"2", 1}}},
      {"the plain summary line of Madagascar", Club_ERC, 1986, "WD5R160", {"1"}, 0, "",
       Erc("WD5R160", "0 stations from Madagasca on 160m band\r\n"), {{"1", 0}}},
      {"the anniversary stations below and with a class", Club_ERC, 245, "XANN", {"2"}, 1,
       Own("XANN", "1/2 X aniversary stations"), Erc("XANN", "1/2 X aniversary stations\r\n"), {{"2", 0}}},
      {"the anniversary stations with a class", Club_ERC, 245, "XANN", {"2"}, 2,
       Own("XANN-2", "2/2 X aniversary stations"), Erc("XANN-2", "2/2 X aniversary stations\r\n"), {{"2", 1}}},
      {"the officers below the entry", Club_ERC, 1397, "OFFICER160", {"2"}, 1,
       Own("OFFICER160", "1/2 ERC officers on 160m band"), Erc("OFFICER160", "1/2 ERC officers on 160m band\r\n"),
       {{"2", 0}}},
      {"a label longer than its field is cut", Club_ERC, 1397, "OFFICER160", {"2"}, 2,
       Own("OFFICER160-2", "2/2 ERC officers on 160m band"),
       Pad("ERC OFFICER160-2:", 30) + "2/2 ERC officers on 160m band\r\n", {{"2", 1}}},
  };
  for (const AwardCase& c : cases) Check(c);
  // A score at the entry but below every key leaves both lines empty.
  Configure({"no key reached", Club_ERC, 394, "WDBR20", {"50"}, 25, "", "", {}});
  // 25 rows pass the entry, but the lowest key is 50, so no class can name the line.
  CheckLog(CurrentLogSource);
  EXPECT_TRUE(Clubs->AwardPanels[Club_ERC][394].Text.at("0").ends_with("\r\nResult:\r\n\r\n\r\n"));

}

// The US-state loop leaves DC out and is not touched by a sanction; the other
// groups clear their classes under one.
TEST_F(ErcAwardsTest, StateLoopAndSanctions) {
  // Two sanctions, one for an award of the state loop and one for a band family. The same kind of
  // record is expected to leave the first untouched and to clear the second.
  AddSanction("DL9QXZ", Club_ERC, "WAS20", "", "20991231");
  AddSanction("DL9QXZ", Club_ERC, "WDBR20", "", "20991231");
  const AwardCase was = {"WAS20", Club_ERC, 80, "WAS20", {"25"}, 0, "", "", {}};
  Configure(was);
  // 25 different states, then one row for DC and one without a state. Of these 27 rows the DC one
  // is left out of the score and the report, which gives 26; the row without a state still counts.
  for (int i = 0; i < 25; ++i) Row("X", "W" + std::to_string(i) + "AA", "S" + std::to_string(i), "FN31AA");
  Row("X", "W9DC", "DC", "FM18AA");
  Row("X", "W9XX", "", "");
  CheckLog(CurrentLogSource);
  const panel& p = Clubs->AwardPanels[Club_ERC][80];
  EXPECT_EQ(p.score, 26);
  EXPECT_EQ(p.Status.at("25"), 1);
  EXPECT_EQ(p.Text.at("0").find("W9DC"), std::string::npos);
  // Holds the column widths of this report: 20, 12, 7, 6, 9 and 4, followed by the grid.
  EXPECT_NE(p.Text.at("0").find(Pad("W0AA", 20) + Pad("2023-01-01", 12) + Pad("10:15", 7) + Pad("20M", 6) +
                                Pad("PSK31", 9) + Pad("S0", 4) + "FN31AA\r\n"),
            std::string::npos);
  Check({"sanctioned group award: classes cleared, lines kept", Club_ERC, 394, "WDBR20", {"25"}, 26,
         Own("WDBR20-25", "26/25 stations from Brazil on 20m band"), "", {{"25", 0}}});
}

// Continents and call areas per band: the band columns of every row add up, an
// area counts once.
TEST_F(ErcAwardsTest, ContinentsAndAreasPerBand) {
  // Two awards run together on one table, kept apart by its tag column, so that the rows of one
  // would show up in the other if the views were mixed.
  Coded(11, "DCM");
  Coded(30, "DEA");
  std::string flags;  // columns 7-19: 2, 4, 6, 10, ... 160 m
  for (int i = 0; i < 13; ++i) flags += ",f" + std::to_string(i);
  Exec("CREATE TABLE bands(tag,area" + flags + ")");
  // Makes the view of one award anew: seven fixed columns and then the thirteen band flags, which
  // puts 2 m in column 7 and 160 m in column 19. The flags are read by position, so the seven in
  // front must stay seven.
  auto view = [&](const std::string& code) {
    Exec("DROP VIEW \"ERC " + code + "\"");
    Exec("CREATE VIEW \"ERC " + code + "\" AS SELECT 20230101,'CALL','2023-01-01','10:15','20M','PSK31',area" + flags +
         " FROM bands WHERE tag='" + code + "'");
  };
  view("DCM");
  view("DEA");
  // Adds one contact with a single band flag set. The column counts from 0 at 2 m, so 3, 5, 7, 9
  // and 11 are 10, 15, 20, 40 and 80 m.
  auto row = [&](const std::string& tag, const std::string& area, int column) {
    std::string v;
    for (int i = 0; i < 13; ++i) v += i == column ? ",1" : ",0";
    Exec("INSERT INTO bands VALUES('" + tag + "','" + area + "'" + v + ")");
  };
  // Five continents on 10, 15, 20, 40 and 80 m; AF again on 2 m.
  for (const char* c : {"AF", "AS", "EU", "AM", "OC"})
    for (int column : {3, 5, 7, 9, 11}) row("DCM", c, column);
  // AF has been added before, so the score stays at five continents although there are 26 rows,
  // and a single continent on 2 m gives no class for that band.
  row("DCM", "AF", 0);
  for (int k = 1; k <= 3; ++k) row("DEA", "EA" + std::to_string(k), 7);  // award 30 sees its own rows only
  CheckLog(CurrentLogSource);
  const panel& dcm = Clubs->AwardPanels[Club_ERC][11];
  EXPECT_EQ(dcm.score, 5);
  for (const auto& [key, value] : std::map<std::string, int>{{"BASIC", 1}, {"5BAND", 1}, {"20M", 1}, {"2M", 0}, {"160M", 0}})
    EXPECT_EQ(dcm.Status.at(key), value) << key;
  // Classes reached are listed from the longest wave down, after the overall and the five-band
  // line. 160 m has no contact and is missing, so 80 m follows at once; the report ends with 10 m
  // because 2 m was not reached.
  EXPECT_NE(dcm.Text.at("0").find("\r\nResult:\r\n\r\n" + Own("DCM-BASIC", "5/5 continents\r\n") +
                                  Own("DCM-5BAND", "25/25 continents on 5 bands\r\n") +
                                  Own("DCM-80M", "5/5 continents on 80m band\r\n") +
                                  Own("DCM-40M", "5/5 continents on 40m band\r\n")),
            std::string::npos)
      << dcm.Text.at("0");
  EXPECT_TRUE(dcm.Text.at("0").ends_with(Own("DCM-10M", "5/5 continents on 10m band\r\n")));
  const panel& dea = Clubs->AwardPanels[Club_ERC][30];
  EXPECT_EQ(dea.score, 3);
  EXPECT_EQ(dea.Status.at("DEA"), 0);
  EXPECT_EQ(dea.Status.at("2M"), 0);
  // Three of nine areas reach nothing, so no line follows the heading. The summary, in contrast,
  // lists every band with its count, down to 0/9 on 2 m.
  EXPECT_TRUE(dea.Text.at("0").ends_with("\r\nResult:\r\n\r\n"));
  const std::string summary = Summary(Club_ERC);
  EXPECT_NE(summary.find(Erc("DEA-DEA", "3/9 EA call sign areas\r\n") + Erc("DEA-160M", "0/9 EA call sign areas on 160m band")),
            std::string::npos);
  EXPECT_NE(summary.find(Erc("DEA-2M", "0/9 EA call sign areas on 2m band\r\n\r\n")), std::string::npos);
}

// Areas with a sum view: the counts per band and the areas come from its first row.
TEST_F(ErcAwardsTest, AreasFromTheSumView) {
  // Both awards get the same figures but have different targets, 7 and 10. The 7 on 160 m and 20 m
  // are therefore enough for WAGB and not for WAJCA, while the 10 on 4 m is enough for both.
  for (const auto& [index, code] : std::vector<std::pair<int, std::string>>{{87, "WAGB"}, {33, "WAJCA"}}) {
    Coded(index, code);
    Exec("DROP VIEW \"ERC " + code + "\"");
    Exec("DROP VIEW \"ERC " + code + "sum\"");
    Exec("CREATE VIEW \"ERC " + code + "\" AS SELECT c0,c1,c2,c3,c4,c5,c6 FROM src");
    // 2, 4, 6, 10, 12, 15, 17, 20, 30, 40, 60, 80, 160 m, then the areas.
    Exec("CREATE VIEW \"ERC " + code + "sum\" AS SELECT 0,10,0,0,0,0,0,7,0,0,0,0,7,11");
  }
  // A single contact for both awards, as their views do not filter by tag. The score of 11 is the
  // last figure of the sum view and has nothing to do with the number of rows.
  Row("X", "G1AA", "M");
  CheckLog(CurrentLogSource);
  const panel& wagb = Clubs->AwardPanels[Club_ERC][87];
  EXPECT_EQ(wagb.score, 11);
  EXPECT_EQ(wagb.Status.at("WAGB"), 1);
  EXPECT_EQ(wagb.Status.at("160M"), 1);
  EXPECT_EQ(wagb.Status.at("80M"), 0);
  EXPECT_NE(wagb.Text.at("0").find("\r\nResult:\r\n\r\n" + Own("WAGB-WAGB", "11/7 UK DXCCs\r\n") +
                                   Own("WAGB-160M", "7/7 UK DXCCs on 160M band\r\n") +
                                   Own("WAGB-20M", "7/7 UK DXCCs on 20M band\r\n") +
                                   Own("WAGB-4M", "10/7 UK DXCCs on 4M band\r\n\r\n")),
            std::string::npos)
      << wagb.Text.at("0");
  const std::string summary = Summary(Club_ERC);
  EXPECT_NE(summary.find(Erc("WAGB-WAGB", "11/7 UK DXCCs\r\n") + Erc("WAGB-160M", "7/7 UK DXCCs on 160m band\r\n")),
            std::string::npos);
  EXPECT_NE(summary.find(Erc("WAJCA-4M", "10/10 japanese callsign areas on 4m band\r\n")), std::string::npos);
  EXPECT_NE(summary.find(Erc("WAJCA-2M", "0/10 japanese callsign areas on 2m band\r\n\r\n")), std::string::npos);
  EXPECT_EQ(Clubs->AwardPanels[Club_ERC][33].Status.at("4M"), 1);
  // The other two awards keep their panels, so this second run adds a deselected award beside
  // them.
  Coded(34, "WAACA", 1);
  CheckLog(CurrentLogSource);
  EXPECT_NE(Summary(Club_ERC).find(Pad("ERC-WAACA:", 30) + "Not checked\r\n\r\n"), std::string::npos);
}

// Award 1696: the class keys are call signs, each reached by a row with that call.
TEST_F(ErcAwardsTest, MemorableMembersAreCallSigns) {
  const AwardCase none = {"no rows", Club_ERC, 1696, "MEMA", {"CALL1"}, 0, "",
                          Erc("MEMA", "0 qsos with  memorable members\r\nERC"), {{"CALL1", 0}}};
  Check(none);
  // Rows exist for CALL0 and CALL1 but not for ZZ9ZZ. Both worked keys are set, yet the lines name
  // the last key with its 0 contacts, so the lines do not tell which classes were reached.
  const AwardCase two = {"two keys, both worked: the lines speak of the last key", Club_ERC, 1696, "MEMA",
                         {"CALL1", "CALL0", "ZZ9ZZ"}, 2, Own("MEMA-ZZ9ZZ", "0 QSOs with ZZ9ZZ"),
                         Erc("MEMA-ZZ9ZZ", "0 QSOs with ZZ9ZZ\r\n\r\n"),
                         {{"CALL0", 1}, {"CALL1", 1}, {"ZZ9ZZ", 0}}};
  Check(two);
  const panel& p = Clubs->AwardPanels[Club_ERC][1696];
  EXPECT_TRUE(p.Text.at("0").ends_with("\r\nResult:\r\n\r\n" + Own("MEMA-ZZ9ZZ", "0 QSOs with ZZ9ZZ\r\n")));
}

// The EC member states: award 13 is the base, the others its bands; views and
// lines name base-code, the last award closes the group after a band text.
TEST_F(ErcAwardsTest, MemberStatesOfTheEc) {
  auto& row = Clubs->AwardPanels[Club_ERC];
  // The two band awards have just the band as their code; the base code DPUE is put in front of it
  // for the view and the line, as in "ERC DPUE-2M".
  for (const auto& [index, code] : std::vector<std::pair<int, std::string>>{{13, "DPUE"}, {25, "4M"}, {26, "2M"}}) {
    row[static_cast<size_t>(index)].award = code;
    row[static_cast<size_t>(index)].Status[code] = 0;
  }
  Exec("DROP VIEW \"ERC DPUE-DPUE\"");
  Exec("DROP VIEW \"ERC DPUE-2M\"");
  // The base view has no filter and sees all 28 rows, the 2 m view only the one tagged for it. The
  // view for 4 m is not replaced, which gives the 0/27 below.
  Exec("CREATE VIEW \"ERC DPUE-DPUE\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7 FROM src");
  Exec("CREATE VIEW \"ERC DPUE-2M\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7 FROM src WHERE tag='2M'");
  for (int i = 0; i < 27; ++i) Row("X", "CALL" + std::to_string(i), "E" + std::to_string(i), "S");
  Row("2M", "OE1AA", "OE", "Austria");
  CheckLog(CurrentLogSource);
  EXPECT_EQ(row[13].score, 28);
  EXPECT_EQ(row[13].Status.at("DPUE"), 1);
  EXPECT_EQ(row[26].Status.at("2M"), 0);
  EXPECT_TRUE(row[13].Text.at("0").starts_with("\r\nResults for ERC-DPUE-DPUE award checked for"));
  EXPECT_NE(row[13].Text.at("0").find(Pad("CALL0", 20) + Pad("2023-01-01", 12) + Pad("10:15", 7) + Pad("20M", 6) +
                                      Pad("PSK31", 9) + Pad("E0", 8) + "S\r\n"),
            std::string::npos);
  const std::string summary = Summary(Club_ERC);
  EXPECT_NE(summary.find(Erc("DPUE-DPUE", "28/27 member states of the EC\r\nERC ")), std::string::npos) << summary;
  EXPECT_NE(summary.find(Erc("DPUE-4M", "0/27 member states of the EC on 4m band\r\n") +
                         Erc("DPUE-2M", "1/27 member states of the EC on 2m band\r\n\r\n")),
            std::string::npos)
      << summary;
  // Deselecting the last award changes its line in two ways: the label is the bare "2M" without
  // the base code, and just one line break follows, so the group is not closed.
  row[26].check = 1;
  CheckLog(CurrentLogSource);
  EXPECT_NE(Summary(Club_ERC).find(Erc("2M", "Not checked\r\nERC ")), std::string::npos);
}

// The same pattern as Ft4 with the club's own prefix: 20 characters for the report and 30 for the
// summary.
std::string Ft8(const std::string& label, const std::string& tail, bool summary) {
  return Pad((summary ? "FT8DMC-" : "") + label + ":", summary ? 30 : 20) + tail;
}

// The threshold-map family: entry line, map walk, special keys and band loops.
TEST_F(ClubAwardsTest, Ft8dmcThresholdMaps) {
  // Each award has its own entry threshold. AFSA starts at 100, so 99 rows leave even its key 50
  // at 0. Roman keys have fixed numbers behind them, so GSA with 30 stations reaches II, shown as
  // 30/25. ALL stands for 107 provinces, and a lower key later in the list does not replace it in
  // the lines.
  const std::vector<AwardCase> cases = {
      {"385 below its entry: no key is touched, not even one below the entry", Club_FT8DMC, 385, "AFSA", {"50", "100"}, 99,
       Ft8("AFSA", "99 african stations", false), Ft8("AFSA", "99 african stations", true) + "\r\n\r\n",
       {{"50", 0}, {"100", 0}}},
      {"385 keys out of order: both reached, the higher names the class", Club_FT8DMC, 385, "AFSA", {"250", "100"}, 300,
       Ft8("AFSA-250", "300/250 african stations", false), Ft8("AFSA-250", "300/250 african stations", true) + "\r\n\r\n",
       {{"100", 1}, {"250", 1}}},
      {"13 below its entry: /E shown and the key named like the code zeroed", Club_FT8DMC, 13, "BSC", {"5"}, 4,
       Ft8("BSC", "4/5 Bahrain Special Callsigns", false), Ft8("BSC", "4/5 Bahrain Special Callsigns", true) + "\r\n\r\n",
       {{"5", 0}, {"BSC", 0}}},
      {"135 below its entry: only its own key", Club_FT8DMC, 135, "WSA", {}, 29, Ft8("WSA", "29/30 DXCCs worked on 60m", false),
       "", {{"WSA", 0}}},
      {"301 roman keys: fixed thresholds in map order", Club_FT8DMC, 301, "GSA", {"III", "II", "I"}, 30,
       Ft8("GSA-II", "30/25 german stations", false), Ft8("GSA-II", "30/25 german stations", true) + "\r\n\r\n",
       {{"III", 1}, {"II", 1}, {"I", 0}}},
      {"19 ALL at 107 keeps its lines against a lower key after it", Club_FT8DMC, 19, "WAIPA", {"ALL", "100"}, 107,
       Ft8("WAIPA-ALL", "107/107 italian provinces", false), Ft8("WAIPA-ALL", "107/107 italian provinces", true),
       {{"ALL", 1}, {"100", 1}}},
      {"462 ALL below 107", Club_FT8DMC, 462, "WAIPA144", {"10", "ALL"}, 40, Ft8("WAIPA144-10", "40/10 italian provinces", false),
       "", {{"10", 1}, {"ALL", 0}}},
      {"338: the class lines spell Stations", Club_FT8DMC, 338, "SARSA", {"5"}, 5, Ft8("SARSA-5", "5/5 sardinian Stations", false),
       Ft8("SARSA-5", "5/5 sardinian Stations", true), {{"5", 1}}},
      {"A key without a number names no class", Club_FT8DMC, 240, "WAMA", {"GOLD", "100"}, 120,
       Ft8("WAMA-100", "120/100 FT8DMC members", false), "", {{"GOLD", 0}, {"100", 1}}},
      {"449 of the band loop: suffix from the fifth character, one line break", Club_FT8DMC, 449, "WAMP40", {"5"}, 6,
       Ft8("WAMP40-5", "6/5 moroccan prefixes on 40m band", false),
       Ft8("WAMP40-5", "6/5 moroccan prefixes on 40m band", true) + "\r\n", {{"5", 1}}},
      {"449 with a code of four characters: no suffix", Club_FT8DMC, 449, "WAMP", {"5"}, 2, Ft8("WAMP", "2 moroccan prefixes", false),
       "", {}},
      {"460 ends the loop with a blank line", Club_FT8DMC, 460, "WAMP6", {"5"}, 2, Ft8("WAMP6", "2 moroccan prefixes on 6m band", false),
       Ft8("WAMP6", "2 moroccan prefixes on 6m band", true) + "\r\n\r\n", {}},
      {"225: the band from the fourth character", Club_FT8DMC, 225, "WCP160", {"10"}, 12,
       Ft8("WCP160-10", "12/10 chinese prefixes on 160m band", false), "", {{"10", 1}}},
      {"225 with a code of three characters", Club_FT8DMC, 225, "WCP", {"10"}, 12, Ft8("WCP-10", "12/10 chinese prefixes", false),
       "", {}},
      {"490: the class summary line carries one s more", Club_FT8DMC, 490, "WDRS40", {"10"}, 10,
       Ft8("WDRS40-10", "10/10 domenican stations on 40m band", false),
       Ft8("WDRS40-10", "10/10 domenican stationss on 40m band", true) + "\r\n", {{"10", 1}}},
      {"489 loops over one index: its blank line follows", Club_FT8DMC, 489, "WNSA", {"5"}, 3, Ft8("WNSA", "3 nepalese stations", false),
       Ft8("WNSA", "3 nepalese stations", true) + "\r\n\r\n", {}},
      {"136 below its entry shows it", Club_FT8DMC, 136, "WPX", {"100"}, 40, Ft8("WPX", "40/100 PFXs worked", false), "", {}},
      {"136 not checked: label padded to 20, one line break", Club_FT8DMC, 136, "WPX", {"100"}, 40, "",
       Pad("FT8DMC-WPX:", 20) + "Not checked\r\n", {}, true},
      {"406 not checked: width 30", Club_FT8DMC, 406, "WCSA", {"10"}, 40, "", Pad("FT8DMC-WCSA:", 30) + "Not checked\r\n\r\n",
       {}, true},
  };
  for (const AwardCase& c : cases) Check(c);
  // With the entry reached and no key: both lines empty, the summary gets only its line breaks.
  Configure({"401", Club_FT8DMC, 401, "AUSA", {"50"}, 30, "", "", {}});
  // 30 rows are enough for the entry, but the one key is 50. The report then has an empty line in
  // place of the result, which is the third line break searched for below.
  CheckLog(CurrentLogSource);
  const std::string& report = Clubs->AwardPanels[Club_FT8DMC][401].Text.at("0");
  EXPECT_NE(report.find("\r\nResult:\r\n\r\n\r\n"), std::string::npos) << report;
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][401].Status.at("50"), 0);
  // The heading names the club.
  EXPECT_EQ(report.rfind("\r\nResults for FT8DMC-AUSA award checked for DL9QXZ", 0), 0u);
}

TEST_F(ClubAwardsTest, Ft8dmcOneClassForms) {
  // These awards have one class, and the cases hold how each writes it. The key may differ from
  // the code: 335 sets WCOSA whatever its code is, and 160 sets WDRA. 374 and 341 leave the class
  // out of the summary, while 160 doubles its code there even below the threshold. Empty codes
  // show which dashes are fixed text.
  const std::vector<AwardCase> cases = {
      {"374 reached: the summary never names the class", Club_FT8DMC, 374, "WAPAA", {}, 2,
       Ft8("WAPAA-WAPAA", "2/2 Palauan Stations", false), Ft8("WAPAA", "2/2 Palauan Stations", true) + "\r\n\r\n",
       {{"WAPAA", 1}}},
      {"341 one below", Club_FT8DMC, 341, "ALGSA", {}, 7, Ft8("ALGSA", "7/8 Algerian Stations", false),
       Ft8("ALGSA", "7/8 Algerian Stations", true), {{"ALGSA", 0}}},
      {"335 fixed key below: no figure, no key of the code", Club_FT8DMC, 335, "XCO", {}, 4, Ft8("XCO", "4 corsican stations", false),
       Ft8("XCO", "4 corsican stations", true) + "\r\n\r\n", {{"WCOSA", 0}}},
      {"335 fixed key reached: the code twice on both lines", Club_FT8DMC, 335, "XCO", {}, 5,
       Ft8("XCO-XCO", "5/5 corsican stations", false), Ft8("XCO-XCO", "5/5 corsican stations", true), {{"WCOSA", 1}}},
      {"331 fixed key with a name beyond ASCII", Club_FT8DMC, 331, "WALISA", {}, 5,
       Ft8("WALISA-WALISA", "5/5 Ålandic stations", false), "", {{"WALISA", 1}}},
      {"285 below 30", Club_FT8DMC, 285, "BSEA", {}, 29, Ft8("BSEA", "29/30 contacts with Black Sea dxcc", false),
       Ft8("BSEA", "29/30 contacts with Black Sea dxcc", true), {{"BSEA", 0}}},
      {"285 reached: both lines name it", Club_FT8DMC, 285, "BSEA", {}, 30, Ft8("BSEA-BSEA", "30/30 contacts with Black Sea dxcc", false),
       Ft8("BSEA-BSEA", "30/30 contacts with Black Sea dxcc", true), {{"BSEA", 1}}},
      {"285 not checked names its code twice", Club_FT8DMC, 285, "BSEA", {}, 0, "",
       Pad("FT8DMC-BSEA-BSEA:", 30) + "Not checked\r\n\r\n", {}, true},
      {"160 below 30: the summary still doubles the code; its result line ends with a line break", Club_FT8DMC, 160, "DANUBE",
       {}, 29, Ft8("DANUBE", "29/30 stations from 10 DXCC along the river Danube wrkd\r\n", false),
       Ft8("DANUBE-DANUBE", "29/30 stations from 10 DXCC along the river Danube wrkd", true) + "\r\n\r\n", {{"WDRA", 0}}},
      {"160 reached: the key on the own line", Club_FT8DMC, 160, "DANUBE", {}, 30,
       Ft8("DANUBE-WDRA", "30/30 stations from 10 DXCC along the river Danube wrkd\r\n", false), "", {{"WDRA", 1}}},
      {"160 not checked: small letters", Club_FT8DMC, 160, "DANUBE", {}, 0, "", Pad("FT8DMC-DANUBE:", 30) + "not checked\r\n\r\n",
       {}, true},
      {"160 with an empty code: the doubled label keeps both dashes", Club_FT8DMC, 160, "", {}, 3,
       Ft8("", "3/30 stations from 10 DXCC along the river Danube wrkd\r\n", false),
       Ft8("-", "3/30 stations from 10 DXCC along the river Danube wrkd", true) + "\r\n\r\n", {{"WDRA", 0}}},
      {"160 reached with an empty code", Club_FT8DMC, 160, "", {}, 30,
       Ft8("-WDRA", "30/30 stations from 10 DXCC along the river Danube wrkd\r\n", false),
       Ft8("-", "30/30 stations from 10 DXCC along the river Danube wrkd", true), {{"WDRA", 1}}},
      {"285 with an empty code below 30: one dash", Club_FT8DMC, 285, "", {}, 3,
       Ft8("", "3/30 contacts with Black Sea dxcc", false), Ft8("", "3/30 contacts with Black Sea dxcc", true) + "\r\n\r\n",
       {}},
      {"285 not checked with an empty code: the doubled label", Club_FT8DMC, 285, "", {}, 0, "",
       Pad("FT8DMC--:", 30) + "Not checked\r\n\r\n", {}, true},
  };
  for (const AwardCase& c : cases) Check(c);
  // The last 335 case reached its class under the fixed key, and later runs make no key from the
  // code either.
  EXPECT_FALSE(Clubs->AwardPanels[Club_FT8DMC][335].Status.count("XCO"));
  // Award 178 lists seven view columns, the sixth padded to 5.
  Check({"178", Club_FT8DMC, 178, "WCPT", {}, 1, Ft8("WCPT", "1/13 canadian provinces and territories", false), "", {}});
  EXPECT_NE(Clubs->AwardPanels[Club_FT8DMC][178].Text.at("0").find("PSK31M0   P\r\n"), std::string::npos);
}

TEST_F(ClubAwardsTest, Ft8dmcSanctions) {
  AddSanction("DL9QXZ", Club_FT8DMC, "SUSPENSION", "", "20991231");
  // The Black Sea award clears only its own key.
  Configure({"285", Club_FT8DMC, 285, "BSEA", {"OTHER"}, 30, "", "", {}});
  // Set to 1 by hand, because Configure seeds with 0 and a cleared 0 would look the same as an
  // untouched one.
  Clubs->AwardPanels[Club_FT8DMC][285].Status["OTHER"] = 1;
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][285].Status.at("BSEA"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][285].Status.at("OTHER"), 1);
  // The others clear their whole map, under FT8DMC's own club only.
  Check({"385", Club_FT8DMC, 385, "AFSA", {"100", "250"}, 300, Ft8("AFSA-250", "300/250 african stations", false), "",
         {{"100", 0}, {"250", 0}}});
  // The record now belongs to the sister club; the same 300 rows keep both classes.
  Lists->Sanctions.back().club = Club_FT4DMC;
  Check({"385", Club_FT8DMC, 385, "AFSA", {"100", "250"}, 300, Ft8("AFSA-250", "300/250 african stations", false), "",
         {{"100", 1}, {"250", 1}}});
}

// The DX entity loop 44-56: Honor Roll, the five-band award and its extra bands.
struct Ft8dmcDxTest : ClubAwardsTest {
  // `count` entities worked on `band` (the per-band entity views read the log).
  void Entities(int count, const std::string& band) {
    // Each pass adds a contact with an entity of its own, so count is the number of entities on
    // the band. The call sign contains the band, so calls for different bands differ. The rows go
    // into log and not into src, and therefore stay when Configure empties src for the next case.
    for (int i = 0; i < count; ++i)
      Exec("INSERT INTO log(callsign,callsign_cut,dxccdmc,band,mm,valid_ft8dmc,qsodate,time_on) VALUES('X" +
           std::to_string(i) + band + "','X" + std::to_string(i) + band + "','E" + std::to_string(i) + "','" + band +
           "',0,1,20230101,'1015')");
  }
};

TEST_F(Ft8dmcDxTest, HonorRollEndsTheWalk) {
  // The order of the keys matters here. 335 reaches the 330 of Honor Roll, and the walk stops
  // there, so 300 keeps its 0 although the score is higher; placed before Honor Roll it would have
  // been set.
  Check({"44 with 335", Club_FT8DMC, 44, "OHCA", {"100", "200", "Honor Roll", "300"}, 335,
         Ft8("OHCA-Honor Roll", "335/330 DX entities", false), Ft8("OHCA-Honor Roll", "335/330 DX entities", true) + "\r\n",
         {{"100", 1}, {"200", 1}, {"Honor Roll", 1}, {"300", 0}}});
  // Below the first key only the summary gives the target: 99/100 there, a plain 99 in the report.
  Check({"44 with 99", Club_FT8DMC, 44, "OHCA", {"100"}, 99, Ft8("OHCA", "99 DX entities", false),
         Ft8("OHCA", "99/100 DX entities", true) + "\r\n", {{"100", 0}}});
  Check({"50 on one band", Club_FT8DMC, 50, "OHCA30", {"100", "Honor Roll"}, 150, Ft8("OHCA30-100", "150/100 DX entities on 30m band", false),
         "", {{"100", 1}, {"Honor Roll", 0}}});
}

TEST_F(Ft8dmcDxTest, FiveBandAwardAndItsExtraBands) {
  const std::vector<std::string> keys = {"5BAND", "5BAND+6M", "5BAND+12M", "5BAND+17M", "5BAND+30M", "5BAND+60M", "5BAND+160M"};
  Entities(120, "6M");  // counted as 100
  Entities(100, "12M");
  Entities(3, "160M");
  // The 480 is the number of src rows, while the band figures come from the entities added to the
  // log. The 120 on 6 m appear as 100/100, so a band is capped, and the full count on 12 m earns
  // no class as long as the five bands are short of 500.
  Check({"45 with 480: no class, the summary with the capped band counts", Club_FT8DMC, 45, "OHCA5BAND", keys, 480,
         Ft8("OHCA5BAND", "480 DX entities on 5 bands", false),
         Ft8("OHCA5BAND", "480/500 DX entities on 5 bands", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+6M", "480/500 DX entities on 5 bands + 100/100 DX entities on 6M", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+12M", "480/500 DX entities on 5 bands + 100/100 DX entities on 12M", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+17M", "480/500 DX entities on 5 bands + 0/100 DX entities on 17M", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+30M", "480/500 DX entities on 5 bands + 0/100 DX entities on 30M", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+60M", "480/500 DX entities on 5 bands + 0/100 DX entities on 60M", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+160M", "480/500 DX entities on 5 bands + 3/100 DX entities on 160M", true) + "\r\n",
         {{"5BAND", 0}, {"5BAND+12M", 0}}});
  // The entities in the log are still those from above. With the 500 reached, 6 m and 12 m add
  // their classes, 17 m has nothing and 160 m only 3. The report labels leave out the final M of
  // the band, the summary labels keep it.
  Check({"45 with 500", Club_FT8DMC, 45, "OHCA5BAND", keys, 500,
         Ft8("OHCA5BAND-5BAND", "500/500 DX entities on 5 bands", false) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+6", "500/500 DX entities on 5 bands + 6M", false) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+12", "500/500 DX entities on 5 bands + 12M", false),
         Ft8("OHCA5BAND-5BAND", "500/500 DX entities on 5 bands", true) + "\r\n" +
             Ft8("OHCA5BAND-5BAND+6M", "500/500 DX entities on 5 bands + 100/100 DX entities on 6M", true),
         {{"5BAND", 1}, {"5BAND+6M", 1}, {"5BAND+12M", 1}, {"5BAND+17M", 0}, {"5BAND+160M", 0}}});
}

TEST_F(Ft8dmcDxTest, TheLastAwardClosesTheLoop) {
  // Awards of this loop are normally separated by a single line break. The last one adds a blank
  // line, but just when its code is long enough to hold a band and it is checked; the other two
  // cases expect the next line to follow at once.
  Check({"56 with a band code: blank line", Club_FT8DMC, 56, "OHCA6", {"100"}, 3, Ft8("OHCA6", "3 DX entities on 6m band", false),
         Ft8("OHCA6", "3/100 DX entities on 6m band", true) + "\r\n\r\n", {}});
  Check({"56 with a short code: none", Club_FT8DMC, 56, "OHCA", {"100"}, 3, Ft8("OHCA", "3 DX entities", false),
         Ft8("OHCA", "3/100 DX entities", true) + "\r\nFT8DMC-", {}});
  Check({"56 not checked: none", Club_FT8DMC, 56, "OHCA6", {"100"}, 3, "", Pad("FT8DMC-OHCA6:", 30) + "Not checked\r\nFT8DMC-",
         {}, true});
}

// Awards 339 and 429 exist from their first day on; before it they leave no trace.
TEST(Ft8dmcDateGuards, SkipBeforeTheirDay) {
  struct Case {
    const char* name;
    int index;
    int64_t now;
    bool passes;
  };
  // Times on both sides of each first day: one second before midnight must fail and midnight
  // itself must pass. For 429 noon of the day before fails as well, so it is the full date that
  // counts.
  const Case cases[] = {
      {"339 the second before 2020-07-01", 339, MakeDate(2020, 6, 30, 23, 59, 59), false},
      {"339 on 2020-07-01", 339, MakeDate(2020, 7, 1), true},
      {"429 on 2021-08-01", 429, MakeDate(2021, 8, 1, 12), false},
      {"429 on 2021-08-02", 429, MakeDate(2021, 8, 2), true},
      {"an unguarded index", 340, MakeDate(2000, 1, 1), true},
  };
  // The current time is an argument, so the guards can be tried for any day without the fixture, a
  // database or the real clock.
  for (const Case& c : cases) EXPECT_EQ(Ft8dmcDateGuardPasses(c.index, c.now), c.passes) << c.name;
}

}  // namespace

namespace {

// Fixed ladders: the highest class reached names both lines, every class is set.
TEST_F(ClubAwardsTest, Ft8dmcFixedLadders) {
  // The line shows the threshold of the class reached: award 148 with 55 is SILVER and reads
  // 55/50, and with 56 it is GOLD and reads 56/56. Awards 239, 284 and 241 use a second name
  // beside their code, and which of the two appears depends on the line and on whether a class was
  // reached, so both sides of the first threshold are held.
  const std::vector<AwardCase> cases = {
      {"148 with 55 stays at SILVER", Club_FT8DMC, 148, "AAA", {}, 55,
       Ft8("AAA-SILVER", "55/50 asian DXCC worked", false), Ft8("AAA-SILVER", "55/50 asian DXCC worked", true) + "\r\n\r\n",
       {{"BRONZE", 1}, {"SILVER", 1}, {"GOLD", 0}}},
      {"148 GOLD at the target its lines name", Club_FT8DMC, 148, "AAA", {}, 56,
       Ft8("AAA-GOLD", "56/56 asian DXCC worked", false), "", {{"GOLD", 1}}},
      {"148 below BRONZE shows the first target", Club_FT8DMC, 148, "AAA", {}, 29,
       Ft8("AAA", "29/30 asian DXCC worked", false), "", {{"BRONZE", 0}, {"SILVER", 0}, {"GOLD", 0}}},
      {"319 below III: no target", Club_FT8DMC, 319, "BHSA", {}, 9, Ft8("BHSA", "9 bosnian stations", false),
       Ft8("BHSA", "9 bosnian stations", true) + "\r\n\r\n", {{"III", 0}, {"II", 0}, {"I", 0}}},
      {"259 with 18: II", Club_FT8DMC, 259, "WBS", {}, 18, Ft8("WBS-II", "18/18 brazilian states", false),
       Ft8("WBS-II", "18/18 brazilian states", true) + "\r\n\r\n", {{"III", 1}, {"II", 1}, {"I", 0}}},
      {"23 with 21: DIAMOND", Club_FT8DMC, 23, "WFOSA", {}, 21,
       Ft8("WFOSA-DIAMOND", "21/21 French Oversea Territories worked", false), "", {{"PLATINUM", 1}, {"DIAMOND", 1}}},
      {"239 reads ALA; below its first class the own line says ALA", Club_FT8DMC, 239, "ALAA", {}, 5,
       Ft8("ALA", "5/6 Arab League DXCC", false), Ft8("ALAA", "5/6 Arab League DXCC", true) + "\r\n\r\n",
       {{"BRONZE", 0}}},
      {"239 class lines carry the code", Club_FT8DMC, 239, "ALAA", {}, 12, Ft8("ALAA-SILVER", "12/12 Arab League DXCC", false),
       Ft8("ALAA-SILVER", "12/12 Arab League DXCC", true) + "\r\n\r\n", {{"SILVER", 1}}},
      {"284 reads GIA; its class lines say GIA", Club_FT8DMC, 284, "WAGI", {}, 4,
       Ft8("GIA-II", "4/4 german island groups worked", false),
       Ft8("GIA-II", "4/4 german island groups worked", true) + "\r\n\r\n", {{"III", 1}, {"II", 1}, {"I", 0}}},
      {"284 below: the summary keeps the code", Club_FT8DMC, 284, "WAGI", {}, 1,
       Ft8("GIA", "1/2 german island groups worked", false),
       Ft8("WAGI", "1/2 german island groups worked", true) + "\r\n\r\n", {}},
      {"284 not checked", Club_FT8DMC, 284, "WAGI", {}, 0, "", Pad("FT8DMC-GIA-WAGI:", 30) + "not checked\r\n\r\n", {}, true},
      {"241 with 29: WR1A below, the code in the summary", Club_FT8DMC, 241, "R1M", {}, 29,
       Ft8("WR1A", "29 Region 1 members", false), Ft8("R1M", "29 Region 1 members", true) + "\r\n\r\n",
       {{"BRONZE", 0}, {"SILVER", 0}, {"GOLD", 0}, {"PLATINUM", 0}}},
      {"88 of the band ladder: BRONZE only, the band from the code", Club_FT8DMC, 88, "WAIA30", {}, 70,
       Ft8("WAIA30-BRONZE", "70/20 indonesian PFXs and callsign areas worked on 30m band", false),
       Ft8("WAIA30-BRONZE", "70/20 indonesian PFXs and callsign areas worked on 30m band", true) + "\r\nFT8DMC-", {{"BRONZE", 1}}},
      {"94 ends the band ladder with a blank line", Club_FT8DMC, 94, "WAIA6", {}, 1,
       Ft8("WAIA6", "1/20 indonesian PFXs and callsign areas worked on 6m band", false),
       Ft8("WAIA6", "1/20 indonesian PFXs and callsign areas worked on 6m band", true) + "\r\n\r\n", {{"SILVER", 0}}},
      {"409 below: the own line without the target, the summary with it", Club_FT8DMC, 409, "WCARA160", {}, 3,
       Ft8("WCARA160", "3 Caribbean DXCCs worked on 160m band", false),
       Ft8("WCARA160", "3/10 Caribbean DXCCs worked on 160m band", true) + "\r\n", {}},
      {"439 without a code: nothing", Club_FT8DMC, 439, "", {}, 0, "", "", {}},
  };
  for (const AwardCase& c : cases) Check(c);
  const panel& gold = Clubs->AwardPanels[Club_FT8DMC][88];
  EXPECT_EQ(gold.Status.count("SILVER") + gold.Status.count("GOLD"), 0u);
}

// Award 175: the thresholds from the managers of the club; a previous call counts.
TEST_F(ClubAwardsTest, Ft8dmcManagersFollowTheManagerList) {
  struct Case {
    const char* name;
    int managers;
    bool userAmongThem;
    int rows;
    std::string label, tail;
  };
  const Case cases[] = {
      {"10 managers, none the user: 3, 6, 10", 10, false, 6, "WAAM-II", "6/6 Award Manager worked"},
      {"11 managers, one the user: 4, 8, 10", 11, true, 10, "WAAM-I", "10/10 Award Manager worked"},
      {"11 managers, below III", 11, true, 3, "WAAM", "3/4 Award Manager worked"},
  };
  for (const Case& c : cases) {
    // As in the FT4DMC test, the list has to be built anew for each case, because neither
    // Configure nor Check touches it.
    Clubs->Managers.clear();
    for (int i = 0; i < c.managers; ++i) {
      man m;
      m.cs = i == 0 && c.userAmongThem ? "DL9QXZ" : "DL" + std::to_string(i) + "MGR";
      // Club 6 stands alone or behind another number, so the list with commas has to be read as
      // well.
      m.krvcdg = i % 2 ? "6" : "0,6";
      Clubs->Managers.push_back(m);
    }
    // Below the first class the summary uses the code of the award, WAAM2; with a class it uses
    // WAAM and the class. The report says WAAM in both situations, so the label of the summary has
    // to be worked out here.
    const std::string summaryLabel = c.label == "WAAM" ? "FT8DMC-WAAM2:" : "FT8DMC-" + c.label + ":";
    Check({c.name, Club_FT8DMC, 175, "WAAM2", {}, c.rows, Ft8(c.label, c.tail, false),
           Pad(summaryLabel, 30) + c.tail + "\r\n\r\n", {}});
  }
  Clubs->Managers.clear();
}

// Counterpart of BandAwardsTest for this club: the figures for the bands and the total come from a
// sum view with one row, read by position. Run returns a reference into the panel table, and the
// next Run clears all panels, so compare before running again.
struct Ft8dmcTablesTest : ClubAwardsTest {
  // The award's sum row gives these values (in its column order).
  panel& Run(const AwardCase& c, const std::vector<int>& values) {
    Configure(c);
    std::string select;
    for (int v : values) select += (select.empty() ? "" : ",") + std::to_string(v);
    Exec("DROP VIEW IF EXISTS \"FT8DMC " + c.code + "sum\"");
    Exec("CREATE VIEW \"FT8DMC " + c.code + "sum\" AS SELECT " + select);
    CheckLog(CurrentLogSource);
    Drain();
    return Clubs->AwardPanels[c.club][c.index];
  }
};

// Sum columns of award 95: 6, 10, 12, 15, 17, 20, 30, 40, 60, 80, 160 m, total.
TEST_F(Ft8dmcTablesTest, BandTablesClassEachBandAtTheirThreshold) {
  // The sixth figure is 20 m and the twelfth the total. With 9 on the band and 8 overall, the band
  // has its class while the award itself has not.
  panel& wasca = Run({"95", Club_FT8DMC, 95, "WASCA", {}, 1, "", "", {}}, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 8});
  EXPECT_EQ(wasca.score, 8);
  EXPECT_EQ(wasca.Status.at("WASCA"), 0);
  EXPECT_EQ(wasca.Status.at("20M"), 1);
  EXPECT_EQ(wasca.Status.at("40M"), 0);
  // The report has the overall line in any case and then the bands that were reached, here one.
  // The summary doubles the code even at 8/9 and goes through all bands, those with 0 included.
  EXPECT_NE(wasca.Text.at("0").find("Result:\r\n\r\n" + Ft8("WASCA", "8/9 spanish callsign areas", false) + "\r\n" +
                                    Ft8("WASCA-20M", "9/9 spanish callsign areas on 20m band", false) + "\r\n\r\n"),
            std::string::npos)
      << wasca.Text.at("0");
  const std::string summary = Summary(Club_FT8DMC);
  EXPECT_NE(summary.find(Ft8("WASCA-WASCA", "8/9 spanish callsign areas", true) + "\r\n" +
                         Ft8("WASCA-160M", "0/9 spanish callsign areas on 160m band", true) + "\r\n"),
            std::string::npos);
  EXPECT_NE(summary.find(Ft8("WASCA-6M", "0/9 spanish callsign areas on 6m band", true) + "\r\n\r\n"), std::string::npos);

  // 22: four area counts capped 4, 3, 2, 1.
  EXPECT_EQ(Run({"22", Club_FT8DMC, 22, "WANZ", {}, 1, "", "", {}}, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 9, 0, 5, 1}).score, 7);
  // 21: the score stops at 5.
  panel& wpa = Run({"21", Club_FT8DMC, 21, "WPA", {}, 1, "", "", {}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7});
  // The total in the sum row is 7, but the award needs 5 and the score does not go beyond that.
  EXPECT_EQ(wpa.score, 5);
  EXPECT_EQ(wpa.Status.at("WPA"), 1);
  // 277 has no 6, 30 or 60 m class whatever its row holds; its report ends with one line break.
  panel& wssa = Run({"277", Club_FT8DMC, 277, "WSSA", {}, 1, "", "", {}}, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
  // The figures for these bands are 10 like the others, so only the award's own list of bands can
  // keep the classes out. The keys must be missing altogether, not just 0.
  for (const char* band : {"6M", "30M", "60M"}) EXPECT_EQ(wssa.Status.count(band), 0u) << band;
  EXPECT_EQ(wssa.Status.at("2M"), 1);
  EXPECT_TRUE(wssa.Text.at("0").ends_with("on 2m band\r\n")) << wssa.Text.at("0");
  // 283 ends its summary with a single blank line, like its siblings.
  Run({"283", Club_FT8DMC, 283, "WTCAA", {}, 1, "", "", {}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0});
  EXPECT_NE(Summary(Club_FT8DMC).find(Ft8("WTCAA-2M", "3/9 turkish call areas on 2m band", true) + "\r\n\r\nFT8DMC-"),
            std::string::npos);
  // Its summary names the code twice, also an empty one.
  Run({"283 with an empty code", Club_FT8DMC, 283, "", {}, 1, "", "", {}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  EXPECT_NE(Summary(Club_FT8DMC).find(Ft8("-", "2/9 turkish call areas", true) + "\r\n"), std::string::npos)
      << Summary(Club_FT8DMC);
}

// Award 10: the five-band class over 10, 15, 20, 40 and 80 m and its further bands.
TEST_F(Ft8dmcTablesTest, ContinentsFiveBandClass) {
  // 10, 15, 20, 40 and 80 m have six continents each, which makes the 30. 6 m is complete and adds
  // its class; 12 m stands at 5, gets none and shows up in the summary as 5/6.
  panel& wac = Run({"10", Club_FT8DMC, 10, "WAC", {}, 1, "", "", {}}, {6, 6, 5, 6, 0, 6, 0, 6, 0, 6, 0, 6});
  EXPECT_EQ(wac.Status.at("5BAND"), 1);
  EXPECT_EQ(wac.Status.at("5BAND+6M"), 1);
  EXPECT_EQ(wac.Status.at("5BAND+12M"), 0);
  EXPECT_NE(wac.Text.at("0").find(Ft8("WAC-WAC", "6/6 continents", false) + "\r\n" +
                                  Ft8("WAC-5BAND", "30/30 continents on 5 bands", false) + "\r\n" +
                                  Ft8("WAC-5BAND+6", "30/30 continents on 5 bands + 6M", false) + "\r\n"),
            std::string::npos)
      << wac.Text.at("0");
  EXPECT_NE(Summary(Club_FT8DMC).find(Ft8("WAC-5BAND+12M", "30/30 continents on 5 bands + 5/6 on 12M", true) + "\r\n"),
            std::string::npos);
  // F = 29: the five-band class is 0 and the further classes keep their values.
  Configure({"10", Club_FT8DMC, 10, "WAC", {}, 1, "", "", {}});
  // Preset to 1 so that a write would be noticed: with 80 m at 5 the sum is 29, the five-band
  // class fails, and the extra class has to come out of the run unchanged.
  Clubs->AwardPanels[Club_FT8DMC][10].Status["5BAND+6M"] = 1;
  Exec("DROP VIEW IF EXISTS \"FT8DMC WACsum\"");
  Exec("CREATE VIEW \"FT8DMC WACsum\" AS SELECT 6,6,6,6,0,6,0,6,0,5,0,6");
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][10].Status.at("5BAND"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][10].Status.at("5BAND+6M"), 1);
}

TEST_F(Ft8dmcTablesTest, GccStatesAndTheirLevels) {
  // Six figures, one for each member state. The fourth is 0, so five states are worked and BASIC,
  // which needs all six, is not given.
  panel& gcc = Run({"15", Club_FT8DMC, 15, "WAGCC", {}, 1, "", "", {}}, {7, 3, 12, 0, 5, 20});
  EXPECT_EQ(gcc.score, 5);
  EXPECT_EQ(gcc.Status.at("BASIC"), 0);
  EXPECT_NE(Summary(Club_FT8DMC).find(Ft8("WAGCC", "5/6 GCC member states", true) + "\r\n"), std::string::npos);
  // Now every state has at least 5 contacts, which gives the level 5 but not 10. In the line
  // "30/5*6" each state counts up to 5, so six states make 30.
  Run({"15", Club_FT8DMC, 15, "WAGCC", {}, 1, "", "", {}}, {7, 5, 12, 9, 5, 20});
  const panel& five = Clubs->AwardPanels[Club_FT8DMC][15];
  EXPECT_EQ(five.Status.at("BASIC"), 1);
  EXPECT_EQ(five.Status.at("5"), 1);
  EXPECT_EQ(five.Status.at("10"), 0);
  // The report ends with the line's own line break.
  EXPECT_EQ(five.Text.at("0").substr(five.Text.at("0").size() - 46),
            Ft8("WAGCC-5", "30/5*6 GCC member states", false) + "\r\n");
  // A band award shows the total of the six counts at every level, and its rows in 9.
  panel& band = Run({"424", Club_FT8DMC, 424, "WAGCC20", {}, 1, "", "", {}}, {7, 5, 12, 9, 5, 20});
  // The band award does not cap the states: 7+5+12+9+5+20 is 58, and this total stands in front of
  // every level.
  EXPECT_NE(Summary(Club_FT8DMC).find(Ft8("WAGCC20-5", "58/5*6 GCC member states", true) + "\r\n"), std::string::npos);
  EXPECT_NE(band.Text.at("0").find("20M   PSK31    M0\r\n"), std::string::npos) << band.Text.at("0");
}

// The special-event stations of a year: contacts and different stations.
TEST_F(ClubAwardsTest, Ft8dmcSpecialEventYears) {
  // The entry of the year has its first and last day and the list of its stations. The user's own
  // call is one of the five, which leaves four that can be worked.
  Dictionaries->FtaaDates = {{"2019", ftaa{"20190101", "20191231", "'DL19A','DL19B','DL9QXZ','DL19C','DL19D'"}}};
  AwardCase below = {"180 with 12 contacts of 2 stations", Club_FT8DMC, 180, "FTDMC_2019", {}, 0,
                     Ft8("FTDMC", "12/10 QSOs with 2/3 SES", false), Ft8("FTDMC_2019", "12/10 QSOs with 2/3 SES", true),
                     {{"BRONZE", 0}, {"PLATINUM", 0}}};
  Configure(below);
  // The two call signs take turns, six contacts each. Since one is contained in the other, looking
  // for a call inside a joined text of calls would find just one station.
  for (int i = 0; i < 12; ++i) Row("X", i % 2 ? "DL19AB" : "DL19A");  // DL19A is part of DL19AB: two stations
  CheckLog(CurrentLogSource);
  const panel& first = Clubs->AwardPanels[Club_FT8DMC][180];
  EXPECT_NE(first.Text.at("0").find(below.result), std::string::npos) << first.Text.at("0");
  EXPECT_NE(Summary(Club_FT8DMC).find(below.summary + "\r\n\r\n"), std::string::npos) << Summary(Club_FT8DMC);
  EXPECT_EQ(first.Status.at("BRONZE"), 0);
  // The user's own call on the list: PLATINUM needs 4 of the 5.
  AwardCase top = {"180 with every other station", Club_FT8DMC, 180, "FTDMC_2019", {}, 0,
                   Ft8("FTDMC_2019-PLATINUM", "30/30 QSOs with 4/4 SES", false), "", {{"GOLD", 0}, {"PLATINUM", 0}}};
  Configure(top);
  // Four call signs in turn, 30 contacts in all. PLATINUM asks for every station except the user's
  // own, so 4 are enough, while GOLD still asks for five different ones and stays 0.
  for (int i = 0; i < 30; ++i) Row("X", std::string("DL19") + char('A' + i % 4));
  CheckLog(CurrentLogSource);
  const panel& p = Clubs->AwardPanels[Club_FT8DMC][180];
  EXPECT_EQ(p.Status.at("PLATINUM"), 1);
  EXPECT_EQ(p.Status.at("GOLD"), 0);  // 5 different stations needed
  EXPECT_NE(p.Text.at("0").find(top.result), std::string::npos) << p.Text.at("0");
  Dictionaries->FtaaDates.clear();
}

// Grid squares: the worked-grid map, the ALL class and the second report.
TEST_F(ClubAwardsTest, Ft8dmcGridSquares) {
  // ALL needs 737 squares. The case after this one has a row less and has to fall back to key 25,
  // with the same text and no target in it.
  AwardCase us = {"278 with 737 rows and ALL", Club_FT8DMC, 278, "WUGSA", {"25", "ALL"}, 737,
                  Ft8("WUGSA-ALL", "737 US Grid-Squares", false), "", {{"25", 1}, {"ALL", 1}}};
  Check(us);
  us = {"278 with 736 rows", Club_FT8DMC, 278, "WUGSA", {"25", "ALL"}, 736, Ft8("WUGSA-25", "736 US Grid-Squares", false),
        "", {{"25", 1}, {"ALL", 0}}};
  Check(us);
  AwardCase grids = {"24", Club_FT8DMC, 24, "WGA", {"100"}, 0, "", "", {}};
  Configure(grids);
  // The dates do not follow the call signs: DL2AA is the latest contact and DL1AA the earliest.
  // Neither the order of the view nor that of the call signs would pass the comparison of the
  // second report, which goes by date.
  Exec("INSERT INTO src VALUES('X',20230105,'DL2AA','2023-01-05','10:15','20M','FT8','JO31','','')");
  Exec("INSERT INTO src VALUES('X',20230101,'DL1AA','2023-01-01','10:15','20M','FT8','JO31','','')");
  Exec("INSERT INTO src VALUES('X',20230103,'DL3AA','2023-01-03','10:15','20M','FT8','JO40','','')");
  Exec("DROP VIEW \"FT8DMC WGA\"");
  // The first column is given the name min(qsodate), in brackets because it would otherwise be
  // read as a function call. The view made by Configure does not have that name, so it is
  // replaced.
  Exec("CREATE VIEW \"FT8DMC WGA\" AS SELECT c0 AS [min(qsodate)],c1,c2,c3,c4,c5,c6 FROM src ORDER BY c1 DESC");
  Dictionaries->WorkedGrids[1] = {{"OLD", ""}};
  CheckLog(CurrentLogSource);
  const panel& p = Clubs->AwardPanels[Club_FT8DMC][24];
  // Three contacts count although two share JO31; the map holds each square once and has lost the
  // entry placed there before the run.
  EXPECT_EQ(p.score, 3);
  EXPECT_EQ(Dictionaries->WorkedGrids[1], (TextMap{{"JO31", ""}, {"JO40", ""}}));
  const std::string& second = p.Text.at("1");
  EXPECT_LT(second.find("DL1AA"), second.find("DL3AA"));
  EXPECT_LT(second.find("DL3AA"), second.find("DL2AA"));
  EXPECT_NE(second.find("Result:\r\n\r\n" + Ft8("WGA", "3 GRID squares", false) + "\r\n"), std::string::npos);
}

// The band ranges: views and labels of the base code and the member's code.
struct Ft8dmcRangesTest : ClubAwardsTest {
  // Adds one award and leaves the others alone, so a test can build up several ranges for a single
  // run; Reset comes first. The view name is passed separately because it joins the base code and
  // the member's code. The parameter check means selected, the opposite of the field in the panel.
  void Member(int index, const std::string& code, const std::string& view, int rows, bool check = true) {
    panel& p = Clubs->AwardPanels[Club_FT8DMC][index];
    p.award = code;
    p.check = check ? 0 : 1;
    Exec("DROP VIEW IF EXISTS \"FT8DMC " + view + "\"");
    Exec("CREATE VIEW \"FT8DMC " + view + "\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7,c8 FROM src WHERE tag='" + view +
         "' ORDER BY c1");
    // The rows carry the view name as their tag, so members can share src without seeing each
    // other's contacts. The first row of each member is always DC, which matters just for the
    // award of the US states.
    for (int i = 0; i < rows; ++i) Row(view, "CALL" + std::to_string(i), i == 0 ? "DC" : "NY", "FN31aa");
  }
  void Reset() {
    for (auto& row : Clubs->AwardPanels) row.assign(row.size(), panel{});
    Exec("DELETE FROM src");
  }
};

TEST_F(Ft8dmcRangesTest, MembersCountTheirCombinedViews) {
  // The first member of a range gives the base code for the rest: index 61 has the code 40M and
  // appears as WAZ-40M. A deselected member shows its range's habit, as in "FT8DMC-WAZ-6M:"
  // against "FT8DMC-30M:".
  Reset();
  Member(57, "WAZ", "WAZ-WAZ", 40);
  Member(61, "40M", "WAZ-40M", 3);
  Member(68, "6M", "WAZ-6M", 0, false);
  Member(110, "WBA", "WBA-WBA", 1);
  Member(114, "20M", "WBA-20M", 14);
  Member(96, "WSCA", "WSCA-WSCA", 2);
  Member(100, "30M", "WSCA-30M", 1, false);
  Member(69, "WAS", "WAS-WAS", 51);
  Member(78, "20M", "WAS-20M", 2);
  CheckLog(CurrentLogSource);
  const auto& row = Clubs->AwardPanels[Club_FT8DMC];
  const std::string summary = Summary(Club_FT8DMC);
  EXPECT_EQ(row[57].Status.at("WAZ"), 1);
  EXPECT_NE(summary.find(Ft8("WAZ-WAZ", "40/40 CQ zones", true) + "\r\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find(Ft8("WAZ-40M", "3/40 CQ zones on 40m band", true) + "\r\n"), std::string::npos);
  // The last member is not checked and still closes the range with a blank line.
  EXPECT_NE(summary.find(Pad("FT8DMC-WAZ-6M:", 30) + "Not checked\r\n\r\n"), std::string::npos);
  EXPECT_NE(row[114].Text.at("0").find("\r\nResults for FT8DMC-WBA"), std::string::npos);
  // 14 rows of the 15 needed, and the DC row is among the 14: other ranges do count it.
  EXPECT_NE(row[114].Text.at("0").find(Ft8("WBA-20M", "14/15 Benelux call signs on 20m band", false)), std::string::npos);
  EXPECT_EQ(row[114].Status.at("20M"), 0);
  EXPECT_NE(summary.find(Pad("FT8DMC-30M:", 30) + "Not checked\r\n"), std::string::npos);
  EXPECT_NE(summary.find(Ft8("WSCA-WSCA", "2/25 scandinavian call signs", true)), std::string::npos);
  // "DC" rows neither count nor show.
  EXPECT_EQ(row[69].score, 50);
  EXPECT_EQ(row[69].Status.at("WAS"), 1);
  EXPECT_EQ(row[69].Text.at("0").find(" DC "), std::string::npos);
  // Two rows were added and the DC one does not count, which leaves 1/50. In the same way the 51
  // rows of the base award become exactly the 50 that its class needs.
  EXPECT_NE(summary.find(Ft8("WAS-20M", "1/50 US States on 20m Band", true)), std::string::npos);
}

TEST_F(Ft8dmcRangesTest, SanctionsClearTheClassesTheRangeSays) {
  Reset();
  Member(57, "WAZ", "WAZ-WAZ", 40);
  Member(110, "WBA", "WBA-WBA", 15);
  AddSanction("DL9QXZ", Club_FT8DMC, "WAZ", "", "20991231");
  AddSanction("DL9QXZ", Club_FT8DMC, "WBA", "", "20991231");
  // A second class with the value 1 in both awards shows how far a sanction goes: the range of
  // award 57 clears the whole map, that of award 110 only the class with its own code.
  Clubs->AwardPanels[Club_FT8DMC][57].Status["OTHER"] = 1;
  Clubs->AwardPanels[Club_FT8DMC][110].Status["OTHER"] = 1;
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][57].Status.at("OTHER"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][110].Status.at("WBA"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_FT8DMC][110].Status.at("OTHER"), 1);
}

// Cook's four classes: the stage from the counts and the classes already granted.
TEST_F(Ft8dmcRangesTest, CookLadderStages) {
  struct Case {
    const char* name;
    std::array<int, 4> places;
    std::vector<std::string> granted;
    int score;
    std::string line;
  };
  // places holds how many places were worked in each of the four classes, in the order of
  // kClasses, and granted the classes the user already has. The score is not the first figure of
  // the line: with all classes complete the score is 3 and the line says 19/19.
  const Case cases[] = {
      {"nothing worked", {0, 0, 0, 0}, {}, 0, "CJCA:"},
      {"four Sailor places", {4, 0, 0, 0}, {}, 4, "CJCA:"},
      {"every class complete", {5, 6, 5, 3}, {}, 3, "CJCA-ADMIRAL:"},
      {"Sailor granted, four Officer places", {5, 4, 0, 0}, {"SAILOR"}, 4, "CJCA:"},
      {"Commander granted, the Admiral places", {5, 6, 5, 3}, {"SAILOR", "OFFICER", "COMMANDER"}, 5, "CJCA-ADMIRAL:"},
  };
  // Looked up by the name of the case, and at throws for an unknown one, so a new or renamed case
  // needs its entry here. The targets add up over the classes: 5 for the first, 11 with the
  // second, 19 with all four.
  const std::map<std::string, std::string> tails = {{"nothing worked", "0/5"},
                                                    {"four Sailor places", "4/5"},
                                                    {"every class complete", "19/19"},
                                                    {"Sailor granted, four Officer places", "9/11"},
                                                    {"Commander granted, the Admiral places", "19/19"}};
  const char* kClasses[] = {"SAILOR", "OFFICER", "COMMANDER", "ADMIRAL"};
  const int kRequired[] = {5, 6, 5, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Clubs->AwardPanels[Club_FT8DMC][436].award = "CJCA";
    // Reset does not touch the user's own awards, so classes granted in the case before have to be
    // removed here.
    UserData->Awards.clear();
    for (const std::string& g : c.granted) UserData->Awards["FT8DMC"].Award["CJCA"].Class[g].status = 20;
    // One view row per place, a call sign where it was worked (as the class views give them).
    for (int k = 0; k < 4; ++k) {
      const std::string view = std::string("CJCA-") + kClasses[k];
      Exec("DROP VIEW IF EXISTS \"FT8DMC " + view + "\"");
      // Here the columns have names and another order, with the place first and the call sign
      // second. Sorting by the place fixes the order of the list.
      Exec("CREATE VIEW \"FT8DMC " + view + "\" AS SELECT c6 AS label,c1 AS callsign,c0,c2,c3,c4,c5 FROM src WHERE tag='" +
           view + "' ORDER BY c6");
      // Every place of the class gets a row, worked or not. The first ones, up to the count of the
      // case, have a call sign and the rest NULL, so {5, 4, 0, 0} leaves two Officer places open
      // and the later classes without any call.
      for (int i = 0; i < kRequired[k]; ++i)
        Exec("INSERT INTO src VALUES('" + view + "',20230101," + (i < c.places[static_cast<size_t>(k)] ? "'VK" + std::to_string(i) + "AA'" : "NULL") +
             ",'2023-01-01','10:15','20M','FT8','Place " + std::to_string(i) + "','','')");
    }
    CheckLog(CurrentLogSource);
    const panel& p = Clubs->AwardPanels[Club_FT8DMC][436];
    EXPECT_EQ(p.score, c.score);
    EXPECT_NE(p.Text.at("0").find("Result:\r\n\r\n" + Pad(c.line, 30) + tails.at(c.name) +
                                  " areas where Cook stopped during his expeditions\r\n"),
              std::string::npos)
        << p.Text.at("0");
  }
  UserData->Awards.clear();
  // The list numbers its places.
  EXPECT_NE(Clubs->AwardPanels[Club_FT8DMC][436].Text.at("0").find(" 1  Place 0"), std::string::npos);
}

}  // namespace
