#pragma once
// What the log-source files share: a kind of log file and how it fills a log source.
#include "core/Structures.h"
#include "ui/LogListDialog.h"

#include <functional>
#include <string>

// How the log's place is found once its kind is known.
enum class LogFind {
  File,      // a file requester; its path fills the source
  HrdProbe,  // a file requester, then the contact table is looked for through ODBC
  Picker,    // a file requester, then the user picks the logs inside the file
  Dsn,       // the data-source window has filled the source
  Server,    // the MySQL log window has filled the source
};

// Where Database comes from besides a fixed text.
enum class DatabaseFrom { Fixed, FileName, FileStem };

struct LogFileKind {
  int type;
  const char* description;  // requester filter description (the menu label where it has one)
  const char* patterns;     // requester patterns, ";"-separated
  const char* program = "";
  LogFind find = LogFind::File;
  DatabaseFrom databaseFrom = DatabaseFrom::Fixed;
  const char* database = "";
  const char* table = "";
  LogPicker picker = nullptr;  // Picker: the choice of the logs inside the file
};

// Fills source as the kind says for the chosen file: type, path, program,
// Database and Table, no server or credentials, port 3306, no operating time.
// An HRD .mdb file's Table is the contact table it holds; without one a
// message box says so and the result is false: no read is to follow, whose
// open would say the same again.
bool FillFromFile(LogSource& source, const LogFileKind& kind, const std::string& path);
// Runs the kind's picker over window owner on the chosen file; its OK fills
// source (type, path as File and Database, program, the picked Table, port
// 3306), a cancel leaves it. then(ok) follows on the GUI thread.
void PickInto(int owner, LogSource& source, const LogFileKind& kind, const std::string& path,
              std::function<void(bool ok)> then);
// Opens source on a worker as its read would open it (LogSourceFault), with
// window owner held meanwhile; then(opens) follows on the GUI thread, after
// the one box over owner that says what is wrong. A cancel or owner closed
// meanwhile gives false without a box.
void CheckLogSourceThen(int owner, const LogSource& source, std::function<void(bool opens)> then);
