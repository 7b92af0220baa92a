#pragma once
// The ADIF reader: the log-file loader (shared with the text-log readers), the
// ADIF field reader and the reader thread that fills the check database.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QsoInputs;

// Reads the whole file (path empty: CurrentLogSource->File) and appends its
// elements to list: mode "ADIF" one per record (header skipped, "<EOR>"/"<eor>"
// ends a record, line breaks become blanks), mode "LOG" one per text line.
// The text is decoded by its byte-order mark (none or UTF-8: UTF-8; UTF-16 LE
// or BE) into UTF-8; broken sequences become U+FFFD. Returns the number of
// elements in list, or -1 when the file cannot be read, is empty or does not
// fit in memory (list unchanged).
int64_t LoadLogFile(std::vector<std::string>& list, std::string_view mode, const std::string& path);

// The loader's work on bytes already in memory: decodes by the byte-order mark
// and appends the elements to list. Returns the number of elements in list.
int64_t SplitLogData(std::string_view data, std::string_view mode, std::vector<std::string>& list);

// The value of the field tag ("<CALL:") in record: the declared length counts
// bytes of the UTF-8 text (never cutting a character), any type indicator is
// skipped, blanks are trimmed. "" when the tag is absent or malformed. The
// search is exact: callers upper-case record and tag for a case-blind search.
std::string GetAdifField(std::string_view record, std::string_view tag);

// Upper case for ASCII and the Latin-1 letters of UTF-8 text.
std::string UpperCaseRecord(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Fills the pipeline inputs from one upper-cased ADIF record.
void ReadAdifInputs(std::string_view record, QsoInputs& in);

// Reader thread of log type 1: creates the check database, loads
// CurrentLogSource->File, runs every record through the pipeline in one
// transaction, stores the row count in ProgramState->ldbrows, reports progress
// through the worker-to-GUI queue and posts Event_LogLoaded with parameter as
// its data.
void ReadAdifLog(int64_t parameter);

// Figures of the last ReadAdifLog (tests and the status line).
struct AdifReadReport {
  int64_t records = -1;  // LoadLogFile result
  int64_t stored = 0, duplicates = 0, droppedMode = 0, droppedBand = 0, droppedCall = 0, notStored = 0;
  bool committed = false;
  std::string error;  // why the read stopped or the commit failed
};
AdifReadReport AdifLastReport();
