#pragma once
// The award evaluation block: one award step of a run, shared by every club.
// A club file describes its awards as families of AwardRow (a family gives the
// club, view prefix and sanction club once; each row, written with designated
// initialisers, gives one award's parameters and hooks) and registers the
// families and any steps of its own per award index; the run calls the steps in
// the club's evaluation order.
#include "core/Constants.h"
#include "evaluation/CheckLog.h"
#include "core/Structures.h"
#include "foundation/FastString.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct ViewPrefetch;

// The rows of one view, read ahead: per cell its text and its integer value as
// SQLite converts it. The texts stand one after the other in `chars`; cell k
// ends at ends[k] (one allocation per view instead of one per cell).
struct PrefetchedRows {
  int columns = 0;
  size_t count = 0;
  std::string chars;
  std::vector<size_t> ends;
  std::vector<int64_t> integer;
  std::string error;  // why the query failed before its end ("" when it ran through)
};

// The run's working set: one for the whole run, each step clears what it used.
struct EvalRun {
  sqlite3* db = nullptr;
  ViewPrefetch* prefetch = nullptr;  // read-ahead of the planned view queries, or none
  int64_t ProgressCount = 0;
  std::string CheckedForText;
  std::array<std::string, 16> ResultLines{};
  std::array<std::string, 16> WorkTexts{};  // scratch of single steps, cleared by them
  std::array<int64_t, 16> WorkNumbers{};
  int64_t BestThreshold = 0;
  std::string label;  // the lines' name of the award in a group with a base award (AwardRow::viewBase)
  int64_t StartDate = 0;  // the run's one clock reading (date number), behind CheckedForText
  // Why a statement of the run failed (the first failure): its results would
  // be others than the log's, so the run ends with this error instead.
  std::string error;
  // figures
  int64_t progressPosts = 0;
  int64_t stepsEvaluated = 0;
  int64_t queries = 0;
  int64_t prefetched = 0;
};

// One column of a result row: view column and width (0: the text's own length);
// a non-empty text is written as it stands in place of a view column.
struct RowColumn {
  int16_t column;
  int16_t width;
  std::string_view text = {};
  bool markFirst = false;  // "*" after the value on its first row (values seen: WorkTexts[0])
  std::string_view starWhen = {};  // a value exactly like this is written with "*" behind it
};
// The columns listed after the standard four (1:20, 2:12, 3:7, 4:6): at most
// four, so that a result row stays within nine entries with its line break.
struct RowColumns {
  std::array<RowColumn, 4> column{};
  int count = 0;
  constexpr RowColumns() = default;
  constexpr RowColumns(std::initializer_list<RowColumn> list) {
    for (const RowColumn& c : list) {
      if (count == static_cast<int>(column.size())) throw "a result row lists at most four columns after the standard four";
      column[static_cast<size_t>(count++)] = c;
    }
  }
};

// Class_FixedTiersOverMap: every numeric key of the map is set silently first,
// then the fixed tiers set their keys and lines. Class_Ladder: the tiers are the
// award's whole ladder; every line names a target threshold in its unit text
// (see AwardRow::phrase) and the plain line is the ladder's too.
// Class_Own: the row's `classes` function writes the lines and classes itself.
enum ClassRule : uint8_t {
  Class_ThresholdWalk,
  Class_FixedTiers,
  Class_Single,
  Class_None,
  Class_Own,
  Class_FixedTiersOverMap,
  Class_Ladder,
};
enum EmptyCodeGuard : uint8_t { Guard_None, Guard_Before, Guard_After };
// Which label the not-checked line carries: the summary prefix, the own-line
// prefix, or the code alone.
enum NotCheckedLabel : uint8_t { NotChecked_SummaryPrefix, NotChecked_OwnPrefix, NotChecked_Code };
// Lines that never name the class reached (the code alone, whatever the score).
enum HideClass : uint8_t { Hide_None = 0, Hide_OwnLine = 1, Hide_SummaryLine = 2 };

// unit "" = "/" + threshold + the row's tierNoun (or the row's unit without a noun);
// summaryUnit "" = the same unit on the summary line.
struct ClassTier {
  int64_t threshold;
  std::string_view key;
  std::string_view unit = {};
  std::string_view summaryUnit = {};
  std::string_view summaryKey = {};  // the key in the summary line when it differs
  bool summaryWithoutKey = false;    // the summary line names the award alone
};

// Where the group separator (CR LF, a blank line in the club summary) follows the
// summary or not-checked line of the last award of a band group: always, or only
// when the award was evaluated and its code gave a band text.
enum GroupEnd : uint8_t { GroupEnd_None, GroupEnd_Start, GroupEnd_Band };

// Where the ladder's unit text says "station" instead of "stations" (besides a target of 1).
enum StationWord : uint8_t {
  Word_Stations,
  Word_AtFirstThreshold,  // both lines, while the target is the first threshold
  Word_ReportBelow,       // the result line only, below the first threshold
};

// Capped special rows: a row whose flag column is set counts only while the
// number taken stays below the cap of the band that holds the score so far.
struct ViewRowReader;
struct CapBand {
  int64_t low, high, cap;  // [low, high) of the score
};
enum SpecialStop : uint8_t { Special_Stop, Special_Skip };
struct SpecialRows {
  int flagColumn = 7;
  bool (*special)(const ViewRowReader&, int column) = nullptr;  // is the row special
  int separatorWidth = 60;
  // Empty: every special row is listed below the separator and counted apart
  // (WorkNumbers[1]) instead of in the score.
  std::span<const CapBand> bands = {};
  SpecialStop atStop = Special_Stop;  // no band holds the score
  bool stopAtCap = false;             // the cap reached ends the reading too
  bool star = false;                  // special rows show "*" in place of their last column
  bool bonus = false;                 // special rows add nothing; 10 points per 5 taken
};

// A row of a view as the block reads it: from a statement, or read ahead.
struct ViewRowReader {
  sqlite3_stmt* stmt = nullptr;
  const PrefetchedRows* rows = nullptr;
  size_t row = 0;
  std::string_view Text(int column) const;  // "" for NULL or a missing column
  int64_t Integer(int column) const;
};

inline constexpr std::string_view CRLF = "\r\n";
inline constexpr std::string_view CRLF2 = "\r\n\r\n";

inline constexpr int CountRows = -1;     // one per row
inline constexpr int CountNothing = -2;  // rows are listed, not counted

// The not-checked text of most clubs' rows (the row's default is lower case).
inline constexpr std::string_view kNotChecked = "Not checked";
// Result columns after the standard four that several clubs' rows use.
inline constexpr RowColumns L_5_6_7{{5, 9}, {6, 10}, {7, 0}};
inline constexpr RowColumns L_5_6{{5, 9}, {6, 0}};
// A single class under the award's own code (the tier's key "" is the code).
template <int64_t T>
inline constexpr ClassTier kOwnCode[] = {{T, ""}};
// The bands of the five-band awards and the bands that extend them.
inline constexpr const char* kFiveBands[] = {"10M", "15M", "20M", "40M", "80M"};
inline constexpr const char* kExtraBands[] = {"6M", "12M", "17M", "30M", "60M", "160M"};

struct AwardFamily;

// Parameters of one award step. Members are in the order rows name them.
struct AwardRow {
  int index = 0;                       // award index in the club's row of the award table
  std::string_view label = {};         // fixed label of the lines and the heading instead of the code
  int countColumn = CountRows;         // CountRows, CountNothing or the integer column summed
  RowColumns columns = {};             // listed after the standard four
  int64_t entry = 0;                   // below it the plain line is written
  std::string_view unit = {};          // behind the score
  std::string_view tierNoun = {};      // tier units "/" + threshold + noun (see ClassTier)
  std::string_view keyUnit = {};       // non-empty: the class line ends score + "/" + key + keyUnit
  int w0 = 20;                         // code field of the award's own line
  int w1 = 20;                         // code field of the summary line
  std::string_view summaryPrefix = {};  // non-empty: separate summary line (element 1) with it
  std::string_view ownPrefix = {};     // in front of the code on the award's own line
  bool separateSummary = false;        // element 1 even without a prefix
  std::string_view summaryEnd = CRLF2;
  std::string_view notChecked = "not checked";
  std::string_view notCheckedEnd = CRLF2;
  NotCheckedLabel notCheckedLabel = NotChecked_SummaryPrefix;
  ClassRule rule = Class_ThresholdWalk;
  // Class_FixedTiers (the plain line below the first); Class_Single uses tiers[0]
  // (key "" = the code) and a sanction clears only that key.
  std::span<const ClassTier> tiers = {};
  uint8_t hideClass = Hide_None;
  const SpecialRows* special = nullptr;  // the capped special-row rule replaces the plain row loop
  std::string_view reportPrefix = {};
  EmptyCodeGuard guard = Guard_None;
  bool plainSummaryUnprefixed = false;  // below its class the summary line is the result line
  std::string_view phrase = {};         // Class_Ladder: "/T stations " + phrase + " worked"
  StationWord word = Word_Stations;
  // Rules of single awards (nullptr: none).
  bool (*skipAfterStart)(EvalRun&) = nullptr;               // true: only the progress post follows
  void (*onRow)(EvalRun&, const ViewRowReader&) = nullptr;  // sees every row after counting it
  bool (*classesAllowed)(EvalRun&) = nullptr;               // false: plain line with deniedUnit, no classes
  std::string_view deniedUnit = {};
  std::string_view resultEnd = {};     // appended to the result line only (the summary line never has it)
  int notCheckedWidth = 0;             // code field of the not-checked line; 0: w1
  bool notCheckedNamesCode = false;    // the not-checked line reads prefix + code + "-" + code
  void (*onStart)(EvalRun&) = nullptr;  // before the query of an evaluated award
  void (*classes)(EvalRun&, const AwardFamily&, const AwardRow&, panel&) = nullptr;  // Class_Own
  bool sanctionOwnKeyOnly = false;     // a sanction clears only the key named like the code
  std::string_view secondView = {};    // suffix of a second view the step queries (its view + "sum")
  // Band groups: the band text " on " + the code from character bandPrefix on
  // (without its last character where bandDropLast) + "m band" follows the unit
  // of every line; -1: none. A code not longer than bandPrefix has none.
  int bandPrefix = -1;
  bool bandDropLast = false;
  GroupEnd groupEnd = GroupEnd_None;   // this row is the last of its group
  bool walkFromEntry = false;          // below the entry threshold the map is not walked
  bool noSanction = false;             // the sanction leaves the classes alone
  bool (*skipRow)(const ViewRowReader&) = nullptr;  // a row it returns true for is neither counted nor listed
  std::string_view plainSummaryUnit = {};  // the summary line's unit below the entry threshold where it differs
  std::string_view keyUnitSummary = {};    // the summary line's keyUnit where it differs
  // Non-zero: the award stands in the group of this base award; its view and its
  // lines name base code + "-" + code (the base itself too), its not-checked line the code.
  int viewBase = 0;
  // Replaces the plain row step (count, list, onRow): the row's own counting and
  // listing; false ends the reading.
  bool (*readRow)(EvalRun&, const AwardRow&, const ViewRowReader&, FastStringBuffer&, panel&) = nullptr;
  void (*afterRows)(EvalRun&, panel&) = nullptr;  // after the rows, before the lines and classes
  std::string_view reportHead = {};    // written in front of the rows (a column heading)
  std::string_view reportEnd = CRLF;   // after the result line in the report
  std::string_view view = {};          // the view's code whatever the award code ("" = the code)
};

// A family of award rows: what its rows share is given once.
struct AwardFamily {
  int club = 0;
  std::string_view viewPrefix = {};    // the view is viewPrefix + code ("KRV "; "" for CDG/NDG)
  int sanctionClub = 0;
  std::span<const AwardRow> rows = {};
};

// The view of award [club, index] with this code, as the run queries it: the
// prefix of the award's family + code (or + the row's fixed view), the KRV error lists by the words of their
// codes, the fixed "KRV MMPA" for KRV award 10; "" when the run has no view for it.
std::string AwardViewName(int club, int index, std::string_view code);

// Runs the block for award [f.club, r.index].
void EvaluateAwardRow(EvalRun& run, const AwardFamily& f, const AwardRow& r);
// True when the run queries the row's view for this award (the read-ahead plans it).
bool AwardRowQueries(EvalRun& run, const AwardRow& r, const panel& award);
// The number of view columns the row's step needs: the standard ones and the
// counted and flag columns. Layout columns past the view's end print empty (the
// layouts of a few awards list one more column than their view has).
int AwardRowColumnsNeeded(const AwardRow& r);

// The result line of a class or of the plain count, both lines where the row has
// a summary line: own prefix / summary prefix + code [+ "-" + key] + score + unit.
void WriteAwardLines(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, std::string_view unit,
                     std::string_view summaryUnit = {});
// The capped special-row rule for one row; false ends the reading.
bool SpecialRowStep(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report,
                    int64_t& score);
// One result row: the standard four columns, the row's columns and the line break;
// lastText (when given) stands in place of the last listed column.
void AppendResultRow(EvalRun& run, FastStringBuffer& buf, const RowColumns& cols, const ViewRowReader& row,
                     std::string_view lastText = {});

// The III, II and I thresholds of an award-manager ladder: a third of the
// managers serving the club (its digit in krvcdg), rounded, two thirds, and all
// of them but the user.
std::array<int64_t, 3> ManagerLadder(char clubDigit);

// Posts the award code into the status bar and counts the step (block step 1).
void StartAwardStep(EvalRun& run, const std::string& code);
// Posts ProgressCount as the progress state (block step 11).
void PostProgress(EvalRun& run);
// "<TAG:length>value", the length in characters.
void AppendAdifField(std::string& out, std::string_view tag, std::string_view value);
// The program line and ADIF header in front of the ADIF texts of the run.
inline constexpr std::string_view kAdifHead =
    "Trophycheck by the Trophycheck developers\r\n<ADIF_VER:4>1.00\r\n<EOH>\r\n";

// Code field: prefix + code [+ "-" + key] + ":", cut or padded with blanks to width.
std::string CodeField(std::string_view prefix, std::string_view code, std::string_view key, int width);
// The code named twice, code + "-" + code, as a label: its "-" stays when the
// code is empty, where an empty key would drop it.
std::string CodeTwice(std::string_view code);
// Result line: code field (prefix + code [+ "-" + key] + ":") cut or padded to
// width, then the score and the unit.
std::string ResultLine(std::string_view prefix, std::string_view code, std::string_view key, int width,
                       int64_t score, std::string_view unit);
// "20M" -> "20m": a band as the result lines write it.
std::string LowerBand(std::string_view band);
// A count as decimal text.
std::string Decimal(int64_t v);
// Numeric value of a class key: its leading decimal number, 0 when none.
int64_t ClassKeyValue(std::string_view key);

// Runs "Select * From " + the quoted view name; calls fn for every row.
// Returns the number of rows; a missing view gives 0 rows, a query that fails
// on the way sets run.error.
template <typename Fn>
int64_t QueryView(EvalRun& run, std::string_view viewName, Fn&& fn);

// A statement of the run stepped to rc: anything but a row or its end is a
// failure, noted in run.error (the first one counts); an interruption by the
// cancel flag is none.
void NoteQueryEnd(EvalRun& run, sqlite3* db, int rc);
// The same for a failure already put into words (a read-ahead helper's).
void NoteQueryFailure(EvalRun& run, const std::string& message);

// "name" with every double quote doubled: a view name as one SQL identifier.
std::string QuotedViewName(std::string_view viewName);
// Prepared statement of "Select * From "view"" (nullptr when the view is missing).
sqlite3_stmt* PrepareViewQuery(sqlite3* db, std::string_view viewName);
// A connection's integer setting (fallback when it cannot be read), and setting one.
int64_t PragmaValue(sqlite3* db, const std::string& name, int64_t fallback = 0);
void SetPragma(sqlite3* db, const std::string& name, int64_t value);

// Read-ahead (ViewPrefetch.cpp): the views the run will query, in its order, are
// run on a few read-only connections while the steps consume the results in
// order, so results, texts and progress are as without it.
// Starts the helpers for these views, as many as the log's contacts gain from
// (none for a small log, where the steps query every view themselves); none
// when the database has no file.
ViewPrefetch* ViewPrefetch_Start(sqlite3* db, std::vector<std::string> views, int64_t contacts);
// Tests: the smallest log that gets helpers (50,000 contacts).
void ViewPrefetch_MinContactsForTests(int64_t contacts);
// The read-ahead rows of the view when it is the next planned one (waits for
// them); nullptr: query it directly. Valid until ViewPrefetch_Release.
const PrefetchedRows* ViewPrefetch_Take(ViewPrefetch* p, std::string_view viewName);
void ViewPrefetch_Release(ViewPrefetch* p);
// Stops and joins the helpers, closes their connections.
void ViewPrefetch_Stop(ViewPrefetch* p);

// Calls fn for a row; a function that returns bool ends the reading with false.
template <typename Fn>
bool CallRowFunction(Fn& fn, const ViewRowReader& row) {
  if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const ViewRowReader&>, bool>)
    return fn(row);
  else {
    fn(row);
    return true;
  }
}

template <typename Fn>
int64_t QueryView(EvalRun& run, std::string_view viewName, Fn&& fn) {
  ++run.queries;
  if (const PrefetchedRows* pre = ViewPrefetch_Take(run.prefetch, viewName)) {
    ++run.prefetched;
    ViewRowReader row{nullptr, pre, 0};
    for (; row.row < pre->count; ++row.row) {
      if ((row.row & 4095) == 4095 && Evaluation_Cancelled()) break;
      if (!CallRowFunction(fn, row)) break;
    }
    if (!pre->error.empty()) NoteQueryFailure(run, pre->error);
    const auto n = static_cast<int64_t>(pre->count);
    ViewPrefetch_Release(run.prefetch);
    return n;
  }
  sqlite3_stmt* st = PrepareViewQuery(run.db, viewName);
  if (!st) return 0;
  int64_t n = 0;
  ViewRowReader row{st, nullptr, 0};
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++n;
    if (!CallRowFunction(fn, row)) break;
  }
  NoteQueryEnd(run, run.db, rc);
  sqlite3_finalize(st);
  return n;
}

// ---------------------------------------------------------------- step registry
using AwardStepFn = void (*)(EvalRun&, int club, int index);
// The views a step of its own will query, in its order (for the read-ahead).
using AwardPlanFn = void (*)(EvalRun&, int club, int index, std::vector<std::string>& views);
struct AwardRowRef {
  const AwardFamily* family = nullptr;
  const AwardRow* row = nullptr;
};
// The steps of one club by award index: each index of the step order
// (EvaluationOrder) has a row or a step of its own.
struct ClubSteps {
  std::vector<AwardStepFn> step;   // a step of its own
  std::vector<AwardPlanFn> plan;   // its planned views (none: not read ahead)
  std::string_view stepViewPrefix;  // the view of a step of its own is this prefix + code
  std::vector<AwardRowRef> rows;   // a row of an award family (the standard block)
};
// Registers a family: each row's index runs the standard block.
void RegisterFamily(ClubSteps& steps, const AwardFamily& f);
void RegisterStep(ClubSteps& steps, int index, AwardStepFn fn, AwardPlanFn plan = nullptr);
// The steps of every club, registered once.
const std::array<ClubSteps, ClubCount>& AllClubSteps();

// Club files: register their families and steps.
void RegisterKrvSteps(ClubSteps& steps);
void RegisterCdgSteps(ClubSteps& steps);
void RegisterNdgSteps(ClubSteps& steps);
void RegisterBcsSteps(ClubSteps& steps);
void RegisterYb6dxcSteps(ClubSteps& steps);
void RegisterFt4dmcSteps(ClubSteps& steps);
void RegisterErcSteps(ClubSteps& steps);
void RegisterFt8dmcSteps(ClubSteps& steps);
// FT8DMC's date guards: false while `now` (seconds since 1970, local time) is
// before the first day of a guarded award.
bool Ft8dmcDateGuardPasses(int index, int64_t now);
void RegisterAgbSteps(ClubSteps& steps);
