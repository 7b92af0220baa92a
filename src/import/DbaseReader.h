#pragma once
// The reader of Hamlog32 dBase logbooks (log type 18): the .dbf file is read
// through a file source, whose statements run in SQLite's dialect.
#include "import/AccessReader.h"

// The statements of a Hamlog32 log; table is the file name (extension
// included), the name the file source gives the table. Empty for another type.
AccessQueries DbaseLogQueries(int64_t logType, std::string_view table);
// One row of the select as pipeline inputs, and the dBase order of steps.
void DbaseRowInputs(const std::vector<std::string>& cols, QsoInputs& in);
extern const QsoSequence kDbaseSequence;

void ReadDbaseLog(int64_t parameter);
// The open of ReadDbaseLog: opens the table of source, counts its contacts
// and, when there are any, runs the select. The contacts, or -1 with error
// set; log is open either way until LogbookSource_Close. Any thread.
int64_t OpenDbaseLog(const LogSource& source, LogbookSource& log, std::string& error);
