// The award evaluation block shared by every club's award steps.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "platform/gui/WorkerQueue.h"
#include "qso/QsoAnalysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Reads from one of two sources: a buffered row set when rows is set, otherwise the statement's
// current row. In the buffer all cells share one character array and ends holds each cell's end
// offset. With 3 columns, row 1 and column 2 give cell 5, whose text runs from ends[4] to ends[5].
// The view owns nothing: on the statement path it is valid only until the next step or finalize.
std::string_view ViewRowReader::Text(int column) const {
  if (rows) {
    if (column < 0 || column >= rows->columns) return {};
    const size_t cell = row * static_cast<size_t>(rows->columns) + static_cast<size_t>(column);
    // Cell 0 has no predecessor, so its start can't be looked up in ends.
    const size_t begin = cell == 0 ? 0 : rows->ends[cell - 1];
    return {rows->chars.data() + begin, rows->ends[cell] - begin};
  }
  if (column < 0 || column >= sqlite3_column_count(stmt)) return {};
  // The text is fetched before the byte count, because sqlite3_column_bytes then reports the
  // length of that same UTF-8 form. An SQL NULL becomes an empty view.
  const unsigned char* t = sqlite3_column_text(stmt, column);
  if (!t) return {};
  return {reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// A column outside the row reads as 0. On the statement path SQLite also turns NULL and text
// without a leading number into 0, so a caller can't tell these from a stored zero.
int64_t ViewRowReader::Integer(int column) const {
  if (rows) {
    if (column < 0 || column >= rows->columns) return 0;
    return rows->integer[row * static_cast<size_t>(rows->columns) + static_cast<size_t>(column)];
  }
  if (column < 0 || column >= sqlite3_column_count(stmt)) return 0;
  return sqlite3_column_int64(stmt, column);
}

// An embedded quote is doubled, which is how SQL escapes it inside a quoted identifier: a"b
// becomes "a""b".
std::string QuotedViewName(std::string_view viewName) {
  std::string q = "\"";
  for (char c : viewName) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

int64_t PragmaValue(sqlite3* db, const std::string& name, int64_t fallback) {
  sqlite3_stmt* st = nullptr;
  int64_t value = fallback;
  if (sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    value = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return value;
}

void SetPragma(sqlite3* db, const std::string& name, int64_t value) {
  sqlite3_exec(db, ("PRAGMA " + name + " = " + std::to_string(value)).c_str(), nullptr, nullptr, nullptr);
}

// The first message is kept, since later failures often just follow from it. Once the run is
// cancelled nothing is recorded, so a query broken off by the cancel doesn't show up as an error.
void NoteQueryFailure(EvalRun& run, const std::string& message) {
  if (run.error.empty() && !Evaluation_Cancelled()) run.error = message;
}

// SQLITE_ROW counts as a normal end too: it is the last code seen when reading stops before the
// final row. Call this before any other use of db, because sqlite3_errmsg describes the most
// recent call.
void NoteQueryEnd(EvalRun& run, sqlite3* db, int rc) {
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) NoteQueryFailure(run, sqlite3_errmsg(db));
}

// The caller owns the returned statement and must finalize it. A null result stands for both a
// missing database and a view that can't be prepared; the cause is still in sqlite3_errmsg in the
// second case.
sqlite3_stmt* PrepareViewQuery(sqlite3* db, std::string_view viewName) {
  if (!db) return nullptr;
  // The name comes from catalogue text: always one quoted identifier.
  const std::string sql = "Select * From " + QuotedViewName(viewName);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  return st;
}

// Tag BAND with value 40m gives <BAND:3>40m. The length comes from Utf8Length, not from
// value.size().
void AppendAdifField(std::string& out, std::string_view tag, std::string_view value) {
  out.append("<").append(tag).append(":").append(std::to_string(Utf8Length(value))).append(">").append(value);
}

// Reads the number a class key starts with: "100 CW" gives 100, while "CW 100", an empty key and a
// number too large for int64_t give 0.
int64_t ClassKeyValue(std::string_view key) {
  int64_t v = 0;
  const char* end = key.data() + key.size();
  const char* p = key.data();
  // std::from_chars would accept a minus sign; asking for a digit first keeps the result from ever
  // being negative.
  if (p == end || *p < '0' || *p > '9') return 0;
  auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc()) return 0;
  return v;
}

// Builds prefix, code, an optional "-key" and a colon, then pads to width so that the scores line
// up. Code ABC with key 100 gives "ABC-100:", and without a key "ABC:". The 2 in the reserve is
// for the dash and the colon.
std::string CodeField(std::string_view prefix, std::string_view code, std::string_view key, int width) {
  std::string field;
  field.reserve(prefix.size() + code.size() + key.size() + 2);
  field.append(prefix).append(code);
  if (!key.empty()) field.append("-").append(key);
  field.append(":");
  return FastString_Get(FastString_LSet(FastString_New(field), width, U' '));
}

std::string CodeTwice(std::string_view code) { return std::string(code).append("-").append(code); }

// Overwrites the last byte whatever it is, so 40M becomes 40m; the band must therefore end in a
// one-byte unit letter.
std::string LowerBand(std::string_view band) {
  std::string b(band);
  if (!b.empty()) b.back() = 'm';
  return b;
}

std::string Decimal(int64_t v) { return std::to_string(v); }

std::string ResultLine(std::string_view prefix, std::string_view code, std::string_view key, int width,
                       int64_t score, std::string_view unit) {
  std::string line = CodeField(prefix, code, key, width);
  line.append(std::to_string(score)).append(unit);
  return line;
}

// Returns three targets from the managers whose krvcdg contains clubDigit: a third, two thirds,
// and all except the user's own entries. The third is rounded before it is doubled, so the second
// target is exactly twice the first: 11 managers with one own entry give 4, 8 and 10.
std::array<int64_t, 3> ManagerLadder(char clubDigit) {
  int64_t managers = 0, own = 0;
  for (const man& m : Clubs->Managers) {
    if (m.krvcdg.find(clubDigit) == std::string::npos) continue;
    ++managers;
    if (m.cs == UserData->RazE) ++own;
  }
  const auto third = static_cast<int64_t>(std::llround(static_cast<double>(managers) / 3.0));
  return {third, 2 * third, managers - own};
}

// Raises the progress count at the start of a step, but the bar moves only when PostProgress runs.
// Each path that calls this must therefore end with PostProgress.
void StartAwardStep(EvalRun& run, const std::string& code) {
  ThreadToGUI_PostStatusBarText(StatusBar_Main, 1, code, 6);
  ++run.ProgressCount;
}

void PostProgress(EvalRun& run) {
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, run.ProgressCount);
  ++run.progressPosts;
}

namespace {

// Marks a value with "*" on its first row; the values seen stand in WorkTexts[0], separated by ",".
std::string MarkFirst(EvalRun& run, std::string_view value) {
  std::string& seen = run.WorkTexts[0];
  const std::string item(value);
  // A repeated value goes back without a star. EndStep doesn't clear WorkTexts[0], so the values
  // seen stay listed until other code empties it.
  if (IsInList(item, seen, ",")) return item;
  seen.append(seen.empty() ? "" : ",").append(item);
  return item + "*";
}

}  // namespace

void AppendResultRow(EvalRun& run, FastStringBuffer& buf, const RowColumns& cols, const ViewRowReader& row,
                     std::string_view lastText) {
  // Both strings are declared outside the loop so that text a column refers to is still alive when
  // the columns are appended after it.
  std::string marked, starred;
  // Nine slots hold the four standard columns, at most four of the row's own and the line end, so
  // cols.count must not exceed 4.
  FastStringColumn c[9];
  int n = 0;
  c[n++] = {row.Text(1), 20};
  c[n++] = {row.Text(2), 12};
  c[n++] = {row.Text(3), 7};
  c[n++] = {row.Text(4), 6};
  for (int i = 0; i < cols.count; ++i) {
    const RowColumn& col = cols.column[i];
    // The order of the tests sets the precedence: lastText takes over the final column whatever
    // its settings, then markFirst, then starWhen, then fixed text ahead of the row's value.
    if (i + 1 == cols.count && !lastText.empty()) {
      c[n++] = {lastText, col.width};
    } else if (col.markFirst) {
      marked = MarkFirst(run, row.Text(col.column));
      c[n++] = {marked, col.width};
    } else if (!col.starWhen.empty() && row.Text(col.column) == col.starWhen) {
      starred = std::string(col.starWhen) + "*";
      c[n++] = {starred, col.width};
    } else {
      c[n++] = {col.text.empty() ? row.Text(col.column) : col.text, col.width};
    }
  }
  c[n++] = {"\r\n", 0};
  // The columns are passed as a braced list whose length is fixed in the source, so each count
  // needs its own call. With no extra columns n is 5; the default branch is for n = 9.
  switch (n) {
    case 5: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4]}); break;
    case 6: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5]}); break;
    case 7: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6]}); break;
    case 8: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}); break;
    default: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]}); break;
  }
}

namespace {

// Decides both whether WriteLines fills ResultLines[1] and which of the two lines EvaluateAwardRow
// adds to the summary, so the two can't disagree.
bool HasSummaryLine(const AwardRow& b) { return b.separateSummary || !b.summaryPrefix.empty(); }

// What the lines, the heading and the not-checked line call the award.
std::string_view Label(const EvalRun& run, const AwardRow& b, const panel& a) {
  // The row's label wins, then run.label, which is set for awards with a viewBase, then the award
  // code. The view points into one of these, so it must be used before EndStep clears run.label.
  if (!b.label.empty()) return b.label;
  return run.label.empty() ? std::string_view(a.award) : std::string_view(run.label);
}

// "/" + threshold + noun.
std::string TierNounUnit(const AwardRow& b, int64_t threshold) {
  return "/" + std::to_string(threshold) + std::string(b.tierNoun);
}

// The unit of a tier's class line (see ClassTier).
std::string TierUnit(const AwardRow& b, const ClassTier& t) {
  if (!t.unit.empty()) return std::string(t.unit);
  if (!b.tierNoun.empty()) return TierNounUnit(b, t.threshold);
  return std::string(b.unit);
}

// The unit of the plain line: the row's unit, or the first tier's "/" + threshold + noun.
std::string PlainUnit(const AwardRow& b) {
  // With no unit of its own, a noun " members" and a first threshold of 50, the unit becomes "/50
  // members".
  if (!b.unit.empty() || b.tierNoun.empty() || b.tiers.empty()) return std::string(b.unit);
  return TierNounUnit(b, b.tiers[0].threshold);
}

// Both lines; the summary line may name another key and unit.
void WriteLines(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, std::string_view summaryKey,
                std::string_view unit, std::string_view summaryUnit) {
  const std::string_view band = run.WorkTexts[15];  // a band group's band text, else empty
  // hideClass is a set of bits, so the key can be dropped from either line independently of the
  // other.
  run.ResultLines[0] =
      ResultLine(b.ownPrefix, Label(run, b, a), (b.hideClass & Hide_OwnLine) ? "" : key, b.w0, a.score, unit).append(band);
  if (HasSummaryLine(b))
    run.ResultLines[1] = ResultLine(b.summaryPrefix, Label(run, b, a), (b.hideClass & Hide_SummaryLine) ? "" : summaryKey,
                                    b.w1, a.score, summaryUnit.empty() ? unit : summaryUnit)
                             .append(band);
}

// Writes the class line (element 0, and element 1 where the summary has its own).
void WriteClassLine(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, std::string_view unit,
                    std::string_view summaryKey, std::string_view summaryUnit = {}) {
  // keyUnit takes priority over the unit passed in and puts the key itself into the text: key 100
  // with keyUnit " members" gives "/100 members". Without it, an empty unit falls back to the
  // row's.
  std::string u, su(summaryUnit);
  if (!b.keyUnit.empty())
    u.append("/").append(key).append(b.keyUnit);
  else
    u.assign(unit.empty() ? b.unit : unit);
  if (!b.keyUnitSummary.empty()) su = "/" + std::string(key) + std::string(b.keyUnitSummary);
  WriteLines(run, b, a, key, summaryKey, u, su);
}

void WriteTierLine(EvalRun& run, const AwardRow& b, const panel& a, const ClassTier& t, std::string_view key) {
  // The summary shows no key at all, the tier's own summary key, or the same key as the result
  // line, tested in that order.
  const std::string_view summaryKey = t.summaryWithoutKey ? std::string_view() : t.summaryKey.empty() ? key : t.summaryKey;
  WriteClassLine(run, b, a, key, TierUnit(b, t), summaryKey, t.summaryUnit);
}

void WritePlainLine(EvalRun& run, const AwardRow& b, const panel& a, std::string_view unit) {
  WriteLines(run, b, a, "", "", unit, b.plainSummaryUnit);
  // Copies the finished first line, so the summary loses its separate prefix, width and unit. This
  // has to come after WriteLines, which would overwrite it.
  if (b.plainSummaryUnprefixed) run.ResultLines[1] = run.ResultLines[0];
}

// "/T stations <phrase> worked", "station" at T = 1 and where the row's word says so.
std::string LadderUnit(const AwardRow& b, int64_t score, int64_t target, bool resultLine) {
  // With a first threshold of 10, a score of 4 and Word_ReportBelow, the result line says "/10
  // station" while the summary line says "/10 stations"; resultLine tells the two apart.
  const int64_t first = b.tiers.empty() ? 0 : b.tiers.front().threshold;
  const bool single = target == 1 || (b.word == Word_AtFirstThreshold && target == first) ||
                      (b.word == Word_ReportBelow && resultLine && score < first);
  std::string u = "/" + std::to_string(target) + (single ? " station " : " stations ");
  return u.append(b.phrase).append(" worked");
}

void WriteLadderLines(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, int64_t target) {
  run.ResultLines[0] = ResultLine(b.ownPrefix, Label(run, b, a), key, b.w0, a.score, LadderUnit(b, a.score, target, true));
  run.ResultLines[1] = ResultLine(b.summaryPrefix, Label(run, b, a), key, b.w1, a.score, LadderUnit(b, a.score, target, false));
}

// For Class_FixedTiers the first tier is the entry, so b.entry is ignored there unless the tier
// list is empty. Class_FixedTiersOverMap still uses b.entry.
int64_t EntryThreshold(const AwardRow& b) {
  return b.rule == Class_FixedTiers && !b.tiers.empty() ? b.tiers[0].threshold : b.entry;
}

void ApplyClassRule(EvalRun& run, const AwardRow& b, panel& a) {
  switch (b.rule) {
    // Sets each key already in Status and writes the line for the highest one reached.
    // BestThreshold makes this independent of map order: with keys 100, 200 and 50 and a score of
    // 150, 100 gets the line, 200 is set to 0, and 50 is set to 1 without replacing the line. It
    // must be 0 on entry, which EndStep sees to.
    case Class_ThresholdWalk:
      for (auto& [key, value] : a.Status) {
        const int64_t v = ClassKeyValue(key);
        if (a.score >= v) {
          value = 1;
          if (v > run.BestThreshold) {
            WriteClassLine(run, b, a, key, {}, key);
            run.BestThreshold = v;
          }
        } else {
          value = 0;
        }
      }
      break;
    case Class_FixedTiersOverMap:
      // Keys already in the map are judged by their leading number first; the tiers then add or
      // overwrite their own keys by falling through.
      for (auto& [key, value] : a.Status) value = a.score >= ClassKeyValue(key) ? 1 : 0;
      [[fallthrough]];
    // Each reached tier overwrites the lines of the one before, so the tiers must be listed in
    // ascending order for the highest to remain. If none is reached, the lines written by the
    // caller stay.
    case Class_FixedTiers:
      for (const ClassTier& t : b.tiers) {
        if (a.score >= t.threshold) {
          a.Status[std::string(t.key)] = 1;
          WriteTierLine(run, b, a, t, t.key);
        } else {
          a.Status[std::string(t.key)] = 0;
        }
      }
      break;
    case Class_Ladder:
      if (b.tiers.empty()) break;
      // Starts with a line without a key that aims at the first tier, which remains if no tier is
      // reached. With tiers 10 and 20, a score of 7 shows 7/10 and a score of 15 shows 15/10 with
      // the first tier's key.
      WriteLadderLines(run, b, a, "", b.tiers.front().threshold);
      for (const ClassTier& t : b.tiers) {
        const bool reached = a.score >= t.threshold;
        a.Status[t.key] = reached ? 1 : 0;
        if (reached) WriteLadderLines(run, b, a, t.key, t.threshold);
      }
      break;
    case Class_Single: {
      if (b.tiers.empty()) break;
      const ClassTier& t = b.tiers[0];
      // A tier without a key files the result under the award code; the sanction step in
      // EvaluateAwardRow picks its key the same way, and the two must match.
      const std::string key = t.key.empty() ? a.award : std::string(t.key);
      if (a.score >= t.threshold) {
        a.Status[key] = 1;
        WriteTierLine(run, b, a, t, key);
      } else {
        a.Status[key] = 0;
        WritePlainLine(run, b, a, PlainUnit(b));
      }
      break;
    }
    // Class_None leaves Status and the lines alone. Class_Own doesn't arrive here from
    // EvaluateAwardRow, which calls the row's classes hook instead.
    case Class_None:
    case Class_Own: break;
  }
}

// Resets the scratch state that awards share, so that nothing leaks into the next one. Call it
// only after the lines, label and band text have been used.
void EndStep(EvalRun& run, const AwardRow& b) {
  run.ResultLines[0].clear();
  run.ResultLines[1].clear();
  run.WorkNumbers[0] = 0;
  run.WorkNumbers[1] = 0;
  if (b.rule == Class_ThresholdWalk) run.BestThreshold = 0;
  run.WorkTexts[14].clear();  // a band group's separator and band text
  run.WorkTexts[15].clear();
  run.label.clear();
}

// The band text of a band group's award (WorkTexts[15]) and whether its group
// separator follows (WorkTexts[14]), once the award has been queried.
void SetBandText(EvalRun& run, const AwardRow& b, const panel& a) {
  // A negative bandPrefix means the row belongs to no band group, and the group's base award gets
  // no band text either. For award ABC40M with bandPrefix 3 and bandDropLast, the length is 6 and
  // n is 2, which gives " on 40m band".
  if (b.bandPrefix < 0 || (b.viewBase != 0 && b.index == b.viewBase)) return;
  const size_t length = Utf8Length(a.award), from = static_cast<size_t>(b.bandPrefix);
  if (length <= from) return;
  const size_t n = length - from - (b.bandDropLast ? 1 : 0);
  run.WorkTexts[15] = " on " + std::string(Utf8Mid(a.award, static_cast<int64_t>(from) + 1, n)) + "m band";
  if (b.groupEnd == GroupEnd_Band) run.WorkTexts[14] = "\r\n";
}

std::string_view NotCheckedPrefix(const AwardRow& b) {
  switch (b.notCheckedLabel) {
    case NotChecked_OwnPrefix: return b.ownPrefix;
    case NotChecked_Code: return {};
    case NotChecked_SummaryPrefix: break;
  }
  return b.summaryPrefix;
}

}  // namespace

// Gives code outside this unit access to WriteLines, with the same key on both lines.
void WriteAwardLines(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, std::string_view unit,
                     std::string_view summaryUnit) {
  WriteLines(run, b, a, key, key, unit, summaryUnit);
}

// Ordinary rows are listed and counted as usual; flagged rows go below a dashed separator and
// follow the caps. A false return means reading should stop. WorkNumbers[0] and [1] carry the
// state from row to row and must both be 0 at the first one.
bool SpecialRowStep(EvalRun& run, const AwardRow& b, const ViewRowReader& row, FastStringBuffer& report,
                    int64_t& score) {
  const SpecialRows& s = *b.special;
  if (!s.special(row, s.flagColumn)) {
    AppendResultRow(run, report, b.columns, row);
    // CountNothing is tested before the sign, so it adds 0 even if its value is negative. Any
    // other negative column counts each row as 1; otherwise the column's number is added.
    score += b.countColumn == CountNothing ? 0 : b.countColumn < 0 ? 1 : row.Integer(b.countColumn);
    return true;
  }
  auto separator = [&] {
    FastString_Append(report, std::string(static_cast<size_t>(s.separatorWidth), '-') + "\r\n");
  };
  const std::string_view last = s.star ? std::string_view("*") : std::string_view();
  if (s.bands.empty()) {  // listed apart, counted in WorkNumbers[1]
    // Here WorkNumbers[0] is only a flag that the separator has been written; the score stays
    // unchanged.
    if (run.WorkNumbers[0] == 0) separator();
    run.WorkNumbers[0] = 1;
    AppendResultRow(run, report, b.columns, row, last);
    ++run.WorkNumbers[1];
    return true;
  }
  // The band depends on the score so far, with low included and high excluded, so the order of
  // rows in the view matters. Special rows raise the score themselves and can move it into another
  // band. If bands overlap, the last match wins.
  const CapBand* band = nullptr;
  for (const CapBand& c : s.bands)
    if (score >= c.low && score < c.high) band = &c;
  if (!band) return s.atStop == Special_Skip;
  if (run.WorkNumbers[0] == 0 && run.WorkNumbers[1] == 0) separator();
  // In this mode WorkNumbers[0] counts the special rows accepted over all bands, and the current
  // band's cap is compared with that total.
  if (run.WorkNumbers[0] >= band->cap) return !s.stopAtCap;
  AppendResultRow(run, report, b.columns, row, last);
  ++run.WorkNumbers[0];
  run.WorkNumbers[1] = 1;
  // Without a bonus each accepted row adds 1. With it, only every fifth adds anything, namely 10,
  // so 12 accepted rows add 20.
  if (!s.bonus)
    ++score;
  else if (run.WorkNumbers[0] % 5 == 0)
    score += 10;
  return true;
}

int AwardRowColumnsNeeded(const AwardRow& r) {
  int top = 5;  // the date and the standard four columns
  // Adding 1 turns a column index into a count: a countColumn of 7 needs 8 columns. Negative
  // values name no column and are passed over.
  if (r.countColumn >= 0) top = std::max(top, r.countColumn + 1);
  if (r.special) top = std::max(top, r.special->flagColumn + 1);
  return top;
}

// Tells in advance whether EvaluateAwardRow would get as far as its query, so the conditions here
// must be kept in step with the early returns there. It calls skipAfterStart an additional time.
bool AwardRowQueries(EvalRun& run, const AwardRow& r, const panel& award) {
  if (award.check != 0 || (r.guard != Guard_None && award.award.empty())) return false;
  return !(r.skipAfterStart && r.skipAfterStart(run));
}

void EvaluateAwardRow(EvalRun& run, const AwardFamily& f, const AwardRow& b) {
  panel* a = AwardPanel(*Clubs, f.club, b.index);
  // Panel 0 of the club is the summary: each award appends its line to that panel's Text["0"], so
  // the order of evaluation is the order of the lines.
  panel* summary = AwardPanel(*Clubs, f.club, 0);
  if (!a || !summary) return;
  // Guard_Before leaves without counting progress, whereas Guard_After further down counts the
  // step although the award is empty.
  if (b.guard == Guard_Before && a->award.empty()) return;
  StartAwardStep(run, a->award);
  if (b.skipAfterStart && b.skipAfterStart(run)) {
    PostProgress(run);
    return;
  }
  if (b.guard == Guard_After && a->award.empty()) {
    EndStep(run, b);
    PostProgress(run);
    return;
  }
  std::string& summaryText = summary->Text["0"];
  if (b.groupEnd == GroupEnd_Start) run.WorkTexts[14] = "\r\n";
  // An unchecked award gets only a note in the summary: no query runs, and its score, Status and
  // text stay as they were.
  if (a->check != 0) {
    const std::string_view label = Label(run, b, *a);
    summaryText.append(CodeField(NotCheckedPrefix(b), b.notCheckedNamesCode ? CodeTwice(label) : std::string(label), "",
                                 b.notCheckedWidth ? b.notCheckedWidth : b.w1))
        .append(b.notChecked)
        .append(b.notCheckedEnd)
        .append(run.WorkTexts[14]);
    EndStep(run, b);
    PostProgress(run);
    return;
  }

  ++run.stepsEvaluated;
  // Set before the hooks and the query so that all later lines show base code, dash and own code,
  // the same pair AwardViewName uses for the view. EndStep clears it again.
  if (b.viewBase != 0)
    if (const panel* base = AwardPanel(*Clubs, f.club, b.viewBase)) run.label = base->award + "-" + a->award;
  if (b.onStart) b.onStart(run);
  FastStringBuffer report = FastString_New(b.reportHead);
  // The first hook that applies decides the row: skipRow drops it, readRow replaces the standard
  // handling, and special takes the capped path. onRow therefore runs only for ordinary rows. The
  // score is added to and not reset here, so it must hold its starting value beforehand.
  QueryView(run, AwardViewName(f.club, b.index, a->award), [&](const ViewRowReader& row) {
    if (b.skipRow && b.skipRow(row)) return true;
    if (b.readRow) return b.readRow(run, b, row, report, *a);
    if (b.special) return SpecialRowStep(run, b, row, report, a->score);
    a->score += b.countColumn == CountNothing ? 0 : b.countColumn < 0 ? 1 : row.Integer(b.countColumn);
    AppendResultRow(run, report, b.columns, row);
    if (b.onRow) b.onRow(run, row);
    return true;
  });
  a->Text["0"] = FastString_Get(report);
  // Has to run before any result line is written, because WriteLines takes the band text from
  // WorkTexts[15].
  SetBandText(run, b, *a);
  if (b.afterRows) b.afterRows(run, *a);

  const bool allowed = !b.classesAllowed || b.classesAllowed(run);
  if (!allowed) {
    WritePlainLine(run, b, *a, b.deniedUnit);
  } else if (b.rule == Class_Own) {
    if (b.classes) b.classes(run, f, b, *a);
  } else {
    // Below the entry the plain line is written first, yet the class rule normally still runs so
    // that missed classes are set to 0. With fixed tiers from 100 and a score of 80, the plain
    // line stays and each tier's key becomes 0. walkFromEntry skips the rule and leaves Status
    // untouched.
    const bool below = a->score < EntryThreshold(b);
    if (below) WritePlainLine(run, b, *a, PlainUnit(b));
    if (!(below && b.walkFromEntry)) ApplyClassRule(run, b, *a);
  }
  run.ResultLines[0].append(b.resultEnd);

  // Must follow the class rule, which would otherwise set the classes again. Only Status is taken
  // back: the score and the finished lines remain. Depending on the row, this affects the award's
  // own key, the single tier's key or the whole map.
  if (!b.noSanction && GetSanctionStatus(UserData->RazE, a->award, f.sanctionClub) == 3) {
    if (b.sanctionOwnKeyOnly)
      a->Status[a->award] = 0;
    else if (b.rule == Class_Single && !b.tiers.empty())
      a->Status[b.tiers[0].key.empty() ? a->award : std::string(b.tiers[0].key)] = 0;
    else
      for (auto& [key, value] : a->Status) value = 0;
  }

  std::string& text = a->Text["0"];
  // An empty report stays empty; otherwise the rows are wrapped between a heading and the result
  // line.
  if (!text.empty()) {
    std::string r = "\r\nResults for ";
    r.append(b.reportPrefix).append(Label(run, b, *a)).append(run.CheckedForText).append(text);
    r.append("\r\nResult:\r\n\r\n").append(run.ResultLines[0]).append(b.reportEnd);
    text = std::move(r);
  }
  summaryText.append(run.ResultLines[HasSummaryLine(b) ? 1 : 0]).append(b.summaryEnd).append(run.WorkTexts[14]);
  EndStep(run, b);
  PostProgress(run);
}

// Keeps pointers to the family and its rows, so both must outlive the table. A later row with the
// same index replaces the earlier one, and gaps keep an empty entry that AwardViewName recognises
// by its null family.
void RegisterFamily(ClubSteps& steps, const AwardFamily& f) {
  for (const AwardRow& r : f.rows) {
    if (r.index < 0) continue;
    if (steps.rows.size() <= static_cast<size_t>(r.index)) steps.rows.resize(r.index + 1);
    steps.rows[r.index] = {&f, &r};
  }
}

void RegisterStep(ClubSteps& steps, int index, AwardStepFn fn, AwardPlanFn plan) {
  if (index < 0) return;
  // step and plan grow together, so checking one size covers both. Indexes in between hold null,
  // meaning no step of their own.
  if (steps.step.size() <= static_cast<size_t>(index)) {
    steps.step.resize(index + 1, nullptr);
    steps.plan.resize(index + 1, nullptr);
  }
  steps.step[index] = fn;
  steps.plan[index] = plan;
}

const std::array<ClubSteps, ClubCount>& AllClubSteps() {
  // Built once, on the first call, and shared afterwards; C++ makes concurrent first callers wait.
  // A Register function must not call AllClubSteps itself, since re-entering the initialisation of
  // a static is undefined.
  static const std::array<ClubSteps, ClubCount> steps = [] {
    std::array<ClubSteps, ClubCount> s;
    RegisterKrvSteps(s[Club_KRV]);
    RegisterCdgSteps(s[Club_CDG]);
    RegisterNdgSteps(s[Club_NDG]);
    RegisterBcsSteps(s[Club_BCS]);
    RegisterYb6dxcSteps(s[Club_YB6DXC]);
    RegisterFt4dmcSteps(s[Club_FT4DMC]);
    RegisterErcSteps(s[Club_ERC]);
    RegisterFt8dmcSteps(s[Club_FT8DMC]);
    RegisterAgbSteps(s[Club_AGB]);
    return s;
  }();
  return steps;
}

// Must give the name EvaluateAwardRow should query. The fixed KRV cases come first, then a step of
// its own, then the registered row. An empty result means there is no view to read.
std::string AwardViewName(int club, int index, std::string_view code) {
  if (club == Club_KRV && index >= 2 && index <= 5) {
    const std::string text(code);
    return index == 2 ? GetField(text, 1, " ") : "Error" + GetField(text, 3, " ");
  }
  if (club == Club_KRV && index == 10) return "KRV MMPA";  // its ADIF text, whatever the code
  if (club == Club_KRV && index == 87) return {};  // AwardMaster reads the profile, no view
  if (club < 0 || club >= ClubCount || index < 0) return {};
  const ClubSteps& steps = AllClubSteps()[static_cast<size_t>(club)];
  const auto i = static_cast<size_t>(index);
  // A step of its own reads the view of the club's prefix and the code.
  if (i < steps.step.size() && steps.step[i]) return std::string(steps.stepViewPrefix).append(code);
  if (i >= steps.rows.size() || !steps.rows[i].family) return {};
  const AwardRowRef& ref = steps.rows[i];
  std::string name(ref.family->viewPrefix);
  // An explicit view name beats the base code. With prefix "P ", base AB and code CD, a row with
  // viewBase gives "P AB-CD". If the base panel can't be found, the dash and the code still follow
  // the prefix.
  if (!ref.row->view.empty()) return name.append(ref.row->view);
  if (ref.row->viewBase != 0) {  // the group's view: base code + "-" + code
    const panel* base = Clubs ? AwardPanel(*Clubs, club, ref.row->viewBase) : nullptr;
    name.append(base ? base->award : std::string()).append("-");
  }
  return name.append(code);
}
