#pragma once
// The body of the text-log fuzz targets: the loader's line split, one reader's
// line reader on every line, and that reader's steps on the inputs read (no
// database: the steps alone, with empty reference data).
#include "import/LogSplit.h"
#include "import/QsoPipeline.h"
#include "import/TextLogLine.h"
#include "import/TextLogReader.h"
#include "core/GlobalRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline int FuzzTextLog(const uint8_t* data, size_t size, TextLineReader readLine, QsoSequence sequence) {
  static bool ready = [] {
    CreateDataRecords();
    return true;
  }();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  SplitLogData(bytes, "LOG", lines);
  static QsoPipeline pl;
  pl.sequence = sequence;
  QsoInputs in;
  for (const std::string& line : lines) {
    readLine(line, in);
    QsoPipeline_Normalize(pl, in);
  }
  // The whole input as one line too: no line break needed to reach the fields.
  readLine(bytes, in);
  QsoPipeline_Normalize(pl, in);
  TimeOfDayAfter(in.TIME_ON, static_cast<int64_t>(size) * 977 - 500000);
  return 0;
}
