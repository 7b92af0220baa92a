// The ADIF reader thread: the records of the log file counted, then read.
#include "import/AdifReader.h"

#include "import/AdifFieldReader.h"
#include "import/TextLogReader.h"
#include "import/QsoPipeline.h"
#include "import/ReaderFrame.h"
#include "core/GlobalRecords.h"

#include <string>

std::string AdifCutMessage(const std::string& path, uint64_t begins) {
  return "The ADIF file " + path + " cannot be read: it ends inside the record that begins on line " +
         std::to_string(LogTextLineAt(path, begins)) + ", cut short.";
}

namespace {
std::string AdifZerosMessage(const std::string& path) {
  return "The ADIF file " + path + " cannot be read: it holds zero bytes inside a record.";
}
}  // namespace

std::string AdifWrittenOnMessage(const std::string& path, const LogSplit& split) {
  return "The ADIF file " + path + " cannot be read: the record that begins on line " +
         std::to_string(LogTextLineAt(path, split.writtenOnAt)) + " is cut short, with the next record written on after it.";
}

int64_t CountAdifRecords(LogSplit& split, const std::string& path, std::string& error) {
  if (!LogSplit_Open(split, path)) return -1;
  int64_t records = 0;
  while (NextAdifRecord(split, nullptr)) ++records;
  if (split.zeroSeen) {
    error = AdifZerosMessage(path);
    return 0;
  }
  if (split.writtenOn) {
    error = AdifWrittenOnMessage(path, split);
    return 0;
  }
  if (!split.texted) {
    error = NoTextLogMessage(path, "ADIF");
    return 0;
  }
  // A record cut by the end of the file is counted as one, left out of the read.
  return records + (split.cut ? 1 : 0);
}

void ReadAdifLog(int64_t parameter) {
  // The file is read twice, piece by piece: once to count the records, once to read them.
  LogSplit split;
  std::string record;
  LogReader reader;
  reader.textFile = CurrentLogSource ? CurrentLogSource->File : std::string();
  reader.textStream = &split.text;
  reader.wholeAfter = [&](int64_t read) { return CountWholeAfter(reader.textFile, true, read); };
  // Where the text after the last record given begins: a record given
  // without its end mark begins at its first text.
  uint64_t after = 0;
  reader.open = [&](std::string& error) -> int64_t {
    const int64_t records = CountAdifRecords(split, reader.textFile, error);
    if (records < 0) {
      error = UnreadTextLogMessage(reader.textFile);
      return -1;
    }
    reader.textFileReads.push_back(split.text.fileRead);  // the count's pass
    // A file cut inside its last record is not checked in part, as a cut ADX
    // file is not; whether it is cut or still being written, the read decides.
    if (records == 0) return 0;
    return LogSplit_Open(split, "") ? records : -1;
  };
  // The field reads run one thread ahead of the pipeline.
  auto produce = [&](QsoInputs& in, std::string& failure) {
    if (!NextAdifRecord(split, &record)) {
      if (split.zeroSeen) {
        failure = AdifZerosMessage(reader.textFile);
        return -1;
      }
      if (split.writtenOn) {
        failure = AdifWrittenOnMessage(reader.textFile, split);
        return -1;
      }
      if (split.cut) reader.unfinished = [&, at = split.cutAt] { return AdifCutMessage(reader.textFile, at); };
      return 0;
    }
    // A record the text ends in without its end mark is read whole, unless
    // the file grows: then its logger is still writing it.
    if (split.unended && LogFileGrew(reader.textFile, reader.textFileStamp, &split.text)) {
      reader.unfinished = [&, at = after] { return AdifCutMessage(reader.textFile, at); };
      return 0;
    }
    after = split.dropped + split.at;
    ReadAdifContact(record, in, !split.crlf);
    return 1;
  };
  RunReaderReadingAhead(reader, produce, [&] {
    split = LogSplit();
    std::string().swap(record);
  }, parameter);
}
