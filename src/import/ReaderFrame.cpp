// The reader frame: everything a log read does around its source.
#include "import/ReaderFrame.h"

#include "checkdb/CheckDatabase.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "import/LogTextCoding.h"
#include "import/LogTextStream.h"
#include "platform/CustomEvents.h"
#include "platform/Threads.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Contacts between two looks at the workers' cancel request.
constexpr int64_t kCancelInterval = 1024;

std::mutex g_reportMutex;
ReadReport g_report;

int64_t CountRows(sqlite3* db) {
  int64_t n = 0;
  sqlite3_stmt* st = nullptr;
  if (db && sqlite3_prepare_v2(db, "Select count(1) From log", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

void ShowError(const std::string& text) { ShowMessage(LangText("[windows]_winerror"), text, MB_IconError, 0, 0); }

// True when the reader's text file is no longer the one its read began on as
// its passes took it: neither the file its stream reads nor the one its path
// names.
bool TextFileChanged(const LogReader& reader) {
  if (reader.textFile.empty()) return false;
  std::vector<LogFileRead> reads = reader.textFileReads;
  if (reader.textStream && reader.textStream->file.fd >= 0) {
    if (LogFileChanged(reader.textFileStamp, LogTextStream_Stamp(*reader.textStream))) return true;
    reads.push_back(reader.textStream->fileRead);
  }
  return LogFileChangedSince(reader.textFile, reader.textFileStamp, reads);
}

std::string ChangedWhileRead(const std::string& path) {
  return "The log file " + path + " changed while it was read. Open the log again once its program has written it.";
}

// writtenAfter: the whole contacts its logger wrote after the one being written.
std::string GrewWhileRead(const std::string& path, int64_t writtenAfter) {
  const std::string grew = "The log file " + path + " grew while it was read: its last contact, still being written, ";
  if (writtenAfter <= 0) return grew + "was left out. Open the log again to check it too.";
  const std::string after = writtenAfter == 1 ? "the contact" : "the " + std::to_string(writtenAfter) + " contacts";
  return grew + "and " + after + " written after it were left out. Open the log again to check them too.";
}

// Every reader's values are stored as valid UTF-8 (decided per value, as the
// ADIF reader does) with only the characters both export forms carry. A value
// of hundreds of megabytes would be copied into every error line that quotes
// it; no real value comes near the cap.
bool CapInputs(QsoInputs& in) {
  in.overlong.clear();
  for (const QsoInputField& f : kQsoInputFields) {
    std::string& v = in.*(f.field);
    if (!IsStorableLogText(v)) v = StorableLogText(v);
    if (v.size() <= kReaderFieldCap) continue;
    size_t end = kReaderFieldCap;
    while (end > 0 && (static_cast<unsigned char>(v[end]) & 0xC0) == 0x80) --end;  // whole characters
    v.resize(end);
    v.shrink_to_fit();
    if (!in.overlong.empty()) in.overlong += ' ';
    in.overlong += f.name;
  }
  return !in.overlong.empty();
}

// Runs every contact of an opened source through the pipeline in one
// transaction. Returns false when the read was cancelled.
bool ReadContacts(LogReader& reader, sqlite3* db, std::shared_ptr<const QsoPipelineIndex> tables, ReadReport& report) {
  QsoPipeline pl;
  pl.skip = reader.skip;
  pl.sequence = reader.sequence;
  if (!QsoPipeline_Begin(pl, db, CurrentLogSource ? CurrentLogSource->LogType : int64_t{LogType_Adif}, std::move(tables))) {
    // Without the INSERT nothing can be stored: say why now, not at the commit.
    report.error = pl.lastError;
    ShowError(report.error);
    QsoPipeline_End(pl);
    return true;
  }
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
  QsoInputs in;
  int64_t lastProgress = 0, sinceCancelCheck = 0, delivered = 0;
  while (reader.next(in)) {
    ++delivered;
    if (++sinceCancelCheck == kCancelInterval) {
      sinceCancelCheck = 0;
      if (Worker_CancelRequested()) {
        QsoPipeline_End(pl);  // rolls back
        return false;
      }
    }
    if (CapInputs(in)) ++report.capped;
    QsoOutcome o = QsoPipeline_Run(pl, in);
    if (o == Qso_DroppedMode || o == Qso_DroppedBand || o == Qso_DroppedCall) continue;
    int64_t progress = pl.processed * 100 / report.records;
    if (progress != lastProgress) {
      ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, progress);
      lastProgress = progress;
      if (ReaderFrame_ProgressForTests) ReaderFrame_ProgressForTests(progress);
    }
  }
  // A last contact left out unfinished: cut, or still being written.
  if (reader.unfinished) {
    if (LogFileGrowsSoon(reader.textFile, reader.textFileStamp, reader.textStream)) {
      // The one being written, once ended, is the first whole contact after those read.
      const int64_t whole = reader.wholeAfter ? reader.wholeAfter(delivered) : 0;
      report.note = GrewWhileRead(reader.textFile, whole - 1);
    } else if (reader.failure.empty()) {
      reader.failure = reader.unfinished();
    }
    ++delivered;  // open counted it
  }
  // A source that a cancel stopped in the middle of a statement ends as if at its end.
  if (Worker_CancelRequested()) {
    QsoPipeline_End(pl);  // rolls back
    return false;
  }
  // A text file that ends early was cut under the reader, one that changed
  // was read partly as it was and partly as it is (whatever else its read
  // then found wrong).
  if (!reader.textFile.empty() && (delivered < report.records || TextFileChanged(reader)))
    reader.failure = ChangedWhileRead(reader.textFile);
  if (!reader.failure.empty()) {
    report.error = reader.failure;
    report.note.clear();
    ShowError(report.error);
    QsoPipeline_End(pl);  // rolls back
    return true;
  }
  report.committed = QsoPipeline_Commit(pl) == 1;
  if (!report.committed) {
    report.error = pl.lastError;
    ShowError(pl.lastError);
  }
  if (!report.committed) report.note.clear();
  QsoPipeline_End(pl);
  report.stored = pl.counts[Qso_Stored];
  report.duplicates = pl.counts[Qso_Duplicate];
  report.droppedMode = pl.counts[Qso_DroppedMode];
  report.droppedBand = pl.counts[Qso_DroppedBand];
  report.droppedCall = pl.counts[Qso_DroppedCall];
  report.notStored = pl.counts[Qso_NotStored];
  return true;
}

long SiteSettingNumber(const char* key, long def) {
  const nlohmann::json& conf = SiteConfig();
  const auto it = conf.find(key);
  return it != conf.end() && it->is_number_integer() ? it->get<long>() : def;
}

}  // namespace

std::function<void(int64_t percent)> ReaderFrame_ProgressForTests;

std::chrono::seconds LogbookReadBound() { return std::chrono::seconds(SiteSettingNumber("LogbookReadSeconds", 600)); }

bool LogFileGrowsSoon(const std::string& path, const LogFileStamp& start, const LogTextStream* s) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SiteSettingNumber("LogCutWatchMs", 1000));
  for (;;) {
    if (LogFileGrew(path, start, s)) return true;
    if (Worker_CancelRequested() || std::chrono::steady_clock::now() >= end) return false;
    Delay(10);
  }
}

void ReaderFrame_ClearStatus() {
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Award, "", StatusFlag_BorderLess | StatusFlag_Center);
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, 0);
}

ReadReport ReaderFrame_LastReport() {
  std::lock_guard lk(g_reportMutex);
  return g_report;
}

void ReaderFrame_Run(LogReader& reader, int64_t parameter) {
  ReadReport report;
  const int64_t errorNumberBefore = QsoErrorNumber.load();
  ThreadToGUI_PostSetGadgetAttribute(Gadget_MainProgress, GadgetAttr_Maximum, 100);
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, 0);
  // The pipeline's look-up tables (the entity patterns compiled) are built
  // while the check database is made: both take a good part of a second.
  std::shared_ptr<const QsoPipelineIndex> tables;
  std::thread build([&tables] { tables = QsoPipeline_BuildTables(); });
  CreateCheckDatabase();
  build.join();
  sqlite3* db = ProgramState->ldb;
  if (!db) {
    // No fresh database: report it and read nothing rather than adding to another log's rows.
    report.error = CheckDatabaseError().empty() ? "Database is not accessable." : CheckDatabaseError();
    ShowError(report.error);
  } else {
    std::string openError;
    if (!reader.textFile.empty() && !reader.textFileStamp.known) reader.textFileStamp = LogFileStampOf(reader.textFile);
    report.records = reader.open(openError);
    // A file changed while open read it counted what was there then, or found
    // nothing, or found it unreadable (an XML document cut short), or no log
    // of its kind: the change is the reason to give, and nothing is read.
    const bool changed = TextFileChanged(reader);
    if (changed) openError = ChangedWhileRead(reader.textFile);
    if (!openError.empty()) {
      report.error = openError;
      ShowError(openError);
    }
    if (Worker_CancelRequested()) report.cancelled = true;
    else if (report.records > 0 && !changed) report.cancelled = !ReadContacts(reader, db, std::move(tables), report);
    reader.close();
  }
  // The rows the database really holds: 0 after a failed commit or a cancel.
  ProgramState->ldbrows = db ? CountRows(db) : 0;
  // The error lines of a read that stored nothing (refused, failed, cancelled)
  // are never shown; their numbers go back, so that the next check numbers
  // its lines as it would had this read not been. Numbers used up would run
  // past four digits, whose lines then share their first four.
  if (!report.committed) QsoErrorNumber = errorNumberBefore;
  ReaderFrame_ClearStatus();
  {
    std::lock_guard lk(g_reportMutex);
    g_report = report;
  }
  // A cancelled read ends quietly: no evaluation is to start on it.
  if (!report.cancelled) PostEvent(Event_LogLoaded, -1, 0, 0, parameter);
}

// ------------------------------------------------------------------ read-ahead

namespace {

struct RowReadAhead {
  static constexpr size_t kBatch = 256, kQueued = 8;
  std::function<int(QsoInputs&, std::string&)> produce;
  std::mutex m;
  std::condition_variable changed;
  std::deque<std::vector<QsoInputs>> full;
  std::vector<QsoInputs> current;  // the consumer's batch
  size_t at = 0;
  bool ended = false, stop = false;
  std::string failure;
  std::thread thread;
};

void Produce(RowReadAhead* r) {
  std::vector<QsoInputs> batch(RowReadAhead::kBatch);
  std::string failure;
  for (;;) {
    size_t n = 0;
    int rc = 1;
    while (n < batch.size() && (rc = r->produce(batch[n], failure)) == 1) ++n;
    batch.resize(n);
    std::unique_lock lk(r->m);
    r->changed.wait(lk, [&] { return r->stop || r->full.size() < RowReadAhead::kQueued; });
    if (r->stop) return;
    if (n > 0) r->full.push_back(std::move(batch));
    if (rc != 1) {
      r->ended = true;
      r->failure = failure;
      r->changed.notify_all();
      return;
    }
    r->changed.notify_all();
    batch.assign(RowReadAhead::kBatch, QsoInputs{});
  }
}

RowReadAhead* RowReadAhead_Start(std::function<int(QsoInputs& in, std::string& failure)> produce) {
  auto* r = new RowReadAhead;
  r->produce = std::move(produce);
  r->thread = std::thread(Produce, r);
  return r;
}

bool RowReadAhead_Next(RowReadAhead* r, QsoInputs& in, std::string& failure) {
  if (r->at >= r->current.size()) {
    std::unique_lock lk(r->m);
    r->changed.wait(lk, [&] { return !r->full.empty() || r->ended; });
    if (r->full.empty()) {
      failure = r->failure;
      return false;
    }
    r->current = std::move(r->full.front());
    r->full.pop_front();
    r->at = 0;
    r->changed.notify_all();
  }
  std::swap(in, r->current[r->at++]);
  return true;
}

void RowReadAhead_Stop(RowReadAhead* r) {
  if (!r) return;
  {
    std::lock_guard lk(r->m);
    r->stop = true;
  }
  r->changed.notify_all();
  r->thread.join();
  delete r;
}

}  // namespace

void RunReaderReadingAhead(LogReader& reader, std::function<int(QsoInputs& in, std::string& failure)> produce,
                           std::function<void()> release, int64_t parameter) {
  RowReadAhead* ahead = nullptr;
  reader.next = [&](QsoInputs& in) {
    if (!ahead) ahead = RowReadAhead_Start(produce);
    return RowReadAhead_Next(ahead, in, reader.failure);
  };
  reader.close = [&] {
    RowReadAhead_Stop(ahead);
    ahead = nullptr;
    release();
  };
  ReaderFrame_Run(reader, parameter);
}
