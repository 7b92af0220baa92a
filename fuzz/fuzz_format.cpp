// Fuzzes the format routine with format texts as a language file could bring
// them, against a fixed mix of values of every kind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CrashRecovery.h"
#include "foundation/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view format(reinterpret_cast<const char*>(data), size);
  std::string out = sprintf_Format(format, "DL9QXZ", int32_t(-5), 3.25, 2.5f, int64_t(1) << 40, uint8_t(255),
                                   nullptr, "\xc3\xa4\xe2\x82\xac", int16_t(-300), 0x20AC, "");
  if (CrashRecoveryCode.load() != 0) __builtin_trap();
  // Widths and precisions are bounded: no directive yields more than 1024
  // characters of up to 4 bytes, or a float with 512 places.
  if (out.size() > (size + 1) * (4 * 1024 + 1024)) __builtin_trap();
  return 0;
}
