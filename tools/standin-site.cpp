// standin-site: fills the folder that tools/standin-server.py serves with what
// the program fetches from its application server:
//   download/{awdn,zones,krvmdb2}.zBin   packs built from tests/fixtures/sample-data and cty.dat
//   download/reri.json                   the version record naming those packs
//   download/trck64.dat                  an update record for a demonstration installer
//   download/trck/trck_lang/*            the language list and language files
//   files/trophycheck-setup.exe          the installer the update record names
// usage: standin-site [--cty FILE | --sample-entities] ROOT HOST[:PORT] [SWV]
//   The DXCC entities (entities, prefixes, exact calls, continents, zones) come
//   from cty.dat, FILE or else the one of hamradio-files, so that a real log is
//   checked against real entities; without it the tool stops. With
//   --sample-entities they are the sample data's few, as tests need them.
//   No club is switched off (the sample data's downclubs.json is for tests).
//   With STANDIN_CLUB_DB_PORT set, the zones pack's MySQL presets name the club
//   award database at 127.0.0.1 on that port (database "awards", user
//   "reader"; the password is the site setting ClubDatabasePassword) under the
//   application server's host.
//   The pack protection comes from TROPHYCHECK_CONF (else trophycheck.conf
//   beside the tool). SWV is the version record's program version, by
//   default this build's own, so that the program running against the site
//   is up to date; the update step stays switched off (manVer -1) either way.
#include "core/ProgramVersion.h"
#include "foundation/SiteConfig.h"
#include "foundation/DataPackFormat.h"
#include "../tests/fixtures/sample-data/SamplePacks.h"
#include "CtyEntities.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void Text(std::string& out, const std::string& s) {
  out += s;
  out += '\0';
}

template <class T>
void Raw(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);  // little-endian targets only
}

// The update record: magic, name, version, URL, size, date, MD5, file name,
// information link, three texts, three numbers, release notes.
std::string UpdateRecord(const std::string& version, const std::string& url, const std::string& installer,
                         const std::string& fileName) {
  std::string r;
  Raw<uint32_t>(r, 0x6F3BC31A);
  Text(r, "Trophycheck");
  Text(r, version);
  Text(r, url);
  Raw<int64_t>(r, static_cast<int64_t>(installer.size()));
  Raw<int32_t>(r, static_cast<int32_t>(std::time(nullptr)));
  Text(r, zBin_MemoryMD5(installer.data(), installer.size()));
  Text(r, fileName);
  Text(r, "");
  for (int i = 0; i < 3; ++i) Text(r, "");
  for (int i = 0; i < 3; ++i) Raw<int32_t>(r, 0);
  Text(r, "{\\rtf1\\ansi Demonstration release of the local stand-in server.\\par "
          "The program does not install its own updates on Linux.}");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ctyPath = cty::kDefaultPath;
  bool sampleEntities = false;
  int arg = 1;
  for (; arg < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; ++arg) {
    const std::string option = argv[arg];
    if (option == "--sample-entities") sampleEntities = true;
    else if (option == "--cty" && arg + 1 < argc) ctyPath = argv[++arg];
    else break;
  }
  if (argc - arg < 2 || argc - arg > 3 || (arg < argc && argv[arg][0] == '-')) {
    std::fprintf(stderr, "usage: standin-site [--cty FILE | --sample-entities] ROOT HOST[:PORT] [SWV]\n");
    return 2;
  }
  const fs::path root = argv[arg];
  const std::string host = argv[arg + 1];
  const std::string swv = argc - arg > 2 ? argv[arg + 2] : ProgramVersion;
  const fs::path download = root / "download";

  std::map<std::string, std::string> overrides;
  overrides["krvmdb2/downclubs.json"] = nlohmann::json({{"down", ""}}).dump();
  if (!sampleEntities) {
    try {
      const cty::PackEntities entities = cty::ConvertEntities(cty::ReadCty(ctyPath));
      overrides["zones/dxcc.json"] = entities.dxcc.dump();
      overrides["zones/cq_dx.json"] = entities.cqZones.dump();
      overrides["zones/itu_dx.json"] = entities.ituZones.dump();
      overrides["krvmdb2/dxccs.json"] = entities.exactCalls.dump();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "standin-site: %s\n", e.what());
      return 1;
    }
  }
  fs::create_directories(download / "trck" / "trck_lang");
  fs::create_directories(root / "files");
  const std::string version = samplepacks::VersionNow();
  if (const char* port = std::getenv("STANDIN_CLUB_DB_PORT")) {
    nlohmann::json presets = {{host, {{"host", "127.0.0.1"}, {"user", "reader"}, {"pass", ""}, {"base", "awards"},
                                      {"port", std::atoi(port)}, {"flags", 0}}}};
    overrides["zones/mysql.json"] = presets.dump(1);
  }
  if (!BuildSamplePacks(download.string(), ExecutableFolder() + "zbin", SiteConfig_Path(),
                        {{"awdn", version}, {"zones", version}, {"krvmdb2", version}}, overrides)) {
    std::fprintf(stderr, "standin-site: the sample packs could not be built\n");
    return 1;
  }
  nlohmann::json reri = {{"manVer", -1}, {"krvmdb2Int", version}, {"awdnInt", version},
                         {"zonesInt", version}, {"trckSWV_win", swv}};
  std::ofstream(download / "reri.json") << reri.dump();

  const std::string installer = "This stands in for the Windows installer of a newer release.\n";
  std::ofstream(root / "files" / "trophycheck-setup.exe", std::ios::binary) << installer;
  std::ofstream(download / "trck64.dat", std::ios::binary)
      << UpdateRecord("9.9.9", "https://" + host + "/files/trophycheck-setup.exe", installer,
                      "trophycheck-setup.exe");

  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(TC_FIXTURES) / "language", ec))
    fs::copy_file(e.path(), download / "trck" / "trck_lang" / e.path().filename(),
                  fs::copy_options::overwrite_existing);
  return 0;
}
