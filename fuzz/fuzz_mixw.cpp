// libFuzzer target: the text-log scan (kind and cut last line), the MixW line
// reader and the MixW steps.
#include "import/LogSplit.h"
#include "import/LogTextStream.h"
#include "import/MixwReader.h"
#include "import/TextLogReader.h"
#include "TextLogFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LogSplit split;
  LogTextStream_OpenMemory(split.text, bytes);
  const TextLogScan scan = ScanTextLines(split);
  TextLogIsMixw(scan);
  TextLogCutMessage(scan, true, "f");
  // The scan counts the lines the readers read.
  std::vector<std::string> lines;
  if (scan.lines != SplitLogData(bytes, "LOG", lines)) std::abort();
  return FuzzTextLog(data, size, ReadMixwLine, kMixwSequence);
}
