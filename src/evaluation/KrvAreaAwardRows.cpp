// KRV area-and-points and multi-class awards: each row counts areas, points,
// bands or jokers in its row hooks and decides several classes at once in its
// own class rule, writing lines that show areas and points together.
#include "evaluation/KrvAwardRows.h"

#include "core/GlobalRecords.h"

#include <algorithm>
#include <string>

namespace {

// Sets the class key and returns whether it is reached.

// Adds value to the list (separator behind it) when the list does not hold it yet; true when new.
bool AddNew(std::string& list, std::string_view value, std::string_view separator) {
  // The test is a substring search over the whole list, so it suits codes of equal length that
  // cannot lie inside one another. An empty value is found in any list and so is never added,
  // which lets callers pass an empty column without counting it.
  if (list.find(value) != std::string::npos) return false;
  list.append(value).append(separator);
  return true;
}

// Compares whole strings one after another, so a code matches in full or not at all and an empty
// text matches no listed code.
bool InSet(std::string_view v, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// The common shape: no prefix, sanction on club 0 (all keys), "not checked".
constexpr AwardRow Area(int index, RowColumns columns, int countColumn,
                        void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&)) {
  // Class_Own goes with the classes pointer: the row decides its classes through the function
  // passed here, so no tier table is set.
  return {.index = index, .countColumn = countColumn, .columns = columns, .rule = Class_Own, .classes = classes};
}
// Element 1 is the summary line; the report ends with element 0 as it stands.
constexpr AwardRow TwoLines(AwardRow r, std::string_view summaryEnd, std::string_view reportEnd) {
  // The row comes in by value and goes out changed, so this helper can be nested with Area and
  // Hooks inside one constexpr table entry.
  r.separateSummary = true;
  r.summaryEnd = summaryEnd;
  r.reportEnd = reportEnd;
  return r;
}
// Sets the pair of functions that fill the counters. The class function of the same row reads
// those counters afterwards, so both must agree on the index of each slot.
constexpr AwardRow Hooks(AwardRow r, void (*start)(EvalRun&), void (*row)(EvalRun&, const ViewRowReader&)) {
  r.onStart = start;
  r.onRow = row;
  return r;
}

// ---------------------------------------------------------------- 17 AUPA
// Points summed from column 9; distinct areas of column 8 (the list starts with
// "UN03;", which is no area). An empty area (a portable call of no area) is none.
void AupaStart(EvalRun& run) {
  // The clear has to come first, because the seed written after it must still be in the list when
  // the first row arrives. With the seed there, AddNew reports that area as known and the counter
  // stays put.
  KrvClearScratch(run);
  run.WorkTexts[1] = "UN03;";
}
void AupaRow(EvalRun& run, const ViewRowReader& row) {
  const std::string_view area = row.Text(8);
  if (!area.empty() && AddNew(run.WorkTexts[1], area, ";")) ++run.WorkNumbers[2];
}
void AupaClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  // Until here a.score holds the plain sum of points; from the next line on it is that sum times
  // the areas. For example 40 points from 4 areas become 160, which is enough points for SILVER
  // but not enough areas, so BRONZE is the class reached.
  const int64_t areas = run.WorkNumbers[2];
  a.score *= areas;
  const int64_t s = a.score;
  SetClass(a, "BRONZE", s >= 50 && areas >= 3);
  SetClass(a, "SILVER", s >= 150 && areas >= 6);
  SetClass(a, "GOLD", s >= 300 && areas >= 9);
  // Both texts are prepared before the choice because each serves two branches: as the reached
  // class of its own area range and as the fallback of the range above.
  const std::string silver = KrvField("AUPA", "SILVER") + Decimal(areas) + "/6 areas and " + Decimal(s) + "/150 pts";
  const std::string bronze = KrvField("AUPA", "BRONZE") + Decimal(areas) + "/3 areas and " + Decimal(s) + "/50 pts";
  std::string& line = run.ResultLines[0];
  // The area count picks the range and the points then pick the text inside it. With 7 areas and a
  // product of 126 the points miss 150, so the bronze text is shown with 7/3 areas and 126/50 pts.
  if (areas == 9)
    line = s < 300 ? silver : KrvField("AUPA", "GOLD") + "9/9 areas and " + Decimal(s) + "/300 pts";
  else if (areas >= 6 && areas <= 8)
    line = s < 150 ? bronze : silver;
  else if (areas >= 3 && areas <= 5)
    line = s < 50 ? KrvField("AUPA") + Decimal(areas) + "/3 areas and " + Decimal(s) + " pts needed min 50 pts" : bronze;
  else if (s < 50)
    line = KrvField("AUPA") + Decimal(areas) + "/3 areas and " + Decimal(s) + " pts needed min 50";
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 20 Croatian prefixes
// WorkNumbers[2 + d]: rows of prefix 9A<d>; [12]: rows of any other prefix (jokers).
constexpr size_t kJoker = 12;
// Every row lands in exactly one counter. The length test comes first, so that the third character
// is read only when it exists; a longer prefix such as 9A10 fails it and counts as a joker.
void PrefixRow(EvalRun& run, const ViewRowReader& row) {
  const std::string_view pfx = row.Text(6);
  if (pfx.size() == 3 && pfx.substr(0, 2) == "9A" && pfx[2] >= '0' && pfx[2] <= '9')
    ++run.WorkNumbers[2 + static_cast<size_t>(pfx[2] - '0')];
  else
    ++run.WorkNumbers[kJoker];
}
void PrefixClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const std::string& code = a.award;
  // Counts the rows per digit, but no digit for more than cap. With four rows of 9A1 and one of
  // 9A2 the sum is 2 for cap 1, 3 for cap 2 and 4 for cap 3. Ten digits at caps 1, 2 and 3 give
  // the targets 10, 20 and 30.
  auto sumCapped = [&](int64_t cap) {
    int64_t k = 0;
    for (size_t d = 0; d < 10; ++d) k += std::min(run.WorkNumbers[2 + d], cap);
    return k;
  };
  const int64_t joker = run.WorkNumbers[kJoker];
  // One joker may stand in for a missing digit here. Eight different digits and three jokers give
  // 8 + 1 = 9, so the line reads 9/10 pfx and BRONZE is not reached.
  const int64_t k1 = sumCapped(1), j1 = std::min<int64_t>(joker, 1);
  if (SetClass(a, "BRONZE", k1 >= 10 || k1 + j1 >= 10)) {
    a.score = 10;
    run.ResultLines[0] = KrvField(code, "BRONZE") + "10/10 pfx";
  } else {
    a.score = k1 + j1;
    run.ResultLines[0] = KrvField(code) + Decimal(a.score) + "/10 pfx";
  }
  // Two jokers may help at this step: nine digits worked twice and two jokers give 18 + 2 = 20.
  // The tiers run upwards because each one reached overwrites the score and the line of the tier
  // before it.
  const int64_t k2 = sumCapped(2), j2 = std::min<int64_t>(joker, 2);
  if (SetClass(a, "SILVER", k2 == 20 || k2 + j2 >= 20)) {
    a.score = 20;
    run.ResultLines[0] = KrvField(code, "SILVER") + "20/20 pfx";
  }
  const int64_t k3 = sumCapped(3);
  if (SetClass(a, "GOLD", k3 == 30 || k3 + joker >= 30)) {
    a.score = 30;
    run.ResultLines[0] = KrvField(code, "GOLD") + "30/30 pfx";
  }
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 21 Czech areas
// [2] Bohemian points, [3] Moravian points, [4] base points (3 per row),
// [5] Bohemian areas (list WorkTexts[1]), [6] Moravian areas (list WorkTexts[2]).
void CzechRow(EvalRun& run, const ViewRowReader& row) {
  // Points are added before the area is looked at, so a row whose area is malformed still gives
  // its points and its 3 base points. Moving the early return up would change the scores.
  auto& n = run.WorkNumbers;
  n[2] += row.Integer(7);
  n[3] += row.Integer(8);
  n[4] += 3;
  const std::string_view area = row.Text(6);
  if (area.size() != 4 || area.substr(0, 2) != "CZ") return;
  // The two digits become a number that decides the region: CZ10 gives 1 * 10 + 0 = 10 and so
  // counts as Moravian. The length test above guarantees that both characters exist.
  const int number = (area[2] - '0') * 10 + (area[3] - '0');
  if (number >= 1 && number <= 9 && AddNew(run.WorkTexts[1], area, ";")) ++n[5];
  if (number >= 10 && number <= 14 && AddNew(run.WorkTexts[2], area, ";")) ++n[6];
}
void CzechClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  // The main score uses the base points, not the regional ones from columns 7 and 8. Twenty rows
  // from 5 areas give 60 * 5 = 300, which reaches BRONZE with 250 points and 5 areas.
  const int64_t bohemia = n[2], moravia = n[3], areas = n[5] + n[6], s = n[4] * areas;
  a.score = s;
  SetClass(a, "BRONZE", s >= 250 && areas >= 5);
  SetClass(a, "SILVER", s >= 500 && areas >= 10);
  // The two lists can hold at most 9 and 5 areas, so 14 means that every area has been worked;
  // from GOLD upwards just the points tell the classes apart.
  SetClass(a, "GOLD", s >= 750 && areas == 14);
  SetClass(a, "PLATINUM", s >= 1500 && areas == 14);
  SetClass(a, "DIAMOND", s >= 3000 && areas == 14);
  std::string classText;
  // The regional classes are independent of the tiers and of each other. Their texts are collected
  // apart, so that they can be left out of the summary, which shows both regions whether reached
  // or not.
  if (SetClass(a, "BOHEMIA", bohemia >= 500 && n[5] == 9)) classText += KrvField(code, "BOHEMIA") + Decimal(bohemia) + "/500 pts\r\n";
  if (SetClass(a, "MORAVIA", moravia >= 500 && n[6] == 5)) classText += KrvField(code, "MORAVIA") + Decimal(moravia) + "/500 pts\r\n";
  const std::string silver = KrvField(code, "SILVER") + Decimal(areas) + "/10 areas and " + Decimal(s) + "/500 pts\r\n";
  const std::string bronze = KrvField(code, "BRONZE") + Decimal(areas) + "/5 areas and " + Decimal(s) + "/250 pts\r\n";
  std::string& line = run.ResultLines[0];
  // Each area needs a row of its own, which gives a lower bound for the product: 14 areas mean at
  // least 42 * 14 = 588 points. SILVER is therefore certain here, and it is the text shown while
  // GOLD is still short of points.
  if (areas == 14) {
    if (s < 750) line = silver;
    else if (s < 1500) line = KrvField(code, "GOLD") + "14/14 areas and " + Decimal(s) + "/750 pts\r\n";
    else if (s < 3000) line = KrvField(code, "PLATINUM") + "14/14 areas and " + Decimal(s) + "/1500 pts\r\n";
    else line = KrvField(code, "DIAMOND") + "14/14 areas and " + Decimal(s) + "/3000 pts\r\n";
  } else if (areas >= 10) {
    // Ten areas come from at least ten rows, so the product is 30 * 10 = 300 or more and the
    // bronze text used as fallback names a class that has really been reached.
    line = s < 500 ? bronze : silver;
  } else if (areas >= 5) {
    line = s < 250 ? KrvField(code) + Decimal(areas) + "/5 areas and " + Decimal(s) + " pts needed min 250 pts\r\n" : bronze;
  } else if (s < 250) {
    line = KrvField(code) + Decimal(areas) + "/5 areas and " + Decimal(s) + " pts needed min 250\r\n";
  }
  // The summary is composed before classText is appended, because line refers to ResultLines[0]
  // itself. In the other order a reached region would appear twice in the summary.
  run.ResultLines[1] = line + KrvField(code, "BOHEMIA") + Decimal(n[5]) + "/9 bohemian areas and " + Decimal(bohemia) +
                       "/500 points\r\n" + KrvField(code, "MORAVIA") + Decimal(n[6]) + "/5 moravian-silesian areas and " +
                       Decimal(moravia) + "/500 points\r\n";
  line += classText;
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 22 Croatian counties
// [2] member points, [3] non-member points, [4..6] areas of EAST, NORTH, SOUTH (lists WorkTexts[1..3]).
struct Region {
  // Pairs a regional class key with the number of different areas it needs. The position in the
  // table is the region number that the lookup functions return.
  std::string_view key;
  int64_t need;
};
// The order must match the results 0, 1 and 2 of CroatianRegion, since the same number also
// selects the list WorkTexts[1 + g] and the counter WorkNumbers[4 + g].
constexpr Region kCroatianRegions[] = {{"EAST", 3}, {"NORTH", 3}, {"SOUTH", 4}};
// The three sets split the codes CR01 to CR21 without overlap. Any other text gives -1, which
// callers must test before they use the result as an index.
int CroatianRegion(std::string_view county) {
  if (InSet(county, {"CR01", "CR02", "CR10", "CR11", "CR17", "CR18"})) return 0;
  if (InSet(county, {"CR06", "CR07", "CR09", "CR14", "CR16", "CR20", "CR21"})) return 1;
  if (InSet(county, {"CR03", "CR04", "CR05", "CR08", "CR12", "CR13", "CR15", "CR19"})) return 2;
  return -1;
}
void CountyRow(EvalRun& run, const ViewRowReader& row) {
  // A value of 10 in column 7 marks a member; any other value is worth one point, whatever the
  // number is. The points count even when the county belongs to no region.
  if (row.Integer(7) == 10)
    run.WorkNumbers[2] += 10;
  else
    run.WorkNumbers[3] += 1;
  const std::string_view county = row.Text(6);
  const int g = CroatianRegion(county);
  if (g >= 0 && AddNew(run.WorkTexts[1 + static_cast<size_t>(g)], county, ";")) ++run.WorkNumbers[4 + static_cast<size_t>(g)];
}
constexpr ClassTier T_Counties[] = {{50, "BRONZE"}, {100, "SILVER"}, {150, "GOLD"}, {190, "PLATINUM"}, {230, "DIAMOND"}};
void CountyClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  // Non-members give at most 30 points in total. Four member rows and 45 others make 40 + 30 = 70
  // and so BRONZE; SILVER takes at least seven member rows, 70 + 30 = 100.
  a.score = n[2] + std::min<int64_t>(n[3], 30);
  // The tiers must stay in ascending order: each one reached replaces the line, so the last one
  // written is the highest.
  for (const ClassTier& t : T_Counties)
    if (SetClass(a, t.key, a.score >= t.threshold))
      run.ResultLines[0] = KrvField(code, t.key) + Decimal(a.score) + "/" + Decimal(t.threshold) + " pts\r\n";
  std::string regionText, all;
  for (size_t g = 0; g < 3; ++g) {
    const Region& r = kCroatianRegions[g];
    // One text serves two purposes: it goes into the own line when the region is reached and into
    // the summary in any case. The last region gets no line break in the summary.
    const std::string line = KrvField(code, r.key) + Decimal(n[4 + g]) + "/" + Decimal(r.need) + " areas";
    if (SetClass(a, r.key, n[4 + g] >= r.need)) regionText += line + "\r\n";
    all += g < 2 ? line + "\r\n" : line;
  }
  // Copied while ResultLines[0] still holds the tier line alone; the reached regions are added to
  // it just afterwards and are already part of all.
  run.ResultLines[1] = run.ResultLines[0] + all;
  run.ResultLines[0] += regionText;
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 23 German areas
// [2] QSOs, [3..5] areas of EAST, NORTH, SOUTH (lists WorkTexts[1..3]), [6..8]
// their points (3 per QSO), [9] bonus areas of club stations (list WorkTexts[4]).
int GermanRegion(std::string_view area) {
  // The three sets hold 10, 15 and 15 codes, 40 in total. These sizes return as kGermanRegionCap
  // and as the 40 areas of DIAMOND, so a changed set needs changes there too.
  if (InSet(area, {"GM02", "GM03", "GM06", "GM08", "GM10", "GM14", "GM21", "GM23", "GM24", "GM36"})) return 0;
  if (InSet(area, {"GM01", "GM04", "GM05", "GM09", "GM11", "GM13", "GM15", "GM16", "GM18", "GM19", "GM20", "GM22",
                   "GM26", "GM33", "GM40"}))
    return 1;
  if (InSet(area, {"GM07", "GM12", "GM17", "GM25", "GM27", "GM28", "GM29", "GM30", "GM31", "GM32", "GM34", "GM35",
                   "GM37", "GM38", "GM39"}))
    return 2;
  return -1;
}
void GermanRow(EvalRun& run, const ViewRowReader& row) {
  auto& n = run.WorkNumbers;
  // Every row counts as a QSO, also one whose area is in no region; the regional points further
  // down grow only for a known area.
  ++n[2];
  const std::string_view area = row.Text(6), call = row.Text(1);
  const int g = GermanRegion(area);
  if (g >= 0) {
    if (AddNew(run.WorkTexts[1 + static_cast<size_t>(g)], area, ";")) ++n[3 + static_cast<size_t>(g)];
    n[6 + static_cast<size_t>(g)] += 3;
  }
  // The length is checked before the ending is cut out, as the start position would otherwise wrap
  // below zero. The list is separate from the regional ones, so an area can count there and here.
  if (call.size() >= 3 && call.substr(call.size() - 3) == "KRV" && AddNew(run.WorkTexts[4], area, ";")) ++n[9];
}
// A tier that asks for two things at once: both the points and the areas must be reached.
struct AreaTier {
  std::string_view key;
  int64_t points, areas;
};
constexpr AreaTier T_German[] = {
    {"BRONZE", 1000, 20}, {"SILVER", 2000, 25}, {"GOLD", 3000, 30}, {"PLATINUM", 4000, 35}, {"DIAMOND", 5000, 40}};
// The keys and their order must fit the region numbers of GermanRegion, the counters n[3 + g] and
// n[6 + g] and the caps below.
constexpr Region kGermanRegions[] = {{"EAST", 7}, {"NORTH", 10}, {"SOUTH", 10}};
constexpr int64_t kGermanRegionCap[] = {10, 15, 15};
void GermanClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  auto& n = run.WorkNumbers;
  const std::string& code = a.award;
  // Taken before the bonus is added to the regional counters, so the five tiers see the areas
  // really worked. Fifty QSOs from 20 areas give 50 * 20 = 1000 and BRONZE.
  const int64_t areas = n[3] + n[4] + n[5], s = n[2] * areas;
  a.score = s;
  const int64_t bonus = std::min<int64_t>(n[9], 2);
  // The bonus, two areas at most, raises all three regions but none beyond its size: 9 areas in
  // EAST and a bonus of 2 give 10, not 11. The counters are changed in place, so the regional
  // tests and texts below include it.
  for (size_t g = 0; g < 3; ++g) n[3 + g] = std::min(n[3 + g] + bonus, kGermanRegionCap[g]);
  for (const AreaTier& t : T_German) {
    const bool reached = s >= t.points && (t.key == "DIAMOND" ? areas == 40 : areas >= t.areas);
    if (SetClass(a, t.key, reached)) run.ResultLines[0] = KrvField(code, t.key) + Decimal(s) + "/" + Decimal(t.points) + " pts\r\n";
  }
  for (size_t g = 0; g < 3; ++g) {
    // Regional points times regional areas, with the bonus in the areas. Five EAST areas plus 2
    // make 7; with 17 QSOs that is 7 * 51 = 357, which passes 350.
    const int64_t value = n[3 + g] * n[6 + g];
    if (SetClass(a, kGermanRegions[g].key, n[3 + g] >= kGermanRegions[g].need && value >= 350))
      run.ResultLines[0] += KrvField(code, kGermanRegions[g].key) + Decimal(value) + "/350 pts\r\n";
  }
  // Builds the progress text of one tier. It uses the area count without the bonus, in contrast to
  // the regional texts that follow.
  auto tierLine = [&](size_t i) {
    const AreaTier& t = T_German[i];
    if (i == 4) return KrvField(code, t.key) + "40/40 areas And " + Decimal(s) + "/5000 pts\r\n";
    return KrvField(code, t.key) + Decimal(areas) + "/" + Decimal(t.areas) + " areas and " + Decimal(s) + "/" + Decimal(t.points) + " pts\r\n";
  };
  // The area count selects the tier and missing points move the text one tier down. With 32 areas
  // and 90 QSOs the product is 2880, below the 3000 of GOLD, so the SILVER text with 32/25 areas
  // is shown.
  std::string& line = run.ResultLines[1];
  if (areas == 40)
    line = s < 5000 ? tierLine(3) : tierLine(4);
  else if (areas >= 35)
    line = s < 4000 ? tierLine(2) : tierLine(3);
  else if (areas >= 30)
    line = s < 3000 ? tierLine(1) : tierLine(2);
  else if (areas >= 25)
    line = s < 2000 ? tierLine(0) : tierLine(1);
  else if (areas >= 20)
    line = s < 1000 ? KrvField(code) + Decimal(areas) + "/20 areas and " + Decimal(s) + " pts needed min 1000 pts\r\n" : tierLine(0);
  else if (s < 1000)
    line = KrvField(code) + Decimal(areas) + "/20 areas and " + Decimal(s) + " pts needed min 1000\r\n";
  // Appended after the tier text was assigned, since an assignment would wipe them. All three
  // regions are shown with their progress, whether reached or not.
  for (size_t g = 0; g < 3; ++g) {
    line += KrvField(code, kGermanRegions[g].key) + Decimal(n[3 + g]) + "/" + Decimal(kGermanRegions[g].need) + " areas and " +
            Decimal(n[3 + g] * n[6 + g]) + "/350 pts";
    if (g < 2) line += "\r\n";
  }
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 26 nine classes
// Members (column 6 below 99999) count 5 and their areas (column 8) and bonuses
// (column 9); at most five non-members count 1 each, a new bonus of theirs too,
// and the fifth of them one more area. [2] areas, [3] bonuses, [4] non-members
// taken, [5] separator written; lists WorkTexts[1] (areas), [2] (bonuses).
bool NineClassRow(EvalRun& run, const AwardRow&, const ViewRowReader& row, FastStringBuffer& report, panel& a) {
  // Scores and prints the row itself, so a.score grows here. Members should arrive before the
  // others: the dash line is written once, ahead of the first non-member taken, and a later member
  // would be printed below it.
  auto& n = run.WorkNumbers;
  std::string_view extra = row.Text(9);
  if (row.Integer(6) < 99999) {
    if (run.WorkTexts[1].find(row.Text(8)) == std::string::npos) {
      run.WorkTexts[1].append(row.Text(8)).append(",");
      ++n[2];
    }
    // A member whose bonus is already listed still counts its 5 points and is printed; just the
    // bonus is not counted again.
    if (!extra.empty() && AddNew(run.WorkTexts[2], extra, ",")) ++n[3];
    static constexpr RowColumns member{{5, 9}, {7, 10}, {9, 6}, {9, 0}};
    AppendResultRow(run, report, member, row);
    a.score += 5;
    return true;
  }
  // Once five non-members are taken, further ones leave no trace: no report row, no point and no
  // bonus. The test stands before the bonus handling so that a late row cannot add to the list.
  if (n[4] >= 5) return true;
  // For non-members a Z is treated like an empty bonus. Without this, the first Z would count as a
  // bonus and later rows with Z would be dropped as repeats.
  if (extra == "Z") extra = {};
  if (!extra.empty() && run.WorkTexts[2].find(extra) != std::string::npos) return true;  // uses no place
  if (!extra.empty()) {
    // The search above has already shown that this bonus is new, so it is added without another
    // test. It shares the list with the members, so a bonus counts once across both groups.
    run.WorkTexts[2].append(extra).append(",");
    ++n[3];
  }
  if (n[5] == 0) FastString_Append(report, std::string(76, '-') + "\r\n");
  n[5] = 1;
  static constexpr RowColumns nonMember{{5, 9}, {7, 10}, {0, 6, " "}, {9, 0}};
  AppendResultRow(run, report, nonMember, row);
  ++a.score;
  // The counter is raised first and then compared, so the extra area is granted exactly once, with
  // the fifth row taken. Members from 9 areas and five such rows give 10 areas.
  if (++n[4] == 5) ++n[2];
  return true;
}
// Lowest class first: NineClasses walks the table and lets each reached class replace the line, so
// the order decides which text remains.
constexpr AreaTier T_NineClasses[] = {{"IX", 1000, 10},  {"VIII", 2000, 15}, {"VII", 3000, 20},
                                      {"VI", 4000, 25},  {"V", 5000, 30},    {"IV", 7000, 35},
                                      {"III", 9000, 40}, {"II", 11000, 45},  {"I", 14000, 50}};
void NineClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  // Bonuses raise the multiplier but do not count as areas. Twenty members and five others score
  // 105; with 10 areas and 2 bonuses that is 105 * 12 = 1260, enough for IX. The product stays
  // local and a.score keeps the 105.
  const int64_t areas = run.WorkNumbers[2], p = a.score * (areas + run.WorkNumbers[3]);
  // Exactly the opposite of the first tier's condition, so either this progress text or a class
  // text is written.
  if (p < 1000 || areas < 10) run.ResultLines[0] = KrvField(a.award) + Decimal(areas) + "/10 areas and " + Decimal(p) + "/1000 pts";
  for (const AreaTier& t : T_NineClasses)
    if (SetClass(a, t.key, p >= t.points && areas >= t.areas))
      run.ResultLines[0] = KrvField(a.award, t.key) + Decimal(areas) + "/" + Decimal(t.areas) + " areas and " + Decimal(p) + "/" +
                           Decimal(t.points) + " pts";
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 74 six ordinal classes
// Two points per QSO times the multipliers: an area counts as a new multiplier
// when it differs from the last one counted. [2] points, [3] multipliers; the
// last new area in WorkTexts[1].
bool OrdinalRow(EvalRun& run, const AwardRow&, const ViewRowReader& row, FastStringBuffer& report, panel&) {
  // Only the latest area is remembered, so the rows must come grouped by area: the order A, A, B,
  // A would give three multipliers instead of two. An empty area in the first row equals the
  // cleared text and does not count as new.
  const std::string_view area = row.Text(7);
  const bool isNew = area != run.WorkTexts[1];
  if (isNew) {
    run.WorkTexts[1] = area;
    ++run.WorkNumbers[3];
  }
  // The points added here and the fixed 2 printed by the layout below have to stay the same, or
  // the report would no longer add up to the score.
  run.WorkNumbers[2] += 2;
  static constexpr RowColumns layout{{5, 9}, {7, 7}, {0, 5, "2"}, {0, 0}};
  AppendResultRow(run, report, layout, row, isNew ? "1" : "0");
  return true;
}
// Multiplies only after the last row, when both factors are final. Eighteen QSOs from 3 areas give
// 36 * 3 = 108 and so FIRST. The counters are read before they are cleared.
void OrdinalScore(EvalRun& run, panel& a) {
  a.score = run.WorkNumbers[2] * run.WorkNumbers[3];
  KrvClearScratch(run);
}
constexpr ClassTier T_Ordinal[] = {{100, "FIRST"},  {150, "SECOND"}, {200, "THIRD"},
                                   {250, "FOURTH"}, {300, "FIFTH"},  {350, "SIXTH"}};
constexpr AwardRow Ordinal() {
  // The row reader adds nothing to a.score, and CountNothing fits that: the score is set once, by
  // OrdinalScore.
  AwardRow r{.index = 74, .countColumn = CountNothing, .tierNoun = " pts", .rule = Class_FixedTiers, .tiers = T_Ordinal};
  r.onStart = KrvClearScratch;
  r.readRow = OrdinalRow;
  r.afterRows = OrdinalScore;
  r.reportHead =
      "Call                Date        UTC    Band  Mode     Area  Pts Multi\r\n"
      "---------------------------------------------------------------------\r\n";
  return r;
}

// ---------------------------------------------------------------- 18 Belgian areas
// Its report rows show the member number and the area after the standard four
// columns, without the mode. Rows come grouped by area. Counters: F (BE01,
// BE06, BE09-BE11) and W (BE02, BE04, BE05, BE07, BE08) members, non-members
// and areas, BE03 members and non-members and its flag, member areas, calls;
// the previous F, W and member areas in WorkTexts[1..3].
enum : size_t { kFm = 2, kFn, kFa, kWm, kWn, kWa, kBm, kBn, kBflag, kMemberAreas, kCalls };
void BelgianRow(EvalRun& run, const ViewRowReader& row) {
  auto& n = run.WorkNumbers;
  const std::string_view area = row.Text(7);
  const bool member = row.Integer(8) == 10;
  // Each group compares with its own previous area, so rows of one group do not disturb the area
  // count of the other. Within a group equal areas must be adjacent, otherwise an area that comes
  // back is counted again.
  auto group = [&](size_t m, size_t non, size_t areas, std::string& previous) {
    ++n[member ? m : non];
    if (area != previous) ++n[areas];
    previous = area;
  };
  if (InSet(area, {"BE01", "BE06", "BE09", "BE10", "BE11"}))
    group(kFm, kFn, kFa, run.WorkTexts[1]);
  else if (InSet(area, {"BE02", "BE04", "BE05", "BE07", "BE08"}))
    group(kWm, kWn, kWa, run.WorkTexts[2]);
  else if (area == "BE03") {
    // BE03 belongs to both regions and has its own counters, so that the class rule can add it to
    // each. The flag is set, not raised, which makes it one area however many rows it has.
    ++n[member ? kBm : kBn];
    n[kBflag] = 1;
  }
  // Counts areas with at least one member, over all groups. Non-member rows leave the remembered
  // area alone, so they cannot split a run of member rows.
  if (member && area != run.WorkTexts[3]) {
    ++n[kMemberAreas];
    run.WorkTexts[3] = area;
  }
  ++n[kCalls];
}
void BelgianClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const auto& n = run.WorkNumbers;
  a.score = n[kFm] + n[kFn] + n[kWm] + n[kWn];
  // The BE03 counters enter the totals once, but enter both regional sums below; the two regional
  // sums together can therefore exceed the total. A member is worth 10 points and anyone else 2.
  const int64_t members = n[kFm] + n[kWm] + n[kBm];
  const int64_t points = members * 10 + (n[kFn] + n[kWn] + n[kBn]) * 2;
  const int64_t fPoints = (n[kBm] + n[kFm]) * 10 + (n[kBn] + n[kFn]) * 2;
  const int64_t wPoints = (n[kBm] + n[kWm]) * 10 + (n[kBn] + n[kWn]) * 2;
  // The member class has its own formula: ten members from 4 areas give 10 * 3 * 4 = 120 and pass
  // 100, while from 3 areas they give 90 and fail.
  const int64_t areas = n[kFa] + n[kWa] + n[kBflag], krvPoints = members * 3 * n[kMemberAreas];
  std::string& line = run.ResultLines[0];
  if (SetClass(a, "BEPA", areas == 11 && points >= 100)) line += KrvField("BEPA-BEPA") + Decimal(points) + "/100 pts\r\n";
  if (SetClass(a, "BEKRV", members >= 10 && krvPoints >= 100)) line += KrvField("BEPA-BEKRV") + Decimal(krvPoints) + "/100 pts\r\n";
  // The region has five areas of its own, and the flag lets BE03 replace one that is missing.
  // WALLONIA works the same way.
  if (SetClass(a, "FLANDERS", n[kFa] + n[kBflag] >= 5 && fPoints >= 50))
    line += KrvField("BEPA-FLANDERS") + Decimal(fPoints) + "/50 pts\r\n";
  if (SetClass(a, "WALLONIA", n[kWa] + n[kBflag] >= 5 && wPoints >= 50)) line += KrvField("BEPA-WALLONIA") + Decimal(wPoints) + "/50 pts";
  // Shows the progress of all four classes, reached or not. It still reads the live counters
  // through n, so the clear has to remain the last step.
  run.ResultLines[1] = KrvField("BEPA-BEPA") + Decimal(n[kCalls]) + " calls from " + Decimal(areas) + "/11 areas and " + Decimal(points) +
                       "/100 pts\r\n" + KrvField("BEPA-BEKRV") + Decimal(members) + "/10 KRV members from " +
                       Decimal(n[kMemberAreas]) + " areas and " + Decimal(krvPoints) + "/100 pts\r\n" + KrvField("BEPA-FLANDERS") +
                       Decimal(n[kBm] + n[kBn] + n[kFm] + n[kFn]) + " calls from " + Decimal(n[kFa] + n[kBflag]) + "/5 areas and " +
                       Decimal(fPoints) + "/50 pts\r\n" + KrvField("BEPA-WALLONIA") + Decimal(n[kBm] + n[kBn] + n[kWm] + n[kWn]) +
                       " calls from " + Decimal(n[kWa] + n[kBflag]) + "/5 areas and " + Decimal(wPoints) + "/50 pts";
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 19 bands
// QSOs per band group (80 m and 75 m together) in WorkNumbers[2..7].
constexpr std::string_view kBandGroups[][2] = {{"80M", "75M"}, {"40M", ""}, {"30M", ""},
                                                {"20M", ""},    {"15M", ""}, {"10M", ""}};
void BandRow(EvalRun& run, const ViewRowReader& row) {
  const std::string_view band = row.Text(4);
  // The test for an empty second name matters: without it a row with no band would match the five
  // groups that have just one. No band stands in two groups, so a row raises one counter at most.
  for (size_t g = 0; g < std::size(kBandGroups); ++g)
    if (band == kBandGroups[g][0] || (!kBandGroups[g][1].empty() && band == kBandGroups[g][1])) ++run.WorkNumbers[2 + g];
}
void BandClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  // Counts the groups with at least one, two and three QSOs. The classes do not build on each
  // other: three QSOs each on 80M and 40M alone give b3 = 2 and class I, but neither II nor III.
  int64_t b1 = 0, b2 = 0, b3 = 0;
  for (size_t g = 0; g < std::size(kBandGroups); ++g) {
    const int64_t q = run.WorkNumbers[2 + g];
    b1 += q >= 1;
    b2 += q >= 2;
    b3 += q >= 3;
  }
  a.score = b1;
  const std::string one = KrvField(a.award, "I") + Decimal(b3) + "/2 bands";
  const std::string two = KrvField(a.award, "II") + Decimal(b2) + "/4 bands";
  const std::string three = KrvField(a.award, "III") + Decimal(b1) + "/6 bands";
  // The texts are appended, not assigned, since several classes can be reached together and each
  // keeps its line. The summary below lists all three in any case.
  if (SetClass(a, "I", b3 >= 2)) run.ResultLines[0] += one + "\r\n";
  if (SetClass(a, "II", b2 >= 4)) run.ResultLines[0] += two + "\r\n";
  if (SetClass(a, "III", b1 == 6)) run.ResultLines[0] += three + "\r\n";
  run.ResultLines[1] = one + "\r\n" + two + "\r\n" + three;
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 24 Spanish areas and prefix digits
// Distinct prefix digits of column 8 in WorkNumbers[2] (list WorkTexts[1]).
void SpanishRow(EvalRun& run, const ViewRowReader& row) {
  // A row without a digit adds nothing, because AddNew treats an empty value as known.
  if (AddNew(run.WorkTexts[1], row.Text(8), ";")) ++run.WorkNumbers[2];
}
constexpr ClassTier T_Spanish[] = {{12, "PIZARRO"}, {24, "BALBOA"}, {36, "CORTES"}, {48, "COLON"}};
void SpanishClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const std::string& code = a.award;
  const int64_t digits = run.WorkNumbers[2];
  std::string& line = run.ResultLines[0];
  // Below the first tier the line has no line break of its own: the prefix-digit
  // text follows it on the same line.
  if (a.score < 12) line = KrvField(code) + Decimal(a.score) + "/12 areas";
  // Here a.score is the number of rows counted. With 30 of them PIZARRO is written first and then
  // replaced by BALBOA, 30/24 areas, so the table must stay in ascending order.
  for (const ClassTier& t : T_Spanish)
    if (SetClass(a, t.key, a.score >= t.threshold))
      line = KrvField(code, t.key) + (t.key == "COLON" ? "48/48 areas\r\n" : Decimal(a.score) + "/" + Decimal(t.threshold) + " areas\r\n");
  // The copy is taken before the ESPANA text joins line, because the summary gets its own digit
  // text below, which is shown even when fewer than 9 digits are worked.
  run.ResultLines[1] = line;
  if (SetClass(a, "ESPANA", digits >= 9)) line += KrvField(code, "ESPANA") + Decimal(digits) + "/9 pfx";
  run.ResultLines[1] += KrvField(code, code) + Decimal(digits) + "/9 pfx";
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 84 EU member states
// Each new country (list WorkTexts[1], "*country*;") adds its three flags to the
// BRONZE, SILVER and GOLD counts WorkNumbers[2..4].
void EuRow(EvalRun& run, const ViewRowReader& row) {
  // The asterisks on both sides make the substring search exact: *F* is not found inside *FI*,
  // although F alone would be.
  if (!AddNew(run.WorkTexts[1], "*" + std::string(row.Text(6)) + "*", ";")) return;
  // Columns 9, 10 and 11 go to the counters 2, 3 and 4. The flags are taken from the first row of
  // a country and later rows are skipped, so that first row must already carry the right flags.
  for (size_t k = 0; k < 3; ++k) run.WorkNumbers[2 + k] += row.Integer(9 + static_cast<int>(k));
}
void EuClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  const std::string& code = a.award;
  const int64_t bronze = run.WorkNumbers[2], silver = run.WorkNumbers[3], gold = run.WorkNumbers[4];
  SetClass(a, "BRONZE", bronze >= 25);
  SetClass(a, "SILVER", silver >= 25);
  SetClass(a, "GOLD", gold >= 25);
  std::string& own = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  // The texts are chosen from the highest class down, while the classes above were set
  // independently. With 27 in bronze, 25 in silver and 12 in gold the SILVER text is written and
  // names the 12 as progress.
  if (gold >= 25) {
    own = KrvField(code, "GOLD") + Decimal(gold) + " countries in Gold";
    summary = KrvField(code, "GOLD") + Decimal(gold) + " EU member states";
  } else if (silver >= 25) {
    own = KrvField(code, "SILVER") + Decimal(silver) + " countries in Silver with " + Decimal(gold) + " countries in Gold";
    summary = KrvField(code, "SILVER") + "with " + Decimal(gold) + " countries in Gold";
  } else if (bronze >= 25) {
    own = KrvField(code, "BRONZE") + Decimal(bronze) + " countries in Bronze with " + Decimal(silver) + " countries in Silver And " +
          Decimal(gold) + " countries in Gold";
    summary = KrvField(code, "BRONZE") + "with " + Decimal(silver) + " countries in Silver and " + Decimal(gold) + " countries in Gold";
  } else {
    own = KrvField(code) + "with " + Decimal(bronze) + "/25 EU member states";
    summary = KrvField(code) + Decimal(bronze) + "/25 EU member states with " + Decimal(a.score) + " qsos";
  }
  KrvClearScratch(run);
}

// ---------------------------------------------------------------- 93 award managers
// m: the club's managers (krvcdg holds "0") without the operator; the classes
// lie at one to four quarters of m, rounded up. Without managers there is no
// threshold and so no class.
void ManagerClasses(EvalRun& run, const AwardFamily&, const AwardRow&, panel& a) {
  int64_t m = 0;
  for (const man& record : Clubs->Managers)
    if (record.krvcdg.find('0') != std::string::npos && record.cs != UserData->RazE) ++m;
  // Adding 3 before the integer division rounds up. Twenty managers give 23 / 4 = 5 and the
  // thresholds 5, 10, 15 and 20, so 12 worked managers reach BEE.
  const int64_t q = (m + 3) / 4;
  const std::string tail = Decimal(a.score) + "/" + Decimal(m) + " manager worked";
  if (a.score < q || q == 0) run.ResultLines[0] = KrvField(a.award) + tail;
  static constexpr std::string_view keys[] = {"ANT", "BEE", "SNAIL", "HEDGEHOG"};
  // The test q > 0 is needed because with a threshold of zero any score, even 0, would reach all
  // four classes. No scratch counter is used here, so nothing is cleared.
  for (size_t i = 0; i < 4; ++i)
    if (SetClass(a, keys[i], q > 0 && a.score >= static_cast<int64_t>(i + 1) * q))
      run.ResultLines[0] = KrvField(a.award, keys[i]) + tail;
}

// ---------------------------------------------------------------- 108 French prefixes with jokers
// A joker row (column 7 set) is taken while fewer than the cap of the regular
// score so far are taken: 2 below 15, 3 below 20, 4 below 25, none from 25 on.
// [2] jokers taken, [3] separator written.
bool FrenchPrefixRow(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report, panel& a) {
  // Regular rows must come before the joker rows, because the cap is worked out from a.score as it
  // stands when a joker arrives.
  if (row.Integer(7) == 0) {
    AppendResultRow(run, report, b.columns, row);
    ++a.score;
    return true;
  }
  if (run.WorkNumbers[3] == 0) FastString_Append(report, std::string(60, '-') + "\r\n");
  run.WorkNumbers[3] = 1;
  // Jokers are counted apart and not added to a.score yet, as they would otherwise raise their own
  // cap. With 17 regular rows the cap is 3, so of five jokers three are taken and the final score
  // is 20, class II.
  const int64_t cap = a.score < 15 ? 2 : a.score < 20 ? 3 : a.score < 25 ? 4 : 0;
  if (run.WorkNumbers[2] < cap) {
    AppendResultRow(run, report, b.columns, row);
    ++run.WorkNumbers[2];
  }
  return true;
}
void AddJokers(EvalRun& run, panel& a) {
  // Joins the two counts after the last row, when the cap is no longer needed.
  a.score += run.WorkNumbers[2];
  KrvClearScratch(run);
}
constexpr ClassTier T_FrenchPfx[] = {{15, "III"}, {20, "II"}, {25, "I"}};
constexpr AwardRow FrenchPrefixes() {
  AwardRow r{.index = 108, .columns = {{5, 9}, {6, 0}}, .tierNoun = " french pfx", .rule = Class_FixedTiers,
             .tiers = T_FrenchPfx};
  r.onStart = KrvClearScratch;
  r.readRow = FrenchPrefixRow;
  r.afterRows = AddJokers;
  return r;
}

constexpr AwardRow NineClassAward() {
  // The column list is empty because NineClassRow brings its own layouts for members and
  // non-members, and CountNothing is set because it also adds the points itself.
  AwardRow r = Area(26, {}, CountNothing, NineClasses);
  r.onStart = KrvClearScratch;
  r.readRow = NineClassRow;
  return r;
}

// Each entry carries its own award index, so the position in the table does not give the number.
// Entries with TwoLines are those whose class function also fills ResultLines[1]; a function that
// starts or stops doing so needs its entry changed too.
constexpr AwardRow kAreaPoints[] = {
    Hooks(Area(17, {{5, 9}, {7, 10}, {8, 0}}, 9, AupaClasses), AupaStart, AupaRow),
    Hooks(TwoLines(Area(18, {{6, 10}, {7, 0}}, CountNothing, BelgianClasses), CRLF2, CRLF), KrvClearScratch, BelgianRow),
    Hooks(TwoLines(Area(19, {{5, 0}}, CountNothing, BandClasses), CRLF2, CRLF), KrvClearScratch, BandRow),
    Hooks(Area(20, {{5, 9}, {6, 0}}, CountNothing, PrefixClasses), KrvClearScratch, PrefixRow),
    Hooks(TwoLines(Area(21, {{5, 9}, {9, 10}, {6, 0}}, CountNothing, CzechClasses), CRLF, {}), KrvClearScratch, CzechRow),
    Area(93, {{5, 9}, {6, 0}}, CountRows, ManagerClasses),
    Ordinal(),
    Hooks(TwoLines(Area(22, {{5, 9}, {8, 10}, {6, 0}}, CountNothing, CountyClasses), CRLF2, {}), KrvClearScratch, CountyRow),
    Hooks(TwoLines(Area(23, {{5, 9}, {6, 6}, {8, 10}, {7, 0}}, CountNothing, GermanClasses), CRLF2, {}), KrvClearScratch, GermanRow),
    Hooks(TwoLines(Area(24, {{5, 9}, {6, 6}, {7, 0}}, CountRows, SpanishClasses), CRLF2, CRLF), KrvClearScratch, SpanishRow),
    Hooks(TwoLines(Area(84, {{5, 9}, {7, 10}, {6, 4}, {12, 0}}, CountRows, EuClasses), CRLF2, CRLF), KrvClearScratch, EuRow),
    FrenchPrefixes(),
    NineClassAward(),
};

// This object and the table behind it are constexpr at namespace scope, so they exist for the
// whole run and pointers to them stay valid after registration.
constexpr AwardFamily kAreaFamily = KrvFamily(kAreaPoints);

}  // namespace

// The one name here that is visible outside the unnamed namespace: the awards above are handed
// over through this call.
void RegisterKrvAreaSteps(ClubSteps& steps) { RegisterFamily(steps, kAreaFamily); }
