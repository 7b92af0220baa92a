// The evaluation run: club headers, the ADIF text of KRV award 10, the log-error
// reports, then every club's award steps in their fixed order.
#include "evaluation/CheckLog.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "evaluation/AwardRows.h"
#include "evaluation/EvaluationOrder.h"
#include "evaluation/ViewMaterialise.h"
#include "foundation/FastString.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

TextMap* WorkedGridsOf(int club, int64_t index) {
  struct Row {
    int club;
    int64_t index;
    size_t slot;
  };
  static constexpr Row kRows[] = {
      {Club_FT8DMC, 24, 1}, {Club_FT8DMC, 25, 2}, {Club_FT8DMC, 83, 3}, {Club_FT8DMC, 26, 4},
      {Club_KRV, 88, 5},    {Club_FT4DMC, 38, 6}, {Club_FT4DMC, 34, 7}, {Club_FT4DMC, 35, 8},
  };
  for (const Row& r : kRows)
    if (r.club == club && r.index == index) return &Dictionaries->WorkedGrids[r.slot];
  return nullptr;
}

namespace {

std::mutex g_reportMutex;
CheckLogReport g_report;

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string Repeat(char c, int64_t n) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

std::string ClubHeader(const std::string& code) {
  const int64_t len = static_cast<int64_t>(Utf8Length(code));
  const std::string edge = code + Repeat('-', 60 - len - len) + code;
  const std::string t = ProgramState->title + ProgramState->SWV + " (" +
                        FormatDateText(std::strtoll(ProgramState->UED.c_str(), nullptr, 10)) + ")";
  const std::string pad = Repeat(' ', (54 - static_cast<int64_t>(Utf8Length(t))) / 2);
  return edge + "\r\n |       THIS SUMMARY IS ONLY FOR YOUR INFORMATION!       |\r\n | " + pad + t + pad + " | \r\n" +
         edge;
}

void WriteHeaders(int64_t now) {
  const LogSource& src = *CurrentLogSource;
  const std::string date = FormatDate("%yyyy-%mm-%dd", now);
  std::string name;
  if (src.ProgramName.empty())
    name = src.File;
  else if (src.ProgramName == "KX0QLB" || src.ProgramName == "CheckLog")
    name = src.ProgramName + " \"" + src.Database + "\"";
  else
    name = src.ProgramName + " \"" + src.File + "\"";
  const std::string results = "\r\n\r\nResults for " + name + " on " + date;
  for (int c = 0; c < ClubCount; ++c) {
    panel* summary = AwardPanel(*Clubs, c, 0);
    if (!summary) continue;
    std::string& head = summary->Text["_head"];
    head = ClubHeader(Clubs->ClubCodes[c].code);
    head += results;
    head += c == Club_30MDG ? "\r\nI declare that all QSOs in this application has been made ONLY with my current "
                              "and/or former personal call sign.\r\n\r\n"
                            : "\r\n\r\n";
  }
}

// KRV award 10: the maritime-mobile contacts as an ADIF text.
void AdifTextOfMmpa(EvalRun& run) {
  panel* a = AwardPanel(*Clubs, Club_KRV, 10);
  if (!a) return;
  StartAwardStep(run, a->award);
  if (a->check == 0) {
    std::string& text = a->Text["0"];
    QueryView(run, AwardViewName(Club_KRV, 10, a->award), [&](const ViewRowReader& row) {
      const std::string_view logged = row.Text(6), computed = row.Text(7);
      const std::string_view itu = !computed.empty() && computed != logged ? computed : logged;
      AppendAdifField(text, "CALL", row.Text(1));
      text.append("<QSO_DATE:8>").append(row.Text(0));
      text.append("<TIME_ON:4>").append(row.Text(2));
      AppendAdifField(text, "BAND", row.Text(3));
      AppendAdifField(text, "MODE", row.Text(4));
      AppendAdifField(text, "GRIDSQUARE", row.Text(5));
      text.append("<ITUZ:2>").append(itu).append("<EOR>\r\n");
      ++a->score;
    });
    if (!text.empty()) {
      const std::string info = "INFO" + Repeat('*', 75) + "INFO\r\n";
      text = "\r\n" + info +
             "** You have to provide both GRID AND ITU zone as well to get a countable contact **\r\n"
             "**       Please check the ITU zones and remove all duplicate zone entries!       **\r\n" +
             info + "\r\n" + std::string(kAdifHead) + text;
    }
    for (int i = 0; i < 8; ++i) run.WorkNumbers[i] = 0;
  }
  PostProgress(run);
}

// Awards 2-5 of every club: the error views' rows, wrapped.
void ErrorReports(EvalRun& run) {
  static constexpr const char* kPlease = "\r\nPlease correct them in your original logfile!\r\n";
  static constexpr const char* kInfo =
      "\r\nThis is for your information. You may correct them, but it is not necessary.\r\nIf you find any false "
      "positives please notify me!\r\n";
  for (int index = 2; index <= 5; ++index) {
    panel* krv = AwardPanel(*Clubs, Club_KRV, index);
    if (!krv) continue;
    StartAwardStep(run, krv->award);
    if (index > 2 && krv->check != 0) continue;
    std::string rows;
    QueryView(run, AwardViewName(Club_KRV, index, krv->award), [&](const ViewRowReader& row) { rows.append(row.Text(0)).append("\r\n"); });
    for (int c = 0; c < ClubCount; ++c) {
      panel* p = AwardPanel(*Clubs, c, index);
      if (!p) continue;
      std::string& text = p->Text["0"];
      text += rows;
      if (!text.empty())
        text = "\r\nFound following error(s) in your log:\r\n\r\n" + text + (index == 2 ? kPlease : kInfo);
    }
    PostProgress(run);
  }
}

// The views the run will query, in its order (what the steps below ask for).
std::vector<std::string> PlannedViews(EvalRun& run, const std::vector<ClubStepOrder>& order) {
  std::vector<std::string> views;
  const panel* mmpa = AwardPanel(*Clubs, Club_KRV, 10);
  if (mmpa && mmpa->check == 0) views.push_back(AwardViewName(Club_KRV, 10, mmpa->award));
  for (int index = 2; index <= 5; ++index) {
    const panel* krv = AwardPanel(*Clubs, Club_KRV, index);
    if (!krv || (index > 2 && krv->check != 0)) continue;
    views.push_back(AwardViewName(Club_KRV, index, krv->award));
  }
  const auto& all = AllClubSteps();
  for (const ClubStepOrder& club : order) {
    const ClubSteps& steps = all[club.club];
    for (int index : club.indexes) {
      const auto i = static_cast<size_t>(index);
      if (i < steps.plan.size() && steps.plan[i]) {
        steps.plan[i](run, club.club, index, views);
        continue;
      }
      if (i >= steps.rows.size() || !steps.rows[i].row) continue;
      const panel* a = AwardPanel(*Clubs, club.club, index);
      if (!a || !AwardRowQueries(run, *steps.rows[i].row, *a)) continue;
      views.push_back(AwardViewName(club.club, index, a->award));
      if (!steps.rows[i].row->secondView.empty()) views.push_back(views.back() + std::string(steps.rows[i].row->secondView));
    }
  }
  return views;
}

// Hands the free pages inside the allocator's heaps back to the system. The
// helpers' row buffers and sorts and the reports' old buffers leave some
// 300 MB of holes at 1,000,000 contacts that later allocations only partly reuse.
void ReleaseFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Blocks from 4 MB up (row buffers, sorts, reports) get their own mappings,
// which go back to the system when freed. glibc would raise that threshold to
// 32 MB as such blocks are freed; their holes in the heaps then held some
// 100 MB more at the peak of a 1,000,000-contact check. (256 KB measured
// another 70 MB less, but 10 % more processor time for the page faults.)
void MapLargeBlocks() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

// A report grows by appends, so its buffer ends up to twice its length; a
// large log's reports together hold some 300 MB of text.
void TrimTexts(panel* p) {
  if (!p) return;
  for (auto& [key, text] : p->Text)
    if (text.capacity() - text.size() > 4096) text.shrink_to_fit();
}

void RunAwardSteps(EvalRun& run, const std::vector<ClubStepOrder>& order) {
  const auto& all = AllClubSteps();
  size_t stepsRun = 0;
  for (const ClubStepOrder& club : order) {
    const ClubSteps& steps = all[club.club];
    for (int index : club.indexes) {
      if (Evaluation_Cancelled() || !run.error.empty()) return;
      const auto i = static_cast<size_t>(index);
      if (i < steps.rows.size() && steps.rows[i].row)
        EvaluateAwardRow(run, *steps.rows[i].family, *steps.rows[i].row);
      else if (i < steps.step.size() && steps.step[i])
        steps.step[i](run, club.club, index);
      TrimTexts(AwardPanel(*Clubs, club.club, index));
      if (run.prefetch && ++stepsRun % 256 == 0) ReleaseFreeMemory();
    }
    TrimTexts(AwardPanel(*Clubs, club.club, 0));
  }
}

}  // namespace

int CheckLog(LogSource* source) {
  const auto t0 = std::chrono::steady_clock::now();
  EvalRun run;
  run.db = ProgramState->ldb;
  CheckLogReport report;
  if (ProgramState->ldbrows == 0) {
    PostEvent(Event_NoQsos);
    report.noQsos = true;
    std::lock_guard<std::mutex> lock(g_reportMutex);
    g_report = report;
    return 0;
  }
  ThreadToGUI_PostSetGadgetAttribute(Gadget_MainProgress, GadgetAttr_Maximum, ProgramState->ca);
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar1"), StatusFlag_BorderLess);
  run.StartDate = DateNow();  // one clock reading for every date the run writes
  WriteHeaders(run.StartDate);
  run.CheckedForText =
      " award checked for " + UserData->RazE + " at " + FormatDate("%yyyy-%mm-%dd %hh:%ii", run.StartDate) + "\r\n\r\n";

  Evaluation_WatchCancel(run.db);
  const auto ti = std::chrono::steady_clock::now();
  // The indexes and the base tables are written into the check database: on a
  // full disk they fail, and so would the views' sorts after them. A check
  // that cannot build them ends with the error, as the import on a full disk.
  std::string failure;
  if (run.db && PrepareCheckDatabaseIndexes(run.db, &failure) != 0) NoteQueryFailure(run, failure);
  report.indexSeconds = SecondsSince(ti);
  if (run.db && run.error.empty() && MaterialiseBaseViews(run.db, ProgramState->ldbrows, &failure) != 0)
    NoteQueryFailure(run, failure);
  const bool prepared = run.error.empty();

  const std::vector<ClubStepOrder> order = EvaluationOrder(*Clubs);
  run.prefetch = prepared ? ViewPrefetch_Start(run.db, PlannedViews(run, order), ProgramState->ldbrows) : nullptr;
  const int64_t cacheSize = run.prefetch ? PragmaValue(run.db, "cache_size", -2000) : 0;
  if (run.prefetch) {
    // The helpers run nearly every view: the run's own connection keeps a
    // small cache meanwhile, and the import's and index build's leftovers go.
    SetPragma(run.db, "cache_size", -8192);
    MapLargeBlocks();
    ReleaseFreeMemory();
  }
  if (prepared) {
    AdifTextOfMmpa(run);
    ErrorReports(run);
    RunAwardSteps(run, order);
  }
  if (run.prefetch) SetPragma(run.db, "cache_size", cacheSize);
  ViewPrefetch_Stop(run.prefetch);
  run.prefetch = nullptr;
  Evaluation_UnwatchCancel(run.db);
  report.cancelled = Evaluation_Cancelled();
  if (!report.cancelled) report.error = run.error;
  if (report.cancelled || !report.error.empty()) ResetAwardTable();  // no half result is ever shown

  const int64_t data = reinterpret_cast<int64_t>(source);
  const bool results = !report.cancelled && report.error.empty();
  if (results) PostEvent(Event_CheckDone, -1, 0, 0, data);
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Award, "", StatusFlag_BorderLess | StatusFlag_Center);
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, 0);
  if (results) PostEvent(Event_ShowResults, -1, 0, 0, data);
  if (!report.error.empty()) {
    // As after a failed import: the error, then the end of a check without data.
    ShowMessage(LangText("[windows]_winerror"), report.error, MB_IconError, 0, 0);
    PostEvent(Event_NoQsos, -1, 0, 0, data);
  }

  report.progressPosts = run.progressPosts;
  report.lastProgress = run.ProgressCount;
  report.stepsEvaluated = run.stepsEvaluated;
  report.queries = run.queries;
  report.prefetched = run.prefetched;
  report.seconds = SecondsSince(t0);
  std::lock_guard<std::mutex> lock(g_reportMutex);
  g_report = report;
  return 0;
}

CheckLogReport CheckLogLastReport() {
  std::lock_guard<std::mutex> lock(g_reportMutex);
  return g_report;
}

namespace {
void ClearText(panel& p, std::string_view key) {
  auto it = p.Text.find(key);
  if (it != p.Text.end()) it->second.clear();
}
}  // namespace

std::string NoAwardTableMessage() {
  const auto& table = Clubs->AwardPanels;
  if (std::any_of(table.begin(), table.end(), [](const std::vector<panel>& club) { return !club.empty(); })) return "";
  return "No award can be checked: the award data file awdn.zBin is missing or cannot be read.";
}

void ResetAwardTable() {
  for (auto& row : Clubs->AwardPanels) {
    for (size_t i = 0; i < row.size(); ++i) {
      panel& p = row[i];
      if (i == 0) {
        ClearText(p, "_head");
        ClearText(p, "0");
        continue;
      }
      ClearText(p, "0");
      ClearText(p, "1");
      p.score = 0;
      p.apply.clear();
      p.new_ = 0;
      for (auto& [key, value] : p.Status) value = 0;
    }
  }
}
