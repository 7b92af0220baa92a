// The shared export road and the ADIF form (menu item 57).
#include "ui/AdifExport.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/FastString.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "ui/AwardActions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

// Columns of view ADIF by position.
enum ExportColumn {
  Col_Call, Col_Date, Col_TimeOn, Col_TimeOff, Col_Band, Col_Qrg, Col_Mode, Col_Name, Col_Qth, Col_Cq, Col_Itu,
  Col_State, Col_Grid, Col_TxPwr, Col_RxPwr, Col_EuArea, Col_Dxda, Col_Iota, Col_Lh, Col_Wab, Col_Worked,
  Col_Comment, Col_Dxcc, Col_County, Col_Lwra, Col_Whpa, Col_Wwff, Col_Wota, Col_Sota, Col_Swl, Col_MyGrid
};

// Award references written back into the comment as the readers' keywords, in this order.
struct CommentPrefix {
  const char* prefix;
  ExportColumn column;
};
constexpr CommentPrefix kCommentPrefixes[] = {
    {"#AREA ", Col_EuArea}, {"#DX ", Col_Dxda},   {"#LH ", Col_Lh},     {"#WAB ", Col_Wab},   {"#WRKD ", Col_Worked},
    {"#LWRA ", Col_Lwra},   {"#WHPA ", Col_Whpa}, {"#WWFF ", Col_Wwff}, {"#WOTA ", Col_Wota}, {"#SOTA ", Col_Sota},
};

// Words of the keyword column and how the comment writes them.
constexpr std::pair<const char*, const char*> kCommentWords[] = {
    {"YL", "#YL"}, {"CSYL", "#CSYL"}, {"QRP", "#QRP"}, {"Portable", "#WFF"}, {"SWL", "#SWL"},
};

// Entities whose STATE and CNTY fields are written.
constexpr const char* kStateEntities[] = {"K", "KH6", "KL", "PY", "VE", "JA"};

std::string Text(sqlite3_stmt* row, int column) {
  const unsigned char* t = sqlite3_column_text(row, column);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(row, column)))
           : std::string();
}
int64_t Number(sqlite3_stmt* row, int column) { return sqlite3_column_int64(row, column); }

std::string SixDigitTime(std::string time) { return time.size() == 4 ? time + "00" : time; }

// Whole words of the keyword column replaced by their written form; blanks stay.
std::string CommentKeywords(const std::string& comment) {
  std::string out;
  for (size_t start = 0; start <= comment.size();) {
    size_t end = comment.find(' ', start);
    if (end == std::string::npos) end = comment.size();
    const std::string_view word(comment.data() + start, end - start);
    const char* written = nullptr;
    for (const auto& [w, form] : kCommentWords)
      if (word == w) written = form;
    out += written ? std::string_view(written) : word;
    if (end < comment.size()) out += ' ';
    start = end + 1;
  }
  return out;
}

// A text an ADIF MODE or SUBMODE can carry and read back as written:
// printable ASCII without a blank (no ADIF mode holds one, and the readers
// trim those at the ends), neither of the ADIF form's tag brackets nor the
// list's "*".
bool NamesMode(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c > ' ' && c <= '~' && c != '<' && c != '>' && c != '*';
  });
}

// Each mode of view ADIF once; "" on success, otherwise why not.
std::string ReadLogModes(sqlite3* db, std::vector<std::string>& modes) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "Select Distinct mode From ADIF", -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  int step;
  while ((step = sqlite3_step(st)) == SQLITE_ROW) modes.push_back(Text(st, 0));
  std::string error = step == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return error;
}

void AddModeFields(std::vector<ExportField>& fields, const std::string& mode, const ExportModeTable& modes) {
  // A row without a mode gets neither field.
  if (mode.empty()) return;
  // A mode the map does not know goes out as it stands: dropping it would drop
  // the contact when the file is read again.
  const auto found = modes.modeOf.find(mode);
  if (found == modes.modeOf.end() || found->second == mode) return fields.push_back({"MODE", mode});
  fields.push_back({"MODE", found->second});
  fields.push_back({"SUBMODE", mode});
}

std::string AdifHeader(const std::string& version, int64_t now) {
  const std::string& swv = ProgramState->SWV;
  return "\xEF\xBB\xBF" + ExportGeneratedLine(now) + "\r\n<PROGRAMID:11>Trophycheck\r\n<PROGRAMVERSION:" +
         std::to_string(swv.size()) + ">" + swv + "\r\n<ADIF_VER:" + std::to_string(version.size()) + ">" + version +
         "\r\n<EOH>\r\n";
}

// Lengths count the value's bytes, as the ADIF reader takes them, so a value
// with characters outside ASCII reads back whole.
std::string AdifRecord(const std::vector<ExportField>& fields) {
  std::string line;
  for (const ExportField& f : fields)
    line += std::string("<") + f.name + ":" + std::to_string(f.value.size()) + ">" + f.value;
  return line + "<EOR>\r\n";
}

}  // namespace

const LogExportFormat AdifExportFormat{
    "ADIF Export...", "ADIF Export", ".adi", "ADIF (*.adi)|*.adi", AdifHeader, AdifRecord, ""};

std::string ExportGeneratedLine(int64_t now) {
  return "Generated on " + FormatDate("%yyyy-%mm-%dd", now) + " at " + FormatDate("%hh:%ii:%ss", now) + " for " +
         UserData->RazE;
}

ExportModeTable BuildExportModeTable(const std::unordered_map<std::string, std::string>& map,
                                     const std::vector<std::string>& logModes) {
  // Only the log's modes are looked for: a lookup into this small set per
  // entry keeps a pack's map of any size to one quick pass.
  std::unordered_map<std::string_view, std::string_view> found;  // log mode -> MODE; empty: not yet
  for (const std::string& mode : logModes) found.emplace(mode, std::string_view());
  for (const auto& [key, list] : map) {
    if (!NamesMode(key)) continue;
    // A key is written as itself, whatever list also names it.
    if (auto at = found.find(key); at != found.end()) at->second = key;
    // Whole entries of the "*"-ended list: PSK's FSK31 is not MFSK's MFSK31,
    // and a text after the last "*" is no entry.
    const std::string_view all = list;
    for (size_t start = 0, end; (end = all.find('*', start)) != std::string_view::npos; start = end + 1) {
      const std::string_view submode = all.substr(start, end - start);
      auto at = found.find(submode);
      if (at == found.end() || at->second == at->first || !NamesMode(submode)) continue;
      if (at->second.empty() || std::string_view(key) < at->second) at->second = key;
    }
  }
  ExportModeTable table;
  for (const auto& [mode, written] : found)
    if (!written.empty()) table.modeOf.emplace(mode, written);
  return table;
}

std::vector<ExportField> ExportRecordFields(sqlite3_stmt* row, const ExportModeTable& modes) {
  std::vector<ExportField> f;
  auto text = [&](const char* name, ExportColumn c) {
    if (std::string v = Text(row, c); !v.empty()) f.push_back({name, std::move(v)});
  };
  auto number = [&](const char* name, ExportColumn c, bool positiveOnly) {
    const int64_t v = Number(row, c);
    if (positiveOnly ? v > 0 : v != 0) f.push_back({name, std::to_string(v)});
  };
  f.push_back({"CALL", Text(row, Col_Call)});
  f.push_back({"QSO_DATE", Text(row, Col_Date)});
  if (std::string t = Text(row, Col_TimeOn); !t.empty()) f.push_back({"TIME_ON", SixDigitTime(t)});
  if (std::string t = Text(row, Col_TimeOff); !t.empty()) f.push_back({"TIME_OFF", SixDigitTime(t)});
  f.push_back({"BAND", Text(row, Col_Band)});
  text("FREQ", Col_Qrg);
  AddModeFields(f, Text(row, Col_Mode), modes);
  text("NAME", Col_Name);
  text("QTH", Col_Qth);
  number("CQZ", Col_Cq, false);
  number("ITUZ", Col_Itu, false);
  const std::string dxcc = Text(row, Col_Dxcc);
  if (std::any_of(std::begin(kStateEntities), std::end(kStateEntities), [&](const char* e) { return dxcc == e; })) {
    if (std::string state(Utf8Left(Text(row, Col_State), 2)); !state.empty()) f.push_back({"STATE", state});
    text("CNTY", Col_County);
  }
  text("GRIDSQUARE", Col_Grid);
  number("TX_PWR", Col_TxPwr, true);
  number("RX_PWR", Col_RxPwr, true);
  text("IOTA", Col_Iota);
  if (Number(row, Col_Swl) != 0) f.push_back({"SWL", "1"});
  text("MY_GRIDSQUARE", Col_MyGrid);
  std::string comment;
  for (const CommentPrefix& p : kCommentPrefixes)
    if (std::string v = Text(row, p.column); !v.empty()) comment += p.prefix + v + " ";
  comment = TrimSpaces(comment + CommentKeywords(Text(row, Col_Comment)));
  if (!comment.empty()) f.push_back({"COMMENT", comment});
  return f;
}

std::string WriteLogExport(sqlite3* db, const std::string& path, const LogExportFormat& form,
                           const std::string& version, int64_t now) {
  AtomicFile file;
  if (!AtomicFile_Open(file, path)) return FileNotWrittenText(path, std::strerror(file.error));
  // The map is read once, for the log's modes: the time grows with the log plus the map.
  std::vector<std::string> logModes;
  std::string openError = !db                                  ? "no log is open"
                          : Dictionaries->ExportModes.empty() ? ""
                                                              : ReadLogModes(db, logModes);
  sqlite3_stmt* rows = nullptr;
  if (openError.empty() && sqlite3_prepare_v2(db, "Select * From ADIF", -1, &rows, nullptr) != SQLITE_OK)
    openError = sqlite3_errmsg(db);
  if (!openError.empty()) {
    AtomicFile_Abandon(file);
    return FileNotWrittenText(path, "The log could not be read: " + openError);
  }
  const ExportModeTable modes = BuildExportModeTable(Dictionaries->ExportModes, logModes);
  // Records go out in blocks, so memory does not grow with the log.
  std::string block = form.header(version, now);
  int step = SQLITE_ROW;
  while (file.error == 0 && (step = sqlite3_step(rows)) == SQLITE_ROW) {
    block += form.record(ExportRecordFields(rows, modes));
    if (block.size() >= 64 * 1024) {
      AtomicFile_Write(file, block);
      block.clear();
    }
  }
  const std::string readError = step == SQLITE_DONE || file.error ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(rows);
  if (!readError.empty()) {
    AtomicFile_Abandon(file);
    return FileNotWrittenText(path, "The log could not be read: " + readError);
  }
  AtomicFile_Write(file, block + form.closing);
  if (!AtomicFile_Commit(file)) return FileNotWrittenText(path, std::strerror(file.error));
  return {};
}

int RunLogExport(const LogExportFormat& form, const std::string& version) {
  if (ProgramState->ldbrows <= 0) return 0;
  StatusBarText(StatusBar_Main, StatusField_Message, form.status, StatusFlag_BorderLess);
  const int64_t now = DateNow();
  const std::string proposed =
      ReplaceAll(UserData->RazE, "/", "_") + "-" + FormatDate("%yyyy%mm%dd%hh%ii%ss", now) + form.extension;
  if (const std::string path = SaveFileRequester(form.title, proposed, form.filter); !path.empty())
    if (const std::string error = WriteLogExport(ProgramState->ldb, path, form, version, now); !error.empty())
      ShowMessage(form.title, error, MB_IconError, MB_Ok, 0);
  StatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  return 0;
}

int ExportAdif(const std::string& adifVersion) { return RunLogExport(AdifExportFormat, adifVersion); }
