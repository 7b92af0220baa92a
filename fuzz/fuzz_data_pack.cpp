// Fuzzes the data-pack reader: the first input byte chooses whether the pack
// is opened with the configured password (TROPHYCHECK_CONF) or without one;
// the rest is the pack file. Every operation is run on what opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "foundation/DataPackFormat.h"
#include "foundation/DataPackReader.h"

namespace fs = std::filesystem;

namespace {

// One folder per fuzzing process, removed at a clean end.
struct PackFolder {
  std::string path;
  PackFolder() {
    const std::string base = fs::exists("/dev/shm") ? "/dev/shm/" : "/tmp/";
    path = base + "tc_fuzz_zbin_" + std::to_string(getpid()) + "/";
    fs::create_directories(path);
  }
  ~PackFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PackFolder folder;
  const std::string& dir = folder.path;
  if (size < 1) return 0;
  const std::string path = dir + "pack.zBin";
  const std::string target = dir + "out/inner/";
  {
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Short inputs would only reach the length check.
    if (bytes.size() < 8192) bytes.resize(8192, '\0');
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  zBinReader* r = zBin_Open(path, (data[0] & 1) ? zBin_SitePassword() : "", [](int) { return 0; });
  if (r) {
    int64_t count = zBin_Count(r);
    int64_t last = count < 64 ? count : 64;
    for (int64_t i = 0; i <= last + 1; ++i) {
      zBin_EntryName(r, i);
      zBin_EntryPath(r, i);
      zBin_EntrySize(r, i);
      zBin_EntryPackedSize(r, i);
      zBin_EntryDate(r, i, static_cast<int>(i % 4));
      zBin_ExtractToMemory(r, i);
      zBin_LastError(r);
    }
    zBin_ExtractToMemoryByName(r, zBin_EntryName(r, 1));
    fs::create_directories(target);
    zBin_ExtractAll(r, target, [](int) { return 0; });
    zBin_Close(r);
    // Whatever was written must lie below the target folder.
    for (const auto& f : fs::recursive_directory_iterator(dir))
      if (f.is_regular_file() && f.path() != path && f.path().string().rfind(target, 0) != 0) std::abort();
    fs::remove_all(dir + "out");
  }
  unlink(path.c_str());
  return 0;
}
