#pragma once
// The ADIF reader thread, which runs in the reader frame: it counts the
// records of the log file, then reads them (LogSplit.h, AdifFieldReader.h).
#include "import/LogSplit.h"

#include <cstdint>
#include <string>

// The count of ReadAdifLog's first pass: opens split on the file at path and
// counts its records, one cut by the end of the file among them (LogSplit::cut:
// the read leaves it out, and fails unless the file grew); -1 when it cannot
// be opened or is empty, 0 with error set when it holds a zero byte inside a
// record, a record cut short and written on after (LogSplit::writtenOn), or
// no text at all (nothing but the zero bytes a crash leaves).
int64_t CountAdifRecords(LogSplit& split, const std::string& path, std::string& error);
// "The ADIF file ... cannot be read: it ends inside the record that begins
// on line N, cut short.": N is the line of the file at path on which that
// record's text begins, begins being its offset in the text (LogSplit::cutAt).
std::string AdifCutMessage(const std::string& path, uint64_t begins);
// The message for a split that stopped at a record cut short and written on
// after (LogSplit::writtenOn), naming the line of the file's text where that
// record begins in the file at path.
std::string AdifWrittenOnMessage(const std::string& path, const LogSplit& split);

// Reader thread of log type 1: reads CurrentLogSource->File in the reader
// frame (ReaderFrame.h), parameter being the data of Event_LogLoaded.
void ReadAdifLog(int64_t parameter);
