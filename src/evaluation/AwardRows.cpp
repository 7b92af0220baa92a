// The award evaluation block shared by every club's award steps.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/FastString.h"
#include "platform/gui/WorkerQueue.h"
#include "qso/QsoAnalysis.h"

#include <charconv>

std::string_view ViewRowReader::Text(int column) const {
  if (rows) {
    if (column < 0 || column >= rows->columns) return {};
    return rows->text[row * static_cast<size_t>(rows->columns) + static_cast<size_t>(column)];
  }
  if (column < 0 || column >= sqlite3_column_count(stmt)) return {};
  const unsigned char* t = sqlite3_column_text(stmt, column);
  if (!t) return {};
  return {reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

int64_t ViewRowReader::Integer(int column) const {
  if (rows) {
    if (column < 0 || column >= rows->columns) return 0;
    return rows->integer[row * static_cast<size_t>(rows->columns) + static_cast<size_t>(column)];
  }
  if (column < 0 || column >= sqlite3_column_count(stmt)) return 0;
  return sqlite3_column_int64(stmt, column);
}

sqlite3_stmt* PrepareViewQuery(sqlite3* db, std::string_view viewName) {
  if (!db) return nullptr;
  // The name comes from catalogue text: always one quoted identifier.
  std::string sql = "Select * From \"";
  for (char c : viewName) {
    if (c == '"') sql += '"';
    sql += c;
  }
  sql += '"';
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  return st;
}

int64_t ClassKeyValue(std::string_view key) {
  int64_t v = 0;
  const char* end = key.data() + key.size();
  const char* p = key.data();
  if (p == end || *p < '0' || *p > '9') return 0;
  auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc()) return 0;
  return v;
}

std::string CodeField(std::string_view prefix, std::string_view code, std::string_view key, int width) {
  std::string field;
  field.reserve(prefix.size() + code.size() + key.size() + 2);
  field.append(prefix).append(code);
  if (!key.empty()) field.append("-").append(key);
  field.append(":");
  return FastString_Get(FastString_LSet(FastString_New(field), width, U' '));
}

std::string ResultLine(std::string_view prefix, std::string_view code, std::string_view key, int width,
                       int64_t score, std::string_view unit) {
  std::string line = CodeField(prefix, code, key, width);
  line.append(std::to_string(score)).append(unit);
  return line;
}

void StartAwardStep(EvalRun& run, const std::string& code) {
  ThreadToGUI_PostStatusBarText(StatusBar_Main, 1, code, 6);
  ++run.ProgressCount;
}

void PostProgress(EvalRun& run) {
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, run.ProgressCount);
  ++run.progressPosts;
}

void NotBuiltStep(EvalRun& run, int club, int index) {
  const panel* p = AwardPanel(*Clubs, club, index);
  StartAwardStep(run, p ? p->award : std::string());
  ++run.stepsNotBuilt;
  PostProgress(run);
}

void AppendResultRow(FastStringBuffer& buf, const RowColumns& columns, const ViewRowReader& row) {
  FastStringColumn c[9];
  int n = 0;
  c[n++] = {row.Text(1), 20};
  c[n++] = {row.Text(2), 12};
  c[n++] = {row.Text(3), 7};
  c[n++] = {row.Text(4), 6};
  for (int i = 0; i < columns.count; ++i) c[n++] = {row.Text(columns.column[i].column), columns.column[i].width};
  c[n++] = {"\r\n", 0};
  switch (n) {
    case 5: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4]}); break;
    case 6: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5]}); break;
    case 7: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6]}); break;
    case 8: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}); break;
    default: FastString_AppendColumns(buf, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]}); break;
  }
}

namespace {

bool HasSummaryLine(const AwardRow& b) { return b.separateSummary || !b.summaryPrefix.empty(); }

// Writes the class line (element 0, and element 1 where the summary has its own).
void WriteClassLine(EvalRun& run, const AwardRow& b, const panel& a, std::string_view key, std::string_view unit) {
  std::string u;
  if (!b.keyUnit.empty())
    u.append("/").append(key).append(b.keyUnit);
  else
    u.assign(unit.empty() ? b.unit : unit);
  run.ResultLines[0] = ResultLine("", a.award, key, b.w0, a.score, u);
  if (HasSummaryLine(b)) run.ResultLines[1] = ResultLine(b.summaryPrefix, a.award, key, b.w1, a.score, u);
}

void WritePlainLine(EvalRun& run, const AwardRow& b, const panel& a, std::string_view unit) {
  run.ResultLines[0] = ResultLine("", a.award, "", b.w0, a.score, unit);
  if (HasSummaryLine(b)) run.ResultLines[1] = ResultLine(b.summaryPrefix, a.award, "", b.w1, a.score, unit);
}

void ApplyClassRule(EvalRun& run, const AwardRow& b, panel& a) {
  switch (b.rule) {
    case Class_ThresholdWalk:
      for (auto& [key, value] : a.Status) {
        const int64_t v = ClassKeyValue(key);
        if (a.score >= v) {
          value = 1;
          if (v > run.BestThreshold) {
            WriteClassLine(run, b, a, key, {});
            run.BestThreshold = v;
          }
        } else {
          value = 0;
        }
      }
      break;
    case Class_FixedTiers:
      for (const ClassTier& t : b.tiers) {
        if (a.score >= t.threshold) {
          a.Status[t.key] = 1;
          WriteClassLine(run, b, a, t.key, t.unit);
        } else {
          a.Status[t.key] = 0;
        }
      }
      break;
    case Class_Single: {
      if (b.tiers.empty()) break;
      const ClassTier& t = b.tiers[0];
      const std::string key = t.key.empty() ? a.award : std::string(t.key);
      if (a.score >= t.threshold) {
        a.Status[key] = 1;
        WriteClassLine(run, b, a, key, t.unit);
      } else {
        a.Status[key] = 0;
        WritePlainLine(run, b, a, b.unit);
      }
      break;
    }
    case Class_None: break;
  }
}

void EndStep(EvalRun& run, const AwardRow& b) {
  run.ResultLines[0].clear();
  run.ResultLines[1].clear();
  if (b.rule == Class_ThresholdWalk) run.BestThreshold = 0;
}

}  // namespace

bool AwardRowQueries(EvalRun& run, const AwardRow& r, const panel& award) {
  if (award.check != 0 || (r.guard != Guard_None && award.award.empty())) return false;
  return !(r.skipAfterStart && r.skipAfterStart(run));
}

void EvaluateAwardRow(EvalRun& run, const AwardFamily& f, const AwardRow& b) {
  panel* a = AwardPanel(*Clubs, f.club, b.index);
  panel* summary = AwardPanel(*Clubs, f.club, 0);
  if (!a || !summary) return;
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
  if (a->check != 0) {
    summaryText.append(CodeField(b.summaryPrefix, a->award, "", b.w1)).append(b.notChecked).append(b.notCheckedEnd);
    EndStep(run, b);
    PostProgress(run);
    return;
  }

  ++run.stepsEvaluated;
  FastStringBuffer report = FastString_New("");
  QueryView(run, AwardViewName(f.club, b.index, a->award), [&](const ViewRowReader& row) {
    a->score += b.countColumn < 0 ? 1 : row.Integer(b.countColumn);
    AppendResultRow(report, b.columns, row);
    if (b.onRow) b.onRow(run, row);
  });
  a->Text["0"] = FastString_Get(report);

  const bool allowed = !b.classesAllowed || b.classesAllowed(run);
  if (!allowed) {
    WritePlainLine(run, b, *a, b.deniedUnit);
  } else {
    if (a->score < b.entry) WritePlainLine(run, b, *a, b.unit);
    ApplyClassRule(run, b, *a);
  }

  if (GetSanctionStatus(UserData->RazE, a->award, f.sanctionClub) == 3)
    for (auto& [key, value] : a->Status) value = 0;

  std::string& text = a->Text["0"];
  if (!text.empty()) {
    std::string r = "\r\nResults for ";
    r.append(b.reportPrefix).append(a->award).append(run.CheckedForText).append(text);
    r.append("\r\nResult:\r\n\r\n").append(run.ResultLines[0]).append("\r\n");
    text = std::move(r);
  }
  summaryText.append(run.ResultLines[HasSummaryLine(b) ? 1 : 0]).append(b.summaryEnd);
  EndStep(run, b);
  PostProgress(run);
}

void RegisterFamily(ClubSteps& steps, const AwardFamily& f) {
  for (const AwardRow& r : f.rows) {
    if (r.index < 0) continue;
    if (steps.rows.size() <= static_cast<size_t>(r.index)) steps.rows.resize(r.index + 1);
    steps.rows[r.index] = {&f, &r};
  }
}

void RegisterStep(ClubSteps& steps, int index, AwardStepFn fn, AwardPlanFn plan) {
  if (index < 0) return;
  if (steps.step.size() <= static_cast<size_t>(index)) {
    steps.step.resize(index + 1, nullptr);
    steps.plan.resize(index + 1, nullptr);
  }
  steps.step[index] = fn;
  steps.plan[index] = plan;
}

const std::array<ClubSteps, ClubCount>& AllClubSteps() {
  static const std::array<ClubSteps, ClubCount> steps = [] {
    std::array<ClubSteps, ClubCount> s;
    RegisterKrvSteps(s[Club_KRV]);
    RegisterAgbSteps(s[Club_AGB]);
    return s;
  }();
  return steps;
}

std::string AwardViewName(int club, int index, std::string_view code) {
  if (club == Club_KRV && index >= 2 && index <= 5) {
    const std::string text(code);
    return index == 2 ? GetField(text, 1, " ") : "Error" + GetField(text, 3, " ");
  }
  if (club == Club_KRV && index == 10) return "KRV MMPA";  // its ADIF text, whatever the code
  if (club < 0 || club >= ClubCount || index < 0) return {};
  const ClubSteps& steps = AllClubSteps()[static_cast<size_t>(club)];
  const auto i = static_cast<size_t>(index);
  if (!steps.stepViewPrefix.empty() && i < steps.step.size() && steps.step[i])
    return std::string(steps.stepViewPrefix).append(code);
  if (i >= steps.rows.size() || !steps.rows[i].family) return {};
  std::string name(steps.rows[i].family->viewPrefix);
  return name.append(code);
}
