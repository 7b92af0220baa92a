// AGB awards (club 8): one layer over the shared block pieces (30-character
// labels, a summary line with the club prefix, "Not checked" lines, the group
// separator, the sanction test under club 8) and the families on it, each a
// table of its members: the band-split mode and continent awards, the regional
// and CQ-zone ladders with an own-area and a rest-of-world table, the
// single-count awards and the member awards in award-code order.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "qso/QsoAnalysis.h"

#include <array>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Width of the label that opens a result or summary line, passed to CodeField and ResultLine
// alike, so that the counts behind it start in the same column whichever family wrote the line.
constexpr int kLabelWidth = 30;
using Counts = std::array<int64_t, 3>;

// Short form of std::to_string for the count texts below. It takes int64_t, so the QSO counts,
// thresholds and award indexes in this part go through one overload.
std::string Str(int64_t n) { return std::to_string(n); }

// ---------------------------------------------------------------- the AGB layer

std::string& ClubSummary() {
  // Callers append through the returned reference without a test, so there must always be a string
  // to bind to. When panel 0 is absent, the text collects in this static string, which nothing
  // here reads back.
  static std::string none;
  panel* s = AwardPanel(*Clubs, Club_AGB, 0);
  return s ? s->Text["0"] : none;
}

// Status text and progress count of the step; the award when its block goes on.
// An award without a panel, with an empty code where the family guards it, or
// deselected (its "Not checked" line is written) ends here.
panel* BeginStep(EvalRun& run, int index, bool emptyCodeGuard, std::string_view sep) {
  // Award 0 is the club's own panel holding the summary; index is the award of this step.
  // StartAwardStep is called even when the panel is absent, with an empty name, so the run still
  // registers the step before it ends here.
  panel* a = AwardPanel(*Clubs, Club_AGB, index);
  StartAwardStep(run, a ? a->award : std::string());
  if (!a || (emptyCodeGuard && a->award.empty())) return nullptr;
  // The separator is written for a deselected award too. Without it, deselecting the last award of
  // a group would let the next group's summary lines run on without the empty line between them.
  if (a->check != 0) {
    ClubSummary().append(CodeField("AGB ", a->award, "", kLabelWidth)).append("Not checked\r\n").append(sep);
    return nullptr;
  }
  // Counted only once the award has passed all tests above, so absent and deselected awards do not
  // enter stepsEvaluated.
  ++run.stepsEvaluated;
  return a;
}

// Clean-up of a step; the progress post unless the family posts once for the group.
void ResetStep(EvalRun& run, bool post = true) {
  // The next step relies on this state. LadderStep sets element 0 only when a class is reached, so
  // an old line left here would appear under "Result:" of the next award. KeyWalk compares against
  // BestThreshold, so a leftover 100 would keep it from reporting a reached class 50.
  run.ResultLines[0].clear();
  run.ResultLines[1].clear();
  run.BestThreshold = 0;
  run.WorkNumbers.fill(0);
  if (post) PostProgress(run);
}

// Repeats the tests of BeginStep without its effects: no status text, no summary line, no count.
// The read-ahead plans use it, so the two must change together; otherwise views are planned for
// awards that the step skips, or the step queries views that were not planned.
bool WantsAward(EvalRun&, int index, bool emptyCodeGuard) {
  const panel* a = AwardPanel(*Clubs, Club_AGB, index);
  return a && a->check == 0 && !(emptyCodeGuard && a->award.empty());
}

// Must run after the step has set Status, because the step would otherwise write its ones over
// these zeros. Only the class states are cleared: the score and the lines in ResultLines stay as
// they were.
void Sanction(panel& a) {
  if (GetSanctionStatus(UserData->RazE, a.award, Club_AGB) == 3)
    for (auto& [key, value] : a.Status) value = 0;
}

// The report around the rows: "Results for" [+ "AGB "] + code, rows, "Result:" and element 0.
void FinishReport(EvalRun& run, panel& a, std::string_view prefix, bool breakAfter) {
  // Element 0 still holds the bare rows from QueryReport at this point. When no row was found it
  // is empty and stays so: the award then has no report, though its summary line is still written.
  // Calling this twice for one award would wrap the finished report in a second heading.
  auto it = a.Text.find("0");
  if (it == a.Text.end() || it->second.empty()) return;
  std::string r = "\r\nResults for ";
  r.append(prefix).append(a.award).append(run.CheckedForText).append(it->second);
  r.append("\r\nResult:\r\n\r\n").append(run.ResultLines[0]);
  // For the families whose line in element 0 of ResultLines carries no line end of its own, as
  // with KeyWalk. The ladder, activation day and band lines already end in one.
  if (breakAfter) r.append("\r\n");
  it->second = std::move(r);
}

// Queries the award's view: every row counted by fn and listed in the report with these columns.
template <typename Fn>
int64_t QueryReport(EvalRun& run, panel& a, std::string_view view, const RowColumns& columns, Fn&& fn) {
  // The rows are gathered in a buffer and stored in one go. Element 0 is replaced even when there
  // are no rows, so the report of an earlier run can't survive next to new counts.
  FastStringBuffer report = FastString_New("");
  const int64_t rows = QueryView(run, view, [&](const ViewRowReader& row) {
    fn(row);
    AppendResultRow(run, report, columns, row);
  });
  // From here until FinishReport, element 0 is the plain row list. FinishReport builds its heading
  // and result around it, so the order of the two calls matters.
  a.Text["0"] = FastString_Get(report);
  return rows;
}

// A value counts once per award (whole, case-sensitive text).
struct Distinct {
  // Lives for one query, so nothing carries over to the next award or band. An empty text is a
  // value like any other here; a caller that must not count it has to test first, as the zone 16
  // step does for its regions.
  std::unordered_set<std::string> seen;
  // True only for the first arrival of a value. Callers use this to raise the score once per
  // entity: for A, B, A it returns true, true, false and Count() is 2.
  bool Add(std::string_view v) { return seen.emplace(v).second; }
  int64_t Count() const { return static_cast<int64_t>(seen.size()); }
};

// ---------------------------------------------------------------- ladders

// One class with its thresholds, one per counted quantity.
struct LadderClass {
  // Doubles as the key in the award's Status and as the class shown in the label, so it must match
  // the catalogue's key exactly. A threshold need not be readable from it: "MAX" stands for 340.
  std::string_view name;
  // Quantities a ladder does not use stay 0. A single-count class written as {25} becomes 25, 0,
  // 0, and LadderStep is told to compare the first one only.
  Counts need;
};
// The count text of a ladder: without targets (need == nullptr) or with them,
// for the report line or the summary line.
using CountText = std::string (*)(const Counts& have, const Counts* need, bool summary, std::string_view unit);

// The order of the numbers is QSOs, then entities. With 22 QSOs from 7 entities and a class asking
// 20/7 it gives "22/20 QSOs from 7/7" and the unit; without targets it gives "22 QSOs from 7" and
// the unit.
std::string QsosFromText(const Counts& have, const Counts* need, bool, std::string_view unit) {
  if (!need) return Str(have[0]) + " QSOs from " + Str(have[1]) + std::string(unit);
  return Str(have[0]) + "/" + Str((*need)[0]) + " QSOs from " + Str(have[1]) + "/" + Str((*need)[1]) + std::string(unit);
}

// The unit is ignored, since this text has words between its three numbers; its group therefore
// leaves unit empty. It is also the one count text that reads summary: the summary line says "QSOs
// from" where the report line says "QSOs with".
std::string Zone16Text(const Counts& have, const Counts* need, bool summary, std::string_view) {
  constexpr std::string_view tail = " russian regions from CQ zone 16";
  if (!need) return Str(have[0]) + " QSOs with " + Str(have[1]) + " DXCCs and " + Str(have[2]) + std::string(tail);
  return Str(have[0]) + "/" + Str((*need)[0]) + (summary ? " QSOs from " : " QSOs with ") + Str(have[1]) + "/" +
         Str((*need)[1]) + " DXCCs and " + Str(have[2]) + "/" + Str((*need)[2]) + std::string(tail);
}

// Serves the ladders with one quantity. 30 against a class of 25 reads "30/25" and the unit, and
// below the lowest class plain "30" and the unit.
std::string SingleCountText(const Counts& have, const Counts* need, bool, std::string_view unit) {
  return Str(have[0]) + (need ? "/" + Str((*need)[0]) : std::string()) + std::string(unit);
}

// The ladder step: lowest class first; every reached class rewrites both lines.
void LadderStep(EvalRun& run, panel& a, std::span<const LadderClass> lowestFirst, const Counts& have, int quantities,
                CountText text, std::string_view unit) {
  // Every quantity must meet its own threshold; a surplus in one does not make up for another. 40
  // QSOs from 6 entities miss a class of 20/7.
  auto reached = [&](const LadderClass& c) {
    for (int q = 0; q < quantities; ++q)
      if (have[static_cast<size_t>(q)] < c.need[static_cast<size_t>(q)]) return false;
    return true;
  };
  // Below the lowest class the summary still shows the counts, without class or targets. Element 0
  // is left alone, so the report shows nothing under "Result:". An empty ladder writes neither
  // line.
  if (!lowestFirst.empty() && !reached(lowestFirst.front()))
    run.ResultLines[1] = CodeField("AGB ", a.award, "", kLabelWidth) + text(have, nullptr, true, unit);
  for (const LadderClass& c : lowestFirst) {
    if (reached(c)) {
      // The report line carries its own line end because FinishReport adds none for ladders. The
      // summary line below has none, as the step appends it together with the separator.
      run.ResultLines[0] = CodeField("", a.award, c.name, kLabelWidth) + text(have, &c.need, false, unit) + "\r\n";
      run.ResultLines[1] = CodeField("AGB ", a.award, c.name, kLabelWidth) + text(have, &c.need, true, unit);
      a.Status[c.name] = 1;
    } else {
      a.Status[c.name] = 0;
    }
  }
}

// Threshold tables as the rules print them: one line per position range,
// "first[-last]" then per class (I first) "qsos/entities[/regions]", the own-area
// classes before the rest-of-world ones; a line with one set serves everyone.
struct ThresholdRow {
  // Both ends belong to the range; a line with a single number has first equal to last.
  int first = 0, last = 0;
  std::vector<Counts> own, other;  // class I first
};

// Reads digits from i on and moves i to the first character behind them. Without a number at i the
// result is 0 and i does not move. std::from_chars also accepts a minus sign, so a caller has to
// step over the "-" of a range first, or "77-78" would yield -78 as its end.
int64_t NumberAt(std::string_view s, size_t& i) {
  int64_t v = 0;
  const auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
  i = static_cast<size_t>(r.ptr - s.data());
  return v;
}

// Example with three classes: "66 30/8 15/6 10/2 15/4 10/3 10/2" gives own 30/8, 15/6, 10/2 and
// other 15/4, 10/3, 10/2. "4-10 3/2 2/2 1/1" gives the range 4 to 10 with the same three sets in
// own and other. The text is not checked, so new table lines must keep strictly to this form.
std::vector<ThresholdRow> ParseThresholds(std::string_view text, int classes) {
  std::vector<ThresholdRow> rows;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
  };
  for (skip(); i < text.size(); skip()) {
    ThresholdRow r;
    r.first = r.last = static_cast<int>(NumberAt(text, i));
    // The increment steps over the "-" before the number is read.
    if (i < text.size() && text[i] == '-') r.last = static_cast<int>(NumberAt(text, ++i));
    std::vector<Counts> sets;
    // Exactly one space stands before each set, and none at the end of a line. A second or
    // trailing space would be read as a set of its own, with all thresholds 0, and shift or add
    // classes.
    while (i < text.size() && text[i] == ' ') {
      ++i;
      // Zeroed first, so a set of two numbers leaves the third threshold at 0, which any count
      // meets. "30/8" becomes 30, 8, 0 and "30/4/5" becomes 30, 4, 5.
      Counts c{};
      for (size_t q = 0; q < c.size(); ++q) {
        c[q] = NumberAt(text, i);
        if (i >= text.size() || text[i] != '/') break;
        ++i;
      }
      sets.push_back(c);
    }
    // A line needs at least as many sets as there are classes, because the end of the range is
    // computed, not searched. With fewer sets the iterator would run past the vector.
    r.own.assign(sets.begin(), sets.begin() + classes);
    // With two full groups of sets the second one is the rest-of-world table; otherwise the first
    // group is copied, so the choice between own and other makes no difference for that line.
    r.other.assign(sets.size() >= static_cast<size_t>(2 * classes) ? sets.begin() + classes : sets.begin(),
                   sets.size() >= static_cast<size_t>(2 * classes) ? sets.end() : sets.begin() + classes);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Whose table: the operator's continent, everyone's, or the zone-20 pattern key of the call.
enum OwnArea : uint8_t { Own_Continent, Own_Everyone, Own_Zone20Call };

// One block of consecutive award indexes that share unit, classes and threshold table. Its
// pointers, spans and views refer to constants of static storage, so entries can be copied and
// pointed to freely.
struct LadderGroup {
  int first, last;               // award indexes
  std::string_view unit;         // behind the counts
  std::span<const std::string_view> classes;  // class I first
  const char* table;             // by position (index - first + 1)
  OwnArea ownArea = Own_Continent;
  std::string_view cont = "EU";  // Own_Continent: the operator's continent of the own-area table
  bool zone16 = false;           // QSOs, DXCCs and regions; score = QSOs
};

// Decides between the two halves of the table for the operator, not for the stations worked. It is
// asked anew in every step, so a change of the operator's data between runs takes effect without
// parsing the tables again.
bool OwnAreaHolds(const LadderGroup& g) {
  switch (g.ownArea) {
    case Own_Continent: return UserData->Cont == g.cont;
    case Own_Everyone: return true;
    case Own_Zone20Call: return FindPatternEntryKey(UserData->RazE) == "20";
  }
  return false;
}

// Listed highest first to match the order of the sets in the tables; set c of a line belongs to
// entry c here. The step turns the order round for LadderStep.
constexpr std::string_view kThree[] = {"I", "II", "III"};
constexpr std::string_view kFive[] = {"I", "II", "III", "IV", "V"};

// Regional ladders, by award index.
constexpr const char* kBalticSea = R"(
64 30/10 20/7 10/4 30/10 20/7 10/4
65 25/8 15/6 10/2 15/4 10/3 10/2
66 30/8 15/6 10/2 15/4 10/3 10/2
67 10/4 8/2 5/2 4/2 3/2 2/2
68 10/5 10/4 10/2 5/3 4/3 3/2
69 10/6 10/5 10/2 10/5 10/3 3/2
70 10/5 6/3 4/2 5/2 4/2 3/2
71 8/6 5/5 2/2 5/3 3/2 2/2
72 30/10 20/7 10/4 10/5 10/2 5/2
73 30/8 15/5 10/3 10/4 10/2 5/2
74 30/9 20/7 10/4 10/4 10/2 5/2
75 25/9 15/5 10/2 10/4 10/2 5/2
76 20/6 15/4 10/3 10/6 10/2 5/2
77-78 15/5 10/4 10/2 10/5 10/2 5/2
79-80 10/5 10/4 10/2 10/5 10/2 5/2
81 8/5 6/4 4/2 3/3 2/2 2/1
82 8/2 7/2 2/2 3/3 2/2 2/1
83 4/2 3/2 2/2 3/3 2/2 2/1)";

constexpr const char* kBlackSea = R"(
84-90 30/6 20/4 10/2 25/6 15/4 7/2
91 25/6 15/4 7/2 20/6 10/4 5/2
92-101 30/6 20/4 10/2 25/6 15/4 7/2
102 25/6 20/4 10/2 20/6 10/4 7/2
103 20/5 15/4 7/2 15/4 10/4 5/2)";

// Five classes, so each line holds ten sets: five for the own area, then five for the rest. The
// class count comes from the group's classes, so this text must be paired with kFive.
constexpr const char* kEuropeanCountries = R"(
124 100/73 80/60 60/45 40/30 20/15 100/73 80/60 60/45 40/30 20/15
125 80/40 60/30 50/25 30/20 15/10 50/30 40/25 30/20 20/12 12/7
126 100/50 80/40 60/30 40/20 20/10 60/40 45/33 35/25 25/15 15/8
127-128 80/40 60/30 50/25 30/20 15/10 40/25 30/20 25/15 15/12 10/6
129 80/40 60/30 50/25 30/20 15/10 50/30 35/20 25/15 15/12 10/6
130 80/40 60/30 50/25 30/20 15/10 40/25 30/20 25/15 15/12 10/6
131 80/30 60/25 50/20 30/15 15/10 40/25 30/20 20/16 15/12 10/8
132 100/50 80/40 60/30 40/20 20/15 50/35 45/33 30/20 25/18 12/9
133 80/30 60/30 60/30 40/20 20/15 45/30 40/30 30/20 22/15 12/9
134 100/50 80/40 60/30 40/20 20/15 60/40 45/33 35/25 25/18 15/10
135 80/40 80/40 60/30 40/20 20/15 50/35 40/30 30/20 22/15 12/9
136-138 100/50 80/40 60/30 40/20 20/15 60/40 45/33 35/25 25/18 15/10
139 80/40 60/30 60/30 40/20 20/15 50/35 40/30 30/20 22/15 12/9
140 90/50 80/40 60/30 40/20 20/15 60/40 45/33 35/25 25/18 15/10
141 40/15 33/13 25/10 15/7 8/5 25/12 20/10 15/8 10/6 7/4
142 30/10 25/9 20/7 12/6 7/5 15/10 14/8 12/7 8/6 5/4
143 20/10 18/9 15/7 10/6 7/5 10/8 8/7 7/5 6/4 4/3)";

constexpr const char* kScandinavia = R"(
184 30/7 20/4 10/2 30/7 20/4 10/2
185 25/5 20/4 10/2 20/4 15/3 10/2
186 30/5 20/4 10/2 20/4 15/3 10/2
187-188 20/4 15/3 10/2 5/3 4/2 3/2
189 30/5 20/4 10/2 20/4 15/3 10/2
190 20/4 15/3 10/2 5/3 4/2 3/2
191 15/5 8/3 5/2 8/3 5/3 2/2
192 20/7 15/4 10/2 15/4 8/3 3/2
193 15/5 15/4 10/2 8/4 5/3 3/2
194 20/7 15/4 10/2 15/4 8/3 3/2
195 15/5 15/3 10/2 15/4 8/3 3/2
196 10/3 15/4 10/3 15/4 8/3 3/2
197-200 20/7 15/4 10/2 15/4 8/3 3/2
201 10/4 6/3 4/2 8/3 5/2 4/2
202 10/2 5/2 4/2 6/2 4/2 3/1
203 10/3 4/2 3/2 4/2 3/2 2/1)";

// CQ-zone ladders, by position 1 to 20.
constexpr const char* kZone01 = R"(
1 7/2 5/2 3/1
2 3/2 2/2 1/1
3 6/2 4/2 2/1
4-10 3/2 2/2 1/1
11 5/2 3/2 1/1
12 4/2 3/2 1/1
13 7/2 4/2 1/1
14-16 4/2 3/2 1/1
17 4/2 2/2 1/1
18-20 3/2 2/2 1/1)";

constexpr const char* kZone02 = R"(
1 5/1 3/1 1/1 5/1 3/1 1/1
2-10 3/1 2/1 1/1 3/1 2/1 1/1
11 5/1 3/1 1/1 5/1 2/1 1/1
12 4/1 3/1 1/1 4/1 2/1 1/1
13 7/1 4/1 1/1 7/1 2/1 1/1
14-16 4/1 3/1 1/1 4/1 2/1 1/1
17 4/1 2/1 1/1 4/1 2/1 1/1
18-20 3/1 2/1 1/1 3/1 2/1 1/1)";

constexpr const char* kZone03 = R"(
1 10/2 5/2 3/1 10/2 5/2 3/1
2 20/1 10/1 4/1 10/1 4/1 2/1
3 25/1 15/1 7/1 12/1 6/1 4/1
4-6 5/1 2/1 1/1 4/1 2/1 1/1
7 5/1 2/1 1/1 4/1 1/1 1/1
8 6/1 4/1 2/1 3/1 2/1 1/1
9-10 10/1 8/1 4/1 4/1 2/1 1/1
11-12 20/1 10/1 8/1 6/1 4/1 2/1
13 30/1 15/1 12/1 10/1 8/1 4/1
14 20/1 10/1 8/1 8/1 6/1 2/1
15 20/1 10/1 8/1 10/1 8/1 2/1
16 20/1 10/1 8/1 8/1 6/1 2/1
17 15/1 10/1 4/1 8/1 6/1 2/1
18 5/1 2/1 1/1 3/1 2/1 1/1
19-20 3/1 2/1 1/1 3/1 2/1 1/1)";

constexpr const char* kZone04 = R"(
1 10/2 5/2 3/2 10/2 5/2 3/2
2 55/2 35/2 25/2 22/2 12/2 7/2
3 70/2 50/2 30/2 30/2 20/2 10/2
4-7 20/2 10/2 5/2 10/2 6/2 3/2
8 20/2 10/2 5/2 7/2 4/2 2/2
9 50/2 40/2 20/2 15/2 7/2 3/2
10 50/2 40/2 20/2 12/2 10/2 5/2
11 50/2 40/2 20/2 20/2 12/2 7/2
12 50/2 40/2 20/2 30/2 20/2 10/2
13 50/2 40/2 20/2 35/2 25/2 10/2
14-15 50/2 30/2 10/2 35/2 25/2 10/2
16-17 50/2 30/2 10/2 25/2 15/2 7/2
18 20/2 10/2 5/2 12/2 7/2 3/2
19-20 20/2 10/2 5/2 10/2 6/2 3/2)";

// Three sets to a line, so the parser gives own and other the same thresholds.
constexpr const char* kZone06 = R"(
1 7/2 5/2 3/1
2 3/2 2/2 1/1
3 6/2 4/2 2/1
4-10 3/2 2/2 1/1
11 5/2 3/2 1/1
12 4/2 3/2 1/1
13 7/2 4/2 2/1
14-16 4/2 3/2 1/1
17 4/2 2/2 1/1
18-20 3/2 2/2 1/1)";

constexpr const char* kZone07 = R"(
1 10/2 5/2 3/1 10/5 5/2 3/1
2 12/2 7/2 5/2 9/2 5/2 3/1
3 12/2 7/2 5/2 10/2 5/2 3/1
4-6 7/2 4/2 3/2 6/2 3/2 2/1
7 7/2 3/2 3/2 6/2 3/2 2/1
8 8/5 4/3 2/2 5/4 3/2 1/1
9 12/7 7/5 5/3 8/6 4/3 3/1
10 12/7 7/5 5/3 9/6 5/4 3/1
11 15/8 8/6 5/3 10/8 7/5 3/1
12 15/9 8/6 5/3 10/8 7/5 3/1
13-15 15/9 10/7 5/3 10/8 7/5 3/1
16 15/9 10/7 5/3 10/8 7/2 3/1
17 15/9 10/7 5/3 10/8 7/5 1/1
18 8/7 4/3 2/2 8/6 3/2 1/1
19 8/6 4/3 2/2 7/5 3/2 1/1
20 8/5 4/3 2/2 5/5 3/2 1/1)";

constexpr const char* kZone08 = R"(
1 10/2 5/2 3/1 10/2 5/2 3/1
2 30/23 20/16 14/11 25/17 15/10 10/7
3 40/25 22/18 15/12 30/20 20/13 15/7
4-7 25/20 18/15 12/10 20/15 13/10 7/5
8 20/15 15/10 9/7 10/8 7/5 5/3
9 30/20 20/15 12/10 15/10 9/7 6/4
10 35/20 20/15 12/10 16/10 9/7 6/4
11 40/25 25/18 15/12 25/17 12/9 8/6
12 40/25 25/18 15/12 25/18 13/10 9/7
13 40/25 25/18 15/12 30/20 15/12 10/8
14 35/20 20/15 12/10 30/15 10/8 8/6
15 45/22 22/16 13/11 22/18 13/10 9/7
16 35/20 20/15 12/10 20/15 10/8 8/6
17 35/20 20/15 12/10 20/17 11/9 8/6
18 20/15 15/10 9/7 15/10 9/7 6/4
19 15/10 10/8 7/6 8/6 6/4 4/2
20 12/10 10/8 5/4 8/6 6/4 4/2)";

constexpr const char* kZone09 = R"(
1 10/2 5/2 3/1 10/2 5/2 3/1
2 12/2 7/2 5/2 9/2 5/2 4/2
3 12/2 7/2 5/2 10/2 5/2 4/2
4-6 7/2 4/2 3/2 6/2 3/2 2/2
7 7/2 4/2 3/2 6/2 3/2 7/5
8 8/5 4/3 2/2 5/4 3/2 2/2
9 12/7 7/3 5/2 8/6 4/2 3/2
10 12/7 7/4 5/2 9/6 5/2 3/2
11 15/8 8/5 5/2 10/8 7/2 3/2
12 15/9 8/5 5/2 10/8 7/2 3/2
13-17 15/9 10/5 5/2 10/8 7/2 3/2
18 8/7 4/4 2/2 8/6 3/2 1/1
19 8/6 4/4 2/2 7/5 3/2 1/1
20 8/5 4/4 2/2 7/5 3/2 1/1)";

constexpr const char* kZone10 = R"(
1 10/2 5/2 3/1 10/2 5/2 3/1
2 20/3 10/2 4/1 10/3 4/2 2/1
3 25/3 15/2 7/1 12/3 6/2 3/1
4-7 5/3 2/2 1/1 4/3 2/2 1/1
8 6/3 4/2 2/1 3/3 2/2 1/1
9-10 10/3 8/2 4/1 4/3 2/2 1/1
11-12 20/3 10/2 8/1 6/3 4/2 2/1
13 30/3 15/2 12/1 10/3 8/2 4/1
14 20/3 10/2 8/1 8/3 6/2 2/1
15 20/3 10/2 8/1 10/3 8/2 2/1
16 20/3 10/2 8/1 8/3 6/2 2/1
17 15/3 10/2 4/1 8/3 6/2 2/1
18 5/3 2/2 2/1 3/3 2/2 1/1
19-20 3/3 2/2 2/1 3/3 2/2 1/1)";

constexpr const char* kZone14 = R"(
1 30/25 20/16 10/8 30/25 20/16 10/8
2 25/20 20/15 10/8 15/15 10/8 8/5
3 25/20 20/15 10/8 15/15 12/10 8/5
4-7 20/15 15/10 8/6 10/10 8/7 7/5
8 20/15 15/12 10/8 12/12 10/8 6/4
9 25/20 20/15 10/8 15/15 12/10 8/5
10 20/15 15/12 10/8 12/12 10/8 6/4
11-17 25/20 20/15 10/8 15/15 12/10 8/5
18 20/15 15/10 10/7 12/10 10/8 6/5
19 15/12 10/8 8/6 8/8 8/7 6/5
20 15/10 10/7 7/5 8/6 6/5 5/4)";

constexpr const char* kZone15 = R"(
1 30/25 20/16 10/8 20/15 15/10 10/5
2 25/20 20/15 10/8 15/15 10/8 8/5
3 25/20 20/15 10/8 15/15 12/10 8/5
4-7 20/15 15/10 8/6 10/10 8/7 7/5
8 20/15 15/12 10/8 12/12 10/8 6/4
9 25/20 20/15 10/8 15/15 12/10 8/5
10 20/15 15/12 10/8 12/12 10/8 6/4
11-17 25/20 20/15 10/8 15/15 12/10 8/5
18 20/15 15/10 10/7 12/10 10/8 6/5
19 15/12 10/8 8/6 8/8 8/7 6/5
20 15/10 10/7 7/5 8/6 6/5 5/4)";

// The one table with three numbers to a set: QSOs, DXCCs, regions. It needs zone16 in its group,
// since only then does the step compare the third number. A region threshold of 0 is met without
// any region.
constexpr const char* kZone16 = R"(
1 30/4/5 20/3/3 10/3/0 20/4/3 15/4/2 8/3/0
2-3 30/4/4 20/4/2 10/4/1 20/4/3 15/4/2 8/3/0
4-7 25/4/3 15/4/2 10/4/1 20/4/1 15/4/1 8/3/0
8 30/4/3 20/4/2 10/3/0 20/3/2 15/3/1 5/3/0
9 30/4/4 20/4/3 10/4/1 20/4/3 15/4/2 8/3/0
10 30/4/4 20/4/3 10/4/1 20/3/3 15/4/2 8/3/0
11-17 30/4/4 20/4/3 10/4/1 20/4/3 15/4/2 8/3/0
18 25/4/1 20/4/1 10/3/0 20/4/1 15/4/1 8/3/0
19 20/4/1 15/4/1 10/3/0 15/4/1 10/4/1 8/3/0
20 20/4/1 15/4/1 7/3/0 12/4/1 8/3/0 5/2/0)";

constexpr const char* kZone17 = R"(
1 30/6 20/4 10/2 25/5 20/4 5/2
2-3 30/6 20/4 10/2 25/5 15/3 5/2
4-7 25/5 15/4 10/2 20/5 10/3 5/2
8 20/5 15/4 10/2 18/4 10/3 5/2
9 25/6 18/4 10/2 25/5 12/3 5/2
10 20/5 18/4 10/2 20/5 12/3 5/2
11-17 30/6 20/4 10/2 25/5 15/3 5/2
18 25/5 15/4 10/2 20/4 12/3 5/2
19 20/4 10/3 8/2 15/4 8/3 5/2
20 20/4 10/3 8/2 12/4 8/3 5/2)";

constexpr const char* kZone18 = R"(
1 30/8 20/6 10/4 20/6 15/5 8/4
2 30/8 20/6 10/4 15/6 10/5 7/3
3 30/8 20/6 10/4 20/6 15/5 8/4
4-7 25/7 15/5 8/4 12/5 8/4 6/3
8 15/5 15/4 8/4 10/5 10/4 5/3
9 20/6 18/4 10/4 15/6 15/5 7/3
10 30/7 15/6 6/4 20/6 12/4 6/3
11-17 30/8 20/6 10/4 20/6 15/5 8/4
18 25/7 20/6 10/3 17/5 10/4 7/3
19 15/6 15/6 7/3 12/4 10/3 5/2
20 15/6 15/6 5/3 10/4 8/3 4/2)";

constexpr const char* kZone19 = R"(
1-3 30/7 20/5 10/3 20/6 10/4 5/2
4-7 25/6 15/5 8/3 15/6 8/4 5/2
8 20/6 15/4 7/2 15/5 8/3 5/2
9 30/7 20/5 10/3 20/6 10/4 5/2
10 25/6 15/4 8/2 20/6 8/4 5/2
11-17 30/7 20/5 10/3 20/6 10/4 5/2
18 25/5 20/4 8/3 15/5 8/4 5/2
19 20/5 15/4 7/3 10/5 8/4 5/2
20 15/5 10/4 7/3 8/4 6/3 4/2)";

constexpr const char* kZone20 = R"(
1 30/15 20/10 10/7 20/12 10/10 8/6
2-3 30/14 20/10 10/7 20/12 10/8 8/5
4-7 25/13 18/10 10/7 18/12 10/8 8/5
8 20/13 15/10 8/6 15/12 10/7 7/5
9 30/14 20/10 10/7 20/12 10/8 8/5
10 25/13 18/10 10/6 15/12 10/7 7/5
11-17 30/14 20/10 10/7 20/12 10/8 8/5
18 25/13 15/9 10/7 20/12 10/8 8/5
19 20/12 12/8 10/7 15/12 8/7 7/5
20 15/12 10/8 10/7 12/10 8/7 7/5)";

// Regional tables are written by award index: their positions count from the group's first index.
const LadderGroup kRegional[] = {
    {64, 83, " baltic sea DXCCs", kThree, kBalticSea},
    {84, 103, " black sea DXCCs", kThree, kBlackSea},
    {124, 143, " european countries", kFive, kEuropeanCountries},
    {184, 203, " scandinavian DXCCs", kThree, kScandinavia},
};

// These tables count positions from 1, not award indexes, so one text can serve several groups:
// kZone04 is used for zones 04 and 05, kZone10 for zones 10 to 13. A change to such a table
// changes all groups that name it.
const LadderGroup kZones[] = {
    {443, 462, " DXCCs from CQ zone 01", kThree, kZone01, Own_Everyone},
    {463, 482, " DXCCs from CQ zone 02", kThree, kZone02, Own_Continent, "NA"},
    {483, 502, " DXCCs from CQ zone 03", kThree, kZone03, Own_Continent, "NA"},
    {523, 542, " DXCCs from CQ zone 04", kThree, kZone04, Own_Continent, "NA"},
    {543, 562, " DXCCs from CQ zone 05", kThree, kZone04, Own_Continent, "NA"},
    {592, 611, " DXCCs from CQ zone 06", kThree, kZone06, Own_Everyone},
    {612, 631, " DXCCs from CQ zone 07", kThree, kZone07, Own_Continent, "NA"},
    {632, 651, " DXCCs from CQ zone 08", kThree, kZone08, Own_Continent, "NA"},
    {652, 671, " DXCCs from CQ zone 09", kThree, kZone09, Own_Continent, "NA"},
    {672, 691, " DXCCs from CQ zone 10", kThree, kZone10, Own_Continent, "NA"},
    {692, 711, " DXCCs from CQ zone 11", kThree, kZone10, Own_Continent, "SA"},
    {712, 731, " DXCCs from CQ zone 12", kThree, kZone10, Own_Continent, "SA"},
    {732, 751, " DXCCs from CQ zone 13", kThree, kZone10, Own_Continent, "SA"},
    {204, 223, " DXCCs from CQ zone 14", kThree, kZone14},
    {224, 243, " DXCCs from CQ zone 15", kThree, kZone15},
    {244, 263, "", kThree, kZone16, Own_Continent, "EU", true},
    {264, 283, " DXCCs from CQ zone 17", kThree, kZone17, Own_Continent, "AS"},
    {284, 303, " oblasts from CQ zone 18", kThree, kZone18, Own_Continent, "AS"},
    {304, 323, " oblasts from CQ zone 19", kThree, kZone19, Own_Continent, "AS"},
    {324, 343, " DXCCs from CQ zone 20", kThree, kZone20, Own_Zone20Call},
};

struct ParsedGroup {
  const LadderGroup* group;
  std::vector<ThresholdRow> rows;  // by position
};

// Parsed on the first call and kept for the life of the program. Nothing alters the vector
// afterwards, so pointers into it, as LadderGroupOf returns them, stay valid.
const std::vector<ParsedGroup>& LadderGroups() {
  static const std::vector<ParsedGroup> groups = [] {
    std::vector<ParsedGroup> g;
    for (const LadderGroup& r : kRegional) {
      ParsedGroup p{&r, ParseThresholds(r.table, static_cast<int>(r.classes.size()))};
      // Brings the regional rows to the same positions as the zone rows, so the step needs one
      // lookup. In the group that starts at 64, the row 77-78 has 63 subtracted and becomes 14-15.
      for (ThresholdRow& row : p.rows) row.first -= r.first - 1, row.last -= r.first - 1;
      g.push_back(std::move(p));
    }
    for (const LadderGroup& z : kZones)
      g.push_back({&z, ParseThresholds(z.table, static_cast<int>(z.classes.size()))});
    return g;
  }();
  return groups;
}

// The ranges do not overlap, so the first match is the only one. Null means that the index belongs
// to no ladder.
const ParsedGroup* LadderGroupOf(int index) {
  for (const ParsedGroup& g : LadderGroups())
    if (index >= g.group->first && index <= g.group->last) return &g;
  return nullptr;
}

// One award of a regional or zone ladder.
void LadderAwardStep(EvalRun& run, int, int index) {
  // Example: index 66 falls in the group starting at 64, so its position is 3, which finds the
  // table row written as 66. An operator in EU is measured against 30/8, 15/6, 10/2, others
  // against 15/4, 10/3, 10/2.
  const ParsedGroup* pg = LadderGroupOf(index);
  if (!pg) return;  // registered for the groups' indexes alone
  const LadderGroup& g = *pg->group;
  const std::string sep = index == g.last ? "\r\n" : "";
  panel* a = BeginStep(run, index, false, sep);
  // Even an award that ends early goes through ResetStep, so the progress post is made and the bar
  // keeps up with the number of steps.
  if (!a) return ResetStep(run);
  // The thresholds of the award's position, from the table that applies to the operator.
  const int position = index - g.first + 1;
  const bool own = OwnAreaHolds(g);
  // Filled from class III or V up to class I, the order LadderStep needs. The row ranges of a
  // table must not overlap: a position matched twice would put its classes in twice.
  std::vector<LadderClass> lowestFirst;
  for (const ThresholdRow& r : pg->rows)
    if (position >= r.first && position <= r.last) {
      const std::vector<Counts>& set = own ? r.own : r.other;
      for (size_t c = set.size(); c-- > 0;) lowestFirst.push_back({g.classes[c], set[c]});
    }
  // Column 6 supplies the entities, column 7 the regions of the zone 16 ladder, which is why that
  // ladder also lists column 7 in its report.
  Distinct entities, regions;
  const RowColumns columns = g.zone16 ? RowColumns{{5, 9}, {6, 5}, {7, 0}} : RowColumns{{5, 9}, {6, 0}};
  const int64_t qsos = QueryReport(run, *a, AwardViewName(Club_AGB, index, a->award), columns, [&](const ViewRowReader& row) {
    // Add must be evaluated for zone 16 as well, since the DXCC count comes from it; that is why
    // it stands first in the condition. The score is the number of distinct entities for the other
    // ladders, and the number of QSOs for zone 16.
    if (entities.Add(row.Text(6)) && !g.zone16) ++a->score;
    // Rows without a region still count as QSOs but must not add the empty text as one more
    // region.
    if (g.zone16 && !row.Text(7).empty()) regions.Add(row.Text(7));
    if (g.zone16) ++a->score;
  });
  const Counts have{qsos, entities.Count(), regions.Count()};
  // The number of quantities has to agree with the text function: Zone16Text prints three targets,
  // QsosFromText two.
  LadderStep(run, *a, lowestFirst, have, g.zone16 ? 3 : 2, g.zone16 ? Zone16Text : QsosFromText, g.unit);
  // The order up to the end of the step is fixed: class states first, then their removal, then the
  // report, which reads element 0 of ResultLines, then the summary, which reads element 1, and
  // last the reset, which clears both.
  Sanction(*a);
  FinishReport(run, *a, "", false);
  ClubSummary().append(run.ResultLines[1]).append("\r\n").append(sep);
  ResetStep(run);
}

// ---------------------------------------------------------------- single counts

enum SingleKind : uint8_t { Single_ActivationDay, Single_Ladder, Single_KeyWalk };

struct SingleGroup {
  int first = 0, last = 0;
  // May differ from last: the group 563 to 583 has its separator after 582.
  int lastMember = 0;                        // the group separator follows it
  bool emptyCodeGuard = false;
  SingleKind kind = Single_Ladder;
  // Also decides the score: the distinct values are counted into it row by row, while a count of
  // rows is assigned to it after the query.
  bool distinct = false;                     // count distinct values of column 6, else rows
  RowColumns columns = {};
  std::span<const LadderClass> ladder = {};  // Single_Ladder, lowest first
  std::string_view unit = {};                // behind the count
  // Below this count KeyWalk prints the bare count and looks at no class key.
  int64_t minimum = 0;                       // Single_KeyWalk
  bool progressOnceAtEnd = false;            // one progress post after the group's last index
  bool workedLocators = false;               // fills the worked-grid map of the grid statistics
};

// Lowest first, as LadderStep takes them. Reordering would change which class is reported, because
// the last reached entry wins.
constexpr LadderClass kDxEntities[] = {{"25", {25}},   {"50", {50}},   {"100", {100}}, {"150", {150}},
                                       {"200", {200}}, {"250", {250}}, {"300", {300}}, {"MAX", {340}}};
constexpr LadderClass kLatvianLocators[] = {{"IV", {2}}, {"III", {4}}, {"II", {6}}, {"I", {8}}, {"Gold", {10}}};
constexpr LadderClass kLatvianStations[] = {{"V", {10}}, {"IV", {20}}, {"III", {30}}, {"II", {40}}, {"I", {50}}};

const SingleGroup kSingles[] = {
    {.first = 584, .last = 591, .lastMember = 591, .emptyCodeGuard = true, .kind = Single_ActivationDay,
     .distinct = false, .columns = {{5, 0}}},
    {.first = 104, .last = 123, .lastMember = 123, .emptyCodeGuard = false, .kind = Single_Ladder, .distinct = true,
     .columns = {{5, 9}, {6, 0}}, .ladder = kDxEntities, .unit = " DX entities", .progressOnceAtEnd = true},
    {.first = 144, .last = 163, .lastMember = 163, .emptyCodeGuard = false, .kind = Single_KeyWalk, .distinct = false,
     .columns = {{5, 9}, {6, 0}}, .unit = " Grid-Locators", .minimum = 25, .workedLocators = true},
    {.first = 164, .last = 183, .lastMember = 183, .emptyCodeGuard = false, .kind = Single_KeyWalk, .distinct = false,
     .columns = {{5, 9}, {6, 0}}, .unit = " prefixes", .minimum = 50},
    {.first = 563, .last = 583, .lastMember = 582, .emptyCodeGuard = true, .kind = Single_Ladder, .distinct = false,
     .columns = {{5, 6}, {6, 4}}, .ladder = kLatvianLocators, .unit = " latvian GRID locators worked"},
    {.first = 503, .last = 522, .lastMember = 522, .emptyCodeGuard = true, .kind = Single_Ladder, .distinct = false,
     .columns = {{5, 0}}, .ladder = kLatvianStations, .unit = " QSOs with latvian stations"},
};

const SingleGroup* SingleGroupOf(int index) {
  for (const SingleGroup& g : kSingles)
    if (index >= g.first && index <= g.last) return &g;
  return nullptr;
}

// The walk over the award's own class keys (catalogue thresholds) above a minimum.
void KeyWalk(EvalRun& run, panel& a, int64_t count, int64_t minimum, std::string_view unit) {
  // The report and summary lines are still written, with an empty class, so the operator sees the
  // count reached so far.
  if (count < minimum) {
    run.ResultLines[0] = ResultLine("", a.award, "", kLabelWidth, count, unit);
    run.ResultLines[1] = ResultLine("AGB ", a.award, "", kLabelWidth, count, unit);
    return;
  }
  // The keys may come in any order, which is why BestThreshold is kept. With a count of 120 and
  // keys met as 100, then 50, both are set to 1, but 50 is not above 100, so the lines keep class
  // 100. BestThreshold must be 0 on entry; ResetStep of the previous step sees to that.
  for (auto& [key, value] : a.Status) {
    const int64_t v = ClassKeyValue(key);
    if (count >= v) {
      value = 1;
      if (v > run.BestThreshold) {
        run.ResultLines[0] = ResultLine("", a.award, key, kLabelWidth, count, unit);
        run.ResultLines[1] = ResultLine("AGB ", a.award, key, kLabelWidth, count, unit);
        run.BestThreshold = v;
      }
    } else {
      value = 0;
    }
  }
}

void SingleAwardStep(EvalRun& run, int, int index) {
  const SingleGroup* g = SingleGroupOf(index);
  if (!g) return;  // registered for the groups' indexes alone
  const std::string sep = index == g->lastMember ? "\r\n" : "";
  // With progressOnceAtEnd only the group's last index posts. For 104 to 123 that is 123, and it
  // posts even if that award is absent or deselected, because the early return passes post on.
  const bool post = !g->progressOnceAtEnd || index == g->last;
  panel* a = BeginStep(run, index, g->emptyCodeGuard, sep);
  if (!a) return ResetStep(run, post);
  Distinct values;
  // Cleared only after BeginStep has let the award through, so a deselected award leaves the map
  // alone. Each evaluated award starts it afresh; the map ends up with the locators of the latest
  // one, not with a union.
  if (g->workedLocators) Dictionaries->WorkedAgbGrids.clear();
  const int64_t rows = QueryReport(run, *a, AwardViewName(Club_AGB, index, a->award), g->columns, [&](const ViewRowReader& row) {
    if (g->distinct && values.Add(row.Text(6))) ++a->score;
    if (g->workedLocators) Dictionaries->WorkedAgbGrids[std::string(row.Text(6))] = "";
  });
  // For a ladder over distinct values three QSOs with one entity count 1; without distinct they
  // count 3.
  const int64_t count = g->distinct ? values.Count() : rows;
  if (!g->distinct) a->score = count;
  switch (g->kind) {
    case Single_ActivationDay: {
      // One fixed class: 24 QSOs give a line with an empty class and "24/25", 25 give class 25.
      // The report line ends in a line break, the summary line does not, because it gets one when
      // it is appended below.
      const bool reached = count >= 25;
      const std::string_view key = reached ? "25" : "";
      run.ResultLines[0] = ResultLine("", a->award, key, kLabelWidth, count, "/25 QSOs at Activation Day\r\n");
      run.ResultLines[1] = ResultLine("AGB ", a->award, key, kLabelWidth, count, "/25 QSOs at Activation Day");
      a->Status["25"] = reached ? 1 : 0;
      break;
    }
    case Single_Ladder:
      // Only the first quantity is compared, so the two zeros are mere filling.
      LadderStep(run, *a, g->ladder, Counts{count, 0, 0}, 1, SingleCountText, g->unit);
      break;
    case Single_KeyWalk:
      run.ResultLines[0].clear();
      KeyWalk(run, *a, count, g->minimum, g->unit);
      break;
  }
  Sanction(*a);
  // KeyWalk lines bring no line end, so those reports ask for the break; they also name the club
  // before the award code in their heading.
  FinishReport(run, *a, g->kind == Single_KeyWalk ? "AGB " : "", g->kind == Single_KeyWalk);
  ClubSummary().append(run.ResultLines[1]).append("\r\n").append(sep);
  ResetStep(run, post);
}

// ---------------------------------------------------------------- member awards

struct MemberGroup {
  int first, last;
};
// Two ranges, because each is sorted and closed with a separator on its own.
constexpr MemberGroup kMemberGroups[] = {{344, 430}, {431, 442}};

const MemberGroup* MemberGroupOf(int index) {
  for (const MemberGroup& g : kMemberGroups)
    if (index >= g.first && index <= g.last) return &g;
  return nullptr;
}

// The minimum passed to KeyWalk. From 431 on it is 5; below that the lists and the range 379 to
// 430 pick 5 or 2, and what is left, for example 347, needs 25. An index moved in the catalogue
// has to be moved in these lists as well.
int64_t MembersRequired(int index) {
  if (index >= 431) return 5;
  const std::string i = Str(index);
  if (IsInList(i, "346,352,353,354,355,358,362,363,364,365,366,367,368,369,370,371,372,373,374,375,376,377,378", ","))
    return 5;
  if (IsInList(i, "357,359,360,361", ",") || (index >= 379 && index <= 430)) return 2;
  return 25;
}

// The run walks a member group in the order of its award codes (a stable sort);
// the group separator follows the award whose code sorts last.
int LastByCode(const MemberGroup& g) {
  int last = g.first;
  for (int i = g.first; i <= g.last; ++i) {
    const panel* p = AwardPanel(*Clubs, Club_AGB, i);
    const panel* best = AwardPanel(*Clubs, Club_AGB, last);
    // "Greater or equal" lets the higher index win among equal codes, as a stable sort would leave
    // it last. Absent panels are passed over; if the first award is absent, the first one present
    // takes its place. With no panel at all the result is the group's first index.
    if (p && (!best || p->award >= best->award)) last = i;
  }
  return last;
}

void MemberAwardStep(EvalRun& run, int, int index) {
  const MemberGroup* g = MemberGroupOf(index);
  if (!g) return;  // registered for the groups' indexes alone
  // Worked out from the codes, not from the highest index, since the steps of a group do not run
  // in index order. Deselected awards take part, as BeginStep writes the separator for them too.
  const std::string sep = index == LastByCode(*g) ? "\r\n" : "";
  panel* a = BeginStep(run, index, false, sep);
  if (!a) return ResetStep(run);
  // Every row counts, with no test for repeated members here. The score is then used as the count
  // in KeyWalk, so it has to be 0 when the step begins.
  QueryReport(run, *a, AwardViewName(Club_AGB, index, a->award), RowColumns{{5, 9}, {6, 0}},
              [&](const ViewRowReader&) { ++a->score; });
  run.ResultLines[0].clear();
  KeyWalk(run, *a, a->score, MembersRequired(index), " AGB members");
  Sanction(*a);
  FinishReport(run, *a, "AGB ", true);
  ClubSummary().append(run.ResultLines[1]).append("\r\n").append(sep);
  ResetStep(run);
}

// ---------------------------------------------------------------- band-split awards

constexpr std::string_view kLongBandList = "BASIC,160M,80M,60M,40M,30M,20M,17M,15M,12M,10M,6M,4M,2M";
// Same order as the start of the long list. "BASIC" has to stay first in both, because the step
// takes the score and the report rows from position 1.
constexpr std::string_view kShortBandList = "BASIC,160M,80M,60M,40M,30M,20M,17M,15M,12M,10M";

// Selects what counts as an entity in BandSplitStep and how BandUnit words it: starred calls,
// DXCCs with continents, DXCCs of one continent, or stations.
enum BandRole : uint8_t { Role_Member, Role_World, Role_Continent, Role_Stations };

struct RoleInfo {
  BandRole role;
  std::string_view adjective;  // the continent awards' word before "DXCCs"
};
// By position within a mode's group of nine.
constexpr RoleInfo kRoles[] = {{Role_Member, ""},           {Role_World, ""},
                               {Role_Continent, " african"}, {Role_Stations, ""},
                               {Role_Continent, " asian"},   {Role_Continent, " european"},
                               {Role_Continent, " northamerican"}, {Role_Continent, " oceanian"},
                               {Role_Continent, " southamerican"}};

// Requirements per award: "bands qsos/entities" entries, "*" for the bands not named.
struct BandRequirement {
  std::string_view awards;  // comma-separated indexes
  std::string_view bands;   // "BASIC,20M 5/2; 17M,15M 4/2; * 2/2"
  int64_t continents = 0;   // world role
};
// Award 47 (world, JT9) on 60M and 40M: 40 QSOs, as the member and Asia awards of its group ask on those bands.
constexpr BandRequirement kRequirements[] = {
    {"10,19,28,55", "160M 30/1; 60M 40/1; * 50/1"},
    {"37", "BASIC 50/2; 160M 30/1; 60M 40/1; * 50/1"},
    {"46", "BASIC 50/2; 160M 15/1; 80M 20/1; 60M,40M 30/1; * 40/1"},
    {"11,20,29,56", "160M 30/10; * 70/10", 3},
    {"38", "BASIC 150/45; 160M 30/30; * 70/45", 4},
    {"47", "BASIC 100/10; 160M 15/10; 80M 25/10; 60M,40M 40/10; * 50/10", 4},
    {"12,21,30,57", "160M 5/2; * 10/2"},
    {"39", "BASIC 25/5; 160M 5/3; * 10/5"},
    {"48", "BASIC 25/5; 160M 5/2; 80M 7/2; * 10/2"},
    {"13,22,31,40,49,58", "BASIC,20M 5/2; 17M,15M 4/2; 40M,30M,12M,10M 3/2; 160M,80M,60M 2/2; 6M,4M,2M 0/2"},
    {"14,23,32,59", "160M 20/5; * 50/5"},
    {"41", "160M 20/5; * 50/6"},
    {"50", "BASIC 50/5; 160M 15/5; 80M 25/5; 60M,40M 20/5; * 30/5"},
    {"15,24,33,60", "160M 30/20; * 50/20"},
    {"42", "BASIC 100/25; 160M 30/15; * 50/25"},
    {"51", "BASIC 50/25; 160M 20/5; 80M 30/10; * 40/10"},
    {"16,25,34,43,61,18,27,36,45,63", "160M 10/3; 80M,60M 20/4; 40M,30M 40/5; * 50/5"},
    {"52", "160M 10/3; 80M 20/4; 40M 25/5; * 40/5"},
    {"54", "160M 10/3; 80M 20/4; 40M 25/5; * 30/5"},
    {"17,26,35,62", "160M 4/2; 80M,60M 5/2; 40M,30M 7/3; * 10/3"},
    {"44", "BASIC 25/3; 160M 4/2; 80M,60M 5/2; 40M,30M 7/3; * 10/3"},
    {"53", "BASIC 25/3; 160M 4/2; 80M 5/2; 60M,40M 7/3; * 10/3"},
};

struct Needs {
  int64_t qsos = 0, entities = 0, continents = 0;
};

// The entry naming the band, else the "*" entry.
Needs BandNeeds(int index, std::string_view key) {
  Needs n;
  for (const BandRequirement& r : kRequirements) {
    if (!IsInList(Str(index), r.awards, ",")) continue;
    n.continents = r.continents;
    std::string chosen;
    // An entry that names the band ends the search, while "*" is only remembered. The position of
    // "*" within the text therefore does not matter.
    for (int64_t e = 1, count = CountFields(r.bands, ";"); e <= count; ++e) {
      const std::string entry = TrimSpaces(GetField(r.bands, e, ";"));
      const std::string bands = GetField(entry, 1, " ");
      if (IsInList(key, bands, ",")) {
        chosen = entry;
        break;
      }
      if (bands == "*") chosen = entry;
    }
    const std::string values = GetField(chosen, 2, " ");
    size_t i = 0;
    n.qsos = NumberAt(values, i);
    // The increment steps over the "/" between the two numbers.
    if (i < values.size()) n.entities = NumberAt(values, ++i);
    break;
  }
  return n;
}

// Unlike the units of the ladders, each of these texts ends the line itself. The same line goes
// into the report and the summary, so neither place may add another line end.
std::string BandUnit(const RoleInfo& role, int64_t entities, const Needs& need, int64_t continents) {
  switch (role.role) {
    case Role_Member:
      return " QSOs and " + Str(entities) + "/" + Str(need.entities) + " AGB member\r\n";
    case Role_World:
      return " QSOs From " + Str(entities) + "/" + Str(need.entities) + " DXCCs in " + Str(continents) + "/" +
             Str(need.continents) + " continents\r\n";
    case Role_Stations:
      return " QSOs with " + Str(entities) + "/" + Str(need.entities) + " antarctic Stations\r\n";
    case Role_Continent:
      return " QSOs From " + Str(entities) + "/" + Str(need.entities) + std::string(role.adjective) + " DXCCs\r\n";
  }
  return {};
}

std::string_view BandListOf(int index) {
  // Each mode has nine awards in a row from index 10 on. Index 33 gives 23 / 9 = 2, JS8, and so
  // the long list; index 47 gives 37 / 9 = 4, JT9, and the short one.
  const int group = (index - 10) / 9;  // FT4, FT8, JS8, JT65, JT9, T10
  return group == 0 || group == 2 || group == 5 ? kLongBandList : kShortBandList;
}

std::string BandViewName(int index, const std::string& code, const std::string& key) {
  // "BASIC" is the award as a whole and uses the view of the plain code; a band adds its key, as
  // in code-20M. Step and plan both call this, so that the views read ahead are the ones queried
  // later.
  return key == "BASIC" ? AwardViewName(Club_AGB, index, code) : AwardViewName(Club_AGB, index, code + "-" + key);
}

void BandSplitStep(EvalRun& run, int, int index) {
  if (index < 10 || index > 63) return;  // registered for these alone
  panel* a = AwardPanel(*Clubs, Club_AGB, index);
  // The opening of BeginStep is written out here because the line for a deselected award is worded
  // differently in this family and depends on the index.
  StartAwardStep(run, a ? a->award : std::string());
  if (!a) return ResetStep(run);
  if (a->check != 0) {
    if (index >= 62)
      ClubSummary().append(CodeField("AGB ", a->award, "", kLabelWidth)).append("Not checked\r\n");
    else
      ClubSummary().append(CodeField("", a->award, "", kLabelWidth)).append(index == 33 ? "not checked\r\n\r\n" : "not checked\r\n");
    return ResetStep(run);
  }
  ++run.stepsEvaluated;
  // Index 32 gives 22 % 9 = 4, the asian entry. The order of kRoles must therefore follow the
  // order of the awards within a mode.
  const RoleInfo& role = kRoles[(index - 10) % 9];
  const std::string list(BandListOf(index));
  const int64_t positions = CountFields(list, ",");
  for (int64_t p = 1; p <= positions; ++p) {
    const std::string key = GetField(list, p, ",");
    auto state = a->Status.find(key);
    // The award's own Status decides which bands it has. A band without a key there is neither
    // queried nor given a line.
    if (state == a->Status.end()) continue;
    const Needs need = BandNeeds(index, key);
    const std::string sep = p == positions ? "\r\n" : "";
    // New for every band, so an entity worked on 20M and 40M counts on both.
    Distinct entities, continents;
    int64_t qsos = 0;
    FastStringBuffer report = FastString_New("");
    const RowColumns columns = role.role == Role_World ? RowColumns{{5, 9}, {6, 6}, {7, 0}} : RowColumns{{5, 9}, {6, 0}};
    QueryView(run, BandViewName(index, a->award, key), [&](const ViewRowReader& row) {
      ++qsos;
      bool added = false;
      switch (role.role) {
        case Role_Member: {
          const std::string_view call = row.Text(1);
          // Only calls that end in a star count as members. The QSO counter above has already
          // taken the row, so QSOs with other stations still count towards the QSO target.
          if (!call.empty() && call.back() == '*') added = entities.Add(call);
          break;
        }
        case Role_Stations: added = entities.Add(row.Text(1)); break;
        // A world award needs both counts from the same row, hence the fall through to the entity
        // count.
        case Role_World: continents.Add(row.Text(7)); [[fallthrough]];
        case Role_Continent: added = entities.Add(row.Text(6)); break;
      }
      // Leaves this row only, not the step. The bands after "BASIC" just count; adding to the
      // score or the report there would take QSOs a second time.
      if (p != 1) return;
      // Member awards score every QSO, the others one per new entity. The list below is not tied
      // to this: it takes every row of the "BASIC" view.
      if (role.role == Role_Member || added) ++a->score;
      AppendResultRow(run, report, columns, row);
    });
    if (p == 1) a->Text["0"] = FastString_Get(report);
    // All targets must be met together; the continents are asked of world awards alone. For award
    // 47 on 40M, 45 QSOs from 12 DXCCs in 3 continents fail, since 4 continents are needed.
    const bool reached = entities.Count() >= need.entities && qsos >= need.qsos &&
                         (role.role != Role_World || continents.Count() >= need.continents);
    const std::string line = CodeField("", a->award, key, kLabelWidth) + Str(qsos) + "/" + Str(need.qsos) +
                             BandUnit(role, entities.Count(), need, continents.Count());
    a->Status.find(key)->second = reached ? 1 : 0;
    // The report names reached bands only, the summary every band with its counts.
    run.ResultLines[0] = reached ? line : std::string();
    run.ResultLines[1] = line;
    // Repeated for each band, because the line above has just written a new state that a sanction
    // must clear again.
    Sanction(*a);
    auto text = a->Text.find("0");
    // "BASIC" builds the report and leaves it ending in its result line, so each later reached
    // band can simply be added behind it. If "BASIC" had no rows there is no report, and the band
    // results appear in the summary alone.
    if (text != a->Text.end() && !text->second.empty()) {
      if (p == 1)
        FinishReport(run, *a, "", false);
      else
        text->second.append(run.ResultLines[0]);
    }
    ClubSummary().append(run.ResultLines[1]).append(sep);
    run.ResultLines[0].clear();
    run.ResultLines[1].clear();
  }
  ResetStep(run);
}

// ---------------------------------------------------------------- read-ahead plans

void PlanOne(EvalRun& run, int index, bool guard, std::vector<std::string>& views) {
  // This test also makes the dereference below valid, as it is false for an absent panel.
  if (!WantsAward(run, index, guard)) return;
  views.push_back(AwardViewName(Club_AGB, index, AwardPanel(*Clubs, Club_AGB, index)->award));
}

// The guard flag in each plan must equal the one its step hands to BeginStep: false for ladders
// and members, the group's own value for the single counts.
void PlanLadder(EvalRun& run, int, int index, std::vector<std::string>& views) { PlanOne(run, index, false, views); }
void PlanMember(EvalRun& run, int, int index, std::vector<std::string>& views) { PlanOne(run, index, false, views); }
void PlanSingle(EvalRun& run, int, int index, std::vector<std::string>& views) {
  if (const SingleGroup* g = SingleGroupOf(index)) PlanOne(run, index, g->emptyCodeGuard, views);
}
void PlanBandSplit(EvalRun& run, int, int index, std::vector<std::string>& views) {
  if (!WantsAward(run, index, false)) return;
  const panel& a = *AwardPanel(*Clubs, Club_AGB, index);
  const std::string list(BandListOf(index));
  for (int64_t p = 1, n = CountFields(list, ","); p <= n; ++p) {
    const std::string key = GetField(list, p, ",");
    // Same test as in the step: one view for each band the award has a state for.
    if (a.Status.count(key)) views.push_back(BandViewName(index, a.award, key));
  }
}

}  // namespace

// Together the loops cover the indexes 10 to 751 without gap or overlap, each with its step and
// the matching plan. A new group must take indexes that no other family holds, and the range test
// inside BandSplitStep has to follow any change to the first loop.
void RegisterAgbSteps(ClubSteps& steps) {
  steps.stepViewPrefix = "AGB ";
  for (int i = 10; i <= 63; ++i) RegisterStep(steps, i, BandSplitStep, PlanBandSplit);
  // The first call of LadderGroups, here, parses all threshold tables before a step runs.
  for (const ParsedGroup& g : LadderGroups())
    for (int i = g.group->first; i <= g.group->last; ++i) RegisterStep(steps, i, LadderAwardStep, PlanLadder);
  for (const SingleGroup& g : kSingles)
    for (int i = g.first; i <= g.last; ++i) RegisterStep(steps, i, SingleAwardStep, PlanSingle);
  for (const MemberGroup& g : kMemberGroups)
    for (int i = g.first; i <= g.last; ++i) RegisterStep(steps, i, MemberAwardStep, PlanMember);
}
