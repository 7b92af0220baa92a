// KRV awards whose score is computed from several counts: the regional member
// shares, the Netherlands and Greek area groups, the federal subjects, the
// continents per band, and AwardMaster from the operator's own award list.
#include "evaluation/KrvAwardRows.h"

#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "qso/QsoAnalysis.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// The percentage a of b, rounded down; 0 without a reference count.
int64_t Percent(int64_t a, int64_t b) {
  // A count of zero comes back as 0 instead of dividing. Otherwise the fraction is cut off: 7 of
  // 12 is 58.33 and gives 58.
  if (b <= 0) return 0;
  return static_cast<int64_t>(std::floor(static_cast<double>(a) / static_cast<double>(b) * 100.0));
}

// ---------------------------------------------------------------- member shares (133-146)
// The share of a region's members worked (rows), in per cent of its members
// (column 7, read from the rows). The class needs 50 % and class "50" of the
// group's member award (132).
void NoteRegionMembers(EvalRun& run, const ViewRowReader& row) { run.WorkNumbers[1] = row.Integer(7); }
// The score arrives as the number of rows and leaves as a percentage, so the row count is saved
// first for the result line. The member count is what the last row left in WorkNumbers[1]: 7 rows
// with 12 members give 58 and the text "58% of ... (7/12)".
void MemberShare(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const int64_t rows = a.score, members = run.WorkNumbers[1];
  a.score = rows == 0 ? 0 : Percent(rows, members);
  bool groupReached = false;
  // This reads the status of another award, so 132 must have been evaluated before the shares. A
  // missing panel or a missing key "50" counts as not reached, and find keeps the lookup from
  // adding the key.
  if (const panel* group = AwardPanel(*Clubs, Club_KRV, 132)) {
    const auto fifty = group->Status.find("50");
    groupReached = fifty != group->Status.end() && fifty->second == 1;
  }
  if (a.score >= 50 && groupReached) a.Status[a.award] = 1;
  run.ResultLines[0] = CodeField(b.ownPrefix, a.award, {}, 20) + Decimal(a.score) + "% of " + a.award + " members worked (" +
                       Decimal(rows) + "/" + Decimal(members) + ")";
}
// 146 is the last of the shares and ends with the longer line end, which closes the block. The
// checked and the unchecked line use the same end, so the layout does not depend on which one is
// printed.
constexpr AwardRow Share(int index) {
  const std::string_view end = index == 146 ? CRLF2 : CRLF;
  AwardRow r{.index = index, .columns = {{5, 9}, {6, 0}}, .ownPrefix = "KRVCZ-", .summaryEnd = end,
             .notChecked = kNotChecked, .notCheckedEnd = end, .notCheckedLabel = NotChecked_OwnPrefix,
             .rule = Class_Own, .onRow = NoteRegionMembers, .classes = MemberShare, .sanctionOwnKeyOnly = true};
  return r;
}

// ---------------------------------------------------------------- 53 Netherlands
// Rows of one station come together; a row whose station is part of the last
// station taken is skipped. Sums of columns 8 and 9 ([0], [1]) and of the group
// points (11, 10, 12 into [9], [10], [11]); distinct areas per group in [4..6]
// (lists WorkTexts[1..3]); the last station in WorkTexts[5].
constexpr std::array<std::array<std::string_view, 5>, 3> kNlGroups = {{
    {"NL01", "NL02", "NL03", "NL05", "NL09"},
    {"NL08", "NL11", "NL12", "", ""},
    {"NL04", "NL06", "NL07", "NL10", ""},
}};
bool NetherlandsRow(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report, panel&) {
  auto& n = run.WorkNumbers;
  const std::string_view station = row.Text(1), area = row.Text(7);
  // Only the last station taken is remembered, so this test relies on the row order: a station
  // that came back after another one would be counted again. A skipped row is neither summed nor
  // listed.
  if (run.WorkTexts[5].find(station) != std::string::npos) return true;
  run.WorkTexts[5] = station;
  n[0] += row.Integer(8);
  n[1] += row.Integer(9);
  n[9] += row.Integer(11);
  n[10] += row.Integer(10);
  n[11] += row.Integer(12);
  // The area list in WorkTexts[1 + g] and the counter n[4 + g] belong together, so an area counts
  // once however many stations it has. The empty entries only pad the shorter groups, and the test
  // for them keeps a row without an area from matching the padding. A row with an area outside the
  // table still adds its station and points.
  for (size_t g = 0; g < kNlGroups.size(); ++g)
    for (std::string_view code : kNlGroups[g])
      if (!code.empty() && code == area && run.WorkTexts[1 + g].find(code) == std::string::npos) {
        run.WorkTexts[1 + g].append(code).append(";");
        ++n[4 + g];
      }
  AppendResultRow(run, report, b.columns, row);
  return true;
}
// NLKRV multiplies the distinct areas by 5 and by the sum of column 8: 8 areas and a sum of 25
// give 8 * 5 * 25 = 1000, which just reaches it.
void NetherlandsClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  const int64_t areas = n[4] + n[5] + n[6], krv = areas * 5 * n[0];
  a.score = n[0] + n[1];
  // The arrays lines, reached and keys are read with one index and must keep the same order. That
  // order differs from the storage: NLSPA uses the third group (n[6], n[11]) and NLWPA the second
  // (n[5], n[10]).
  const std::string lines[] = {
      KrvField(code, "NLPA") + Decimal(a.score) + "/100 stns",
      KrvField(code, "NLKRV") + Decimal(krv) + "/1000 pts",
      KrvField(code, "NLEPA") + Decimal(n[9]) + "/50 pts with " + Decimal(n[4]) + "/5 areas",
      KrvField(code, "NLSPA") + Decimal(n[11]) + "/150 pts with " + Decimal(n[6]) + "/4 areas",
      KrvField(code, "NLWPA") + Decimal(n[10]) + "/150 pts with " + Decimal(n[5]) + "/3 areas",
  };
  // Points alone are not enough for four of the five classes. NLPA also needs all 5 + 3 + 4 = 12
  // areas, and the group classes need every area of their group.
  const bool reached[] = {a.score >= 100 && areas == 12, krv >= 1000, n[4] == 5 && n[9] >= 50, n[6] == 4 && n[11] >= 150,
                          n[5] == 3 && n[10] >= 150};
  static constexpr std::string_view keys[] = {"NLPA", "NLKRV", "NLEPA", "NLSPA", "NLWPA"};
  for (size_t i = 0; i < 5; ++i)
    if (SetClass(a, keys[i], reached[i])) run.ResultLines[0] += lines[i] + "\r\n";
  // The summary shows all five classes, reached or not. Its NLPA line is built anew because it
  // also names the number of areas.
  run.ResultLines[1] = KrvField(code, "NLPA") + Decimal(a.score) + "/100 stns from " + Decimal(areas) + "/12 NL areas\r\n" +
                       lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n" + lines[4];
  // n refers to the scratch itself, so it may be emptied only after the last line has been built.
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 54 Greek regions
// Rows come grouped by region (column 7, with the areas it needs in column 8).
// A region is reached when its rows number exactly its areas. ResultLines[2..15]
// hold the fourteen summary lines; [0] rows of the region, [2] its need, [11]
// a heading written; the region being counted in WorkTexts[1].
struct GreekRegion {
  // This number only fills the preset "0/n" line. Whether a region is reached is decided with the
  // need read from column 8 of the rows.
  std::string_view code;
  int64_t areas;
};
constexpr GreekRegion kGreekRegions[] = {{"GRAT", 4}, {"GRCG", 5}, {"GRCM", 7}, {"GRCR", 4}, {"GREM", 5},
                                         {"GREP", 4}, {"GRIO", 4}, {"GRMA", 1}, {"GRNA", 3}, {"GRPN", 5},
                                         {"GRSA", 2}, {"GRTS", 4}, {"GRWG", 3}, {"GRWM", 4}};
constexpr size_t kGreekLine = 2;

// Every region gets a "0/n areas" line before the first row is read, so regions without rows still
// appear in the summary. CloseGreekRegion later finds the line to replace by the region code in
// its text.
void GreekStart(EvalRun& run) {
  KrvClearScratch(run);
  const panel* a = AwardPanel(*Clubs, Club_KRV, 54);
  const std::string code = a ? a->award : std::string();
  for (size_t i = 0; i < std::size(kGreekRegions); ++i)
    run.ResultLines[kGreekLine + i] =
        KrvField(code, kGreekRegions[i].code) + "0/" + Decimal(kGreekRegions[i].areas) + " areas\r\n";
}
// Needs the region, its row count and its need still in the scratch. For GRCR with 4 rows and a
// need of 4, the preset "0/4 areas" becomes "4/4 areas", the status is set and the line also goes
// to the reached classes. A region outside the table replaces no line.
void CloseGreekRegion(EvalRun& run, panel& a) {
  const std::string& region = run.WorkTexts[1];
  const int64_t rows = run.WorkNumbers[0], need = run.WorkNumbers[2];
  const std::string line = KrvField(a.award, region) + Decimal(rows) + "/" + Decimal(need) + " areas\r\n";
  for (size_t i = kGreekLine; i < kGreekLine + std::size(kGreekRegions); ++i)
    if (run.ResultLines[i].find(region) != std::string::npos) {
      run.ResultLines[i] = line;
      break;
    }
  // The test for zero keeps a region with a need of 0 from counting as reached without rows.
  if (rows == need && rows != 0) {
    a.Status[region] = 1;
    run.ResultLines[0] += line;
  }
}
bool GreekRow(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report, panel& a) {
  const std::string_view region = row.Text(7);
  // A change of region closes the one before. GreekStart left WorkTexts[1] empty, so the first
  // region also counts as a change, but WorkNumbers[11] is still 0 then and there is nothing to
  // close.
  if (region != run.WorkTexts[1]) {
    if (run.WorkNumbers[11] == 0) {
      FastString_Append(report, std::string(region) + ":\r\n");
      run.WorkNumbers[11] = 1;
    } else {
      FastString_Append(report, "\r\n" + std::string(region) + ":\r\n");
      // Must come before WorkTexts[1] and WorkNumbers[2] take the new region's values, because
      // closing reads the old ones.
      CloseGreekRegion(run, a);
      run.WorkNumbers[0] = 0;
    }
    run.WorkTexts[1] = region;
    run.WorkNumbers[2] = row.Integer(8);
  }
  ++run.WorkNumbers[0];
  AppendResultRow(run, report, b.columns, row);
  return true;
}
void GreekClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  // No change of region follows the last one, so it is closed here. Without rows the count is 0
  // and the preset lines stay as they are.
  if (run.WorkNumbers[0] != 0) CloseGreekRegion(run, a);
  std::string& summary = run.ResultLines[1];
  // The lines are joined in the order of the table, not of the rows, and their slots are left
  // empty.
  for (size_t i = kGreekLine; i < kGreekLine + std::size(kGreekRegions); ++i) {
    summary += run.ResultLines[i];
    run.ResultLines[i].clear();
  }
  const auto report = a.Text.find("0");
  // The score is only a mark, 1 or unchanged, and not a number of regions. It relies on the report
  // already being stored in Text "0".
  if (report != a.Text.end() && !report->second.empty()) a.score = 1;  // anything worked
  KrvClearScratch(run);
}
constexpr AwardRow GreekRegions() {
  AwardRow r{.index = 54, .countColumn = CountNothing, .columns = {{5, 9}, {6, 0}}, .separateSummary = true,
             .summaryEnd = CRLF, .rule = Class_Own, .onStart = GreekStart, .classes = GreekClasses};
  r.readRow = GreekRow;
  return r;
}

// ---------------------------------------------------------------- 101 federal subjects
// Kinds (column 7): 0 European and 1 Asian subjects, 10 European and 11, 12
// Asian special stations, counted from 70 subjects on; other kinds count
// nothing and are not listed. [1] to [4] the counts of kinds 0, 1, 10, 11-12.
bool SubjectRow(EvalRun& run, const AwardRow&, const ViewRowReader& row, FastStringBuffer& report, panel&) {
  auto& n = run.WorkNumbers;
  const int64_t kind = row.Integer(7);
  if (kind == 0) ++n[1];
  if (kind == 1) ++n[2];
  if (kind == 10 || kind == 11 || kind == 12) {
    // The dashed line is written once, before the first special station. It divides the list
    // cleanly only when the regular subjects come first in the row order.
    if (n[11] == 0) FastString_Append(report, std::string(60, '-') + "\r\n");
    n[11] = 1;
    // Kinds 11 and 12 share one counter, as both count for Asia.
    ++n[kind == 10 ? 3 : 4];
  }
  if (kind < 2) {
    static constexpr RowColumns regular{{5, 9}, {6, 10}, {8, 0}};
    AppendResultRow(run, report, regular, row);
  } else if (kind > 9) {
    static constexpr RowColumns special{{5, 9}, {6, 10}, {9, 0}};
    const std::string mark = std::string(Utf8Mid(row.Text(9), 2, 2)) + "*";
    AppendResultRow(run, report, special, row, mark);
  }
  return true;
}
constexpr ClassTier T_Subjects[] = {{30, "BRONZE"}, {40, "SILVER"},  {50, "GOLD"},
                                    {60, "PLATINUM"}, {70, "DIAMOND"}, {83, "MASTER"}};
// The special stations count toward the score only when the regular subjects alone reach 70: 68
// regular and 5 special stay at 68, while 71 and 5 give 76. The totals for ASIA and EUROPE include
// them at any score.
void SubjectClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  const int64_t europe = n[1] + n[3], asia = n[2] + n[4];
  a.score = n[1] + n[2];
  if (a.score >= 70) a.score += n[3] + n[4];
  // The cap makes the equality test for MASTER work: 80 regular and 5 special give 85, which
  // becomes 83.
  if (a.score > 83) a.score = 83;
  constexpr std::string_view noun = " russian federal subjects worked";
  std::string& line = run.ResultLines[0];
  if (a.score < 30) line = KrvField(code) + Decimal(a.score) + "/30" + std::string(noun) + "\r\n";
  // The tiers rise, and each one reached overwrites the line, so the highest remains: a score of
  // 55 sets BRONZE, SILVER and GOLD and leaves the GOLD line with "55/50". Another order of the
  // table would leave the wrong line.
  for (const ClassTier& t : T_Subjects) {
    const bool reached = t.key == "MASTER" ? a.score == t.threshold : a.score >= t.threshold;
    if (SetClass(a, t.key, reached)) line = KrvField(code, t.key) + Decimal(a.score) + "/" + Decimal(t.threshold) + std::string(noun) + "\r\n";
  }
  // Copied before the ASIA and EUROPE lines are added, because the summary gets both of them below
  // in any case and would otherwise show a reached one twice.
  run.ResultLines[1] = line;
  const std::string asiaLine = KrvField(code, "ASIA") + Decimal(asia) + "/29 asiatic russian federal subjects worked";
  const std::string europeLine = KrvField(code, "EUROPE") + Decimal(europe) + "/57 european russian federal subjects worked";
  if (SetClass(a, "ASIA", asia >= 29)) line += asiaLine + "\r\n";
  if (SetClass(a, "EUROPE", europe >= 57)) line += europeLine + "\r\n";
  run.ResultLines[1] += asiaLine + "\r\n" + europeLine;
  KrvClearScratch(run);
}
// No columns are given here, since SubjectRow brings its own layouts for regular and special rows.
constexpr AwardRow FederalSubjects() {
  AwardRow r{.index = 101, .countColumn = CountNothing, .separateSummary = true, .rule = Class_Own, .onStart = KrvClearScratch,
             .classes = SubjectClasses};
  r.readRow = SubjectRow;
  r.reportEnd = {};
  return r;
}

// ---------------------------------------------------------------- 92 continents per band
// Columns 7 to 16 flag the bands 10, 12, 15, 17, 20, 30, 40, 80, 160 and 6 m
// (summed in [0..9]); each new continent (column 6, list WorkTexts[1]) adds 1.
struct Band {
  // Index into WorkNumbers, which follows the column order of the rows, while the table follows
  // the print order: 160 m is element 8, read from column 15.
  size_t element;
  std::string_view key, name;
};
constexpr Band kBandClasses[] = {{8, "160M", "160m"}, {7, "80M", "80m"}, {6, "40M", "40m"}, {5, "30M", "30m"},
                                 {4, "20M", "20m"},   {3, "17M", "17m"}, {2, "15M", "15m"}, {1, "12M", "12m"},
                                 {0, "10M", "10m"},   {9, "6M", "6m"}};
bool ContinentRow(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report, panel& a) {
  for (size_t i = 0; i < 10; ++i) run.WorkNumbers[i] += row.Integer(7 + static_cast<int>(i));
  const std::string_view continent = row.Text(6);
  // The score counts distinct continents, while the band sums above take in every row.
  if (run.WorkTexts[1].find(continent) == std::string::npos) {
    ++a.score;
    run.WorkTexts[1].append(continent).append(";");
  }
  AppendResultRow(run, report, b.columns, row);
  return true;
}
void ContinentClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  // These sums are only printed. The classes test each band by itself: four bands at 6 and one at
  // 5 sum to 29 and do not reach 5BAND.
  const int64_t five = n[0] + n[2] + n[4] + n[6] + n[7], warc = n[1] + n[3] + n[5];
  std::string& line = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  if (SetClass(a, "GENERAL", a.score >= 6)) line = KrvField(code, "GENERAL") + Decimal(a.score) + "/6 continents\r\n";
  if (SetClass(a, "5BAND", n[0] >= 6 && n[2] >= 6 && n[4] >= 6 && n[6] >= 6 && n[7] >= 6))
    line += KrvField(code, "5BAND") + Decimal(five) + "/6 continents on five bands\r\n";
  const std::string warcLine = KrvField(code, "WARC") + Decimal(warc) + "/6 continents on each WARC band\r\n";
  if (SetClass(a, "WARC", n[1] >= 6 && n[3] >= 6 && n[5] >= 6)) line += warcLine;
  summary = KrvField(code, "GENERAL") + Decimal(a.score) + "/6 continents\r\n" + KrvField(code, "5BAND") + Decimal(five) +
            "/6 continents on the classical five bands (10m - 80m)\r\n" + warcLine;
  for (const Band& band : kBandClasses) {
    const int64_t v = n[band.element];
    const std::string text = KrvField(code, band.key) + Decimal(v) + "/6 continents on " + std::string(band.name) + " band";
    if (SetClass(a, band.key, v >= 6)) line += text + "\r\n";
    // The 6 m line carries no line end because it closes the summary, so it has to stay the last
    // entry of kBandClasses.
    summary += band.key == "6M" ? text : text + "\r\n";
  }
  KrvClearScratch(run);
}
constexpr AwardRow ContinentsPerBand() {
  AwardRow r{.index = 92, .countColumn = CountNothing, .columns = {{5, 9}, {6, 0}}, .separateSummary = true,
             .rule = Class_Own, .onStart = KrvClearScratch, .classes = ContinentClasses};
  r.readRow = ContinentRow;
  r.reportEnd = {};
  return r;
}

constexpr AwardRow Netherlands() {
  AwardRow r{.index = 53, .countColumn = CountNothing, .columns = {{5, 9}, {6, 10}, {7, 0}}, .separateSummary = true,
             .rule = Class_Own, .onStart = KrvClearScratch, .classes = NetherlandsClasses};
  r.readRow = NetherlandsRow;
  r.reportEnd = {};
  return r;
}

constexpr AwardRow kComposite[] = {
    Share(133), Share(134), Share(135), Share(136), Share(137), Share(138), Share(139),
    Share(140), Share(141), Share(142), Share(143), Share(144), Share(145), Share(146),
    Netherlands(), GreekRegions(), FederalSubjects(), ContinentsPerBand(),
};
constexpr AwardFamily kCompositeFamily = KrvFamily(kComposite);

// ---------------------------------------------------------------- 87 AwardMaster
// The KRV classes the operator has received (status 30 in the own award list),
// in per cent of the reference count (four less for members with an "L" number).
struct Star {
  int64_t percent;
  std::string_view key, label;
};
// Rising order matters, since the last star reached decides the printed line.
constexpr Star kStars[] = {{20, "1STAR", " 1-Star:"},
                           {40, "2STARS", " 2-Stars:"},
                           {60, "3STARS", " 3-Stars:"},
                           {80, "4STARS", " 4-Stars:"},
                           {95, "5STARS", " 5-Stars:"}};

// This award reads no rows of its own, so it runs as a separate step and does the counting, the
// texts and the progress itself. Its summary line goes to Text "0" of the club's panel 0, and
// without either panel nothing happens.
void AwardMasterStep(EvalRun& run, int club, int index) {
  panel* a = AwardPanel(*Clubs, club, index);
  panel* summary = AwardPanel(*Clubs, club, 0);
  if (!a || !summary) return;
  StartAwardStep(run, a->award);
  std::string& summaryText = summary->Text["0"];
  // An award switched off or already dated as MASTER only gets a "not checked" line. Its score,
  // status and text stay untouched, but progress is still posted, as on the normal way out.
  if (a->check != 0 || !GetSanctionDate(UserData->RazE, "MASTER", Club_KRV).empty()) {
    summaryText.append(KrvField(a->award)).append(kNotChecked).append(CRLF2);
    PostProgress(run);
    return;
  }
  ++run.stepsEvaluated;
  a->score = 0;
  const auto krv = UserData->Awards.find("KRV");  // a missing entry is read as empty, never added
  if (krv != UserData->Awards.end())
    for (const auto& [code, award] : krv->second.Award)
      for (const auto& [name, state] : award.Class) a->score += state.status == 30 ? 1 : 0;
  // With a reference count of 60, a member with an "L" number is measured against 56: 28 classes
  // received are then 50 %, which reaches 1STAR and 2STARS. A reference of 0 or less gives 0 %.
  const int64_t reference = ProgramState->MADiplome - (KrvLifeMember() ? 4 : 0);
  const int64_t p = Percent(a->score, reference);
  const std::string tail = Decimal(a->score) + " Awards / " + Decimal(p) + "%";
  const std::string summaryTail = Decimal(a->score) + " Awards (" + Decimal(p) + "%)";
  std::string own = KrvField(a->award) + tail, line = KrvField(a->award) + summaryTail;
  for (const Star& s : kStars)
    if (SetClass(*a, s.key, p >= s.percent)) {
      own = KrvField(a->award, s.key) + tail;
      // The label is set in a field of 20 characters, the width KrvField uses, so the totals line
      // up with the other summary lines.
      line = FastString_Get(FastString_LSet(FastString_New(a->award + std::string(s.label)), 20, U' ')) + summaryTail;
    }
  // Has to follow the star loop, which would otherwise set the classes again. The lines already
  // built keep the star they name.
  if (GetSanctionStatus(UserData->RazE, a->award, Club_KRV) == 3)
    for (auto& [key, value] : a->Status) value = 0;
  a->Text["0"] = "\r\nResults for AwardMaster for " + UserData->RazE + " calculated at " +
                 FormatDate("%yyyy-%mm-%dd", run.StartDate) + " from My Awards table\r\n\r\nResult:\r\n\r\n" + own + "\r\n";
  summaryText.append(line).append(CRLF2);
  PostProgress(run);
}

}  // namespace

// AwardMaster is registered by its function because it does not fit the rows of a family.
void RegisterKrvCompositeSteps(ClubSteps& steps) {
  RegisterFamily(steps, kCompositeFamily);
  RegisterStep(steps, 87, AwardMasterStep);
}
