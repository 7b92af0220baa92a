#pragma once
// Exports of the loaded log (view ADIF of the check database) as ADIF and ADX
// files. Both forms share the field rules; a form adds only its header, its
// record layout and its closing text. Files are written through a temporary
// file beside the target and renamed into place only when whole.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

// One written field: ADIF name and value.
struct ExportField {
  const char* name;
  std::string value;
};

// The file form of one export.
struct LogExportFormat {
  const char* status;     // status-bar text while the export runs
  const char* title;      // save dialog title, also the title of an error box
  const char* extension;  // of the proposed file name
  const char* filter;     // the dialog's single filter
  // Everything before the first record (version: the ADIF version text, now: local date value).
  std::string (*header)(const std::string& version, int64_t now);
  // The text of one record.
  std::string (*record)(const std::vector<ExportField>& fields);
  const char* closing;    // after the last record
};

extern const LogExportFormat AdifExportFormat;
extern const LogExportFormat AdxExportFormat;

// "Generated on yyyy-mm-dd at hh:ii:ss for <call>" of both headers.
std::string ExportGeneratedLine(int64_t now);

// The mode map read once for a whole export, for the modes its log holds:
// each to the MODE it goes out as (itself for a key of the map, the key whose
// list holds it for a submode). A mode it lacks goes out as MODE as it stands.
struct ExportModeTable {
  std::unordered_map<std::string, std::string> modeOf;
};
// One pass over the map. Keys and listed submodes that no MODE can carry are
// passed over; a submode listed under several keys goes to the first key in
// text order, so the same log always gives the same file.
ExportModeTable BuildExportModeTable(const std::unordered_map<std::string, std::string>& map,
                                     const std::vector<std::string>& logModes);

// The fields of the current row of a statement over view ADIF, in file order.
struct sqlite3_stmt;
std::vector<ExportField> ExportRecordFields(sqlite3_stmt* row, const ExportModeTable& modes);

// Writes the whole export of db to path; "" on success, otherwise why not
// (the file at path is then as it was).
std::string WriteLogExport(sqlite3* db, const std::string& path, const LogExportFormat& form,
                           const std::string& version, int64_t now);

// Menu items 57 and 59: asks for the file and writes it; a failure is shown in a message box.
int RunLogExport(const LogExportFormat& form, const std::string& version);
