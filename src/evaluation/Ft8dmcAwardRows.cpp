// FT8DMC awards (club 6) on the shared block. Every FT8DMC step writes its own
// line and a summary line "FT8DMC-" + code at width 30; the forms here decide
// the classes: the threshold map (with its band loops and special keys), the
// one-class forms and the DX entity loop with Honor Roll and the five-band class.
#include "evaluation/Ft8dmcAwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <array>
#include <string>

namespace {

constexpr RowColumns L_C{{5, 6}, {7, 0}};
constexpr RowColumns L_F{{5, 5}, {6, 5}, {7, 0}};
constexpr RowColumns L_G{{5, 5}, {7, 8}, {6, 0}};

enum Form : uint8_t {
  Form_Map,       // classes are the numeric keys of the award's map
  Form_Country,   // one class under the code; the summary line never names it
  Form_FixedKey,  // one class under a fixed key; "/N" only once reached
  Form_BlackSea,  // one class under the code, named on both lines
  Form_River,     // one class "WDRA"; the summary always names the code twice
  Form_DxEntity,  // the DX entity loop
};

enum Flag : uint8_t {
  Flag_EntryShown = 1,     // below the entry the line reads "/E"
  Flag_OwnKeyZeroed = 2,   // below the entry the key named like the code becomes 0
  Flag_RomanKeys = 4,      // "III", "II", "I" stand for 10, 25, 50
  Flag_AllKey = 8,         // "ALL" stands for 107
  Flag_SummaryPlural = 16, // class lines of the summary carry one "s" more
};

struct Ft8Award {
  int index = 0;
  Form form = Form_Map;
  int64_t n = 0;  // entry (threshold map) or the one class's threshold
  RowColumns columns = L_B;
  std::string_view unit = {};
  uint8_t flags = 0;
  std::string_view key = {};        // fixed key; "" = the code
  std::string_view classUnit = {};  // unit of the class lines where it differs
  int cut = 0;  // band suffix: " on " + the code from this position + "m band" when it is longer
  std::string_view end = CRLF2;  // after the summary and not-checked lines (a loop's separator)
  int notCheckedWidth = 30;
  EmptyCodeGuard guard = Guard_None;
};

// A For loop over a range of indexes: one award per index, the separator only after the last.
struct Range {
  int first, last;
  Ft8Award award;
};

constexpr Ft8Award Map(int index, int64_t entry, RowColumns columns, std::string_view unit, uint8_t flags = 0) {
  return {.index = index, .n = entry, .columns = columns, .unit = unit, .flags = flags};
}
constexpr Range MapLoop(int first, int last, int64_t entry, RowColumns columns, std::string_view unit, int cut,
                        EmptyCodeGuard guard, uint8_t flags = 0, int notCheckedWidth = 30) {
  return {first, last, {.n = entry, .columns = columns, .unit = unit, .flags = flags, .cut = cut,
                        .notCheckedWidth = notCheckedWidth, .guard = guard}};
}
constexpr Ft8Award Country(int index, int64_t n, std::string_view unit, RowColumns columns = L_B) {
  return {.index = index, .form = Form_Country, .n = n, .columns = columns, .unit = unit};
}
constexpr Ft8Award Fixed(int index, std::string_view key, int64_t n, std::string_view unit, RowColumns columns = L_B) {
  return {.index = index, .form = Form_FixedKey, .n = n, .columns = columns, .unit = unit, .key = key};
}

// Single awards, in the club's order.
constexpr Ft8Award kSingleAwards[] = {
    Fixed(369, "AALPA", 5, "prefixes from african Arab League DXCCs", L_A),
    Map(385, 100, L_A, " african stations"),
    Country(341, 8, "Algerian Stations"),
    Map(286, 10, L_A, " prefixes from Arab League members"),
    Map(313, 3, L_B, " andorran stations"),
    Map(386, 100, L_B, " asian stations"),
    Map(401, 25, L_B, " Austrian stations"),
    Country(357, 2, "Basotho Stations"),
    Country(360, 2, "Beninese Stations"),
    Country(393, 3, "Belizean Stations"),
    Map(314, 5, L_B, " bhutanese stations"),
    Map(13, 5, L_B, " Bahrain Special Callsigns", Flag_EntryShown | Flag_OwnKeyZeroed),
    Country(361, 2, "Burkinabe Stations"),
    Map(529, 500, L_C, " DXCC band points"),
    Map(403, 100, L_B, " Chinese stations"),
    Country(342, 2, "Comorian Stations"),
    Country(394, 3, "Costa Rican Stations"),
    Map(352, 5, L_B, " Cypriot Stations", Flag_EntryShown),
    Country(343, 2, "Djiboutian Stations"),
    Map(430, 10, L_B, " Danish Stations"),
    Country(344, 3, "Egyptian Stations"),
    Country(365, 2, "Eritrean Stations"),
    Country(366, 2, "Ethiopian Stations"),
    Map(387, 100, L_A, " european stations"),
    Country(362, 2, "Ghanian Stations"),
    Map(315, 3, L_B, " gibraltan stations"),
    Map(301, 10, L_B, " german stations", Flag_RomanKeys),
    Country(395, 3, "Guatemalan Stations"),
    Country(396, 3, "Honduran Stations"),
    Map(402, 100, L_B, " Japanese stations"),
    Country(367, 2, "Kenyan Stations"),
    Map(433, 10, L_B, " Kaliningrad Stations"),
    Country(345, 2, "Libyan Stations"),
    Map(431, 5, L_B, " Luxembourg Stations"),
    Country(354, 3, "Malagasy Stations"),
    Country(355, 3, "Mauritian Stations"),
    Country(346, 2, "Mauritanian Stations"),
    Map(347, 5, L_B, " Moroccanian Stations", Flag_EntryShown | Flag_OwnKeyZeroed),
    Country(348, 3, "Namibian Stations"),
    Country(391, 2, "New Caleadonian stations"),
    Map(405, 10, L_B, " North Macedonian Stations", Flag_EntryShown),
    Country(397, 3, "Nicaraguan Stations"),
    Country(398, 3, "Panamanian Stations"),
    Fixed(298, "PSA", 3, "palastinian stations"),
    Map(349, 5, L_B, " South African Stations", Flag_EntryShown),
    Country(358, 2, "Saharawi Stations"),
    {.index = 338, .n = 5, .unit = " sardinian stations", .classUnit = " sardinian Stations"},
    Country(399, 3, "Salvadoran Stations"),
    Country(356, 3, "Seychellois Stations"),
    Country(363, 2, "Sierra Leonean Stations"),
    Country(350, 2, "Somali Stations"),
    Country(368, 2, "Sudanese Stations"),
    Country(364, 2, "Togolese Stations"),
    Country(351, 2, "Tunesian Stations"),
    Country(359, 2, "Ugandan Stations"),
    Country(376, 2, "Afghan Stations"),
    Country(377, 2, "Armenian Stations"),
    Map(353, 100, L_A, " stations from ASEAN member states"),
    Country(378, 2, "Azerbaijani Stations"),
    {.index = 448, .n = 5, .columns = L_A, .unit = " bosnian club stations", .guard = Guard_Before},
    {.index = 285, .form = Form_BlackSea, .n = 30, .columns = L_A, .unit = "contacts with Black Sea dxcc"},
    Country(388, 2, "Christmas Islander"),
    Map(400, 100, L_A, " centralamerican stations"),
    Country(390, 2, "stations from Cocos Keeling Islands"),
    Country(371, 2, "Fidjian Stations"),
    Country(379, 2, "Georgian Stations"),
    {.index = 461, .n = 20, .columns = L_A, .unit = " italian club stations", .guard = Guard_Before},
    Map(19, 30, L_A, " italian provinces", Flag_AllKey),
    {.index = 462, .n = 10, .columns = L_A, .unit = " italian provinces", .flags = Flag_AllKey, .guard = Guard_Before},
    Map(340, 100, L_B, " Indonesian stations"),
    Country(380, 3, "Kazakhstani Stations"),
    Country(381, 2, "Kyrgyzstani Stations"),
    Fixed(331, "WALISA", 5, "Ålandic stations"),
    Map(308, 5, L_B, " Alaskan stations"),
    Map(240, 100, L_A, " FT8DMC members"),
    Country(372, 2, "Micronesian Stations"),
    Country(373, 2, "Niuean Stations"),
    Country(389, 2, "Norfolk Islander"),
    Country(382, 2, "Pakistani Stations"),
    // The second half of the order.
    Country(374, 2, "Palauan Stations"),
    Country(375, 2, "Solomon Islander Stations"),
    Country(383, 3, "Tajik Stations"),
    Country(444, 10, "Thai Call Sign Areas", L_A),
    Country(392, 2, "East Timorese stations"),
    Country(384, 3, "Uzbek Stations"),
    Fixed(335, "WCOSA", 5, "corsican stations"),
    Country(178, 13, "canadian provinces and territories", L_F),
    Map(406, 10, L_B, " Colombian Stations", Flag_EntryShown),
    Fixed(316, "WCUSA", 5, "cuban stations"),
    {.index = 160, .form = Form_River, .n = 30, .columns = L_A,
     .unit = "stations from 10 DXCC along the river Danube wrkd", .key = "WDRA"},
    Fixed(328, "WFASA", 5, "faroese stations"),
    Map(309, 5, L_B, " Falklanders"),
    Map(329, 5, L_B, " Greenlander stations"),
    Map(310, 5, L_B, " Hongkongers"),
    Map(311, 5, L_B, " Hawaiian stations"),
    Map(14, 100, L_G, " IOTAs"),
    Map(434, 10, L_B, " Irish Stations"),
    Fixed(299, "WIS", 3, "Iraqi stations"),
    Fixed(291, "WJSA", 5, "jordan stations"),
    Map(432, 20, L_A, " tiny DXCC", Flag_EntryShown),
    Map(312, 5, L_B, " Liechtensteiners"),
    Fixed(334, "WMASA", 5, "maltese stations"),
    Country(445, 10, "maritime mobile Stations"),
    Map(317, 5, L_B, " montenegrin stations"),
    Fixed(332, "WMRSA", 5, "Market Reef stations"),
    Map(435, 10, L_B, " Northern Ireland Stations"),
    Map(172, 100, L_A, " oceanian stations"),
    Map(446, 25, L_B, " QRP stations"),
    Map(173, 25, L_A, " russian prefixes"),
    Map(174, 100, L_B, " russian stations"),
    Map(135, 30, L_A, " DXCCs worked on 60m", Flag_EntryShown | Flag_OwnKeyZeroed),
    Country(404, 10, "Stations via satellite QO-100"),
    Map(318, 3, L_B, " sammarinese stations"),
    Country(502, 100, "DXCCs via satellite QO-100", L_A),
    Fixed(330, "WSVSA", 5, "svalbardian stations"),
    Map(443, 25, L_B, " Stations from Thailand"),
    Map(260, 5, L_A, " taiwanese prefixes"),
    Map(337, 100, L_B, " United States stations"),
    Map(437, 50, L_A, " stations from New Zealand"),
};

constexpr Range kLoops[] = {
    {44, 56, {.form = Form_DxEntity, .n = 100, .columns = L_A, .end = CRLF}},
    MapLoop(449, 460, 5, L_A, " moroccan prefixes", 4, Guard_Before),
    MapLoop(225, 238, 10, L_A, " chinese prefixes", 3, Guard_None),
    MapLoop(211, 224, 10, L_A, " chinese provinces", 4, Guard_None),
    MapLoop(490, 501, 10, L_A, " domenican stations", 4, Guard_Before, Flag_SummaryPlural),
    MapLoop(476, 488, 25, L_A, " mobile stations", 3, Guard_Before),
    MapLoop(503, 514, 10, L_A, " moroccan special event call signs", 4, Guard_Before),
    MapLoop(489, 489, 5, L_A, " nepalese stations", 4, Guard_Before, Flag_SummaryPlural),
    MapLoop(181, 194, 5, L_A, " portuguese prefixes", 4, Guard_None),
    MapLoop(515, 527, 25, L_A, " portable stations", 3, Guard_Before),
    MapLoop(195, 208, 10, L_B, " portuguese stations", 4, Guard_None),
    MapLoop(136, 147, 100, L_A, " PFXs worked", 3, Guard_None, Flag_EntryShown, 20),
};

constexpr size_t CountAwards() {
  size_t n = std::size(kSingleAwards);
  for (const Range& r : kLoops) n += static_cast<size_t>(r.last - r.first + 1);
  return n;
}

// Every award, the loops unrolled: each index its own award, CR LF after each
// summary line of a loop and one more after its last.
constexpr auto kAwards = [] {
  std::array<Ft8Award, CountAwards()> out{};
  size_t k = 0;
  for (const Ft8Award& a : kSingleAwards) out[k++] = a;
  for (const Range& r : kLoops)
    for (int i = r.first; i <= r.last; ++i) {
      Ft8Award a = r.award;
      a.index = i;
      if (a.form != Form_DxEntity) a.end = i == r.last ? CRLF2 : CRLF;
      out[k++] = a;
    }
  return out;
}();

const Ft8Award& Params(int index) {
  for (const Ft8Award& a : kAwards)
    if (a.index == index) return a;
  static constexpr Ft8Award kNone{};
  return kNone;
}

std::string BandSuffix(std::string_view code, int cut) { return Ft8dmcBandSuffix(code, cut); }

void Lines(EvalRun& run, const panel& a, std::string_view key, std::string_view tail, std::string_view summaryKey,
           std::string_view summaryTail) {
  Ft8dmcLines(run, a, key, tail, summaryKey, summaryTail);
}

// The threshold a key stands for, and whether reaching it moves the best threshold.
struct KeyThreshold {
  int64_t value;
  bool raisesBest;
  bool always;  // writes its lines whatever the best so far
};
KeyThreshold ThresholdOf(const Ft8Award& p, const std::string& key) {
  if (p.flags & Flag_RomanKeys) {
    if (key == "III") return {10, false, true};
    if (key == "II") return {25, false, true};
    if (key == "I") return {50, false, true};
  }
  if ((p.flags & Flag_AllKey) && key == "ALL") return {107, true, true};
  return {ClassKeyValue(key), true, false};
}

void MapClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const Ft8Award& p = Params(b.index);
  const std::string suffix = BandSuffix(a.award, p.cut);
  const std::string score = std::to_string(a.score);
  if (a.score < p.n) {
    std::string tail = score;
    if (p.flags & Flag_EntryShown) tail.append("/").append(std::to_string(p.n));
    tail.append(p.unit).append(suffix);
    Lines(run, a, "", tail, "", tail);
    if (p.flags & Flag_OwnKeyZeroed) a.Status[a.award] = 0;
    return;
  }
  const std::string_view unit = p.classUnit.empty() ? p.unit : p.classUnit;
  int64_t best = 0;
  for (auto& [key, value] : a.Status) {
    const KeyThreshold t = ThresholdOf(p, key);
    // A key without a threshold names no class.
    if (t.value <= 0 || a.score < t.value) {
      value = 0;
      continue;
    }
    value = 1;
    if (!t.always && t.value <= best) continue;
    std::string tail = score + "/" + (t.always ? std::to_string(t.value) : key);
    tail.append(unit);
    std::string summaryTail = tail;
    if (p.flags & Flag_SummaryPlural) summaryTail.append("s");
    Lines(run, a, key, tail + suffix, key, summaryTail + suffix);
    if (t.raisesBest) best = t.value;
  }
}

// Both lines under whole labels (code, code-key or the code twice).
void LabelLines(EvalRun& run, std::string_view own, std::string_view tail, std::string_view summary,
                std::string_view summaryTail) {
  run.ResultLines[0] = CodeField("", own, "", 20).append(tail);
  run.ResultLines[1] = CodeField(kFt8dmcPrefix, summary, "", 30).append(summaryTail);
}

void OneClass(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  const Ft8Award& p = Params(b.index);
  const bool reached = a.score >= p.n;
  const std::string key = p.key.empty() ? a.award : std::string(p.key);
  a.Status[key] = reached ? 1 : 0;
  const std::string withN = std::to_string(a.score) + "/" + std::to_string(p.n) + " " + std::string(p.unit);
  // A reached class repeats the code, also an empty one ("-:").
  const std::string& code = a.award;
  const std::string twice = CodeTwice(code);
  const std::string& own = reached ? twice : code;
  switch (p.form) {
    case Form_Country: LabelLines(run, own, withN, code, withN); break;
    case Form_BlackSea: LabelLines(run, own, withN, own, withN); break;
    case Form_River:
      LabelLines(run, reached ? code + "-" + std::string(p.key) : code, withN + std::string(CRLF), twice, withN);
      break;
    default:
      if (reached)
        LabelLines(run, own, withN, own, withN);
      else {
        const std::string plain = std::to_string(a.score) + " " + std::string(p.unit);
        LabelLines(run, code, plain, code, plain);
      }
      break;
  }
}

// ------------------------------------------------------------ DX entity loop
constexpr int kFiveBandIndex = 45;
constexpr int kLastDxIndex = 56;
// The extra bands of the five-band class; their capped counts stay in
// WorkNumbers[10..15] from index 45 to the end of the loop.
constexpr size_t kExtraCounts = 10;

int64_t CappedEntities(EvalRun& run, std::string_view band) {
  return Ft8dmcScalar(run, "Select CASE WHEN Count(dxccdmc)>99 THEN 100 ELSE Count(dxccdmc) END From \"FT8DMC OHCA" +
                               std::string(band.substr(0, band.size() - 1)) + "\"");
}

// " on 5 bands" for a code of nine characters, else the band from the fifth on.
std::string DxSuffix(std::string_view code) {
  if (code.size() == 9) return " on 5 bands";
  return BandSuffix(code, 4);
}

void DxEntityClasses(EvalRun& run, const AwardFamily&, const AwardRow& b, panel& a) {
  if (b.index == kFiveBandIndex)
    for (size_t i = 0; i < std::size(kExtraBands); ++i) run.WorkNumbers[kExtraCounts + i] = CappedEntities(run, kExtraBands[i]);
  const std::string suffix = DxSuffix(a.award);
  const std::string score = std::to_string(a.score);
  const std::string fiveBand = score + "/500 DX entities" + suffix;
  // The summary's five-band line and its six extra-band lines.
  auto fiveBandSummary = [&](std::string_view key) {
    std::string s = CodeField(kFt8dmcPrefix, a.award, key, 30) + fiveBand;
    for (size_t i = 0; i < std::size(kExtraBands); ++i)
      s.append(CRLF)
          .append(CodeField(kFt8dmcPrefix, a.award, "5BAND+" + std::string(kExtraBands[i]), 30))
          .append(fiveBand + " + " + std::to_string(run.WorkNumbers[kExtraCounts + i]) + "/100 DX entities on " +
                  std::string(kExtraBands[i]));
    return s;
  };
  if (a.score < 100) {
    Lines(run, a, "", score + " DX entities" + suffix, "", score + "/100 DX entities" + suffix);
  } else if (b.index == kFiveBandIndex && a.score < 500) {
    run.ResultLines[0] = CodeField("", a.award, "", 20) + score + " DX entities" + suffix;
    run.ResultLines[1] = fiveBandSummary("");
  } else {
    int64_t best = 0;
    for (auto& [key, value] : a.Status) {
      if (key == "Honor Roll") {
        if (a.score < 330) continue;
        value = 1;
        if (a.score > best) {
          const std::string tail = score + "/330 DX entities" + suffix;
          Lines(run, a, key, tail, key, tail);
          best = a.score;
        }
        break;
      }
      if (key == "5BAND") {
        if (a.score == 500) {
          value = 1;
          best = 500;
          run.ResultLines[0] = CodeField("", a.award, "5BAND", 20) + fiveBand;
          for (size_t i = 0; i < std::size(kExtraBands); ++i) {
            const std::string band(kExtraBands[i]);
            const bool full = run.WorkNumbers[kExtraCounts + i] == 100;
            a.Status["5BAND+" + band] = full ? 1 : 0;
            if (full)
              run.ResultLines[0].append(CRLF).append(CodeField("", a.award, "5BAND+" + band.substr(0, band.size() - 1), 20))
                  .append(fiveBand + " + " + band);
          }
        }
        run.ResultLines[1] = fiveBandSummary("5BAND");
        break;
      }
      const int64_t v = ClassKeyValue(key);
      if (v <= 0 || a.score < v) {
        value = 0;
        continue;
      }
      value = 1;
      if (v > best) {
        const std::string tail = score + "/" + key + " DX entities" + suffix;
        Lines(run, a, key, tail, key, tail);
        best = v;
      }
    }
  }
  // The loop's separator follows the last award's summary line, set with the band suffix.
  if (b.index == kLastDxIndex) {
    if (!suffix.empty()) run.ResultLines[1].append(CRLF);
    for (size_t i = 0; i < std::size(kExtraBands); ++i) run.WorkNumbers[kExtraCounts + i] = 0;
  }
}

constexpr AwardRow RowOf(const Ft8Award& p) {
  AwardRow r{.index = p.index, .columns = p.columns, .w1 = 30, .summaryPrefix = kFt8dmcPrefix, .summaryEnd = p.end,
             .notChecked = "Not checked", .notCheckedEnd = p.end, .rule = Class_Own, .reportPrefix = kFt8dmcPrefix,
             .guard = p.guard, .notCheckedWidth = p.notCheckedWidth};
  switch (p.form) {
    case Form_Map: r.classes = MapClasses; break;
    case Form_DxEntity: r.classes = DxEntityClasses; break;
    case Form_BlackSea:
      r.classes = OneClass;
      r.notCheckedNamesCode = true;
      r.sanctionOwnKeyOnly = true;
      break;
    case Form_River:
      r.classes = OneClass;
      r.notChecked = "not checked";
      break;
    case Form_Country:
    case Form_FixedKey: r.classes = OneClass; break;
  }
  return r;
}

constexpr auto kFirstHalfRows = [] {
  std::array<AwardRow, kAwards.size()> rows{};
  for (size_t i = 0; i < kAwards.size(); ++i) rows[i] = RowOf(kAwards[i]);
  return rows;
}();

constexpr AwardFamily kFirstHalfFamily{.club = Club_FT8DMC, .viewPrefix = "FT8DMC ", .sanctionClub = Club_FT8DMC, .rows = kFirstHalfRows};

// Special-event awards that exist only from a day on: before it the step leaves
// no trace, not even in the progress (their steps: Ft8dmcAwardRows2.cpp).
struct DateGuard {
  int index;
  int64_t from;  // seconds since 1970, local time
};
constexpr DateGuard kDateGuards[] = {{339, 1593561600}, {429, 1627862400}};

}  // namespace

void Ft8dmcLines(EvalRun& run, const panel& a, std::string_view key, std::string_view tail, std::string_view summaryKey,
                 std::string_view summaryTail) {
  run.ResultLines[0] = CodeField("", a.award, key, 20).append(tail);
  run.ResultLines[1] = CodeField(kFt8dmcPrefix, a.award, summaryKey, 30).append(summaryTail);
}

std::string Ft8dmcBandSuffix(std::string_view code, int cut) {
  if (cut <= 0 || code.size() <= static_cast<size_t>(cut)) return {};
  return " on " + std::string(code.substr(static_cast<size_t>(cut))) + "m band";
}

int64_t Ft8dmcScalar(EvalRun& run, const std::string& sql) {
  ++run.queries;
  sqlite3_stmt* st = nullptr;
  int64_t n = 0;
  if (run.db && sqlite3_prepare_v2(run.db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    NoteQueryEnd(run, run.db, rc);
  }
  sqlite3_finalize(st);
  return n;
}

bool Ft8dmcDateGuardPasses(int index, int64_t now) {
  for (const DateGuard& g : kDateGuards)
    if (g.index == index) return now >= g.from;
  return true;
}

void RegisterFt8dmcSteps(ClubSteps& steps) {
  RegisterFamily(steps, kFirstHalfFamily);
  RegisterFt8dmcSteps2(steps);
}
