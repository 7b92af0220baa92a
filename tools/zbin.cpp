// zbin: writes, lists and extracts data packs with the protection of the
// site configuration (TROPHYCHECK_CONF, else trophycheck.conf beside the tool
// or in its parent folder); an empty DataPackPassword writes an unprotected pack.
//   zbin write OUT.zBin DIR    pack every file of DIR (order: DIR/.order, else by name)
//   zbin list PACK             name, path, unpacked size, CRC-32 per entry (tab-separated)
//   zbin extract PACK NAME     entry content to standard output
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/SiteConfig.h"
#include "foundation/DataPackReader.h"
#include "DataPackWriter.h"

namespace fs = std::filesystem;

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: zbin write OUT.zBin DIR\n"
               "       zbin list PACK\n"
               "       zbin extract PACK NAME\n");
  return 2;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Seconds since 1970 counted in local time, as packs store dates.
int32_t LocalSeconds(time_t t) {
  struct tm tm;
  localtime_r(&t, &tm);
  return static_cast<int32_t>(t + tm.tm_gmtoff);
}

int Write(const std::string& out, const fs::path& dir) {
  zBinWriteKey key;
  key.password = zBin_SitePassword();
  if (!key.password.empty() && (!zBin_SiteFiller(key.filler) || !zBin_SiteIv(key.iv))) {
    std::fprintf(stderr, "zbin: DataPackKeyFiller (32 characters) and DataPackIv (32 hex digits) must be set in %s\n",
                 SiteConfig_Path().c_str());
    return 1;
  }
  std::vector<std::string> names;  // relative, "/"-separated
  for (const auto& f : fs::recursive_directory_iterator(dir))
    if (f.is_regular_file()) names.push_back(fs::relative(f.path(), dir).generic_string());
  names.erase(std::remove(names.begin(), names.end(), ".order"), names.end());
  std::sort(names.begin(), names.end());
  // A fixed order first, the other files after it by name.
  if (fs::exists(dir / ".order")) {
    std::vector<std::string> ordered;
    std::istringstream lines(ReadFile(dir / ".order"));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      if (std::find(names.begin(), names.end(), line) == names.end()) {
        std::fprintf(stderr, "zbin: %s lists %s, which is not a file there\n", (dir / ".order").c_str(), line.c_str());
        return 1;
      }
      ordered.push_back(line);
    }
    std::set<std::string> seen(ordered.begin(), ordered.end());
    for (const auto& n : names)
      if (!seen.count(n)) ordered.push_back(n);
    names = ordered;
  }
  std::vector<zBinWriteEntry> entries;
  for (const auto& n : names) {
    zBinWriteEntry e;
    size_t slash = n.rfind('/');
    e.name = slash == std::string::npos ? n : n.substr(slash + 1);
    e.path = slash == std::string::npos ? "" : n.substr(0, slash + 1);
    e.content = ReadFile(dir / n);
    // The program reads a version that is not digits only as 0 and downloads the pack again.
    if (n == "version" && (e.content.empty() || e.content.find_first_not_of("0123456789") != std::string::npos))
      std::fprintf(stderr, "zbin: warning: %s is not decimal digits only (no newline)\n", (dir / n).c_str());
    struct stat st;
    if (stat((dir / n).c_str(), &st) == 0) e.modified = LocalSeconds(st.st_mtime);
    entries.push_back(std::move(e));
  }
  std::string pack = zBinWrite_Pack(entries, key);
  std::ofstream o(out, std::ios::binary | std::ios::trunc);
  o.write(pack.data(), static_cast<std::streamsize>(pack.size()));
  if (!o) {
    std::fprintf(stderr, "zbin: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

// Opens without the reader's removal of short files: this tool never deletes.
zBinReader* OpenPack(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || st.st_size < zBin_MinFileSize) {
    std::fprintf(stderr, "zbin: %s is missing or shorter than %lld bytes\n", path.c_str(),
                 static_cast<long long>(zBin_MinFileSize));
    return nullptr;
  }
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  if (!r) std::fprintf(stderr, "zbin: cannot open %s (no pack, wrong password or in use)\n", path.c_str());
  return r;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  // The tool lives in build/tools/; the sample configuration in build/.
  if (!std::getenv("TROPHYCHECK_CONF") && !fs::exists(SiteConfig_Path()))
    SiteConfig_Reload(ExecutableFolder() + "../trophycheck.conf");
  std::string cmd = argv[1];
  try {
    if (cmd == "write" && argc == 4) return Write(argv[2], argv[3]);
    if (cmd == "list" && argc == 3) {
      zBinReader* r = OpenPack(argv[2]);
      if (!r) return 1;
      for (const zBinEntry& e : r->entries)
        std::printf("%s\t%s\t%d\t%08x\n", e.Name.c_str(), e.Path.c_str(), e.UnpackedSize, e.Crc32);
      zBin_Close(r);
      return 0;
    }
    if (cmd == "extract" && argc == 4) {
      zBinReader* r = OpenPack(argv[2]);
      if (!r) return 1;
      auto data = zBin_ExtractToMemoryByName(r, argv[3]);
      long long err = zBin_LastError(r);
      zBin_Close(r);
      if (!data) {
        std::fprintf(stderr, "zbin: cannot extract %s (error %lld)\n", argv[3], err);
        return 1;
      }
      std::fwrite(data->data(), 1, data->size(), stdout);
      return 0;
    }
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "zbin: %s\n", ex.what());
    return 1;
  }
  return Usage();
}
