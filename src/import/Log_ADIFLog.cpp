// The ADIF reader: log-file loader, field reader and reader thread.
#include "import/Log_ADIFLog.h"

#include "checkdb/CheckDatabase.h"
#include "foundation/FastString.h"
#include "import/QsoPipeline.h"
#include "platform/CustomEvents.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/gui/WorkerQueue.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <new>

namespace {

// Replaces broken UTF-8 sequences by U+FFFD; valid text is returned as it is.
std::string CleanUtf8(std::string_view s) {
  // Bytes below 0x80 cannot form a broken sequence, so plain ASCII text, the common case, is
  // copied without being decoded.
  bool ascii = true;
  for (unsigned char c : s)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  // The loop has no step of its own: Utf8Next moves pos past what it read.
  for (size_t pos = 0; pos < s.size();) Utf8Append(out, Utf8Next(s, pos));
  return out;
}

// UTF-16 (little or big endian) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const char* p, size_t bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes);
  // An odd last byte makes no whole unit and is left out.
  size_t units = bytes / 2;
  auto unit = [&](size_t i) -> char32_t {
    // The bytes are taken as unsigned, or one from 0x80 up would spread its sign over the whole
    // unit. 41 00 read little endian gives 0x0041.
    auto a = static_cast<unsigned char>(p[2 * i]), b = static_cast<unsigned char>(p[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    Utf8Append(out, u);
  }
  return out;
}

// Splits UTF-8 text at ADIF record marks.
void SplitAdif(std::string_view text, std::vector<std::string>& list) {
  size_t start = 0;
  for (size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    // A mark takes five bytes, and any later "<" would stand even closer to the end, so the search
    // can stop here.
    if (p + 5 > text.size()) break;
    std::string_view mark = text.substr(p + 1, 4);
    const bool eor = mark == "EOR>" || mark == "eor>";
    const bool eoh = mark == "EOH>" || mark == "eoh>";
    if (!eor && !eoh) continue;
    // A header mark adds nothing and only moves start on, which drops the header: "hdr<EOH>A<EOR>"
    // gives the one record "A". Text behind the last mark is not added.
    if (eor) {
      std::string e = CleanUtf8(text.substr(start, p - start));
      // Each line break becomes one space instead of being removed, so the byte lengths declared
      // in the tags still fit their values.
      for (char& c : e)
        if (c == '\r' || c == '\n') c = ' ';
      list.push_back(std::move(e));
    }
    start = p + 5;
    // This leaves p on the ">" of the mark, and the next search begins at start.
    p += 4;
  }
}

// "\r", "\n" and "\r\n" each end one line, and an empty line gives an empty entry, so "a\r\n\nb\n"
// gives "a", "" and "b". Text after the last line break is not added.
void SplitLines(std::string_view text, std::vector<std::string>& list) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    list.push_back(CleanUtf8(text.substr(start, i - start)));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

// Guards g_report, which the reader writes at its end and AdifLastReport copies.
std::mutex g_reportMutex;
AdifReadReport g_report;

int64_t CountRows(sqlite3* db) {
  int64_t n = 0;
  sqlite3_stmt* st = nullptr;
  if (db && sqlite3_prepare_v2(db, "Select count(1) From log", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  // Finalizing a null statement does nothing, so this also serves a missing database or a failed
  // prepare; both count as 0 rows.
  sqlite3_finalize(st);
  return n;
}

}  // namespace

// The result is the size of the whole list, including entries it held before the call.
int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list) {
  // Declared out here because data may come to point into it and must stay valid until the text is
  // split.
  std::string decoded;
  // Positions past the end read as 0, so data shorter than a byte-order mark matches none.
  auto b = [&](size_t i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0u; };
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    data.remove_prefix(3);
  } else if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)) {
    decoded = Utf16ToUtf8(data.data() + 2, data.size() - 2, b(0) == 0xFE);
    data = decoded;
  }
  if (mode == "LOG") SplitLines(data, list);
  else SplitAdif(data, list);
  return static_cast<int64_t>(list.size());
}

// Returns -1 when there is no path or the file cannot be opened, is empty or does not fit in
// memory; 0 means that it was read but gave no entry. An empty pathIn stands for the file of
// CurrentLogSource.
int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& pathIn) {
  const std::string path = pathIn.empty() && CurrentLogSource ? CurrentLogSource->File : pathIn;
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return -1;
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return -1;
  in.seekg(0, std::ios::beg);
  const size_t before = list.size();
  try {
    std::string buffer(static_cast<size_t>(size), '\0');
    in.read(buffer.data(), size);
    // Fewer bytes may have come than the size promised, and the zero bytes left over must not pass
    // for text.
    buffer.resize(static_cast<size_t>(in.gcount()));
    if (buffer.empty()) return -1;
    return SplitLogData(buffer, mode, list);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Memory may have run out in the middle of splitting, so the entries added so far are taken back
  // and the caller's list is as before.
  list.resize(before);
  return -1;
}

namespace {

// The value of the field whose tag (tagLength bytes, ending in ":") starts at pos.
std::string FieldValueAt(std::string_view record, size_t pos, size_t tagLength, bool qsoDate) {
  const size_t after = pos + tagLength;
  // The declared length; more digits than any record can hold mean "the rest".
  uint64_t length = 0;
  // Digits stop counting once length reaches 2^40, so a very long number cannot overflow it.
  for (size_t i = after; i < record.size() && record[i] >= '0' && record[i] <= '9'; ++i)
    if (length < (uint64_t{1} << 40)) length = length * 10 + static_cast<uint64_t>(record[i] - '0');
  size_t start = std::string_view::npos;
  if (qsoDate) {
    size_t colon = record.find(':', after);
    // In "<QSO_DATE:8:D>20240101" the second colon is at 11, below 15, and the value starts at 11
    // + 3 = 14, past the type letter and ">". Without a type the next colon lies too far off, and
    // the ">" decides.
    if (colon != std::string_view::npos && colon < pos + 15) start = colon + 3;
  }
  if (start == std::string_view::npos) {
    size_t gt = record.find('>', after);
    if (gt == std::string_view::npos) return {};
    start = gt + 1;
  }
  if (length == 0 || start >= record.size()) return {};
  // The length counts bytes and is cut to what the record holds. A length of 2 on "Köln" ends
  // inside the "ö", so the end moves on and gives "Kö".
  size_t end = start + static_cast<size_t>(std::min<uint64_t>(length, record.size() - start));
  while (end < record.size() && (static_cast<unsigned char>(record[end]) & 0xC0) == 0x80) ++end;  // whole characters
  std::string_view v = record.substr(start, end - start);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return std::string(v);
}

struct InputTag {
  std::string_view name;
  std::string QsoInputs::*field;
};
// The position of an entry is its bit in ReadAdifInputs, which also knows QSO_DATE by its index 2,
// so that entry must keep its place. The 32-bit mask has room for 31 entries at most.
const InputTag kInputTags[] = {
    {"MODE", &QsoInputs::MODE},         {"SUBMODE", &QsoInputs::SUBMODE},   {"QSO_DATE", &QsoInputs::QSO_DATE},
    {"CALL", &QsoInputs::CALL},         {"TIME_ON", &QsoInputs::TIME_ON},   {"TIME_OFF", &QsoInputs::TIME_OFF},
    {"FREQ", &QsoInputs::FREQ},         {"BAND", &QsoInputs::BAND},         {"SAT_NAME", &QsoInputs::SAT_NAME},
    {"WKD", &QsoInputs::WKD},           {"NAME", &QsoInputs::NAME},         {"QTH", &QsoInputs::QTH},
    {"GRIDSQUARE", &QsoInputs::GRIDSQUARE}, {"MY_GRIDSQUARE", &QsoInputs::MY_GRIDSQUARE},
    {"CQZ", &QsoInputs::CQZ},           {"ITUZ", &QsoInputs::ITUZ},         {"IOTA", &QsoInputs::IOTA},
    {"CONT", &QsoInputs::CONT},         {"TX_PWR", &QsoInputs::TX_PWR},     {"TX_POWER", &QsoInputs::TX_POWER},
    {"RX_PWR", &QsoInputs::RX_PWR},     {"STATE", &QsoInputs::STATE},       {"CNTY", &QsoInputs::CNTY},
    {"SWL", &QsoInputs::SWL},           {"COMMENT", &QsoInputs::COMMENT},   {"NOTES", &QsoInputs::NOTES}};
constexpr size_t kInputTagCount = sizeof kInputTags / sizeof kInputTags[0];

// Capitals only: a record must have been through UpperCaseInPlace before its tags are looked for.
bool NameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::string GetAdifField(std::string_view record, std::string_view tag) {
  if (tag.empty()) return {};
  const size_t pos = record.find(tag);
  if (pos == std::string_view::npos) return {};
  return FieldValueAt(record, pos, tag.size(), tag == "<QSO_DATE:");
}

void UpperCaseInPlace(std::string& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      // 0xB7 is the division sign, which has no capital; "ÿ" (0xBF) is left alone because its
      // capital lies outside this block.
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);  // à..þ -> À..Þ
      ++i;
    }
  }
}

std::string UpperCaseRecord(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

void ReadAdifInputs(std::string_view r, QsoInputs& in) {
  // One pass over every "<" of the record, values included, so each input is
  // the value at the first occurrence of its tag, exactly as GetAdifField
  // finds it.
  uint32_t seen = 0;
  const uint32_t all = (1u << kInputTagCount) - 1;
  for (size_t p = r.find('<'); p != std::string_view::npos && seen != all; p = r.find('<', p + 1)) {
    size_t e = p + 1;
    while (e < r.size() && e - p <= 16 && NameChar(r[e])) ++e;
    // Only a name directly followed by ":" is a tag, which passes over a stray "<" in a value.
    // Names may have up to 16 characters.
    if (e >= r.size() || r[e] != ':' || e == p + 1) continue;
    const std::string_view name = r.substr(p + 1, e - p - 1);
    for (size_t t = 0; t < kInputTagCount; ++t) {
      if (kInputTags[t].name != name) continue;
      if (!(seen & (1u << t))) {
        seen |= 1u << t;
        // The 2 counts the "<" and the ":" around the name.
        in.*(kInputTags[t].field) = FieldValueAt(r, p, name.size() + 2, t == 2);
      }
      break;
    }
  }
  // The caller uses one QsoInputs for all records, so an input without a tag is emptied, or it
  // would keep the value of the contact before.
  for (size_t t = 0; t < kInputTagCount; ++t)
    if (!(seen & (1u << t))) (in.*(kInputTags[t].field)).clear();
}

AdifReadReport AdifLastReport() {
  std::lock_guard lk(g_reportMutex);
  return g_report;
}

void ReadAdifLog(int64_t parameter) {
  AdifReadReport report;
  ThreadToGUI_PostSetGadgetAttribute(Gadget_MainProgress, GadgetAttr_Maximum, 100);
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, 0);
  CreateCheckDatabase();
  // Taken only after CreateCheckDatabase has run; null here means that there is no database to
  // fill.
  sqlite3* db = ProgramState->ldb;
  std::vector<std::string> records;  // this reader's own; nothing is shared with other threads
  if (!db) {
    // No fresh database: report it and read nothing rather than adding to another log's rows.
    report.error = CheckDatabaseError().empty() ? "Database is not accessable." : CheckDatabaseError();
    ShowMessage(LangText("[windows]_winerror"), report.error, MB_IconError, 0, 0);
    ProgramState->ldbrows = 0;
  } else {
    report.records = LoadLogFile(records, "ADIF", "");
    if (report.records > 0) {
      ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar"), StatusFlag_BorderLess);
      QsoPipeline pl;
      QsoPipeline_Begin(pl, db, CurrentLogSource ? CurrentLogSource->LogType : int64_t{LogType_Adif});
      QsoInputs in;
      int64_t lastProgress = 0;
      for (std::string& rec : records) {
        // Must come before ReadAdifInputs, which matches capital tag names only. The values become
        // capitals with it.
        UpperCaseInPlace(rec);
        ReadAdifInputs(rec, in);
        // Swapping with an empty string gives the record's memory back at once, where clear()
        // could keep it, so a large log shrinks as it is worked through.
        std::string().swap(rec);
        QsoOutcome o = QsoPipeline_Run(pl, in);
        if (o == Qso_DroppedMode || o == Qso_DroppedBand || o == Qso_DroppedCall) continue;
        int64_t progress = pl.processed * 100 / report.records;
        // Posting only when the whole percentage changes spares the GUI a message for each
        // contact: 50 of 200 gives 25, and 51 gives 25 again.
        if (progress != lastProgress) {
          ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, progress);
          lastProgress = progress;
        }
      }
      report.committed = QsoPipeline_Commit(pl) == 1;
      if (!report.committed) {
        report.error = pl.lastError;
        ShowMessage(LangText("[windows]_winerror"), pl.lastError, MB_IconError, 0, 0);
      }
      QsoPipeline_End(pl);
      report.stored = pl.counts[Qso_Stored];
      report.duplicates = pl.counts[Qso_Duplicate];
      report.droppedMode = pl.counts[Qso_DroppedMode];
      report.droppedBand = pl.counts[Qso_DroppedBand];
      report.droppedCall = pl.counts[Qso_DroppedCall];
      report.notStored = pl.counts[Qso_NotStored];
      // The rows the database really holds (0 after a failed commit).
      ProgramState->ldbrows = CountRows(db);
    } else {
      // Reached for an unreadable file (-1) and for one without records (0); report.records keeps
      // the two apart.
      ProgramState->ldbrows = 0;
    }
  }
  records.clear();
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Award, "", StatusFlag_BorderLess | StatusFlag_Center);
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  ThreadToGUI_PostSetGadgetState(Gadget_MainProgress, 0);
  {
    // The report is stored before the event is posted, so whoever handles Event_LogLoaded finds
    // this read's figures in AdifLastReport.
    std::lock_guard lk(g_reportMutex);
    g_report = report;
  }
  // Posted on every path, failures included, so the end of the read is announced even when nothing
  // was read.
  PostEvent(Event_LogLoaded, -1, 0, 0, parameter);
}
