// KRV fixed-tier and single-class awards, the Italian and further national
// groups and the capped special rows, through CheckLog on views the test makes.
#include "EvalTestEnv.h"
#include "evaluation/AwardRows.h"

#include <map>

using namespace evaltest;

namespace {

// Fixture for awards evaluated over database views. A test fills table src through Row or Rows,
// sets up a panel with Award, runs CheckLog and then reads score, class flags and report text from
// Clubs->AwardPanels, and the club's lines from Summary.
struct KrvGroupsTest : EvalTest {
  // n rows for the view of code; column c6 text, c7 and c8 as given.
  void Rows(const std::string& code, int n, const std::string& c6 = "x", const std::string& c7 = "",
            const std::string& c8 = "", const std::string& callPrefix = "C") {
    // Numbering from 1000 keeps the calls at four digits for up to 9000 rows, so sorting them as
    // text gives the order of insertion. The 1600 rows of the largest case run from C1000 to
    // C2599.
    for (int i = 0; i < n; ++i) Row(code, callPrefix + std::to_string(1000 + i), c6, c7, c8);
  }
  // The reference points into the panel vector. The table-driven tests assign new vectors for each
  // case, so it must not be kept from one case to the next.
  const panel& At(int index) { return Clubs->AwardPanels[Club_KRV][index]; }
  // A panel without text "0" reads as an empty report, so a test for an empty report also passes
  // when the evaluation never created the entry.
  std::string Report(int index) {
    auto it = At(index).Text.find("0");
    return it == At(index).Text.end() ? std::string() : it->second;
  }
  // Copies the flags into an ordered map, so one comparison covers keys and values together: a
  // class too many fails a test just as a wrong flag does.
  std::map<std::string, int64_t> Status(int index) {
    return {At(index).Status.begin(), At(index).Status.end()};
  }
};

// One award with identical rows and the exact lines expected for it. The result line and the
// summary line are separate fields because their labels differ, as in XAR-II against ARGPA-XAR-II.
struct TierCase {
  const char* name;
  int index;
  std::string code;
  int rows;
  std::string points;  // column 7 (and 8) of every row
  std::string own;     // the report's result line
  // Includes the line ends, since some awards close with one more blank line than others. Left
  // empty, the summary is not checked.
  std::string summary; // the line in the club summary with its end
  std::map<std::string, int64_t> status;
};

TEST_F(KrvGroupsTest, FixedTiersAndSingleClasses) {
  // Scores are the row count or the sum of a points column: 40 rows of 10 give 400 and reach tier
  // II at 300, while 3 rows of 333 give 999 and stay one short of 1000. A reached tier also sets
  // the tiers below it, so 16 provinces set both II and III.
  const std::vector<TierCase> cases = {
      {"181 below the first tier", 181, "XAR", 7, "", Line("XAR:", "7 Argentinian Provinces worked, needed 8 areas"),
       Line("ARGPA-XAR:", "7 Argentinian Provinces worked, needed 8 areas") + "\r\n",
       {{"I", 0}, {"II", 0}, {"III", 0}}},
      {"181 at II", 181, "XAR", 16, "", Line("XAR-II:", "16/16 Argentinian Provinces worked"),
       Line("ARGPA-XAR-II:", "16/16 Argentinian Provinces worked") + "\r\n", {{"I", 0}, {"II", 1}, {"III", 1}}},
      {"75 at 1600 names DIAMOND", 75, "XKM", 1600, "", Line("XKM-DIAMOND:", "1600/1600 KRV members"),
       Line("XKM-DIAMOND:", "1600/1600 KRV members") + "\r\n\r\n",
       {{"BRONZE", 1}, {"DIAMOND", 1}, {"GOLD", 1}, {"PLATINUM", 1}, {"SILVER", 1}}},
      {"96 counts column 8", 96, "XRU", 40, "10", Line("XRU-II:", "400/300 pts"),
       "", {{"1000", 0}, {"I", 0}, {"II", 1}, {"III", 1}}},
      {"67 lines B below", 67, "XBP", 3, "333", Line("BQPA-XBP:", "999/1000 pts"),
       Line("BQPA-XBP:", "999/1000 pts") + "\r\n", {{"XBP", 0}}},
      {"82 lines B reached", 82, "XKS", 10, "", Line("KRVMA-XKS:", "10/10 SA-KRV members"),
       Line("KRVMA-XKS:", "10/10 SA-KRV members") + "\r\n\r\n", {{"XKS", 1}}},
      {"180 lines A reached", 180, "XRR", 6, "", Line("XRR-XRR:", "6/6 regions"),
       Line("ARGPA-XRR-XRR:", "6/6 regions") + "\r\n", {{"XRR", 1}}},
      {"129 summary never names the class", 129, "XDR", 7, "", Line("XDR-XDR:", "7/7 areas"),
       Line("DKPA-XDR:", "7/7 areas") + "\r\n", {{"XDR", 1}}},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with new panels, an empty table and no view of its code. Award 181 comes
    // twice under the same code, so the 7 rows of its first case would otherwise still be in src
    // when the second adds 16.
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(600));
    Exec("DELETE FROM src");
    Exec("DROP VIEW IF EXISTS \"KRV " + c.code + "\"");
    Award(c.index, c.code, {});
    // The points go into columns 7 and 8 alike, so one table serves awards that sum either of
    // them. Awards that count rows get empty strings there.
    Rows(c.code, c.rows, "x", c.points, c.points);
    CheckLog(CurrentLogSource);
    // The heading is part of the search text, so the line must follow it directly and not just
    // occur somewhere in the report.
    EXPECT_NE(Report(c.index).find("\r\nResult:\r\n\r\n" + c.own + "\r\n"), std::string::npos) << Report(c.index);
    if (!c.summary.empty()) {
      EXPECT_NE(Summary().find(c.summary), std::string::npos) << Summary();
    }
    EXPECT_EQ(Status(c.index), c.status);
  }
}

// A sanction treats the two kinds of award differently: the tiered one loses every flag of its
// panel, the single-class one only the key named like the award. Scores and texts still show what
// was worked.
TEST_F(KrvGroupsTest, SanctionClearsAllTiersButOnlyTheSingleClassKey) {
  panel& tiers = Award(114, "XBE", {"OTHER"});
  // Set to 1 beforehand, because a flag that starts at 0 could not show whether the sanction
  // cleared it.
  tiers.Status["OTHER"] = 1;
  Rows("XBE", 20);
  panel& single = Award(185, "XMA", {"10"});
  single.Status["10"] = 1;  // a catalogue key beside the class keeps its value
  Rows("XMA", 8);
  // One sanction entry per award, both for the same call and club. They must be in the list before
  // CheckLog runs.
  for (const char* award : {"XBE", "XMA"}) {
    sanc s;
    s.call = "DL9QXZ";
    s.club = Club_KRV;
    s.award = award;
    s.new_ = "20991231";
    Lists->Sanctions.push_back(s);
  }
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Status(114), (std::map<std::string, int64_t>{{"I", 0}, {"II", 0}, {"III", 0}, {"OTHER", 0}}));
  // The line still names tier II for 20 areas although the flag of II is 0, so the class in the
  // text comes from the count and not from the flags.
  EXPECT_NE(Summary().find(Line("XBE-II:", "20/20 Benelux areas")), std::string::npos);
  EXPECT_EQ(Status(185), (std::map<std::string, int64_t>{{"10", 1}, {"XMA", 0}}));
  EXPECT_NE(Summary().find(Line("RSAPA-XMA-XMA:", "8/8 Metropolitan Areas") + "\r\n"), std::string::npos);
}

// Several members of one group run in a single CheckLog, so labels and line ends are checked as
// they stand together in the summary, including a member without rows and one that is deselected.
TEST_F(KrvGroupsTest, ItalianGroupLinesTiersAndNotChecked) {
  Award(27, "XIT", {});
  Rows("XIT", 10);
  Award(29, "XEU", {});  // single class: the summary line never names it
  Rows("XEU", 2);
  Award(48, "XPD", {});
  Rows("XPD", 8);
  Award(33, "XSD", {});  // no rows
  panel& off = Award(52, "XVE", {});
  off.check = 1;
  CheckLog(CurrentLogSource);
  // The panel was set up without keys, so at() also proves that the evaluation created the tier
  // flags itself. Ten areas reach IX but not yet VIII: the numerals fall as the tiers rise.
  EXPECT_EQ(Status(27).at("IX"), 1);
  EXPECT_EQ(Status(27).at("VIII"), 0);
  EXPECT_NE(Report(27).find(Line("XIT-IX:", "10/10 italian areas") + "\r\n"), std::string::npos);
  const std::string s = Summary();
  EXPECT_NE(s.find(Line("ITPA-XIT-IX:", "10/10 italian areas") + "\r\n"), std::string::npos) << s;
  EXPECT_NE(Report(29).find(Line("XEU-EUTIA:", "2/2 unique territories")), std::string::npos);
  EXPECT_NE(s.find(Line("ITPA-XEU:", "2/2 unique territories") + "\r\n"), std::string::npos);
  // Piedmont: the report's line says "Piedmonts", the summary's "Piedmont".
  EXPECT_NE(Report(48).find(Line("XPD-I:", "8/8 areas within Piedmonts") + "\r\n"), std::string::npos);
  EXPECT_NE(s.find(Line("ITPA-XPD-I:", "8/8 areas within Piedmont") + "\r\n"), std::string::npos);
  // An award without rows writes no report, yet it still gets its 0/2 summary line and all its
  // tiers set to 0.
  EXPECT_TRUE(Report(33).empty());
  EXPECT_NE(s.find(Line("ITPA-XSD:", "0/2 areas within Sardinian") + "\r\n"), std::string::npos);
  EXPECT_EQ(Status(33), (std::map<std::string, int64_t>{{"I", 0}, {"II", 0}, {"III", 0}}));
  // The last member closes the group, also when it is not checked.
  EXPECT_NE(s.find(Line("ITPA-XVE:", "Not checked") + "\r\n\r\n"), std::string::npos);
}

// The capped special-row rule: ordinary rows first (their call sorts first), then flagged rows.
struct CapCase {
  // Rows of one case for an award that admits only a limited number of flagged rows. The field
  // score leaves out the ordinary row Z1 that the test adds at the end.
  const char* name;
  int index;
  std::string code;
  int ordinary, special;
  // Column that marks a special row with "1", either 7 or 8. The other one gets "0" in every row.
  int flagColumn;
  int64_t score;
  int listedSpecial;
  int separator;  // width, 0: none
};

TEST_F(KrvGroupsTest, CappedSpecialRows) {
  // The cap depends on the score so far: with 10 ordinary rows 2 of 5 flagged ones count, giving
  // 12, and with 20 rows 3 count, giving 23. Award 34 at 9 takes no flagged row but reads on,
  // whereas award 31 at 35 ends the reading.
  const std::vector<CapCase> cases = {
      {"31 cap 2 below 15", 31, "XIP", 10, 5, 7, 12, 2, 60},
      {"31 cap 3 in [15,25)", 31, "XIP", 20, 5, 7, 23, 3, 60},
      {"31 stops at 35", 31, "XIP", 35, 3, 7, 35, 0, 0},
      {"34 skips from 9", 34, "XSI", 9, 4, 8, 9, 0, 0},
      {"34 cap 3", 34, "XSI", 2, 6, 8, 5, 3, 70},
      {"59 cap 1 below 10", 59, "XPP", 4, 3, 7, 5, 1, 60},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(600));
    Exec("DELETE FROM src");
    Exec("DROP VIEW IF EXISTS \"KRV " + c.code + "\"");
    Award(c.index, c.code, {});
    // Just one of the two strings is "1". The empty one is turned into "0" when the special rows
    // are written.
    const std::string on = c.flagColumn == 7 ? "1" : "", on8 = c.flagColumn == 8 ? "1" : "";
    // The prefixes A, B and Z fix the reading order: ordinary rows, special rows, then the one
    // late ordinary row. The cap is chosen from the score reached before the B rows, so this order
    // matters.
    Rows(c.code, c.ordinary, "x", "0", "0", "A");
    Rows(c.code, c.special, "x", on.empty() ? "0" : on, on8.empty() ? "0" : on8, "B");
    // An ordinary row after the special ones: read unless the reading stopped.
    Row(c.code, "Z1", "x", "0", "0");
    CheckLog(CurrentLogSource);
    // The expectation hangs on the word "stops" in the case name, so renaming a case can change
    // what is tested. Z1 adds one point in all other cases: 12 becomes 13, but 35 stays 35.
    const bool stopped = std::string(c.name).find("stops") != std::string::npos;
    EXPECT_EQ(At(c.index).score, c.score + (stopped ? 0 : 1));
    const std::string report = Report(c.index);
    size_t listed = 0;
    // Only special rows have calls starting with B, so each line start followed by B is one listed
    // special row.
    for (size_t p = report.find("\r\nB"); p != std::string::npos; p = report.find("\r\nB", p + 1)) ++listed;
    EXPECT_EQ(listed, static_cast<size_t>(c.listedSpecial)) << report;
    // Where no separator is expected, 60 dashes are searched for, which would also find a line of
    // 70.
    const std::string sep(static_cast<size_t>(c.separator ? c.separator : 60), '-');
    EXPECT_EQ(report.find(sep + "\r\n") != std::string::npos, c.separator != 0) << report;
  }
}

// The variant of the row rule with points, stars and a bonus (the 89 kind): read
// through the block's row step directly.
TEST_F(KrvGroupsTest, SpecialRowsWithBonusStarAndStopAtCap) {
  for (int i = 0; i < 12; ++i) Row("X89", "S" + std::to_string(100 + i), "x", "1");
  // Up to eleven special rows are admitted while the score is below 600. The array is static
  // because the constexpr rule refers to it, and a constant expression may only hold the address
  // of an object with static storage.
  static constexpr CapBand bands[] = {{0, 600, 11}};
  static constexpr SpecialRows rule{.flagColumn = 7,
                                    .special = [](const ViewRowReader& r, int col) { return r.Text(col) != "10"; },
                                    .separatorWidth = 60, .bands = bands, .stopAtCap = true, .star = true,
                                    .bonus = true};
  // Column 5 is padded to nine places, which is why the search further down expects four blanks
  // between PSK31 and the star.
  AwardRow row{.index = 89, .countColumn = 7, .columns = {{5, 9}, {6, 0}}};
  row.special = &rule;
  // CheckLog is not used here, so the test provides the run, its database handle and the view
  // itself.
  EvalRun run;
  run.db = ProgramState->ldb;
  Exec("CREATE VIEW \"KRV X89\" AS SELECT c0,c1,c2,c3,c4,c5,c6,c7 FROM src WHERE tag='X89' ORDER BY c1");
  FastStringBuffer report = FastString_New("");
  int64_t score = 0;
  int read = 0;
  // The result of SpecialRowStep is handed back to QueryView and decides whether another row is
  // read. The counter goes up first, so the row that ends the reading is counted too.
  QueryView(run, "KRV X89", [&](const ViewRowReader& r) {
    ++read;
    return SpecialRowStep(run, row, r, report, score);
  });
  EXPECT_EQ(read, 12);  // the 12th special row ends the reading
  EXPECT_EQ(score, 20);  // ten points after the 5th and the 10th
  const std::string text = FastString_Get(report);
  size_t stars = 0;
  for (size_t p = text.find("PSK31    *\r\n"); p != std::string::npos; p = text.find("PSK31    *\r\n", p + 1)) ++stars;
  // Twelve rows are read but only eleven listed, because the row that exceeds the cap is not
  // written.
  EXPECT_EQ(stars, 11u) << text;
}

TEST_F(KrvGroupsTest, PortugueseClubStationsAndRegions) {
  // 57: rows listed, the sum view counts; its last row's nr names the class.
  Award(57, "XPE", {});
  Rows("XPE", 4);
  // Three rows make the score 3, and the last nr, 2, selects class II. The four rows of the
  // award's own view are only listed and do not enter the score.
  Exec("CREATE VIEW \"KRV XPEsum\" AS SELECT * FROM (SELECT 3 AS nr UNION ALL SELECT 2 UNION ALL SELECT 2) ");
  // 60: 20 mainland rows and 4 others: III and II, not I (it needs exactly three).
  Award(60, "XPT", {});
  Rows("XPT", 20, "x", "", "CT", "A");
  Rows("XPT", 4, "x", "", "CU", "B");
  CheckLog(CurrentLogSource);
  EXPECT_EQ(At(57).score, 3);
  EXPECT_EQ(Status(57), (std::map<std::string, int64_t>{{"I", 0}, {"II", 1}, {"III", 1}}));
  EXPECT_NE(Report(57).find(Line("XPE-II:", "worked 3 different CT/CT3 KRV clubstations each on 2 bands")),
            std::string::npos)
      << Report(57);
  EXPECT_NE(Summary().find(Line("PTPA-XPE-II:", "worked 3 different CT/CT3 KRV clubstations each on 2 bands") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(At(60).score, 20);
  EXPECT_EQ(Status(60), (std::map<std::string, int64_t>{{"I", 0}, {"II", 1}, {"III", 1}}));
  EXPECT_NE(Report(60).find(std::string(68, '-') + "\r\nB"), std::string::npos);
  EXPECT_NE(Summary().find(Line("PTPA-XPT-II:", "20/12 portuguese regions") + "\r\n\r\n"), std::string::npos)
      << Summary();
}

// Covers wordings and labels that follow no common pattern: a text for a missing station, a class
// reached below the number shown, and "not checked" lines with and without the group prefix.
TEST_F(KrvGroupsTest, ClubStationsMissingAndNationalKinds) {
  Award(57, "XPE", {"III", "II", "I"});
  // Two sum rows are one fewer than in the test above, so no class is reached and the line says
  // what is missing instead of giving a count.
  Exec("CREATE VIEW \"KRV XPEsum\" AS SELECT 2 AS nr UNION ALL SELECT 2");
  Award(189, "XSC", {});  // reaches its class at 8 though its text says 9
  Rows("XSC", 8);
  Award(63, "XEN", {});  // UKPA: one line with the prefix, text by the class
  Rows("XEN", 29);
  panel& uk = Award(61, "XUK", {});
  uk.check = 1;
  Award(62, "XBD", {}).check = 1;
  Award(148, "XSM", {}).check = 1;
  CheckLog(CurrentLogSource);
  EXPECT_EQ(At(57).score, 2);
  EXPECT_EQ(Status(57), (std::map<std::string, int64_t>{{"I", 0}, {"II", 0}, {"III", 0}}));
  const std::string s = Summary();
  EXPECT_NE(s.find(Line("PTPA-XPE:", "at least one CT/CT3 KRV clubstation is still missing") + "\r\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(Status(189).at("XSC"), 1);
  EXPECT_NE(s.find(Line("SKPA-XSC-XSC:", "8/9 Special Cities") + "\r\n"), std::string::npos);
  EXPECT_NE(Report(63).find(Line("UKPA-XEN:", "29/30 areas from the England") + "\r\n"), std::string::npos);
  EXPECT_NE(s.find(Line("UKPA-XEN:", "29/30 areas from the England") + "\r\n"), std::string::npos);
  // XUK and XSM appear without the prefix UKPA and XBD with it, and only XSM is followed by a
  // blank line.
  EXPECT_NE(s.find(Line("XUK:", "not checked") + "\r\n"), std::string::npos);
  EXPECT_NE(s.find(Line("UKPA-XBD:", "not checked") + "\r\n"), std::string::npos);
  EXPECT_NE(s.find(Line("XSM:", "not checked") + "\r\n\r\n"), std::string::npos);
}

}  // namespace

namespace {

// KRV 124 and 131: an ADIF text for members with an "L" number, a hint for the others.
TEST_F(KrvGroupsTest, AdifUploadAwardsForLifeMembers) {
  for (const auto& [index, code] : {std::pair{124, "XAA"}, std::pair{131, "XTH"}}) {
    // Award 124 is deselected and 131 is not, yet both must write their text. The view is made by
    // hand because these awards need their own column order with a time in it.
    Award(index, code, {}, /*view=*/false).check = index == 124;  // the check flag is not read
    Exec(std::string("CREATE VIEW \"KRV ") + code + "\" AS SELECT c0,c1,'1015',c4,c5,c6 FROM src WHERE tag='" + code +
         "' ORDER BY c1");
    Row(code, "A1AA", "AWARD 1");
    Row(code, "B1BB", "");  // no remark: left out
    Row(code, "C1CC", "AWARD 3");
  }
  // Changes the mode of all rows after they are inserted. The same PSK63 must then come out as
  // BPSK63 for 124 and unchanged for 131.
  Exec("UPDATE src SET c5='PSK63'");
  const std::string before = Summary();

  UserData->KRVNr = "1234";
  CheckLog(CurrentLogSource);
  EXPECT_EQ(Report(124), "");
  EXPECT_EQ(Report(131), "\r\nFor ETHA application visit https://krv.example.org and have a look at the menu ETHA.\r\n");

  // Removes the hint left by the first run, so the later check of 131 can only find text written
  // by the second.
  Clubs->AwardPanels[Club_KRV][131].Text["0"].clear();
  UserData->KRVNr = "1234L";
  CheckLog(CurrentLogSource);
  const std::string head = "\r\nPlease save this ADIF and upload the saved file at https://krv.example.org/upload\r\n\r\n"
                           "Trophycheck by the Trophycheck developers\r\n<ADIF_VER:4>1.00\r\n<EOH>\r\n";
  // The whole report is compared, so B1BB with its empty remark must be absent. The number in each
  // tag is the length of its value, such as 6 for BPSK63 and 7 for AWARD 1.
  EXPECT_EQ(Report(124), head +
                             "<CALL:4>A1AA<QSO_DATE:8>20230101<TIME_ON:4>1015<BAND:3>20M<MODE:6>BPSK63<COMMENT:7>AWARD 1<EOR>\r\n"
                             "<CALL:4>C1CC<QSO_DATE:8>20230101<TIME_ON:4>1015<BAND:3>20M<MODE:6>BPSK63<COMMENT:7>AWARD 3<EOR>\r\n");
  EXPECT_NE(Report(131).find("<MODE:5>PSK63<COMMENT:7>AWARD 1<EOR>\r\n"), std::string::npos) << Report(131);
  // Two records were written, yet the score stays 0 and neither award gets a summary line.
  EXPECT_EQ(At(124).score, 0);
  EXPECT_EQ(Summary().find("XAA"), std::string::npos);
  EXPECT_EQ(Summary().find("XTH"), std::string::npos);
}

}  // namespace
