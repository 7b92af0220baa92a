// Import of a generated ADIF log of 1,000,000 contacts (a realistic mix of
// modes, bands, calls, member calls, locators and comments) with the large
// reference data set (build/tools/gen-reference-data; a small synthetic set
// when the tool is missing).
//   import_1m/ours: the whole reader (ReadAdifLog): load, split, field reads,
//                   every pipeline step and the INSERT, in one transaction.
//   import_1m/base: the same rows, already normalised, inserted with one
//                   prepared statement in one transaction.
//   import_digipan_200k, import_mixw_200k: 200,000 contacts as a Digipan or a
//                   MixW text log (ours: ReadDigipanLog, ReadMixwTextLog) beside
//                   the same contacts as an ADIF log (base: ReadAdifLog).
//   import_sqlite_1m/ours: the same contacts as import_1m from an SQLite logbook in the HRD
//                   layout (ReadSqliteLog: statement, row reads, pipeline).
//   import_sqlite_1m/base: the ADIF reader on the same contacts (ReadAdifLog).
//   import_adx_1m/ours: the same contacts written as ADX, read by ReadAdxLog.
//   import_adx_1m/base: the ADIF reader on the same contacts (import_1m/ours).
//   import_length_typos_50k/ours: 50,000 contacts, each with its comment's
//                   length left far too long; base: the same log corrected.
//   import_length_one_record_too_long_50k: the same with a length of about one
//                   record too long (140).
//   import_wide_record_markup_20k/ours: one contact of 20,000 APP_ fields, each
//                   holding a call's field by its right length; base: the same
//                   text without the markup's "<".
//   import_held_markup_1mib_20/ours: 20 contacts whose one-line comment is
//                   "QSL via", a line break and about 1 MiB of fields, its
//                   length running over them to the record's next field: the
//                   fields are held; base: the same bytes as a multi-line
//                   NOTES by its right length, the value read whole.
//   import_last_field_call_again_2k/ours: 2,000 records of 2,000 fields, the
//                   call written again with another value as the last field;
//                   base: the same records without that field.
//   import_writers_remarks_50k/ours: 50,000 contacts with "|" after each value
//                   and a remark holding a "<" after each call; base: the
//                   same contacts without them.
//   import_adx_markup_1m/ours: the ADX log with a comment of 60,000 bytes (just
//                   under the longest markup the reader takes) after every
//                   1,000th record, 60 MB more; base: import_adx_1m/ours.
// All write into the same check database, emptied before each run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "import/AdifFieldReader.h"
#include "import/AdifReader.h"
#include "import/LogSplit.h"
#include "import/TextLogReader.h"
#include "import/AdxReader.h"
#include "import/ReaderFrame.h"
#include "import/QsoPipeline.h"
#include "import/SqliteLogReader.h"
#include "platform/gui/Requesters.h"
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"
#include "../tools/SqliteLogWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kContacts = 1000000;

const char* const kPrefixes[] = {"DL", "DJ", "DK", "F",  "G",  "M",  "I",  "IK", "K",  "W",   "N",  "AA", "JA",
                                 "JH", "VK", "PY", "LU", "UA", "RA", "R9", "UA9", "BY", "BG", "VE", "VA", "ON",
                                 "OK", "SP", "HA", "YO", "LZ", "EA", "CT", "OH", "SM", "LA",  "OZ", "PA", "HB9",
                                 "OE", "S5", "9A", "YU", "UR", "UN", "ZS", "VU", "HS", "YB",  "ZL", "KH6", "KL7"};

void SyntheticReferenceData() {
  std::vector<dxcc> ents;
  int zone = 1;
  for (const char* p : kPrefixes) {
    dxcc d;
    d.pfx = p;
    d.dxcc = p;
    d.wae = p;
    d.cq = std::to_string(zone % 40 + 1);
    if (d.cq.size() == 1) d.cq = "0" + d.cq;
    d.itu = std::to_string(zone % 90 + 1);
    d.cont = "EU";
    d.sStr = {{std::string(p) + "[0-9].*", "", ""}};
    Dictionaries->CqDx[d.cq] += std::string(p) + "*";
    ents.push_back(d);
    ++zone;
  }
  std::sort(ents.begin(), ents.end(), [](const dxcc& a, const dxcc& b) { return a.pfx > b.pfx; });
  Clubs->DxccEntities = ents;
  ProgramState->dxcc = static_cast<int64_t>(ents.size()) - 1;
  QsoAnalysis_ReferenceDataChanged();
}

struct Setup {
  fs::path root = fs::temp_directory_path() / ("tc_bench_import_" + std::to_string(::getpid()));
  std::string logPath, sqlitePath, adxPath;
  std::string rows;            // the normalised rows, fields separated by \x1f, rows by \x1e
  bool largeSet = false;
  bool ok = false;

  Setup() {
    fs::remove_all(root);
    fs::create_directories(root / "packs");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    CreateDataRecords();
    Requester_Script(true);
    std::string cmd = std::string("'") + TC_TOOLS_DIR + "/gen-reference-data' '" + (root / "packs").string() +
                      "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) {
      for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"})
        fs::copy_file(root / "packs" / p, Paths->DataDir + p, fs::copy_options::overwrite_existing);
      ImportAwardData(0);
      largeSet = Clubs->DxccEntities.size() > 300;
    }
    if (!largeSet) SyntheticReferenceData();
    UserData->RazE = "DL9QXZ";
    UserData->ZizIreri = "DL9QXZ";
    UserData->Grid = "JO62QM";
    CurrentLogSource->LogType = LogType_Adif;
    logPath = (root / "big.adi").string();
    WriteLog();
    sqlitePath = (root / "big.sqlite").string();
    if (!WriteHrdSqliteLog(logPath, sqlitePath)) return;
    adxPath = (root / "big.adx").string();
    WriteAdx();
    CurrentLogSource->File = logPath;
    if (CreateCheckDatabase() != 0 || !ProgramState->ldb) return;
    NormaliseRows();
    ok = true;
  }
  ~Setup() {
    CloseCheckDatabase(true);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void WriteLog() {
    std::mt19937 rng(20240301);
    std::vector<std::string> members;
    for (const auto* list : {&Clubs->MembersCdg, &Clubs->MembersFt8dmc, &Clubs->MembersErc})
      for (size_t i = 0; i < list->size(); i += 40) members.push_back((*list)[i].call);
    for (size_t i = 0; i < Clubs->MembersKrv.size(); i += 40) members.push_back(Clubs->MembersKrv[i].call);
    struct ModeMix {
      const char* mode;
      const char* sub;
      int weight;
    } const modes[] = {{"FT8", "", 38}, {"CW", "", 24}, {"SSB", "", 12}, {"FT4", "", 7},  {"RTTY", "", 5},
                       {"PSK", "PSK31", 4}, {"PSK", "", 2}, {"MFSK", "JS8", 2}, {"JT65", "", 2}, {"FM", "", 2},
                       {"SSTV", "", 1}, {"OLIVIA", "", 1}};
    std::vector<int> modePick;
    for (int i = 0; i < 12; ++i)
      for (int w = 0; w < modes[i].weight; ++w) modePick.push_back(i);
    const char* bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    const char* freqs[] = {"1.840", "3.573", "7.074", "10.136", "14.074", "18.100", "21.074", "24.915", "28.074",
                           "50.313", "144.174"};
    const char* comments[] = {"TNX QSO", "#YL", "#WWFF DLFF-0123", "#QRP", "#WAB TQ12", "GL es 73",
                              "#IOTA EU-005", "#CQ 14 #ITU 28", "#SOTA DL/AM-001"};
    const std::string L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::ofstream out(logPath, std::ios::binary);
    out << "Generated log\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\n";
    auto field = [&](const char* tag, const std::string& v) {
      out << '<' << tag << ':' << v.size() << '>' << v << ' ';
    };
    for (int i = 0; i < kContacts; ++i) {
      std::string call;
      if (!members.empty() && rng() % 10 == 0) {
        call = members[rng() % members.size()];
      } else {
        call = kPrefixes[rng() % std::size(kPrefixes)];
        call += static_cast<char>('0' + rng() % 10);
        for (int n = 1 + rng() % 3; n > 0; --n) call += L[rng() % 26];
        if (rng() % 25 == 0) call += "/P";
      }
      const ModeMix& m = modes[modePick[rng() % modePick.size()]];
      int b = static_cast<int>(rng() % std::size(bands));
      char date[16], time[8];
      std::snprintf(date, sizeof date, "%04d%02d%02d", 2015 + static_cast<int>(rng() % 10),
                    1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28));
      std::snprintf(time, sizeof time, "%02d%02d%02d", static_cast<int>(rng() % 24), static_cast<int>(rng() % 60),
                    static_cast<int>(rng() % 60));
      field("CALL", call);
      field("QSO_DATE", date);
      field("TIME_ON", time);
      if (rng() % 10 < 7) field("BAND", bands[b]);
      field("FREQ", freqs[b]);
      field("MODE", m.mode);
      if (*m.sub) field("SUBMODE", m.sub);
      field("RST_SENT", "599");
      field("RST_RCVD", "579");
      if (rng() % 10 < 7) {
        std::string g{L[rng() % 18], L[rng() % 18], static_cast<char>('0' + rng() % 10),
                      static_cast<char>('0' + rng() % 10)};
        if (rng() % 2) g += std::string{L[rng() % 24], L[rng() % 24]};
        field("GRIDSQUARE", g);
      }
      field("MY_GRIDSQUARE", "JO62QM");
      if (rng() % 3 == 0) field("NAME", "Op " + std::to_string(rng() % 1000));
      if (rng() % 5 == 0) field("CQZ", std::to_string(1 + rng() % 40));
      if (rng() % 6 == 0) field("COMMENT", comments[rng() % std::size(comments)]);
      if (rng() % 4 == 0) field("TX_PWR", std::to_string(5 + rng() % 100));
      out << "<EOR>\n";
    }
  }

  // The contacts of the ADIF log as an ADX document: every input the readers take, as elements.
  void WriteAdx() {
    std::vector<std::string> records;
    LoadLogFile(records, "ADIF", logPath);
    std::ofstream out(adxPath, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n<HEADER><PROGRAMID>bench</PROGRAMID></HEADER>\n<RECORDS>\n";
    QsoInputs in;
    for (std::string& r : records) {
      ReadAdifInputs(r, in);
      std::string().swap(r);
      out << "<RECORD>";
      for (const QsoInputField& f : kQsoInputFields) {
        const std::string& v = in.*(f.field);
        if (v.empty()) continue;
        out << '<' << f.name << '>';
        for (char c : v) {
          if (c == '&') out << "&amp;";
          else if (c == '<') out << "&lt;";
          else out << c;
        }
        out << "</" << f.name << '>';
      }
      out << "</RECORD>\n";
    }
    out << "</RECORDS>\n</ADX>\n";
  }

  // Normalises every contact once and keeps the rows in a compact form.
  void NormaliseRows() {
    std::vector<std::string> records;
    LoadLogFile(records, "ADIF", logPath);
    QsoPipeline pl;
    QsoInputs in;
    const int64_t errorsBefore = QsoErrorNumber;
    rows.reserve(records.size() * 200);
    for (std::string& r : records) {
      ReadAdifContact(r, in);
      std::string().swap(r);
      if (QsoPipeline_Normalize(pl, in) != Qso_Stored) continue;
      const QsoRecord& q = pl.q;
      std::string error = q.error;
      if (error.size() >= 2 && error.ends_with("\r\n")) error.resize(error.size() - 2);
      for (const std::string* s : std::initializer_list<const std::string*>
           {&q.callsign, &q.callsign_cut, &q.callsign_portable, &q.callsign_bare, &q.mode, &q.qsodateformatted,
            &q.time_on, &q.time_off, &q.pfx, &q.sfx, &q.qrg, &q.band, &q.name, &q.qth, &q.grid, &q.cq, &q.cq_calc,
            &q.itu, &q.itu_calc, &q.iota, &q.dxcc, &q.dxccdmc, &q.wae, &q.waedmc, &q.cont, &q.contdmc, &q.comment,
            &q.satname, &q.rx_pwr, &q.tx_pwr, &q.worked, &q.wab, &q.lh, &q.dxda, &q.area, &q.euarea, &q.ft8area,
            &q.region, &q.state, &q.state_calc, &q.cnty, &q.cnty2, &q.cnty3, &q.spec, &q.lwra, &q.sota, &q.whpa,
            &q.wwff, &q.wota, &q.cdgno, &q.czkrvno, &q.krvno, &q.ndgno, &q.no30mdg, &q.ft4dmcno, &q.ft8dmcno,
            &q.ercno, &q.bcsno, &q.agbno, &q.yb6dxcno, &error, &q.error_cq, &q.error_itu, &q.error_state, &q.mygrid})
        rows += *s, rows += '\x1f';
      for (int64_t v : {q.qsodate, q.ybiota, q.yl, q.mm, q.p, q.swl, q.valid_krv, q.valid_cdg, q.valid_czkrv,
                        q.valid_ndg, q.valid_30mdg, q.valid_ft4dmc, q.valid_ft8dmc, q.valid_erc, q.valid_bcs,
                        q.valid_agb, q.valid_yb6dxc, q.dist})
        rows += std::to_string(v), rows += '\x1f';
      rows += '\x1e';
    }
    QsoErrorNumber = errorsBefore;
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void EmptyLog() { sqlite3_exec(ProgramState->ldb, "DELETE FROM log", nullptr, nullptr, nullptr); }

// One whole read of path by reader, as log type type.
void ReadWhole(benchmark::State& state, void (*reader)(int64_t), int64_t type, const std::string& path) {
  if (!S().ok) return state.SkipWithError("set-up failed");
  CurrentLogSource->File = path;
  CurrentLogSource->LogType = type;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyLog();
    state.ResumeTiming();
    reader(0);
  }
  CurrentLogSource->File = S().logPath;
  CurrentLogSource->LogType = LogType_Adif;
  state.counters["contacts_per_s"] = benchmark::Counter(kContacts, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["rows"] = static_cast<double>(ProgramState->ldbrows);
}

void BM_ImportOurs(benchmark::State& state) {
  ReadWhole(state, ReadAdifLog, LogType_Adif, S().logPath);
  state.counters["large_reference_set"] = S().largeSet ? 1 : 0;
}
void BM_ImportAdxOurs(benchmark::State& state) { ReadWhole(state, ReadAdxLog, LogType_Adx, S().adxPath); }

// The ADX log with long comments between its records (one record a line).
const std::string& AdxWithComments() {
  static const std::string path = [] {
    const std::string p = (S().root / "comments.adx").string();
    std::ifstream in(S().adxPath, std::ios::binary);
    std::ofstream out(p, std::ios::binary);
    const std::string comment = "<!-- " + std::string(60000, 'c') + " -->\n";
    int records = 0;
    for (std::string line; std::getline(in, line);) {
      out << line << '\n';
      if (line.starts_with("<RECORD>") && ++records % 1000 == 0) out << comment;
    }
    return p;
  }();
  return path;
}
void BM_ImportAdxMarkupOurs(benchmark::State& state) { ReadWhole(state, ReadAdxLog, LogType_Adx, AdxWithComments()); }
void BM_ImportAdxBase(benchmark::State& state) { ReadWhole(state, ReadAdifLog, LogType_Adif, S().logPath); }

void BM_ImportBase(benchmark::State& state) {
  if (!S().ok) return state.SkipWithError("set-up failed");
  // Text columns in the order the rows hold them, then the integer columns.
  const char* sql =
      "INSERT INTO log (callsign,callsign_cut,callsign_portable,callsign_bare,mode,qsodateformatted,time_on,time_off,"
      "pfx,sfx,qrg,band,name,qth,grid,cq,cq_calc,itu,itu_calc,iota,dxcc,dxccdmc,wae,waedmc,cont,contdmc,comment,"
      "satname,rx_pwr,tx_pwr,worked,wab,lh,dxda,area,euarea,ft8area,region,state,state_calc,cnty,cnty2,cnty3,spec,"
      "lwra,sota,whpa,wwff,wota,cdgno,czkrvno,krvno,ndgno,no30mdg,ft4dmcno,ft8dmcno,ercno,bcsno,agbno,yb6dxcno,"
      "error,error_cq,error_itu,error_state,mygrid,qsodate,ybiota,yl,mm,p,swl,valid_krv,valid_cdg,valid_czkrv,"
      "valid_ndg,valid_30mdg,valid_ft4dmc,valid_ft8dmc,valid_erc,valid_bcs,valid_agb,valid_yb6dxc,dist) VALUES ("
      "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
      "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  constexpr int kTexts = 65;
  int64_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyLog();
    state.ResumeTiming();
    sqlite3* db = ProgramState->ldb;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    std::string_view all = S().rows;
    stored = 0;
    while (!all.empty()) {
      size_t end = all.find('\x1e');
      std::string_view row = all.substr(0, end);
      all.remove_prefix(end + 1);
      int col = 0;
      while (!row.empty()) {
        size_t f = row.find('\x1f');
        std::string_view v = row.substr(0, f);
        row.remove_prefix(f + 1);
        ++col;
        if (col <= kTexts) {
          sqlite3_bind_text(st, col, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        } else {
          int64_t n = 0;
          for (char c : v) n = n * 10 + (c - '0');
          sqlite3_bind_int64(st, col, n);
        }
      }
      if (sqlite3_step(st) == SQLITE_DONE) ++stored;
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
  }
  state.counters["contacts_per_s"] = benchmark::Counter(kContacts, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["rows"] = static_cast<double>(stored);
}

// Reads the log as the given type from path, the check database emptied first.
void ReadAs(benchmark::State& state, int64_t type) {
  if (!S().ok) return state.SkipWithError("set-up failed");
  for (auto _ : state) {
    state.PauseTiming();
    EmptyLog();
    CurrentLogSource->LogType = type;
    CurrentLogSource->File = type == LogType_Adif ? S().logPath : S().sqlitePath;
    CurrentLogSource->Table = "TABLE_HRD_CONTACTS_V07";
    state.ResumeTiming();
    if (type == LogType_Adif) ReadAdifLog(0);
    else ReadSqliteLog(0);
  }
  CurrentLogSource->LogType = LogType_Adif;
  CurrentLogSource->File = S().logPath;
  state.counters["contacts_per_s"] = benchmark::Counter(kContacts, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["rows"] = static_cast<double>(ProgramState->ldbrows);
}

void BM_SqliteOurs(benchmark::State& state) { ReadAs(state, LogType_HrdSql); }
void BM_SqliteBase(benchmark::State& state) { ReadAs(state, LogType_Adif); }

// The same contacts as a Digipan log, a MixW log and an ADIF log: call, date
// and time, frequency, mode, name, QTH, comment; the MixW and ADIF logs also
// carry the duration (ADIF: TIME_OFF) and a locator.
constexpr int kTextContacts = 200000;

struct TextLogs {
  std::string digipan, mixw, adif;
  TextLogs() {
    const fs::path dir = S().root;
    digipan = (dir / "text200k.log").string(), mixw = (dir / "mixw200k.log").string(),
    adif = (dir / "text200k.adi").string();
    std::ofstream dp(digipan, std::ios::binary), mx(mixw, std::ios::binary), ad(adif, std::ios::binary);
    ad << "Generated log <EOH>\n";
    std::mt19937 rng(20240302);
    const char* modes[] = {"PSK31", "PSK63", "RTTY", "FT8", "BPSK31", "SSTV", "CW", "USB"};
    const char* freqs[] = {"3.580", "7.040", "10.142", "14.070", "18.100", "21.080", "28.120", "50.300"};
    const char* comments[] = {"", "", "TNX", "#YL", "#QRP", "#IOTA EU-005", "#WWFF DLFF-0123"};
    const std::string L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto field = [&](const char* tag, const std::string& v) { ad << '<' << tag << ':' << v.size() << '>' << v << ' '; };
    for (int i = 0; i < kTextContacts; ++i) {
      std::string call = kPrefixes[rng() % std::size(kPrefixes)];
      call += static_cast<char>('0' + rng() % 10);
      for (int n = 1 + rng() % 3; n > 0; --n) call += L[rng() % 26];
      char date[16], time[8], off[8];
      const int h = static_cast<int>(rng() % 24), m = static_cast<int>(rng() % 57);
      std::snprintf(date, sizeof date, "%04d%02d%02d", 2015 + static_cast<int>(rng() % 10),
                    1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28));
      std::snprintf(time, sizeof time, "%02d%02d%02d", h, m, 10);
      std::snprintf(off, sizeof off, "%02d%02d%02d", h, m + 3, 10);
      const std::string mode = modes[rng() % std::size(modes)], freq = freqs[rng() % std::size(freqs)];
      const std::string name = "Op " + std::to_string(rng() % 1000), comment = comments[rng() % std::size(comments)];
      const std::string grid{L[rng() % 18], L[rng() % 18], static_cast<char>('0' + rng() % 10),
                             static_cast<char>('0' + rng() % 10)};
      dp << i << ';' << call << ';' << date << time << ";;;;;" << freq << ";;" << mode << ";;;;;" << name
         << ";Town;" << comment << "\r\n";
      mx << i << ';' << call << ';' << date << time << ";180;;;" << freq << ";;;" << mode << ";;;;;" << name
         << ";Town;" << comment << ";;;;;" << grid << "\r\n";
      field("CALL", call), field("QSO_DATE", date), field("TIME_ON", time), field("TIME_OFF", off);
      field("FREQ", freq), field("MODE", mode), field("NAME", name), field("QTH", "Town");
      if (!comment.empty()) field("COMMENT", comment);
      field("GRIDSQUARE", grid);
      ad << "<EOR>\n";
    }
  }
};

const TextLogs& T() {
  static TextLogs t;
  return t;
}

void ReadTimed(benchmark::State& state, void (*reader)(int64_t), int64_t logType, const std::string& file,
               const char* program, int contacts = kTextContacts) {
  if (!S().ok) return state.SkipWithError("set-up failed");
  for (auto _ : state) {
    state.PauseTiming();
    EmptyLog();
    CurrentLogSource->LogType = logType;
    CurrentLogSource->ProgramName = program;
    CurrentLogSource->File = file;
    state.ResumeTiming();
    reader(logType);
  }
  state.counters["contacts_per_s"] = benchmark::Counter(contacts, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["rows"] = static_cast<double>(ProgramState->ldbrows);
  CurrentLogSource->LogType = LogType_Adif;
  CurrentLogSource->File = S().logPath;
}

void BM_DigipanOurs(benchmark::State& s) { ReadTimed(s, ReadDigipanLog, LogType_Digipan, T().digipan, "Digipan"); }
void BM_MixwOurs(benchmark::State& s) { ReadTimed(s, ReadMixwTextLog, LogType_MixwText, T().mixw, "MixW"); }
void BM_TextAdifBase(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, T().adif, ""); }

// The call of contact i of a generated log, a distinct one for each i.
std::string NumberedCall(int i) {
  return kPrefixes[i % std::size(kPrefixes)] + std::to_string(i % 10) + static_cast<char>('A' + i / 10 % 26) +
         static_cast<char>('A' + i / 260 % 26) + static_cast<char>('A' + i / 6760 % 26);
}

// One read of path first, so that neither side of a pair pays for the process's first check.
void ReadOnce(const std::string& path) {
  EmptyLog();
  CurrentLogSource->LogType = LogType_Adif;
  CurrentLogSource->File = path;
  ReadAdifLog(LogType_Adif);
  CurrentLogSource->File = S().logPath;
}

// 50,000 contacts whose every record holds a comment with its length left too
// long, beside the same log with the lengths corrected: a length of 2,000,000
// for a comment of 8 bytes (over some 10,000 records), and one of 140 (about
// one record too long, the costliest reach to decide).
constexpr int kTypoContacts = 50000;

struct TypoLogs {
  std::string typos, corrected;
  explicit TypoLogs(int length) {
    const fs::path dir = S().root;
    const std::string n = std::to_string(length);
    typos = (dir / ("typos50k-" + n + ".adi")).string(), corrected = (dir / "corrected50k.adi").string();
    std::ofstream ty(typos, std::ios::binary), co(corrected, std::ios::binary);
    ty << "Generated log <EOH>\n";
    co << "Generated log <EOH>\n";
    for (int i = 0; i < kTypoContacts; ++i) {
      const std::string call = NumberedCall(i);
      const std::string fields = "<CALL:" + std::to_string(call.size()) + ">" + call +
                                 " <QSO_DATE:8>2024" + (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) +
                                 "15 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <NAME:3>Bob ";
      ty << fields << "<COMMENT:" << n << ">nice qso <EOR>\n";
      co << fields << "<COMMENT:8>nice qso <EOR>\n";
    }
    ty.close(), co.close();
    ReadOnce(corrected);
  }
};

const TypoLogs& Typos() {
  static TypoLogs t(2000000);
  return t;
}
const TypoLogs& OneRecordTooLong() {
  static TypoLogs t(140);
  return t;
}

void BM_TyposOurs(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, Typos().typos, "", kTypoContacts); }
void BM_TyposBase(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, Typos().corrected, "", kTypoContacts);
}
void BM_OneRecordTooLongOurs(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, OneRecordTooLong().typos, "", kTypoContacts);
}
void BM_OneRecordTooLongBase(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, OneRecordTooLong().corrected, "", kTypoContacts);
}

// One contact of 20,000 APP_ fields, each holding "QSL via <CALL:6>DL1ABC" by
// its right length (ours), beside the same text without its "<" (base): markup
// in values costs what their bytes do, not the square of the record.
constexpr int kWideFields = 20000;

struct WideLogs {
  std::string markup, plain;
  WideLogs() {
    const fs::path dir = S().root;
    markup = (dir / "wide-markup.adi").string(), plain = (dir / "wide-plain.adi").string();
    std::ofstream m(markup, std::ios::binary), p(plain, std::ios::binary);
    for (std::ofstream* out : {&m, &p}) {
      const std::string value = out == &m ? "QSL via <CALL:6>DL1ABC" : "QSL via CALL:6>DL1ABC";
      *out << "Generated log <EOH>\n<CALL:6>DL2XYZ <QSO_DATE:8>20240315 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW\n";
      for (int i = 0; i < kWideFields; ++i)
        *out << "<APP_X_NOTE" << i << ":" << value.size() << ">" << value << " ";
      *out << "<EOR>\n";
    }
  }
};

const WideLogs& Wide() {
  static WideLogs t;
  return t;
}

void BM_WideRecordOurs(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, Wide().markup, "", 1); }
void BM_WideRecordBase(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, Wide().plain, "", 1); }

// 20 contacts, each with "QSL via", a line break and about 1 MiB of fields
// pasted from another log's export into its one-line COMMENT, whose length
// runs over them to where the record's BAND begins (ours): the line break
// proves that length wrong and the fields are held. The paste repeats one
// field name with varying calls, as an export's lines do (each of its
// records writes the same note field, for another call). Base: the same
// bytes as a NOTES value, which may hold line breaks, by its right length.
constexpr int kHeldContacts = 20;
constexpr size_t kHeldBytes = size_t{1} << 20;

struct HeldLogs {
  std::string held, whole;
  HeldLogs() {
    const fs::path dir = S().root;
    held = (dir / "held-markup.adi").string(), whole = (dir / "held-notes.adi").string();
    std::string paste = "QSL via\n";
    for (int n = 0; paste.size() < kHeldBytes; ++n) {
      const std::string call = "DL" + std::to_string(n % 10) + static_cast<char>('A' + n / 10 % 26) +
                               static_cast<char>('A' + n / 260 % 26) + static_cast<char>('A' + n / 6760 % 26);
      paste += "<APP_X_NOTE:" + std::to_string(call.size()) + ">" + call + " ";
    }
    std::ofstream h(held, std::ios::binary), w(whole, std::ios::binary);
    for (std::ofstream* out : {&h, &w}) {
      const char* name = out == &h ? "COMMENT" : "NOTES";
      *out << "Generated log <EOH>\n";
      for (int i = 0; i < kHeldContacts; ++i) {
        const std::string call = NumberedCall(i);
        *out << "<CALL:" << call.size() << ">" << call << " <QSO_DATE:8>202403" << 10 + i << " <TIME_ON:4>1200 <"
             << name << ":" << paste.size() << ">" << paste << "<BAND:3>20M <MODE:2>CW <EOR>\n";
      }
    }
    h.close(), w.close();
    ReadOnce(whole);
  }
};

const HeldLogs& Held() {
  static HeldLogs t;
  return t;
}

void BM_HeldMarkupOurs(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, Held().held, "", kHeldContacts);
}
void BM_HeldMarkupBase(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, Held().whole, "", kHeldContacts);
}

// 2,000 records of 2,000 fields (call, date, time, band, mode and APP_
// fields), each with its call written again with another value as its last
// field, where the first value counts (ours); base: the same records
// without that field.
constexpr int kAgainRecords = 2000, kAgainFields = 2000;

struct CallAgainLogs {
  std::string again, plain;
  CallAgainLogs() {
    const fs::path dir = S().root;
    again = (dir / "call-again.adi").string(), plain = (dir / "call-once.adi").string();
    std::ofstream a(again, std::ios::binary), p(plain, std::ios::binary);
    a << "Generated log <EOH>\n";
    p << "Generated log <EOH>\n";
    std::string fields;
    for (int i = 0; i < kAgainRecords; ++i) {
      const std::string call = NumberedCall(i), other = NumberedCall(i + 1);
      fields = "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>2024" +
               (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW\n";
      for (int f = 5; f < kAgainFields; ++f) {
        const std::string v = std::to_string((i * 31 + f * 7) % 10000);
        fields += "<APP_X_F" + std::to_string(f) + ":" + std::to_string(v.size()) + ">" + v + " ";
      }
      a << fields << "<CALL:" << other.size() << ">" << other << " <EOR>\n";
      p << fields << "<EOR>\n";
    }
    a.close(), p.close();
    ReadOnce(plain);
  }
};

const CallAgainLogs& CallAgain() {
  static CallAgainLogs t;
  return t;
}

void BM_CallAgainOurs(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, CallAgain().again, "", kAgainRecords);
}
void BM_CallAgainBase(benchmark::State& s) {
  ReadTimed(s, ReadAdifLog, LogType_Adif, CallAgain().plain, "", kAgainRecords);
}

// 50,000 contacts with what writers put after a value: "|" right after
// each, and after every record's call a remark that holds a "<" beginning
// no field (ours); base: the same log without them. What a plain reader
// passes over costs what its bytes do.
constexpr int kRemarkContacts = 50000;

struct RemarkLogs {
  std::string remarks, plain;
  RemarkLogs() {
    const fs::path dir = S().root;
    remarks = (dir / "remarks50k.adi").string(), plain = (dir / "plain50k.adi").string();
    std::ofstream r(remarks, std::ios::binary), p(plain, std::ios::binary);
    r << "Generated log <EOH>\n";
    p << "Generated log <EOH>\n";
    for (int i = 0; i < kRemarkContacts; ++i) {
      const std::string call = NumberedCall(i);
      const std::string date = std::string("2024") + (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15";
      const std::pair<const char*, std::string> fields[] = {
          {"CALL", call}, {"QSO_DATE", date}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}, {"NAME", "Bob"}};
      for (const auto& [name, value] : fields) {
        const std::string field = std::string("<") + name + ":" + std::to_string(value.size()) + ">" + value;
        r << field << (std::string_view(name) == "CALL" ? "| // dup <-- a < b " : "| ");
        p << field << " ";
      }
      r << "<EOR>\n";
      p << "<EOR>\n";
    }
    r.close(), p.close();
    ReadOnce(plain);
  }
};

const RemarkLogs& Remarks() {
  static RemarkLogs t;
  return t;
}

void BM_RemarksOurs(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, Remarks().remarks, "", kRemarkContacts); }
void BM_RemarksBase(benchmark::State& s) { ReadTimed(s, ReadAdifLog, LogType_Adif, Remarks().plain, "", kRemarkContacts); }

}  // namespace

BENCHMARK(BM_TyposOurs)->Name("import_length_typos_50k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TyposBase)->Name("import_length_typos_50k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OneRecordTooLongOurs)->Name("import_length_one_record_too_long_50k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OneRecordTooLongBase)->Name("import_length_one_record_too_long_50k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WideRecordOurs)->Name("import_wide_record_markup_20k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WideRecordBase)->Name("import_wide_record_markup_20k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_HeldMarkupOurs)->Name("import_held_markup_1mib_20/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_HeldMarkupBase)->Name("import_held_markup_1mib_20/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CallAgainOurs)->Name("import_last_field_call_again_2k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CallAgainBase)->Name("import_last_field_call_again_2k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RemarksOurs)->Name("import_writers_remarks_50k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RemarksBase)->Name("import_writers_remarks_50k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_DigipanOurs)->Name("import_digipan_200k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TextAdifBase)->Name("import_digipan_200k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_MixwOurs)->Name("import_mixw_200k/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TextAdifBase)->Name("import_mixw_200k/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SqliteOurs)->Name("import_sqlite_1m/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SqliteBase)->Name("import_sqlite_1m/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportOurs)->Name("import_1m/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportBase)->Name("import_1m/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportAdxOurs)->Name("import_adx_1m/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportAdxBase)->Name("import_adx_1m/base")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportAdxMarkupOurs)->Name("import_adx_markup_1m/ours")->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ImportAdxOurs)->Name("import_adx_markup_1m/base")->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
