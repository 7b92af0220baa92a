// FT4DMC awards (club 9) on the shared block: single classes, three-tier
// ladders, threshold walks (three of them record the worked grid squares), the
// distance ladder, the board-member award and the capped ZL award.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"

#include <array>
#include <cmath>

namespace {

constexpr std::string_view NC = "Not checked";
constexpr RowColumns L_Ft4{{5, 5}, {6, 0}};

// Single class under the award's own code (the tier's key "" is the code).
template <int64_t T>
constexpr ClassTier kOwnCode[] = {{T, ""}};

constexpr AwardRow Single(int index, std::span<const ClassTier> tier, std::string_view unit, bool blankLineAfter) {
  return {.index = index, .columns = L_Ft4, .unit = unit, .w1 = 30, .summaryPrefix = "FT4DMC-", .notChecked = NC,
          .rule = Class_Single, .tiers = tier, .reportPrefix = "FT4DMC-", .resultEnd = blankLineAfter ? CRLF : ""};
}

constexpr AwardRow Tiers(int index, std::span<const ClassTier> tiers, std::string_view plainUnit, int notCheckedWidth) {
  return {.index = index, .columns = L_Ft4, .entry = tiers.front().threshold, .unit = plainUnit, .w1 = 30,
          .summaryPrefix = "FT4DMC-", .notChecked = NC, .rule = Class_FixedTiers, .tiers = tiers,
          .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth};
}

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
template <size_t Map>
void ClearGrids(EvalRun&) {
  Dictionaries->WorkedGrids[Map].clear();
}
template <size_t Map>
void NoteGrid(EvalRun&, const ViewRowReader& row) {
  Dictionaries->WorkedGrids[Map][std::string(row.Text(6))] = "";
}

constexpr AwardRow Walk(int index, int64_t entry, std::string_view unit, std::string_view noun, RowColumns columns,
                        int notCheckedWidth) {
  return {.index = index, .columns = columns, .entry = entry, .unit = unit, .keyUnit = noun, .w1 = 30,
          .summaryPrefix = "FT4DMC-", .notChecked = NC, .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth};
}

template <size_t Map>
constexpr AwardRow GridWalk(int index, std::string_view resultEnd) {
  AwardRow r = Walk(index, 100, "/100 Grids worked", " Grids worked", L_Ft4, 20);
  r.onRow = NoteGrid<Map>;
  r.onStart = ClearGrids<Map>;
  r.resultEnd = resultEnd;
  return r;
}

// "1,234,567": the decimal text with "," between groups of three digits.
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// Award 42: the distances summed; the lines show the grouped total.
struct DistanceTier {
  std::string_view key;
  int64_t km;
};
constexpr DistanceTier kDistances[] = {{"TRITON", 354759},       {"MOON", 384400},        {"IO", 421800},
                                       {"EUROPA", 671100},       {"GANYMEDE", 1070400},   {"TITAN", 1221830},
                                       {"CALLISTO", 1882700},    {"EARTH", 10000000},     {"VENUS", 38000000},
                                       {"MARS", 55000000},       {"MERCURY", 77000000},   {"SUN", 147000000},
                                       {"JUPITER", 589000000},   {"SATURN", 1200000000},  {"NEPTUNE", 4300000000}};

void DistanceClasses(EvalRun& run, const AwardRow& b, panel& a) {
  const std::string total = Grouped(a.score);
  a.Text["1"] = total;
  auto lines = [&](std::string_view key, std::string_view unit0, std::string_view unit1) {
    run.ResultLines[0] = CodeField("", a.award, key, b.w0) + total + std::string(unit0);
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + total + std::string(unit1);
  };
  if (a.score < kDistances[0].km) lines("", "/354,759km worked", "/354,759 km worked");
  for (const DistanceTier& t : kDistances) {
    const bool reached = a.score >= t.km;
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
void BoardClasses(EvalRun& run, const AwardRow& b, panel& a) {
  int64_t managers = 0, own = 0;
  for (const man& m : Clubs->Managers) {
    if (m.krvcdg.find('9') == std::string::npos) continue;
    ++managers;
    if (m.cs == UserData->RazE) ++own;
  }
  const auto third = static_cast<int64_t>(std::llround(static_cast<double>(managers) / 3.0));
  const std::array<std::pair<std::string_view, int64_t>, 3> tiers = {{{"III", third}, {"II", 2 * third}, {"I", managers - own}}};
  auto lines = [&](std::string_view key, int64_t threshold) {
    const std::string tail = std::to_string(a.score) + "/" + std::to_string(threshold) + " Board Member worked";
    run.ResultLines[0] = CodeField("", a.award, key, b.w0) + tail;
    run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + tail;
  };
  lines("", third);
  for (const auto& [key, threshold] : tiers) {
    const bool reached = threshold > 0 && a.score >= threshold;
    a.Status[std::string(key)] = reached ? 1 : 0;
    if (reached) lines(key, threshold);
  }
}

// Award 22: the rows are listed; the score is the sum view's area counts, each capped.
void ZlClasses(EvalRun& run, const AwardRow& b, panel& a) {
  constexpr int64_t kCaps[] = {5, 5, 3, 2};
  int64_t score = 0;
  QueryView(run, "FT4DMC " + a.award + "sum", [&](const ViewRowReader& row) {
    for (int i = 0; i < 4; ++i) score += std::min(row.Integer(i), kCaps[i]);
  });
  a.score = score;
  const bool reached = score >= 15;
  a.Status["WNZ"] = reached ? 1 : 0;
  const std::string_view key = reached ? std::string_view(a.award) : std::string_view();
  const std::string tail = std::to_string(score) + "/15 ZL Stations";
  run.ResultLines[0] = CodeField("", a.award, key, b.w0) + tail;
  run.ResultLines[1] = CodeField(b.summaryPrefix, a.award, key, b.w1) + tail;
}

constexpr AwardRow Custom(int index, RowColumns columns, void (*classes)(EvalRun&, const AwardRow&, panel&),
                          int notCheckedWidth) {
  return {.index = index, .columns = columns, .w1 = 30, .summaryPrefix = "FT4DMC-", .notChecked = NC,
          .rule = Class_Custom, .reportPrefix = "FT4DMC-", .notCheckedWidth = notCheckedWidth, .customClasses = classes};
}

constexpr AwardRow Distance() {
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
  return r;
}

// In the club's order; the band awards 14, 10, 12 and 11 are not among them.
constexpr AwardRow kRows[] = {
    Single(19, kOwnCode<5>, "/5 stations from antartic bases", false),
    Tiers(28, kAsia, "/25 Asian DXCC worked", 20),
    Tiers(20, kAfrica, "/25 African DXCC worked", 20),
    Single(44, kOwnCode<9>, "/9 Azorean Callsign Areas", true),
    Single(45, kOwnCode<3>, "/3 Bahraini Callsign Areas", true),
    Single(32, kOwnCode<9>, "/9 stations from all Baltic DXCCs", false),
    Walk(53, 500, " DXCC band points", " DXCC band points", {{5, 6}, {7, 0}}, 30),
    Tiers(36, kCaribbean, "/10 Caribbean DXCC worked", 20),
    Single(16, kOwnCode<100>, "/100 DXCCs via Satellite QO-100", false),
    Tiers(33, kFrench, "/5 French Oversea DXCC worked", 20),
    GridWalk<6>(38, CRLF),
    GridWalk<7>(34, ""),
    GridWalk<8>(35, ""),
    Single(17, kOwnCode<10>, "/10 Japanese Callsign Areas", true),
    Distance(),
    Tiers(29, kNorthAmerica, "/25 North American DXCC worked", 20),
    Tiers(31, kNordic, "/5 Nordic Countries worked", 20),
    Tiers(26, kOceania, "/20 Oceanian DXCC worked", 20),
    Tiers(27, kSouthAmerica, "/10 South American DXCC worked", 20),
    // The entities of 60 m: graded at 60, as its lines say.
    Single(43, kOwnCode<60>, "/60 DXCCs worked", false),
    Single(49, kOwnCode<8>, "/8 Swedish Callsign Areas", true),
    Single(46, kOwnCode<9>, "/9 Spanish Callsign Areas", true),
    Single(15, kOwnCode<9>, "/9 Austrian Federal Counties", true),
    Single(40, kOwnCode<7>, "/7 UK DXCCs", true),
    Tiers(13, kEurope, "/50 European Countries worked", 30),
    Single(21, kOwnCode<16>, "/16 German Prefixes", true),
    Single(25, kOwnCode<6>, "/6 Indonesian Prefixes", true),
    Walk(39, 100, " FT4DMC members", " FT4DMC members", L_Ft4, 30),
    Board(),
    Single(50, kOwnCode<10>, "/10 Danish Callsign Areas", true),
    Single(51, kOwnCode<9>, "/9 Finnish Callsign Areas", true),
    Single(41, kOwnCode<10>, "/10 Italian Callsign Areas", true),
    Single(18, kOwnCode<10>, "/10 Maritime Mobile Stations", true),
    Zl(),
    Walk(30, 100, "/100 PFXs worked", " PFXs worked", L_Ft4, 20),
    Single(47, kOwnCode<6>, "/6 South African Callsign Areas", true),
    Single(48, kOwnCode<10>, "/10 Turkish Callsign Areas", true),
    Single(23, kOwnCode<14>, "/14 Canadian Call Areas", true),
    Single(24, kOwnCode<8>, "/8 Australian Call Areas", true),
    Single(52, kOwnCode<100>, "/100 IOTAs worked", false),
};

constexpr AwardFamily kFamily{.club = Club_FT4DMC, .viewPrefix = "FT4DMC ", .sanctionClub = Club_FT4DMC, .rows = kRows};

}  // namespace

void RegisterFt4dmcSteps(ClubSteps& steps) { RegisterFamily(steps, kFamily); }
