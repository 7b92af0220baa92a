// KRV area-and-points, multi-class and composite awards (area groups, federal
// subjects, continents per band), through CheckLog on views the test writes.
#include "KrvAwardTest.h"

#include <functional>

using namespace evaltest;

namespace {

std::string N(int v) { return std::to_string(v); }
// Pads to two digits so that generated area codes keep one width: 7 gives "07" and 14 gives "14".
// The expected texts and the award's area codes such as CZ01 or BE11 depend on it.
std::string Two(int v) { return (v < 10 ? "0" : "") + N(v); }

// One case: the award's rows, its score, texts that its report and the club
// summary hold, and its class keys.
struct AreaCase {
  const char* name;
  // The panel number. It picks the award for View and is used again to read back score, report and
  // status.
  int index;
  std::vector<Cells> rows;
  int64_t score;
  std::vector<std::string> report;   // each found in the report
  std::vector<std::string> summary;  // each found in the club summary
  std::map<std::string, int64_t> status;
};

// Runs the cases one after another on a single fixture. Rows must be in the view before Run, and
// everything is read afterwards. Nothing is reset after the last case, so its report stays
// readable once this returns; FederalSubjects makes use of that.
void RunCases(KrvAwardTest& t, const std::vector<AreaCase>& cases) {
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts every case afresh, so that the rows and classes of the case before cannot count
    // towards this one.
    t.Fresh();
    // All cases use the key "X", so their expected lines start with "X:" or "X-". Awards 17 and 18
    // are the exception: their lines carry AUPA and BEPA whatever key the view got.
    t.View(c.index, "X", c.rows);
    t.Run();
    EXPECT_EQ(t.At(c.index).score, c.score);
    // A substring search: an empty list checks nothing, and text around a match goes unnoticed.
    // Expected texts therefore include the heading or the closing line breaks where the position
    // matters.
    for (const std::string& r : c.report) EXPECT_NE(t.Text(c.index).find(r), std::string::npos) << r << "\n" << t.Text(c.index);
    for (const std::string& s : c.summary) EXPECT_TRUE(t.InSummary(s)) << s << "\n" << t.Summary();
    // Compares the whole map, so a class key that is missing or surplus fails the case just as a
    // wrong value does.
    EXPECT_EQ(t.Status(c.index), c.status);
  }
}

// Builds n rows by calling row with 0 to n - 1, so codes that start at 01 need i + 1 in the
// callback. With n at 0 the result is empty, which lets callers leave out a group of rows.
std::vector<Cells> Rows(int n, const std::function<Cells(int)>& row) {
  std::vector<Cells> rows;
  for (int i = 0; i < n; ++i) rows.push_back(row(i));
  return rows;
}

// Put directly before an expected class line, this proves that the line is the first of the result
// part, with no other class line ahead of it.
const std::string kResult = "\r\nResult:\r\n\r\n";

// Most of these cases sit near a class limit, so that areas and points are seen to be separate
// conditions. In award 17, 30 points x 2 areas give 60, above the 50 for BRONZE, but two areas are
// one short and no class line appears. The row with the empty area still brings its points: 12
// points x 3 areas = 36.
TEST_F(KrvAwardTest, AreaAndPointsAwards) {
  // 17: column 8 the area, column 9 the points.
  auto au = [](const std::string& area, const std::string& pts) { return Qso("OE1A", {"OE1", "", area, pts}); };
  // 13 points x 9 areas = 117. The areas are enough for SILVER but the points are not, so the line
  // names SILVER while its status stays 0.
  const auto nineAreas = Rows(9, [&](int i) { return au("AU0" + N(i + 1), "1"); }) + Times(4, au("AU01", "1"));
  // 20: column 6 the prefix.
  auto pfx = [](const std::string& p) { return Qso("9A1A", {p}); };
  // 21: column 6 the area, 7 and 8 the Bohemian and Moravian points.
  auto cz = [](int area, int bohemian) { return Qso("OK1A", {"CZ" + Two(area), N(bohemian), "0", "t"}); };
  // Nine areas at 60 make the 540 Bohemian points. The extra rows repeat area 1 with no points, so
  // they raise only the number of QSOs: 15 QSOs x 14 areas x 3 = 630, and 18 x 14 x 3 = 756, just
  // past the 750 for GOLD.
  const auto czechAreas = [&](int extra) {
    return Rows(14, [&](int i) { return cz(i + 1, i < 9 ? 60 : 0); }) + Times(extra, cz(1, 0));
  };
  // 22: column 6 the county, 7 the points (10 for a member).
  auto cr = [](const std::string& county, const std::string& pts) { return Qso("9A2A", {county, pts, "t"}); };
  // 23: column 6 the area; calls ending in KRV bring bonus areas.
  auto gm = [](int area, const std::string& call = "DL1A") { return Qso(call, {"GM" + Two(area), "t", "u"}); };
  // Sums behind the larger cases. Award 22: five members bring 50 points, and the 40 single points
  // of non-members count as 30, giving 80. Award 23: 130 QSOs x 39 areas = 5070. With the three
  // KRV calls the overall score stays 3 x 3 = 9, while EAST has its 3 areas plus 2 bonus areas and
  // gets 3 QSOs x 5 areas x 3 = 45. NORTH and SOUTH show the 2 bonus areas but no points, having
  // no QSO of their own.
  RunCases(*this, {
      {"17 nine areas below 150 shows SILVER", 17, nineAreas, 117,
       {kResult + Line("AUPA-SILVER:", "9/6 areas and 117/150 pts") + "\r\n"}, {},
       {{"BRONZE", 1}, {"GOLD", 0}, {"SILVER", 0}}},
      {"17 two areas at 60 leaves the line empty", 17, Times(15, au("AU01", "1")) + Times(15, au("AU02", "1")), 60,
       {kResult + "\r\n"}, {}, {{"BRONZE", 0}, {"GOLD", 0}, {"SILVER", 0}}},
      {"17 an empty area is no area", 17, {au("AU01", "3"), au("AU02", "3"), au("", "3"), au("AU03", "3")}, 36,
       {Line("AUPA:", "3/3 areas and 36 pts needed min 50 pts")}, {}, {{"BRONZE", 0}, {"GOLD", 0}, {"SILVER", 0}}},
      {"20 ten prefixes three times reach GOLD", 20, Rows(30, [&](int i) { return pfx("9A" + N(i % 10)); }), 30,
       {Line("X-GOLD:", "30/30 pfx")}, {}, {{"BRONZE", 1}, {"GOLD", 1}, {"SILVER", 1}}},
      {"20 one prefix thirty times counts once", 20, Times(30, pfx("9A1")), 1, {Line("X:", "1/10 pfx")}, {},
       {{"BRONZE", 0}, {"GOLD", 0}, {"SILVER", 0}}},
      {"20 a joker fills the tenth prefix", 20, Rows(9, [&](int i) { return pfx("9A" + N(i)); }) + std::vector<Cells>{pfx("9A")},
       10, {Line("X-BRONZE:", "10/10 pfx")}, {}, {{"BRONZE", 1}, {"GOLD", 0}, {"SILVER", 0}}},
      {"21 all areas at 630 names SILVER", 21, czechAreas(1), 630,
       {kResult + Line("X-SILVER:", "14/10 areas and 630/500 pts") + "\r\n" + Line("X-BOHEMIA:", "540/500 pts") + "\r\n"},
       {Line("X-SILVER:", "14/10 areas and 630/500 pts") + "\r\n" +
        Line("X-BOHEMIA:", "9/9 bohemian areas and 540/500 points") + "\r\n" +
        Line("X-MORAVIA:", "5/5 moravian-silesian areas and 0/500 points") + "\r\n\r\n"},
       {{"BOHEMIA", 1}, {"BRONZE", 1}, {"DIAMOND", 0}, {"GOLD", 0}, {"MORAVIA", 0}, {"PLATINUM", 0}, {"SILVER", 1}}},
      {"21 all areas at 756 names GOLD", 21, czechAreas(4), 756,
       {kResult + Line("X-GOLD:", "14/14 areas and 756/750 pts") + "\r\n"}, {},
       {{"BOHEMIA", 1}, {"BRONZE", 1}, {"DIAMOND", 0}, {"GOLD", 1}, {"MORAVIA", 0}, {"PLATINUM", 0}, {"SILVER", 1}}},
      {"22 non-member points stop at 30", 22,
       std::vector<Cells>{cr("CR01", "10"), cr("CR02", "10"), cr("CR10", "10"), cr("CR06", "10"), cr("CR03", "10")} +
           Times(40, cr("CR01", "1")),
       80, {kResult + Line("X-BRONZE:", "80/50 pts") + "\r\n" + Line("X-EAST:", "3/3 areas") + "\r\n"},
       {Line("X-BRONZE:", "80/50 pts") + "\r\n" + Line("X-EAST:", "3/3 areas") + "\r\n" + Line("X-NORTH:", "1/3 areas") +
        "\r\n" + Line("X-SOUTH:", "1/4 areas") + "\r\n\r\n"},
       {{"BRONZE", 1}, {"DIAMOND", 0}, {"EAST", 1}, {"GOLD", 0}, {"NORTH", 0}, {"PLATINUM", 0}, {"SILVER", 0}, {"SOUTH", 0}}},
      {"23 thirty-nine areas stay below DIAMOND", 23, Rows(39, [&](int i) { return gm(i + 1); }) + Times(91, gm(1)), 5070,
       {}, {Line("X-PLATINUM:", "39/35 areas and 5070/4000 pts") + "\r\n"},
       // EAST has its ten areas but ten QSOs: 10 x 30 points stay below 350.
       {{"BRONZE", 1}, {"DIAMOND", 0}, {"EAST", 0}, {"GOLD", 1}, {"NORTH", 1}, {"PLATINUM", 1}, {"SILVER", 1}, {"SOUTH", 1}}},
      {"23 club stations add two bonus areas to the regions only", 23,
       {gm(2, "DA0KRV"), gm(3, "DB0KRV"), gm(6, "DC0KRV")}, 9, {},
       {Line("X:", "3/20 areas and 9 pts needed min 1000") + "\r\n" + Line("X-EAST:", "5/7 areas and 45/350 pts") + "\r\n" +
        Line("X-NORTH:", "2/10 areas and 0/350 pts") + "\r\n" + Line("X-SOUTH:", "2/10 areas and 0/350 pts") + "\r\n\r\n"},
       {{"BRONZE", 0}, {"DIAMOND", 0}, {"EAST", 0}, {"GOLD", 0}, {"NORTH", 0}, {"PLATINUM", 0}, {"SILVER", 0}, {"SOUTH", 0}}},
  });
}

// Checks which non-members get one of the five places, as well as the score. The order of the rows
// matters: N0 comes first but repeats a bonus that A1 already brought, so the places go to N1 to
// N5 and N6 comes too late.
TEST_F(KrvAwardTest, NineClassesTakeFiveNonMembers) {
  // Members (column 6 below 99999): area in 8, bonus in 9; non-members: "Z" is no bonus.
  auto row = [](const std::string& call, const std::string& nr, const std::string& area, const std::string& extra) {
    return Qso(call, {nr, "t", area, extra});
  };
  View(26, "XNC",
       {row("A1", "7", "A1", "B1"), row("A2", "8", "A2", ""), row("N0", "99999", "", "B1"), row("N1", "99999", "", "Z"),
        row("N2", "99999", "", "Z"), row("N3", "99999", "", "C9"), row("N4", "99999", "", "Z"), row("N5", "99999", "", "Z"),
        row("N6", "99999", "", "Z")});
  Run();
  // 10 member points and five non-members; the fifth adds an area: 15 x (3 areas + 2 bonuses).
  EXPECT_EQ(At(26).score, 15);
  const std::string report = Text(26);
  EXPECT_NE(report.find(kResult + Line("XNC:", "3/10 areas and 75/1000 pts") + "\r\n"), std::string::npos) << report;
  // The blank after the call ties the search to the padded call column.
  EXPECT_EQ(report.find("N0 "), std::string::npos);  // its bonus was listed: it takes no place
  EXPECT_EQ(report.find("N6 "), std::string::npos);  // the sixth
  // Expects the dashed line directly above N1, which makes N1 the first non-member listed.
  const std::string separator = std::string(76, '-') + "\r\nN1";
  EXPECT_NE(report.find(separator), std::string::npos) << report;
  // Searching from one character past the separator leaves 75 of its dashes, too few to match
  // again. A hit would therefore be a second separator further down.
  EXPECT_EQ(report.find(std::string(76, '-'), report.find(separator) + 1), std::string::npos);
  EXPECT_NE(report.find("PSK31    t         B1    B1\r\n"), std::string::npos) << report;
  // The row of N3, the only one with C9: the area column stays blank and the bonus still lands in
  // its own column.
  EXPECT_NE(report.find("PSK31    t               C9\r\n"), std::string::npos) << report;
}

// Each row is worth 2 points and the sum is multiplied by the number of different areas. The first
// part stays below the limit of 100, the second meets it exactly.
TEST_F(KrvAwardTest, OrdinalClassesMultiplyByNewAreas) {
  auto row = [](const std::string& area) { return Qso("OM1A", {"x", area}); };
  View(74, "XOR", {row("A"), row("A"), row("B"), row("B"), row("C")});
  Run();
  EXPECT_EQ(At(74).score, 30);  // 10 points x 3 areas
  const std::string report = Text(74);
  EXPECT_NE(report.find("\r\n\r\nCall                Date        UTC    Band  Mode     Area  Pts Multi\r\n" +
                        std::string(69, '-') + "\r\nOM1A"),
            std::string::npos)
      << report;
  // The first row of an area shows 1 under Multi and a repeat shows 0. The second search starts at
  // this position, so the two rows must also come in that order.
  const size_t first = report.find("PSK31    A      2    1\r\n");
  EXPECT_NE(first, std::string::npos) << report;
  EXPECT_NE(report.find("PSK31    A      2    0\r\n", first), std::string::npos) << report;
  EXPECT_TRUE(InSummary(Line("XOR:", "30/100 pts") + "\r\n\r\n"));

  Fresh();
  // i / 2 gives each of the letters A to E twice: 10 rows x 2 points x 5 areas = 100. Reaching the
  // limit exactly is enough for FIRST.
  View(74, "XOR", Rows(10, [&](int i) { return row(std::string(1, static_cast<char>('A' + i / 2))); }));
  Run();
  EXPECT_EQ(At(74).score, 100);
  EXPECT_EQ(Status(74).at("FIRST"), 1);
  EXPECT_EQ(Status(74).at("SECOND"), 0);
  EXPECT_TRUE(InSummary(Line("XOR-FIRST:", "100/100 pts") + "\r\n\r\n"));
}

// Awards whose classes are judged by separate rules, so one class can be reached while its
// neighbours are not. Many cases therefore check both the result part, which can leave out classes
// not reached, and the club summary, which still shows their progress.
TEST_F(KrvAwardTest, MultiClassAwards) {
  // 18: column 6 member number, 7 the area, 8 the points (10 for a member).
  auto be = [](int area, bool member) { return Qso("ON1A", {member ? "KRV5" : "", "BE" + Two(area), member ? "10" : "2"}); };
  // 84: column 6 the country, 9 to 11 its BRONZE, SILVER and GOLD flags.
  auto eu = [](int i) { return Qso("EU" + N(i), {"C" + N(i), "t", "", "1", i < 10 ? "1" : "0", i < 2 ? "1" : "0", "x"}); };
  // 108: column 7 the joker flag.
  auto fr = [](int i, bool joker) { return Qso((joker ? "J" : "F") + N(i), {"F" + N(i), joker ? "1" : "0"}); };
  // Sums behind the cases. Award 18: 11 members x 10 = 110, and BEKRV gets 11 x 11 x 3 = 363;
  // FLANDERS and WALLONIA have 6 areas each out of 11, so at least one area counts for both. Award
  // 19: 80 and 75 m together have three QSOs, as has 40 m, while the single one on 6 m makes no
  // band. Award 84: the repeated first row raises the score to 31 but leaves 30 countries. Award
  // 108: 14 prefixes, 2 of the 3 jokers and 6 more prefixes give 22.
  RunCases(*this, {
      {"18 a member in every area; its rows show no mode", 18, Rows(11, [&](int i) { return be(i + 1, true); }), 10,
       {"ON1A                2023-01-01  10:15  20M   KRV5      BE01\r\n", kResult + Line("BEPA-BEPA:", "110/100 pts") + "\r\n" + Line("BEPA-BEKRV:", "363/100 pts") + "\r\n" +
        Line("BEPA-FLANDERS:", "60/50 pts") + "\r\n" + Line("BEPA-WALLONIA:", "60/50 pts") + "\r\n"},
       {Line("BEPA-BEPA:", "11 calls from 11/11 areas and 110/100 pts") + "\r\n" +
        Line("BEPA-BEKRV:", "11/10 KRV members from 11 areas and 363/100 pts") + "\r\n" +
        Line("BEPA-FLANDERS:", "6 calls from 6/5 areas and 60/50 pts") + "\r\n" +
        Line("BEPA-WALLONIA:", "6 calls from 6/5 areas and 60/50 pts") + "\r\n\r\n"},
       {{"BEKRV", 1}, {"BEPA", 1}, {"FLANDERS", 1}, {"WALLONIA", 1}}},
      {"18 every area without the points", 18, Rows(11, [&](int i) { return be(i + 1, false); }), 10, {kResult + "\r\n"},
       {Line("BEPA-BEPA:", "11 calls from 11/11 areas and 22/100 pts") + "\r\n"},
       {{"BEKRV", 0}, {"BEPA", 0}, {"FLANDERS", 0}, {"WALLONIA", 0}}},
      {"19 80 and 75 m are one band", 19,
       {Qso("A1", {}, "80M"), Qso("A2", {}, "75M"), Qso("A3", {}, "80M"), Qso("B1", {}, "40M"), Qso("B2", {}, "40M"),
        Qso("B3", {}, "40M"), Qso("C1", {}, "6M")},
       2, {kResult + Line("X-I:", "2/2 bands") + "\r\n\r\n"},
       {Line("X-I:", "2/2 bands") + "\r\n" + Line("X-II:", "2/4 bands") + "\r\n" + Line("X-III:", "2/6 bands") + "\r\n\r\n"},
       {{"I", 1}, {"II", 0}, {"III", 0}}},
      {"24 COLON shows 48 of 48 whatever the score", 24, Rows(50, [&](int i) { return Qso("EA" + N(i), {"a", "t", N(i % 10)}); }),
       50, {kResult + Line("X-COLON:", "48/48 areas") + "\r\n" + Line("X-ESPANA:", "10/9 pfx") + "\r\n"},
       {Line("X-COLON:", "48/48 areas") + "\r\n" + Line("X-X:", "10/9 pfx") + "\r\n\r\n"},
       {{"BALBOA", 1}, {"COLON", 1}, {"CORTES", 1}, {"ESPANA", 1}, {"PIZARRO", 1}}},
      {"24 below twelve: the digit text follows on the same line", 24, Times(5, Qso("EA1A", {"a", "t", "1"})), 5,
       {kResult + Line("X:", "5/12 areas") + "\r\n"}, {Line("X:", "5/12 areas") + Line("X-X:", "1/9 pfx") + "\r\n\r\n"},
       {{"BALBOA", 0}, {"COLON", 0}, {"CORTES", 0}, {"ESPANA", 0}, {"PIZARRO", 0}}},
      {"24 ESPANA below twelve: its line follows on the same line", 24,
       Rows(9, [&](int i) { return Qso("EA" + N(i), {"a", "t", N(i + 1)}); }), 9,
       {kResult + Line("X:", "9/12 areas") + Line("X-ESPANA:", "9/9 pfx") + "\r\n"},
       {Line("X:", "9/12 areas") + Line("X-X:", "9/9 pfx") + "\r\n\r\n"},
       {{"BALBOA", 0}, {"COLON", 0}, {"CORTES", 0}, {"ESPANA", 1}, {"PIZARRO", 0}}},
      {"84 thirty at BRONZE names all three", 84, Rows(30, eu) + std::vector<Cells>{eu(0)}, 31,
       {kResult + Line("X-BRONZE:", "30 countries in Bronze with 10 countries in Silver And 2 countries in Gold") + "\r\n"},
       {Line("X-BRONZE:", "with 10 countries in Silver and 2 countries in Gold") + "\r\n\r\n"},
       {{"BRONZE", 1}, {"GOLD", 0}, {"SILVER", 0}}},
      {"84 below", 84, Rows(3, eu), 3, {kResult + Line("X:", "with 3/25 EU member states") + "\r\n"},
       {Line("X:", "3/25 EU member states with 3 qsos") + "\r\n\r\n"}, {{"BRONZE", 0}, {"GOLD", 0}, {"SILVER", 0}}},
      {"108 jokers met at 14 stay two", 108,
       Rows(14, [&](int i) { return fr(i, false); }) + Rows(3, [&](int i) { return fr(i, true); }) +
           Rows(6, [&](int i) { return fr(20 + i, false); }),
       22, {std::string(60, '-') + "\r\nJ0", "J1  ", kResult + Line("X-II:", "22/20 french pfx") + "\r\n"}, {},
       {{"I", 0}, {"II", 1}, {"III", 1}}},
  });
}

TEST_F(KrvAwardTest, ManagerClassesFollowTheClubsManagers) {
  // Replaces the manager list with n managers of this club, plus one of another club who must not
  // be counted. The club numbers alternate between "0,5" and "0", so both spellings have to be
  // accepted. With operatorAmong the first entry gets a call that the award leaves out of its
  // total.
  auto managers = [](int n, bool operatorAmong) {
    Clubs->Managers.clear();
    for (int i = 0; i < n; ++i) {
      man m;
      m.cs = operatorAmong && i == 0 ? "DL9QXZ" : "DL" + N(i) + "MGR";
      m.krvcdg = i % 2 ? "0" : "0,5";
      Clubs->Managers.push_back(m);
    }
    man other;
    other.cs = "DL9XX";
    other.krvcdg = "1";  // another club's
    Clubs->Managers.push_back(other);
  };
  // Ten managers less the excluded first one leave the 9 in the expected "6/9".
  managers(10, true);
  // All six rows have the same call and still count as six managers worked: the award counts the
  // rows of the view, not different calls.
  View(93, "XMG", Times(6, Qso("DL1MGR", {"x"})));
  Run();
  EXPECT_EQ(Status(93), (std::map<std::string, int64_t>{{"ANT", 1}, {"BEE", 1}, {"HEDGEHOG", 0}, {"SNAIL", 0}}));
  EXPECT_TRUE(InSummary(Line("XMG-BEE:", "6/9 manager worked") + "\r\n\r\n")) << Summary();

  Fresh();
  // With no managers of this club the total is 0. "0/0" must not pass as a class reached, although
  // 0 worked is not less than 0 needed. The other club's manager is still in the list, so the 0
  // also shows that he is left out.
  managers(0, false);
  View(93, "XMG", {});
  Run();
  EXPECT_EQ(Status(93), (std::map<std::string, int64_t>{{"ANT", 0}, {"BEE", 0}, {"HEDGEHOG", 0}, {"SNAIL", 0}}));
  EXPECT_TRUE(InSummary(Line("XMG:", "0/0 manager worked") + "\r\n\r\n")) << Summary();
}

TEST_F(KrvAwardTest, SanctionClearsEveryClassOfAnAreaAward) {
  View(19, "XBA", Times(3, Qso("A1", {}, "40M")) + Times(3, Qso("B1", {}, "20M")));
  Sanction("XBA");
  Run();
  EXPECT_EQ(Status(19), (std::map<std::string, int64_t>{{"I", 0}, {"II", 0}, {"III", 0}}));
  EXPECT_NE(Text(19).find(Line("XBA-I:", "2/2 bands")), std::string::npos);  // the line still names it
}

// ---------------------------------------------------------------- area groups
TEST_F(KrvAwardTest, NetherlandsAreaGroups) {
  // Twelve different areas, so i % 12 over 20 rows covers all of them and then repeats the first
  // eight.
  static const char* const areas[] = {"NL01", "NL02", "NL03", "NL05", "NL09", "NL08", "NL11",
                                      "NL12", "NL04", "NL06", "NL07", "NL10"};
  // Columns 7 area, 8 and 9 counts, 10 to 12 group points.
  auto nl = [](const std::string& call, const std::string& area, const std::string& c8) {
    return Qso(call, {"", area, c8, "0", "0", "0", "0"});
  };
  // 20 stations with a count of 5 give the 100 for NLPA. NLKRV multiplies on: 100 x 12 areas x 5 =
  // 6000.
  std::vector<Cells> rows = Rows(20, [&](int i) { return nl("PA" + N(i) + "X", areas[i % 12], "5"); });
  // Both extra rows must stand directly behind PA0X, because they are skipped by comparison with
  // the call before. If either counted, the score would rise above 100.
  rows.insert(rows.begin() + 1, nl("PA0X", "NL01", "5"));   // the same station again: skipped
  rows.insert(rows.begin() + 2, nl("PA0", "NL02", "5"));    // part of the call before: skipped
  View(53, "XNL", rows);
  Run();
  EXPECT_EQ(At(53).score, 100);
  // The three other groups have all their areas but stay 0, because columns 10 to 12 give them no
  // points. Areas alone do not reach these classes.
  EXPECT_EQ(Status(53), (std::map<std::string, int64_t>{{"NLEPA", 0}, {"NLKRV", 1}, {"NLPA", 1}, {"NLSPA", 0}, {"NLWPA", 0}}));
  const std::string report = Text(53);
  EXPECT_TRUE(report.ends_with(kResult + Line("XNL-NLPA:", "100/100 stns") + "\r\n" + Line("XNL-NLKRV:", "6000/1000 pts") + "\r\n"))
      << report;
  // The blank is needed: "PA0" alone would also match PA0X, which is listed.
  EXPECT_EQ(report.find("PA0 "), std::string::npos);
  EXPECT_TRUE(InSummary(Line("XNL-NLPA:", "100/100 stns from 12/12 NL areas") + "\r\n" + Line("XNL-NLKRV:", "6000/1000 pts") +
                        "\r\n" + Line("XNL-NLEPA:", "0/50 pts with 5/5 areas") + "\r\n" +
                        Line("XNL-NLSPA:", "0/150 pts with 4/4 areas") + "\r\n" + Line("XNL-NLWPA:", "0/150 pts with 3/3 areas") +
                        "\r\n\r\n"))
      << Summary();

  Fresh();
  // One station with a count of 1 in one area: 1 x 1 x 5 = 5 points for NLKRV.
  View(53, "XNL", {nl("PA1X", "NL01", "1")});
  Run();
  EXPECT_TRUE(Text(53).ends_with(kResult)) << Text(53);  // no class: an empty result part
  EXPECT_TRUE(InSummary(Line("XNL-NLPA:", "1/100 stns from 1/12 NL areas") + "\r\n" + Line("XNL-NLKRV:", "5/1000 pts")));
}

// The rows bring their own region and the number of areas it needs. GRMA is complete with 1 of 1,
// GRSA stops at 1 of 2, and GRXX is a region that the summary does not know.
TEST_F(KrvAwardTest, GreekRegions) {
  auto gr = [](const std::string& call, const std::string& region, const std::string& need) {
    return Qso(call, {"t", region, need});
  };
  // The summary line of a region without a QSO. Its need cannot come from a row, so these numbers
  // check the award's own figures.
  auto zeroLine = [](const std::string& region, int need) { return Line("XGR-" + region + ":", "0/" + N(need) + " areas") + "\r\n"; };
  View(54, "XGR", {gr("SV1A", "GRMA", "1"), gr("SV2A", "GRSA", "2"), gr("SV3A", "GRXX", "1")});
  Run();
  EXPECT_EQ(At(54).score, 1);
  // Only complete regions get a status key. GRSA is absent here instead of standing at 0, unlike
  // the unreached classes of the other awards.
  EXPECT_EQ(Status(54), (std::map<std::string, int64_t>{{"GRMA", 1}, {"GRXX", 1}}));
  const std::string report = Text(54);
  EXPECT_NE(report.find("\r\n\r\nGRMA:\r\nSV1A"), std::string::npos) << report;
  EXPECT_NE(report.find("\r\n\r\nGRSA:\r\nSV2A"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with(kResult + Line("XGR-GRMA:", "1/1 areas") + "\r\n" + Line("XGR-GRXX:", "1/1 areas") + "\r\n\r\n"))
      << report;
  EXPECT_TRUE(InSummary(zeroLine("GRAT", 4) + zeroLine("GRCG", 5)));
  // One unbroken text, so the order of the regions is checked too, with worked and unworked ones
  // mixed.
  EXPECT_TRUE(InSummary(zeroLine("GREP", 4) + zeroLine("GRIO", 4) + Line("XGR-GRMA:", "1/1 areas") + "\r\n" +
                        zeroLine("GRNA", 3) + zeroLine("GRPN", 5) + Line("XGR-GRSA:", "1/2 areas") + "\r\n"))
      << Summary();
  EXPECT_TRUE(InSummary(zeroLine("GRWG", 3) + zeroLine("GRWM", 4) + "\r\n"));
  // GRXX counts in the status and the report, but the summary keeps to its own list of regions.
  EXPECT_EQ(Summary().find("GRXX"), std::string::npos);

  Fresh();
  // Set after Fresh and before Run, so that Run meets an old score together with an empty view.
  // The score must survive, the report stay empty and the summary still list the regions at 0.
  Clubs->AwardPanels[Club_KRV][54].score = 5;  // kept without rows
  View(54, "XGR", {});
  Run();
  EXPECT_EQ(At(54).score, 5);
  EXPECT_EQ(Text(54), "");
  EXPECT_TRUE(InSummary(zeroLine("GRAT", 4)));
  EXPECT_TRUE(InSummary(zeroLine("GRWM", 4) + "\r\n"));
}

// ---------------------------------------------------------------- federal subjects, continents per band
TEST_F(KrvAwardTest, FederalSubjects) {
  // Column 7 the kind, 8 the region shown, 9 the special station's text.
  auto subject = [](int i, int kind) { return Qso("R" + N(i), {"t", N(kind), "AREA" + N(i), "XYZ" + N(i)}); };
  // Every third regular row is of kind 1 and the others are kind 0; special rows go through kinds
  // 10, 11 and 12. The offsets 100 and 200 keep the calls and regions of the three groups apart.
  auto rows = [&](int regular, int special, int otherKind = 0) {
    return Rows(regular, [&](int i) { return subject(i, i % 3 == 0 ? 1 : 0); }) +
           Rows(special, [&](int i) { return subject(100 + i, 10 + i % 3); }) +
           Rows(otherKind, [&](int i) { return subject(200 + i, 5); });
  };
  // The status of a score from 60 to 69 with neither continent complete; the cases switch on what
  // they reach beyond that.
  const std::map<std::string, int64_t> toDiamond = {{"ASIA", 0}, {"BRONZE", 1}, {"DIAMOND", 0}, {"EUROPE", 0}, {"GOLD", 1},
                                                    {"MASTER", 0}, {"PLATINUM", 1}, {"SILVER", 1}};
  // Takes the map by value, so toDiamond stays unchanged for the next case. A misspelt class would
  // be added as a new key and fail the comparison.
  auto with = [&](std::map<std::string, int64_t> s, std::initializer_list<const char*> on) {
    for (const char* k : on) s[k] = 1;
    return s;
  };
  // Kinds 1, 11 and 12 count for ASIA, kinds 0 and 10 for EUROPE. With 69 regular rows the 10
  // specials do not raise the total, but they do count for ASIA: 23 + 6 = 29. With 75 + 12 rows
  // the total of 87 is cut to 83, ASIA has 25 + 8 = 33 and EUROPE 50 + 4 = 54, three short. With
  // 82 regular rows ASIA has 28 and just misses its 29.
  RunCases(*this, {
      {"specials count only from 70", 101, rows(69, 10), 69,
       {kResult + Line("X-PLATINUM:", "69/60 russian federal subjects worked") + "\r\n" +
        Line("X-ASIA:", "29/29 asiatic russian federal subjects worked") + "\r\n"},
       {}, with(toDiamond, {"ASIA"})},
      {"87 is cut to 83", 101, rows(75, 12), 83,
       {kResult + Line("X-MASTER:", "83/83 russian federal subjects worked") + "\r\n"},
       {Line("X-MASTER:", "83/83 russian federal subjects worked") + "\r\n" +
        Line("X-ASIA:", "33/29 asiatic russian federal subjects worked") + "\r\n" +
        Line("X-EUROPE:", "54/57 european russian federal subjects worked") + "\r\n\r\n"},
       with(toDiamond, {"DIAMOND", "MASTER", "ASIA"})},
      {"82 is DIAMOND, not MASTER", 101, rows(82, 0), 82, {}, {}, with(toDiamond, {"DIAMOND"})},
      {"below 30 and other kinds", 101, rows(3, 0, 2), 3,
       {kResult + Line("X:", "3/30 russian federal subjects worked") + "\r\n"}, {},
       {{"ASIA", 0}, {"BRONZE", 0}, {"DIAMOND", 0}, {"EUROPE", 0}, {"GOLD", 0}, {"MASTER", 0}, {"PLATINUM", 0}, {"SILVER", 0}}},
  });
  // Specials below the separator with characters 2 and 3 of column 9 and "*"; kind 5 is not listed.
  EXPECT_EQ(Text(101).find("R200"), std::string::npos);
  Fresh();
  // One regular and one special row are enough to put the separator directly between AREA0 and
  // R100.
  View(101, "X", rows(1, 1));
  Run();
  EXPECT_NE(Text(101).find("AREA0\r\n" + std::string(60, '-') + "\r\nR100"), std::string::npos) << Text(101);
  EXPECT_NE(Text(101).find("PSK31    t         YZ*\r\n"), std::string::npos) << Text(101);
}

// Tells the number of different continents apart from the number on each band: a continent worked
// on a second band adds to that band and not to the score.
TEST_F(KrvAwardTest, ContinentsPerBand) {
  // Column 6 the continent, 7 to 16 the band flags 10, 12, 15, 17, 20, 30, 40, 80, 160, 6 m.
  auto on = [](const std::string& cont, int bandColumn) {
    Cells flags(10, "0");
    // Column 7 is index 0, so column 11 sets the flag for 20 m and column 7 the one for 10 m. The
    // continent is put in front only afterwards; earlier it would shift every flag by one.
    flags[static_cast<size_t>(bandColumn - 7)] = "1";
    flags.insert(flags.begin(), cont);
    return Qso("C" + cont, flags);
  };
  std::vector<Cells> rows;
  for (const char* c : {"AF", "AS", "EU", "NA", "OC", "SA"}) rows.push_back(on(c, 11));
  rows.push_back(on("EU", 7));  // seen before: adds its band, not a continent
  View(92, "XWC", rows);
  Run();
  EXPECT_EQ(At(92).score, 6);
  const std::map<std::string, int64_t> status = {
      {"10M", 0}, {"12M", 0}, {"15M", 0}, {"160M", 0}, {"17M", 0}, {"20M", 1}, {"30M", 0},
      {"40M", 0}, {"5BAND", 0}, {"6M", 0}, {"80M", 0}, {"GENERAL", 1}, {"WARC", 0}};
  EXPECT_EQ(Status(92), status);
  // The report ends with the two classes reached, while the summary below lists all of them.
  EXPECT_TRUE(Text(92).ends_with(kResult + Line("XWC-GENERAL:", "6/6 continents") + "\r\n" +
                                 Line("XWC-20M:", "6/6 continents on 20m band") + "\r\n"))
      << Text(92);
  // 5BAND adds up its bands: six continents on 20 m and one on 10 m give 7. The status above is
  // still 0, so a sum of six or more does not reach the class.
  std::string summary = Line("XWC-GENERAL:", "6/6 continents") + "\r\n" +
                        Line("XWC-5BAND:", "7/6 continents on the classical five bands (10m - 80m)") + "\r\n" +
                        Line("XWC-WARC:", "0/6 continents on each WARC band") + "\r\n";
  // Follows the summary's order from 160 m to 6 m. The last line gets no break here, because the
  // closing breaks are added in the check below.
  for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
           {"160", 0}, {"80", 0}, {"40", 0}, {"30", 0}, {"20", 6}, {"17", 0}, {"15", 0}, {"12", 0}, {"10", 1}, {"6", 0}})
    summary += Line("XWC-" + key + "M:", N(value) + "/6 continents on " + key + "m band") + (key == "6" ? "" : "\r\n");
  EXPECT_TRUE(InSummary(summary + "\r\n\r\n")) << Summary();
}

}  // namespace
