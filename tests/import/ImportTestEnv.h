#pragma once
// A fresh program state for import tests: data folder in a temporary
// directory, the user DL9QXZ, a small entity table and zone lists.
#include "checkdb/CheckDatabase.h"
#include "core/gui/Workers.h"
#include "foundation/SiteConfig.h"
#include "import/AdifFieldReader.h"
#include "import/AdifReader.h"
#include "import/LogSplit.h"
#include "import/LogTextCoding.h"
#include "import/DigipanReader.h"
#include "import/TextLogLine.h"
#include "import/TextLogReader.h"
#include "import/MixwReader.h"
#include "import/LogTextStream.h"
#include "import/ReaderFrame.h"
#include "import/QsoPipeline.h"
#include "platform/CustomEvents.h"
#include "platform/Threads.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "qso/QsoAnalysis.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "SqlQuery.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace importtest {

namespace fs = std::filesystem;

inline dxcc Entity(std::string pfx, std::string cq, std::string itu, std::string cont, std::vector<add> patterns) {
  dxcc d;
  d.pfx = pfx;
  d.cq = std::move(cq);
  d.itu = std::move(itu);
  d.cont = std::move(cont);
  d.dxcc = pfx;
  d.wae = pfx;
  d.sStr = std::move(patterns);
  return d;
}

// Entities sorted by pfx descending, as the catalogue import leaves them.
inline void FillReferenceData() {
  Clubs->DxccEntities = {
      Entity("VE", "05", "09", "NA", {{"V[A-G][0-9].*", "", ""}}),
      Entity("UA9", "17", "30", "AS", {{"U[A-I]9.*", "", ""}, {"R[A-Z]9.*", "", ""}}),
      Entity("UA", "16", "29", "EU", {{"U[A-I][1-7].*", "", ""}, {"R[A-Z][1-7].*", "", ""}}),
      Entity("UN", "17", "30", "AS", {{"UN[0-9].*", "", ""}}),
      Entity("PY", "11", "15", "SA", {{"P[P-Y][0-9].*", "", ""}}),
      Entity("LU", "13", "14", "SA", {{"L[O-W][0-9].*", "", ""}}),
      Entity("K", "05", "08", "NA", {{"[KNW][0-9].*", "", ""}, {"A[A-K][0-9].*", "", ""}}),
      Entity("JA", "25", "45", "AS", {{"J[A-S][0-9].*", "", ""}}),
      Entity("G", "14", "27", "EU", {{"G[0-9].*", "", ""}, {"M[0-9].*", "", ""}}),
      Entity("F", "14", "27", "EU", {{"F[0-9].*", "", ""}, {"F", "", ""}}),
      Entity("DL", "14", "28", "EU", {{"D[A-R][0-9].*", "", ""}}),
      Entity("BY", "24", "44", "AS", {{"B[A-Z]?[0-9].*", "", ""}}),
  };
  ProgramState->dxcc = static_cast<int64_t>(Clubs->DxccEntities.size()) - 1;
  Dictionaries->SuffixWords = {{"P", 2}, {"M", 2}, {"MM", 3}, {"QRP", 4}};
  Dictionaries->CqDx = {{"14", "DL*F*G*"}, {"05", "K*VE*"}, {"25", "JA*"}, {"16", "UA*"}, {"17", "UA9*UN*"},
                        {"11", "PY*"},     {"13", "LU*"},    {"24", "BY*"}};
  Dictionaries->ItuDx = {{"28", "DL*"}, {"27", "F*G*"}, {"08", "K*"}, {"45", "JA*"}};
  Dictionaries->FakeCalls = {{"QQ0FAK", ""}};
  QsoAnalysis_ReferenceDataChanged();
}

struct ImportTest : ::testing::Test {
  TempDataDir dir;
  fs::path root;

  void SetUp() override {
    dir.Create("import");
    root = dir.root;
    fs::create_directories(root / "data");
    dir.Load(dir.WriteConf("{}"));
    Paths->DataDir = (root / "data").string() + "/";
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    CurrentLogSource->LogType = LogType_Adif;
    FillReferenceData();
    Requester_Script(true);
    Requester_Asked();
  }
  void TearDown() override {
    CloseCheckDatabase(true);
    dir.Stop();
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = root / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // Reads path as log type 1 on this thread; the database stays open.
  ReadReport Read(const std::string& path) {
    CloseCheckDatabase(true);
    CurrentLogSource->File = path;
    ReadAdifLog(7);
    return ReaderFrame_LastReport();
  }

  std::vector<std::vector<std::string>> Rows(const std::string& sql) { return QueryRows(ProgramState->ldb, sql); }
};

// Runs reader on a worker thread with parameter and waits for the
// Event_LogLoaded that carries it; false when none came or the reader did not
// end. The reader never outlives the call: one still running after the wait is
// cancelled and joined, so it cannot touch the fixture's state once the test
// has torn it down.
inline bool RunReaderThread(void (*reader)(int64_t), int64_t parameter) {
  Gui_ResetForTests();
  const bool started = Worker_Start(Worker_Reader, [reader, parameter] { reader(parameter); });
  bool loaded = false;
  // Generous: creating the check database (every club's views) takes seconds under ASan on a loaded machine.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (started && !loaded && std::chrono::steady_clock::now() < end)
    if (WaitWindowEvent(10) == Event_LogLoaded) loaded = EventData() == parameter;
  // After its event the reader only returns.
  end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (started && Worker_IsAlive(Worker_Reader) && std::chrono::steady_clock::now() < end) WaitWindowEvent(10);
  const bool ended = started && !Worker_IsAlive(Worker_Reader);
  Worker_StopAll();
  Gui_ResetForTests();
  return loaded && ended;
}

// Whether an Event_LogLoaded is among the events posted so far (all are taken).
inline bool LogLoadedPosted() {
  bool posted = false;
  while (int e = WaitWindowEvent(0)) posted |= e == Event_LogLoaded;
  return posted;
}

// The values a reader posted to the main progress bar, in order.
inline std::vector<int64_t> ProgressPosts() {
  std::vector<int64_t> out;
  for (const ThreadToGUICommand& c : ThreadToGUI_SpiedForTests())
    if (c.Command == GuiCmd_SetGadgetState && c.Object == Gadget_MainProgress) out.push_back(c.Value1);
  return out;
}

// One ADIF record from field pairs.
inline std::string Rec(std::initializer_list<std::pair<const char*, std::string>> fields) {
  std::string r;
  for (const auto& [k, v] : fields) r += "<" + std::string(k) + ":" + std::to_string(v.size()) + ">" + v + " ";
  return r + "<EOR>\n";
}

// Contacts of the logs that change while they are read: about 200 bytes each,
// the call DL followed by 100000 + i (any two below i = 800000 of one length).
inline std::string AdifContact(int i) {
  return Rec({{"CALL", "DL" + std::to_string(100000 + i)}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"},
              {"BAND", "20M"}, {"MODE", "CW"}, {"NAME", std::string(110, 'N')}});
}

inline std::string DigipanContact(int i) {
  return "1;dl" + std::to_string(100000 + i) + ";20240301120000;;;;;14.070;;cw;;;;;" + std::string(110, 'n') + ";berlin;\r\n";
}

inline std::string MixwContact(int i) {
  return "1;dl" + std::to_string(100000 + i) + ";20240301120000;90;;;14.074;;;CW;;;;;" + std::string(110, 'n') +
         ";rome;;ny;;KINGS;eu-005;jo62qm\r\n";
}

inline std::string AdxRecord(int i) {
  return "<RECORD><CALL>DL" + std::to_string(100000 + i) +
         "</CALL><QSO_DATE>20240301</QSO_DATE><TIME_ON>1200</TIME_ON><BAND>20M</BAND><MODE>CW</MODE><NAME>" +
         std::string(110, 'N') + "</NAME></RECORD>\n";
}

inline std::string AdxLog(int contacts, int first = 0) {
  std::string log = "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n";
  for (int i = first; i < first + contacts; ++i) log += AdxRecord(i);
  return log + "</RECORDS></ADX>\n";
}

// Text lines of no log, bytes long.
inline std::string OtherTextLines(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "A line of some other text, no contact.\r\n";
  text.resize(bytes - 2);
  return text + "\r\n";
}

// A kind of log file read in passes (a scan or count, then the read), with
// its reader thread and the contacts that make its logs.
struct ChangingLog {
  const char* name;
  int64_t logType;
  void (*reader)(int64_t);
  std::string (*contact)(int i);
};
constexpr ChangingLog kAdifLog{"ADIF", LogType_Adif, ReadAdifLog, AdifContact};
constexpr ChangingLog kDigipanLog{"Digipan", LogType_Digipan, ReadDigipanLog, DigipanContact};
constexpr ChangingLog kMixwLog{"MixW", LogType_MixwText, ReadMixwTextLog, MixwContact};

// What a read says of a text log that changed while it was read.
inline std::string ChangedWhileReadText(const std::string& path) {
  return "The log file " + path + " changed while it was read. Open the log again once its program has written it.";
}

// What a read says of a log that grew while it was read, its last contact
// unfinished and no whole one written after it.
inline std::string GrewWhileReadText(const std::string& path) {
  return "The log file " + path +
         " grew while it was read: its last contact, still being written, was left out. Open the log again to check "
         "it too.";
}

// Calls act once, on the reading thread, when a stream of the log file has
// read to at least at bytes in the given pass: streams are numbered in the
// order of their first reads. The test acts at a known point of the read
// instead of racing the reader.
struct ActDuringRead {
  std::map<const LogTextStream*, int> passOf;
  int passes = 0;
  bool acted = false;
  ActDuringRead(int pass, int64_t at, std::function<void()> act) {
    LogTextStream_FileReadForTests = [this, pass, at, act = std::move(act)](const LogTextStream& s, int64_t from,
                                                                           int64_t to) {
      if (from == 0) passOf[&s] = ++passes;
      if (acted || passOf[&s] != pass || to < at) return;
      acted = true;
      act();
    };
  }
  ~ActDuringRead() { LogTextStream_FileReadForTests = nullptr; }
};

// The process's peak resident memory from a starting point on: the start sets
// the high-water mark back to the present size (Linux clear_refs), so what
// the test did before (its own fixture too) does not hide a rise.
struct PeakMemory {
  long startKiB = 0;
  static long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
  }
  // False when the mark cannot be set back (the test cannot measure then).
  bool Start() {
    std::ofstream("/proc/self/clear_refs") << "5";
    startKiB = StatusKiB("VmRSS:");
    return startKiB > 0 && StatusKiB("VmHWM:") <= startKiB + 4096;
  }
  long GrowthMiB() const { return (StatusKiB("VmHWM:") - startKiB) / 1024; }
};

}  // namespace importtest
