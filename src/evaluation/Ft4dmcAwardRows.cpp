// FT4DMC awards (club 9) on the shared block: single classes, three-tier
// ladders, threshold walks (three of them record the worked grid squares), the
// distance ladder, the board-member award and the capped ZL award.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include "core/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Each pair is a view column and its width, as the named fields in StateBandAward show. Most rows
// of the club share this layout, so a change here reaches all of them.
constexpr RowColumns L_Ft4{{5, 5}, {6, 0}};

// The threshold sits in `tier`, while `unit` is text typed at the call. The two are not derived
// from each other: kOwnCode<5> has to go with a unit that starts with "/5".
constexpr AwardRow Ft4Single(int index, std::span<const ClassTier> tier, std::string_view unit, bool blankLineAfter) {
  return {.index = index, .columns = L_Ft4, .unit = unit, .w1 = 30, .summaryPrefix = "FT4DMC-", .notChecked = kNotChecked,
          .rule = Class_Single, .tiers = tier, .reportPrefix = "FT4DMC-", .resultEnd = blankLineAfter ? CRLF : ""};
}

// The entry threshold is taken from the first tier, so `tiers` must not be empty and must start
// with its lowest class. plainUnit repeats that number by hand: kAsia starts at 25, so its unit
// reads "/25 Asian DXCC worked".
constexpr AwardRow Ft4Tiers(int index, std::span<const ClassTier> tiers, std::string_view plainUnit, int notCheckedWidth) {
  return {.index = index, .columns = L_Ft4, .entry = tiers.front().threshold, .unit = plainUnit, .w1 = 30,
          .summaryPrefix = "FT4DMC-", .notChecked = kNotChecked, .rule = Class_FixedTiers, .tiers = tiers,
          .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth};
}

// A macro because `#t1` turns the number into text, which then joins the neighbouring literals: 25
// and " Asian DXCC worked" give "/25 Asian DXCC worked". Threshold and text thus cannot drift
// apart. The thresholds must be plain numbers and the noun a string literal beginning with a
// space.
#define TC_TIERS(name, t1, t2, t3, noun)                                                                             \
  constexpr ClassTier name[] = {{t1, "BRONZE", "/" #t1 noun}, {t2, "SILVER", "/" #t2 noun}, {t3, "GOLD", "/" #t3 noun}}
TC_TIERS(kAsia, 25, 50, 78, " Asian DXCC worked");
TC_TIERS(kAfrica, 25, 50, 78, " African DXCC worked");
TC_TIERS(kCaribbean, 10, 20, 33, " Caribbean DXCC worked");
TC_TIERS(kFrench, 5, 10, 21, " French Oversea DXCC worked");
TC_TIERS(kNorthAmerica, 25, 40, 50, " North American DXCC worked");
TC_TIERS(kNordic, 5, 8, 11, " Nordic Countries worked");
TC_TIERS(kOceania, 20, 40, 59, " Oceanian DXCC worked");
TC_TIERS(kSouthAmerica, 10, 20, 30, " South American DXCC worked");
TC_TIERS(kEurope, 50, 60, 73, " European Countries worked");
#undef TC_TIERS

// The grid-square walks keep the squares of their rows for the grid statistics.
template <int Index>
void ClearClubGrids(EvalRun&) {
  // GridWalk hooks this in as onStart, so squares kept from an earlier run do not mix with those
  // of this one. The returned pointer is used unchecked: Index has to be an award that has a grid
  // list.
  WorkedGridsOf(Club_FT4DMC, Index)->clear();
}
// Column 6 is the key and the value stays empty, so a square that occurs in several rows is kept
// once.
template <int Index>
void NoteClubGrid(EvalRun&, const ViewRowReader& row) {
  (*WorkedGridsOf(Club_FT4DMC, Index))[std::string(row.Text(6))] = "";
}

// Sets neither a rule nor tiers, so the defaults of AwardRow apply to both. What tells these
// awards apart is the entry threshold, the two unit texts and the columns.
constexpr AwardRow Ft4Walk(int index, int64_t entry, std::string_view unit, std::string_view noun, RowColumns columns,
                        int notCheckedWidth) {
  return {.index = index, .columns = columns, .entry = entry, .unit = unit, .keyUnit = noun, .w1 = 30,
          .summaryPrefix = "FT4DMC-", .notChecked = kNotChecked, .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth};
}

// The award index is a template parameter because the hooks are plain function pointers whose
// arguments carry no index. Each instance gets its own pair of hooks, bound to its own grid list.
template <int Index>
constexpr AwardRow GridWalk(std::string_view resultEnd) {
  // The three grid awards share the threshold 100, which the unit text repeats.
  AwardRow r = Ft4Walk(Index, 100, "/100 Grids worked", " Grids worked", L_Ft4, 20);
  r.onRow = NoteClubGrid<Index>;
  r.onStart = ClearClubGrids<Index>;
  r.resultEnd = resultEnd;
  return r;
}

// "1,234,567": the decimal text with "," between groups of three digits.
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 1234567 that
    // is at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// Award 42: the distances summed; the lines show the grouped total.
struct DistanceTier {
  // Serves both as the key in the panel's Status and as the class shown in the two lines.
  std::string_view key;
  int64_t km;
};
// Must stay in ascending order: DistanceClasses lets each reached tier overwrite the lines, so the
// last one reached is shown. The first threshold also appears as text in the line for a total
// below it.
constexpr DistanceTier kDistances[] = {{"TRITON", 354759},       {"MOON", 384400},        {"IO", 421800},
                                       {"EUROPA", 671100},       {"GANYMEDE", 1070400},   {"TITAN", 1221830},
                                       {"CALLISTO", 1882700},    {"EARTH", 10000000},     {"VENUS", 38000000},
                                       {"MARS", 55000000},       {"MERCURY", 77000000},   {"SUN", 147000000},
                                       {"JUPITER", 589000000},   {"SATURN", 1200000000},  {"NEPTUNE", 4300000000}};

// Expects a.score to hold the summed distance already. A total of 400000 sets TRITON and MOON to 1
// and the other tiers to 0, and the lines end up with MOON and "400,000/384,400 km worked".
void DistanceClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const std::string total = Grouped(a.score);
  a.Text["1"] = total;
  // Assigns both lines rather than appending, so a later call replaces an earlier one. There are
  // two unit texts because the line below the first tier is spelled differently in the result and
  // the summary.
  auto lines = [&](std::string_view key, std::string_view unit0, std::string_view unit1) {
    run.ResultLines[0] = CodeField("", a.award, key, b.w0) + total + std::string(unit0);
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + total + std::string(unit1);
  };
  if (a.score < kDistances[0].km) lines("", "/354,759km worked", "/354,759 km worked");
  for (const DistanceTier& t : kDistances) {
    const bool reached = a.score >= t.km;
    // Written for unreached tiers too, so a 1 left from an earlier evaluation is reset.
    a.Status[std::string(t.key)] = reached ? 1 : 0;
    if (reached) {
      const std::string unit = "/" + Grouped(t.km) + " km worked";
      lines(t.key, unit, unit);
    }
  }
}

// Award 37: thresholds from the managers serving the club. A tier whose
// threshold the list cannot give (no manager for the club) is never reached,
// so no class is granted without a contact.
void BoardClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const std::array<int64_t, 3> t = ManagerLadder('9');
  const int64_t third = t[0];
  // Lowest class first, since the last reached tier decides which lines remain.
  const std::array<std::pair<std::string_view, int64_t>, 3> tiers = {{{"III", t[0]}, {"II", t[1]}, {"I", t[2]}}};
  auto lines = [&](std::string_view key, int64_t threshold) {
    const std::string tail = std::to_string(a.score) + "/" + std::to_string(threshold) + " Board Member worked";
    run.ResultLines[0] = CodeField("", a.award, key, b.w0) + tail;
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + tail;
  };
  // Written before the loop as the line without a class. It stays when no tier is reached and
  // shows the threshold of class III as the goal.
  lines("", third);
  for (const auto& [key, threshold] : tiers) {
    // Without the first test a threshold of 0 would be met by a score of 0.
    const bool reached = threshold > 0 && a.score >= threshold;
    a.Status[std::string(key)] = reached ? 1 : 0;
    if (reached) lines(key, threshold);
  }
}

// Award 22: the rows are listed; the score is the sum view's area counts, each capped.
void ZlClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  // The caps add up to 15, the threshold below, so with one row in the sum view all four areas
  // must be full. Counts of 9, 5, 3 and 1 give 5 + 5 + 3 + 1 = 14, and the surplus of the first
  // area does not help.
  constexpr int64_t kCaps[] = {5, 5, 3, 2};
  int64_t score = 0;
  // The view's name is the award code with "sum" attached directly, without a space. Zl() supplies
  // that suffix through secondView.
  QueryView(run, "FT4DMC " + a.award + std::string(b.secondView), [&](const ViewRowReader& row) {
    for (int i = 0; i < 4; ++i) score += std::min(row.Integer(i), kCaps[i]);
  });
  // Replaces the score the panel held, so that it agrees with the capped figure in the lines.
  a.score = score;
  const bool reached = score >= 15;
  a.Status["WNZ"] = reached ? 1 : 0;
  // An empty key makes the lines show the count without a class.
  const std::string_view key = reached ? std::string_view(a.award) : std::string_view();
  const std::string tail = std::to_string(score) + "/15 ZL Stations";
  run.ResultLines[0] = CodeField("", a.award, key, b.w0) + tail;
  run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + tail;
}

// For awards whose grading fits no shared rule: Class_Own goes with the `classes` function, which
// writes the statuses and both lines itself. Entry threshold, unit and tiers therefore stay at
// their defaults.
constexpr AwardRow Custom(int index, RowColumns columns, void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&),
                          int notCheckedWidth) {
  return {.index = index, .columns = columns, .w1 = 30, .summaryPrefix = "FT4DMC-", .notChecked = kNotChecked,
          .rule = Class_Own, .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth, .classes = classes};
}

constexpr AwardRow Distance() {
  // Column 7 is printed as the third field and is also the count column. DistanceClasses does no
  // summing of its own, it only grades a.score.
  AwardRow r = Custom(42, {{5, 5}, {6, 6}, {7, -5}}, DistanceClasses, 20);
  r.countColumn = 7;
  return r;
}

constexpr AwardRow Board() {
  AwardRow r = Custom(37, {{5, 5}, {7, 0}}, BoardClasses, 30);
  r.notChecked = "not checked";
  r.notCheckedNamesCode = true;
  return r;
}

constexpr AwardRow Zl() {
  AwardRow r = Custom(22, L_Ft4, ZlClasses, 30);
  r.resultEnd = CRLF;
  r.secondView = "sum";
  return r;
}

// ---------------------------------------------------------------- band awards
// One overall count, one count per band from the award's sum view, a five-band
// class over 10, 15, 20, 40 and 80 m and, once that is reached, a class per
// further band.
enum class Test : uint8_t { AtLeast, Exactly };
// Exactly also fails for a value above the threshold, so it suits only counts that cannot pass it,
// such as 40 zones on one band.
bool Passes(Test t, int64_t value, int64_t threshold) { return t == Test::AtLeast ? value >= threshold : value == threshold; }

// Everything in which the four band awards differ; BandAwardClasses holds the common procedure.
// The instances below are filled by position and many neighbouring fields are texts, so a field
// added or moved here needs the same change in each of them.
struct BandAward {
  bool thirteenBands;         // 2 m and 4 m too; the score counts entities, not the sum view
  std::string_view overallKey;  // "" = the code (award 14 walks its catalogue keys instead)
  int64_t overallThreshold;
  Test overallTest;
  std::string_view overallUnit;
  std::string_view label;     // result-line label before a band ("" = code + "-")
  std::string_view sumLabel;  // summary label before a band ("" = "FT4DMC-" + code + "-")
  std::string_view bandText;  // "/6 Continents on "
  // Used twice: with bandTest for the single bands and with extraTest for the bands beyond the
  // five.
  int64_t bandThreshold;
  Test bandTest;
  // Compared with the sum of the counts on the five bands, not with each band.
  int64_t fiveThreshold;
  Test fiveTest;
  std::string_view fiveText;
  Test extraTest;             // against bandThreshold
  std::string_view extraTail;
};

// The order of the printed lines. 4M and 2M must stay last, because awards with eleven bands stop
// after 6M. The names must match those of the sum columns: an unknown name would read as a count
// of 0.
constexpr const char* kBandOrder[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "4M", "2M"};
// Sum-view columns: award 14 from 2 m up, the others from 6 m up (then the overall count).
constexpr const char* kSumColumns13[] = {"2M", "4M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
// Follows the column order of the view, since the counts are read by position. The overall count
// comes right after these, as column 11.
constexpr const char* kSumColumns11[] = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};

// Award 14 counts each entity of its rows once (the list in WorkTexts[0]).
void NoteEntity(EvalRun& run, const ViewRowReader& row) {
  const std::string entity(row.Text(6));
  // Each entity is followed by one comma, also the last, so the number of commas is the number of
  // entities. BandAwardClasses relies on this for the score: "A,B," counts as 2.
  if (!IsInList(entity, run.WorkTexts[0], ",")) run.WorkTexts[0].append(entity).append(",");
}
void ClearWorkList(EvalRun& run) { run.WorkTexts[0].clear(); }

// The overall class: its key, lines and text; returns nothing, writes elements 0 and 1.
void OverallEntities(EvalRun& run, const AwardRow& b, panel& a) {
  static constexpr std::string_view kKeys[] = {"100", "150", "200", "250", "300", "310", "320", "330", "340"};
  // Ends with a line break because the band lines are appended to it afterwards.
  const std::string text = std::to_string(a.score) + " DX Entities\r\n";
  run.ResultLines[0] = CodeField("", "DXEA", "", b.w0) + text;
  run.ResultLines[1] = CodeField("FT4DMC ", a.award, "", b.w1) + text;
  int64_t best = 0;
  for (auto& [key, value] : a.Status) {
    // The panel's Status also holds band keys such as "160M" and "5BAND", which are graded
    // elsewhere. Only overall keys the panel already has are set; none is added here.
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) continue;
    const int64_t v = ClassKeyValue(key);
    value = a.score >= v ? 1 : 0;
    // Tracking the highest value makes the lines independent of the order of the map. A score of
    // 215 sets 100, 150 and 200 to 1, and the lines show 200.
    if (value && v > best) {
      best = v;
      run.ResultLines[0] = CodeField("", "DXEA", key, b.w0) + text;
      run.ResultLines[1] = CodeField("FT4DMC ", a.award, key, b.w1) + text;
    }
  }
}

void OverallSingle(EvalRun& run, const AwardRow& b, panel& a, std::string_view key, int64_t threshold, Test test,
                   std::string_view unit) {
  // Assigns both lines, so it has to run before the band lines are appended.
  const bool reached = Passes(test, a.score, threshold);
  a.Status[std::string(key)] = reached ? 1 : 0;
  const std::string text = std::to_string(a.score) + std::string(unit) + "\r\n";
  const std::string_view shown = reached ? key : std::string_view();
  run.ResultLines[0] = CodeField("", a.award, shown, b.w0) + text;
  run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, shown, b.w1) + text;
}

void BandAwardClasses(EvalRun& run, const AwardRow& b, panel& a, const BandAward& w) {
  // A band the view did not deliver reads as 0, because looking it up creates the entry.
  std::map<std::string, int64_t> counter;
  QueryView(run, "FT4DMC " + a.award + std::string(b.secondView), [&](const ViewRowReader& row) {
    if (w.thirteenBands) {
      for (int i = 0; i < 13; ++i) counter[kSumColumns13[i]] = row.Integer(i);
    } else {
      for (int i = 0; i < 11; ++i) counter[kSumColumns11[i]] = row.Integer(i);
      a.score = row.Integer(11);
    }
  });
  // The entities were collected by NoteEntity while the rows were listed, so this must come before
  // the list is cleared.
  if (w.thirteenBands) a.score = std::count(run.WorkTexts[0].begin(), run.WorkTexts[0].end(), ',');
  run.WorkTexts[0].clear();
  int64_t five = 0;
  // For entities a band counts at most 100, so the sum is 500 only if all five bands have 100.
  // Counts of 180, 100, 100, 100 and 20 would add up to 500 uncapped; capped they give 420.
  for (const char* band : kFiveBands) five += w.thirteenBands ? std::min<int64_t>(counter[band], 100) : counter[band];

  // Either branch overwrites both lines, so the overall class must come before the appending
  // below.
  if (w.thirteenBands)
    OverallEntities(run, b, a);
  else
    OverallSingle(run, b, a, w.overallKey.empty() ? std::string_view(a.award) : w.overallKey, w.overallThreshold,
                  w.overallTest, w.overallUnit);

  const std::string label = w.label.empty() ? a.award + "-" : std::string(w.label);
  const std::string sumLabel = w.sumLabel.empty() ? "FT4DMC-" + a.award + "-" : std::string(w.sumLabel);
  const size_t bands = w.thirteenBands ? 13 : 11;
  std::string& result = run.ResultLines[0];
  std::string& summary = run.ResultLines[1];
  for (size_t i = 0; i < bands; ++i) {
    const std::string band = kBandOrder[i];
    const std::string text = std::to_string(counter[band]) + std::string(w.bandText) + LowerBand(band) + " Band\r\n";
    const bool reached = Passes(w.bandTest, counter[band], w.bandThreshold);
    a.Status[band] = reached ? 1 : 0;
    // The result lists only the bands reached, while the summary shows every band with its count.
    if (reached) result += CodeField("", label + band, "", b.w0) + text;
    summary += CodeField("", sumLabel + band, "", b.w1) + text;
  }
  const std::string fiveText = std::to_string(five) + std::string(w.fiveText);
  const bool fiveReached = Passes(w.fiveTest, five, w.fiveThreshold);
  a.Status["5BAND"] = fiveReached ? 1 : 0;
  if (fiveReached) result += CodeField("", label + "5BAND", "", b.w0) + fiveText + "\r\n";
  summary += CodeField("", sumLabel + "5BAND", "", b.w1) + fiveText + "\r\n";
  for (const char* band : kExtraBands) {
    // The band without its final "M": "160M" becomes "160" for the result label.
    const std::string digits(band, std::string_view(band).size() - 1);
    // Further bands count only on top of the five-band class. Until that is reached no "5BAND+"
    // status is written, but the summary still shows the counts.
    if (fiveReached) {
      const bool reached = Passes(w.extraTest, counter[band], w.bandThreshold);
      a.Status[std::string("5BAND+") + band] = reached ? 1 : 0;
      if (reached) result += CodeField("", label + "5BAND+" + digits, "", b.w0) + fiveText + " + " + band + "\r\n";
    }
    // With 250 states on the five bands and 12 on 160M the text reads "250/250 US States on 5
    // Bands + 12/50 on 160M".
    summary += CodeField("", sumLabel + "5BAND+" + band, "", b.w1) + fiveText + " + " + std::to_string(counter[band]) +
               std::string(w.extraTail) + band;
    // The 160M line closes the block without a break, so it has to be the last of kExtraBands; a
    // band after it would continue on the same line.
    if (std::string_view(band) != "160M") summary += "\r\n";
  }
}

// The overall fields stay blank, as OverallEntities uses its own keys. 500 is five bands at the
// cap of 100, so Exactly can be met but not passed.
constexpr BandAward kEntities{true, "", 0, Test::AtLeast, "", "", "", " DX Entities on ", 100, Test::AtLeast, 500, Test::Exactly,
                              " DX Entities on 5 Bands", Test::AtLeast, " on "};
// The overall class has its own key, WAC, instead of the award code. 30 is five bands with 6
// continents each.
constexpr BandAward kContinents{false, "WAC", 6, Test::AtLeast, "/6 Continents", "", "", "/6 Continents on ", 6, Test::AtLeast, 30, Test::AtLeast,
                                "/30 Continents on 5 Bands", Test::Exactly, "/6 on "};
// The empty overall key stands for the award code, whereas the line labels are fixed to "WAS-".
// 250 is five bands with 50 states each.
constexpr BandAward kStates{false, "", 50, Test::AtLeast, "/50 US States", "WAS-", "FT4DMC-WAS-", "/50 US States on ", 50, Test::Exactly, 250, Test::Exactly,
                            "/250 US States on 5 Bands", Test::Exactly, "/50 on "};
constexpr BandAward kCqZones{false, "", 40, Test::Exactly, "/40 CQ Zones", "", "", "/40 CQ Zones on ", 40, Test::Exactly, 200, Test::Exactly,
                           "/200 CQ Zones on 5 Bands", Test::Exactly, "/40 on "};

// AwardRow holds a plain function pointer with no room for a BandAward, hence one small function
// per award to bind its settings.
void EntityBands(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) { BandAwardClasses(run, b, a, kEntities); }
void ContinentBands(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) { BandAwardClasses(run, b, a, kContinents); }
void StateBands(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) { BandAwardClasses(run, b, a, kStates); }
void ZoneBands(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) { BandAwardClasses(run, b, a, kCqZones); }

// Sets what BandAwardClasses depends on: the "sum" suffix for its second view and an empty work
// list at the start.
constexpr AwardRow Bands(int index, RowColumns columns, void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&),
                         std::string_view notChecked) {
  AwardRow r = Custom(index, columns, classes, 30);
  r.notChecked = notChecked;
  r.onStart = ClearWorkList;
  r.secondView = "sum";
  return r;
}

constexpr AwardRow EntityBandAward() {
  AwardRow r = Bands(14, L_Ft4, EntityBands, "not checked");
  // Belongs with kEntities: without this hook the list stays empty and the score would be 0.
  r.onRow = NoteEntity;
  return r;
}

constexpr AwardRow StateBandAward() {
  AwardRow r = Bands(12, {{5, 5}, {.column = 6, .width = 5, .markFirst = true}, {7, 0}}, StateBands, kNotChecked);
  r.sanctionOwnKeyOnly = true;
  return r;
}

// In the club's order.
constexpr AwardRow kFt4dmcRows[] = {
    Ft4Single(19, kOwnCode<5>, "/5 stations from antartic bases", false),
    Ft4Tiers(28, kAsia, "/25 Asian DXCC worked", 20),
    Ft4Tiers(20, kAfrica, "/25 African DXCC worked", 20),
    Ft4Single(44, kOwnCode<9>, "/9 Azorean Callsign Areas", true),
    Ft4Single(45, kOwnCode<3>, "/3 Bahraini Callsign Areas", true),
    Ft4Single(32, kOwnCode<9>, "/9 stations from all Baltic DXCCs", false),
    Ft4Walk(53, 500, " DXCC band points", " DXCC band points", {{5, 6}, {7, 0}}, 30),
    Ft4Tiers(36, kCaribbean, "/10 Caribbean DXCC worked", 20),
    EntityBandAward(),
    Ft4Single(16, kOwnCode<100>, "/100 DXCCs via Satellite QO-100", false),
    Ft4Tiers(33, kFrench, "/5 French Oversea DXCC worked", 20),
    GridWalk<38>(CRLF),
    GridWalk<34>(""),
    GridWalk<35>(""),
    Ft4Single(17, kOwnCode<10>, "/10 Japanese Callsign Areas", true),
    Distance(),
    Ft4Tiers(29, kNorthAmerica, "/25 North American DXCC worked", 20),
    Ft4Tiers(31, kNordic, "/5 Nordic Countries worked", 20),
    Ft4Tiers(26, kOceania, "/20 Oceanian DXCC worked", 20),
    Ft4Tiers(27, kSouthAmerica, "/10 South American DXCC worked", 20),
    // The entities of 60 m: graded at 60, as its lines say.
    Ft4Single(43, kOwnCode<60>, "/60 DXCCs worked", false),
    Ft4Single(49, kOwnCode<8>, "/8 Swedish Callsign Areas", true),
    Ft4Single(46, kOwnCode<9>, "/9 Spanish Callsign Areas", true),
    Ft4Single(15, kOwnCode<9>, "/9 Austrian Federal Counties", true),
    Ft4Single(40, kOwnCode<7>, "/7 UK DXCCs", true),
    Bands(10, L_Ft4, ContinentBands, "not checked"),
    Ft4Tiers(13, kEurope, "/50 European Countries worked", 30),
    Ft4Single(21, kOwnCode<16>, "/16 German Prefixes", true),
    Ft4Single(25, kOwnCode<6>, "/6 Indonesian Prefixes", true),
    Ft4Walk(39, 100, " FT4DMC members", " FT4DMC members", L_Ft4, 30),
    StateBandAward(),
    Bands(11, {{5, 5}, {7, 4}, {6, 0}}, ZoneBands, "not checked"),
    Board(),
    Ft4Single(50, kOwnCode<10>, "/10 Danish Callsign Areas", true),
    Ft4Single(51, kOwnCode<9>, "/9 Finnish Callsign Areas", true),
    Ft4Single(41, kOwnCode<10>, "/10 Italian Callsign Areas", true),
    Ft4Single(18, kOwnCode<10>, "/10 Maritime Mobile Stations", true),
    Zl(),
    Ft4Walk(30, 100, "/100 PFXs worked", " PFXs worked", L_Ft4, 20),
    Ft4Single(47, kOwnCode<6>, "/6 South African Callsign Areas", true),
    Ft4Single(48, kOwnCode<10>, "/10 Turkish Callsign Areas", true),
    Ft4Single(23, kOwnCode<14>, "/14 Canadian Call Areas", true),
    Ft4Single(24, kOwnCode<8>, "/8 Australian Call Areas", true),
    Ft4Single(52, kOwnCode<100>, "/100 IOTAs worked", false),
};

// The view prefix also stands as a literal in ZlClasses and BandAwardClasses, where they build the
// names of their sum views; change them together.
constexpr AwardFamily kFt4dmcFamily{.club = Club_FT4DMC, .viewPrefix = "FT4DMC ", .sanctionClub = Club_FT4DMC, .rows = kFt4dmcRows};

}  // namespace

void RegisterFt4dmcSteps(ClubSteps& steps) { RegisterFamily(steps, kFt4dmcFamily); }
