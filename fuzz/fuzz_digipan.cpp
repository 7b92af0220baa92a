// libFuzzer target: the Digipan line reader and the Digipan steps.
#include "import/DigipanReader.h"
#include "TextLogFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzTextLog(data, size, ReadDigipanLine, kDigipanSequence);
}
