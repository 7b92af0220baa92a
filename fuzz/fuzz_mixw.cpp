// libFuzzer target: the MixW line reader and the MixW steps.
#include "import/MixwReader.h"
#include "TextLogFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IsMixwLog({std::string(reinterpret_cast<const char*>(data), size)});
  return FuzzTextLog(data, size, ReadMixwLine, kMixwSequence);
}
