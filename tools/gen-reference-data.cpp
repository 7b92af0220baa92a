// gen-reference-data OUTDIR [CTY.DAT]
// Writes a large reference data set at the scale of the real data into OUTDIR:
// awdn.zBin, zones.zBin and krvmdb2.zBin, protected with the pack settings of
// the site configuration (TROPHYCHECK_CONF, else trophycheck.conf beside the
// build). Every DXCC entity comes from cty.dat (hamradio-files), turned into
// the packs' form by CtyEntities.h: the entities with their prefix patterns
// and zones, their exact calls in dxccs.json beside 8000 invented calls with
// dated entities. Deleted entities, member lists, polygons,
// locator lists are synthetic but of realistic size. The award table has a full
// record at every index of each club's real range; its codes and classes are
// those of the sample award table (tests/fixtures/sample-data/award-table.tsv),
// the codes that name the check database's views, so a check at scale
// evaluates every award that is built.
// Output is deterministic.
// GCC 12 reports a false -Wrestrict for some "literal" + std::string concatenations at -O2.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../tests/fixtures/sample-data/SamplePacks.h"
#include "foundation/SiteConfig.h"
#include "foundation/DataPackReader.h"
#include "CtyEntities.h"
#include "DataPackWriter.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The offsets handed to cdgList in main advance in steps of 20000, this same number. With a larger
// value, neighbouring clubs' lists would begin to share call signs.
constexpr int MembersPerClub = 20000;
// Province codes of the Argentine award and the British area letters.
constexpr const char* kArProvinces[] = {"SA", "BA", "CF", "SL", "ER", "LR", "SE", "CC", "SJ", "CT", "LP", "MZ",
                                        "MN", "FO", "NQ", "RN", "SF", "TM", "CH", "TF", "CR", "CD", "JY", "SC"};
// main picks an entry with i % 5, so the literal there has to follow the length of this array;
// kArProvinces and its i % 24 are tied in the same way.
constexpr const char* kUkAreas[] = {"BD", "EN", "NI", "SC", "WL"};
using samplepacks::AwardColumns;
using cty::TwoDigits;

// A closed, slightly ragged ring of n points around a centre.
Json Ring(std::mt19937& rng, double lon, double lat, double radius, int n) {
  // Each point lies between 85 and 115 percent of the radius from the centre, which makes the
  // outline uneven without letting it cross itself, as the angle still grows steadily.
  std::uniform_real_distribution<double> wobble(0.85, 1.15);
  Json pts = Json::array();
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    double r = radius * wobble(rng);
    // Coordinates are rounded to five decimals, which keeps the dumped JSON short.
    pts.push_back({{"lon", std::round((lon + r * std::cos(a)) * 1e5) / 1e5},
                   {"lat", std::round((lat + r * std::sin(a)) * 1e5) / 1e5}});
  }
  // Repeating the first point closes the ring, so the result holds n + 1 points. n must be at
  // least 1, because front() has no meaning on an empty array.
  pts.push_back(pts.front());
  return pts;
}

// Maps each key to a main ring of radius 8 and an alternative ring that is an empty array unless
// someAlter asks for it. The rings draw from the caller's rng, so each call changes what later
// calls produce.
Json Zones(std::mt19937& rng, const std::vector<std::string>& keys, int points, bool someAlter = false) {
  Json out = Json::object();
  // Centres stop at 170 and 70 degrees so that the largest ring stays on the map: 170 + 8 * 1.15
  // is 179.2 and 70 + 8 * 1.15 is 79.2, so no polygon crosses the date line or a pole.
  std::uniform_real_distribution<double> lon(-170, 170), lat(-70, 70);
  int i = 0;
  for (const auto& k : keys) {
    Json alter = Json::array();
    // Every fifth key, starting with the first, gets a small second ring with a quarter of the
    // points. For the 40 CQ zones these are 01, 06, 11 and so on to 36, with 375 points before
    // closing. The counter advances only when someAlter is set.
    if (someAlter && i++ % 5 == 0) alter = Ring(rng, lon(rng), lat(rng), 2, points / 4);
    out[k] = {{"poly", Ring(rng, lon(rng), lat(rng), 8, points)}, {"poly_alter", alter}};
  }
  return out;
}

// Both ends are included and numbers below 10 get a leading zero, so (1, 40) gives "01" to "40".
std::vector<std::string> NumberKeys(int first, int last) {
  std::vector<std::string> k;
  for (int i = first; i <= last; ++i) k.push_back((i < 10 ? "0" : "") + std::to_string(i));
  return k;
}

// Grid squares of the fields lon0..lon1 x lat0..lat1 (letters), all 100 squares each.
Json Locators(char lon0, char lon1, char lat0, char lat1) {
  // The squares are the keys and the values stay empty. Fields K to R by N to R make 8 * 5 * 100 =
  // 4000 keys, from "KN00" to "RR99".
  Json out = Json::object();
  for (char a = lon0; a <= lon1; ++a)
    for (char b = lat0; b <= lat1; ++b)
      for (int d = 0; d < 100; ++d) out[std::string{a, b, char('0' + d / 10), char('0' + d % 10)}] = "";
  return out;
}

// Invented, unique call signs: an entity prefix, a digit and a Q-suffix.
struct CallMaker {
  std::vector<std::string> prefixes;
  // Treats i as a mixed-radix number: the prefix turns fastest, then the digit, then the two last
  // letters. With distinct prefixes, calls repeat only after prefixes.size() * 10 * 676 indexes.
  // The same i gives the same call, which is how the lists in main refer to one another's
  // stations. prefixes must not be empty, since its size is a divisor.
  std::string operator()(int i) const {
    const size_t n = prefixes.size();
    size_t k = static_cast<size_t>(i);
    // With 340 prefixes, i = 5000 takes prefix 240 and digit 14 % 10 = 4; rest is 5000 / 3400 = 1,
    // so the call ends in "4QBA".
    std::string call = prefixes[k % n] + char('0' + (k / n) % 10) + "Q";
    size_t rest = k / (n * 10);
    call += char('A' + rest % 26);
    call += char('A' + (rest / 26) % 26);
    return call;
  }
};

// Gives YYYYMMDD, a form in which text order is also date order. The values are not checked, so
// callers keep the day at 28 or below when the month varies.
std::string Date(int y, int m, int d) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", y, m, d);
  return b;
}

// The last award index of each club (awards start at 10; 30MDG has none).
const int LastAwardIndex[] = {197, 13, 12, 28, 73, 0, 530, 2584, 751, 53};

// Takes the entries by value so that the large JSON texts can be moved into the writer's list
// instead of copied. The entries keep the order given by the caller, and an existing file is
// replaced. A failed write throws and ends the run through main's handler.
void WritePack(const fs::path& file, std::vector<std::pair<std::string, std::string>> entries, const zBinWriteKey& key) {
  std::vector<zBinWriteEntry> list;
  for (auto& [name, content] : entries) {
    zBinWriteEntry e;
    e.name = name;
    e.content = std::move(content);
    list.push_back(std::move(e));
  }
  std::string pack = zBinWrite_Pack(list, key);
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  o.write(pack.data(), static_cast<std::streamsize>(pack.size()));
  if (!o) throw std::runtime_error("cannot write " + file.string());
}

// The number is the Unix time shifted by the local offset from UTC, so it reads as local
// wall-clock time: at UTC+1, 3600 is added.
std::string VersionNow() {
  time_t t = time(nullptr);
  struct tm tm {};
  localtime_r(&t, &tm);
  return std::to_string(static_cast<long long>(t + tm.tm_gmtoff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: gen-reference-data OUTDIR [CTY.DAT]\n");
    return 2;
  }
  // The fallback applies only when the environment names no configuration and the default path
  // does not exist. It has to come before the pack settings are read below.
  if (!std::getenv("TROPHYCHECK_CONF") && !fs::exists(SiteConfig_Path()))
    SiteConfig_Reload(ExecutableFolder() + "../trophycheck.conf");
  const fs::path out = argv[1];
  const std::string ctyPath = argc == 3 ? argv[2] : cty::kDefaultPath;
  try {
    // One key serves all three packs. The password, filler and IV are checked together here,
    // before the output folder is created, so incomplete settings leave nothing behind.
    zBinWriteKey key;
    key.password = zBin_SitePassword();
    if (key.password.empty() || !zBin_SiteFiller(key.filler) || !zBin_SiteIv(key.iv))
      throw std::runtime_error("the pack settings (DataPackPassword, DataPackKeyFiller, DataPackIv) are missing in " +
                               SiteConfig_Path());
    const std::vector<cty::Entity> entities = cty::ReadCty(ctyPath);
    // A short list points to a wrong or truncated file. The limit also guards the call maker,
    // which needs a good number of prefixes to divide by.
    if (entities.size() < 300) throw std::runtime_error(ctyPath + ": fewer than 300 entities (install hamradio-files)");
    fs::create_directories(out);
    // The fixed seed makes the ragged polygons repeat from run to run.
    std::mt19937 rng(20240615);
    // Read once, so that the three packs carry the same version even if writing them takes several
    // seconds.
    const std::string version = VersionNow();

    CallMaker calls;
    // A primary prefix with a slash would put a stroke inside the invented call, so those entities
    // are left out of the prefix list. They still reach the entity tables through ConvertEntities.
    for (const auto& e : entities)
      if (e.primary.find('/') == std::string::npos) calls.prefixes.push_back(e.primary);

    // ---- award-definition pack
    Json table = Json::array(), tree = Json::object();
    // Ordered by club and then by index. The table below looks rows up by that pair, and the
    // managers' award lists at the end rely on the order.
    std::map<std::pair<int, int>, samplepacks::AwardRow> coded;
    for (auto& r : samplepacks::ReadAwardTable(TC_FIXTURES "/sample-data/award-table.tsv")) {
      // Index 0 is refused because the first place of each club's row is a blank placeholder.
      if (r.club < 0 || r.club >= 10 || r.index < 1 || r.index >= AwardColumns)
        throw std::runtime_error("award table: index outside the award table: " + r.code);
      // The class tree must be filled before the next statement moves the row into the map. If two
      // rows share a club and index, the later one replaces the earlier in the map, while both
      // have gone into the tree.
      samplepacks::AddClassTree(tree, r);
      coded[{r.club, r.index}] = std::move(r);
    }
    for (int c = 0; c < 10; ++c) {
      Json row = Json::array();
      row.push_back({{"award", ""}});
      // The position in the row is the award index, so gaps must be filled too. A coded row wins,
      // an uncoded index from 10 to the club's last gets a panel without code or keys, and the
      // rest stay blank. Club 1 ends at 13, so 10 to 13 get panels, while club 5 ends at 0 and has
      // coded awards only.
      for (int i = 1; i < AwardColumns; ++i) {
        auto it = coded.find({c, i});
        if (it != coded.end())
          row.push_back(samplepacks::AwardPanelJson(it->second.code, it->second.keys, i));
        else if (i >= 10 && i <= LastAwardIndex[c])
          row.push_back(samplepacks::AwardPanelJson("", {}, i));
        else
          row.push_back({{"award", ""}});
      }
      table.push_back(std::move(row));
    }
    // Joins n consecutive calls as 'A','B','C', with quotes and commas but no spaces; n = 0 gives
    // an empty string.
    auto ses = [&](int n, int offset) {
      std::string s;
      for (int i = 0; i < n; ++i) s += (i ? ",'" : "'") + calls(offset + i) + "'";
      return s;
    };
    Json ftaa = Json::object(), ercaa = Json::object();
    // The start index moves by 7 a year while each list holds 120 calls, so 113 of them return in
    // the following year's list.
    for (int y = 2019; y <= 2021; ++y)
      ftaa[std::to_string(y)] = {{"Startdate", Date(y, 1, 1)}, {"Enddate", Date(y, 12, 31)}, {"SES", ses(120, y * 7)}};
    // The events run from ERC-EVAA to ERC-EVBX with 20 calls each, taken from indexes 1000 to
    // 1999; XANN continues at 2000. Each event whose number divides by 7 has an empty end date.
    for (int i = 0; i < 50; ++i)
      ercaa[std::string("ERC-EV") + char('A' + i / 26) + char('A' + i % 26)] = {{"Startdate", Date(2020 + i % 5, 3, 1)}, {"Enddate", i % 7 ? Date(2020 + i % 5, 3, 31) : ""},
                                             {"SES", ses(20, 1000 + i * 20)}};
    // Keys end in a letter: the per-band views append the band's digits, so
    // "EV1" + "160" would meet "EV11" + "60". ERC's anniversary award reads the
    // event XANN, open since 2021.
    ercaa["XANN"] = {{"Startdate", Date(2021, 1, 1)}, {"Enddate", ""}, {"SES", ses(20, 2000)}};
    // The call areas 0-9 and the prefix pairs of the YB6DXC views.
    Json ybPrefixes = Json({{"YB", "'YB','YE'"}, {"YC", "'YC','YF'"}, {"YD", "'YD','YG'"}});
    for (int d = 0; d <= 9; ++d) {
      // The key "3", for example, gets 'YB3','YC3' and so on to 'YH3', quoted like the lists under
      // the letter keys.
      std::string list;
      for (const char* p : {"YB", "YC", "YD", "YE", "YF", "YG", "YH"}) list += (list.empty() ? "'" : ",'") + std::string(p) + std::to_string(d) + "'";
      ybPrefixes[std::to_string(d)] = list;
    }
    WritePack(out / "awdn.zBin",
              {{"awdn.json", table.dump()},
               {"awards.json", tree.dump()},
               {"FTAA.json", ftaa.dump()},
               {"ERCAA.json", ercaa.dump()},
               {"UKPFX.json", Json({{"ALL", "'G','M','2E','GM','MM','GW','MW','GI','MI','GD','MD','GJ','MJ','GU','MU'"},
                                    {"MM", "'MM','GM'"}, {"M", "'M','G'"}, {"MW", "'MW','GW'"}}).dump()},
               {"YB.json", ybPrefixes.dump()},
               {"version", version}},
              key);

    // ---- zones pack (positions 1-31 fixed, help pages after)
    cty::PackEntities real = cty::ConvertEntities(entities);
    // Deleted entities: invented ones, one prefix each.
    std::vector<cty::Entity> deleted;
    // The primaries run from Q0X to Q61X. Call signs starting with Q are not issued to stations,
    // so these prefixes cannot collide with those of a real entity.
    for (int i = 0; i < 62; ++i) {
      cty::Entity d;
      d.cq = TwoDigits(std::to_string(1 + i % 40));
      d.itu = TwoDigits(std::to_string(1 + i % 90));
      d.cont = "EU";
      d.primary = "Q" + std::to_string(i) + "X";
      d.prefixes.push_back({d.primary, "", "", "", false});
      deleted.push_back(std::move(d));
    }
    Json states = Json::array(), counties = Json::array(), municipalities = Json::array(), areas = Json::array(),
         skpa = Json::array();
    std::vector<std::string> stateKeys;
    // Gives the 51 keys "AA" to "BY". The county rows and the state polygons both use them, so a
    // county's state is found among the polygons.
    for (int i = 0; i < 51; ++i) stateKeys.push_back(std::string{char('A' + i / 26), char('A' + i % 26)});
    // Counties go round the 51 states in turn, so number 52 becomes "AB,COUNTY 52" with area
    // "US.AB.52". The first 32 states get 62 counties and the others 61.
    for (int i = 0; i < 3143; ++i)
      counties.push_back({{"county", stateKeys[static_cast<size_t>(i) % 51] + ",COUNTY " + std::to_string(i)},
                          {"area", "US." + stateKeys[static_cast<size_t>(i) % 51] + "." + std::to_string(i)}});
    for (int i = 0; i < 5570; ++i)
      municipalities.push_back({{"county", "SP,MUNICIPIO " + std::to_string(i)}, {"area", "PY.SP." + std::to_string(i)}});
    for (int i = 3000; i > 0; --i)
      areas.push_back({{"area", "EU." + std::to_string(i)}, {"old", "E" + std::to_string(i)}, {"dxda", ""}, {"temp", ""}});
    for (int i = 1; i <= 79; ++i) skpa.push_back({{"area", "SK" + std::to_string(i)}, {"ds", "D" + std::to_string(i)}, {"si", ""}});
    // The Korean areas of the joined KRV views.
    for (int i = 1; i <= 12; ++i)
      skpa.push_back({{"area", "KR.SE." + TwoDigits(std::to_string(i))}, {"ds", i % 2 ? "DSKPA" : "SKCPA"},
                      {"si", i % 3 ? "Seoul" : ""}});
    Json dmcModes = Json::object(), links = Json::object(), gbiota = Json::object(), ybiota = Json::object(),
         ybprov = Json::object(), ve = Json::object();
    // This map is not part of the zones pack; it is written as modesDMC.json with the member
    // lists.
    for (const char* m : {"CW", "RTTY", "PSK31", "PSK63", "PSK125", "QPSK31", "QPSK63", "QPSK125", "FT8", "FT4", "JT65",
                          "JT9", "MFSK16", "OLIVIA", "CONTESTI", "HELL", "SSTV", "THOR", "DOMINO", "JS8"})
      dmcModes[m] = m;
    // The exports' map of ADIF modes and submodes is the sample packs' own.
    std::ifstream modesSource(TC_FIXTURES "/sample-data/zones/modes.json");
    // The stream is not tested after opening, so a missing or empty modes.json shows up here as a
    // parse exception. Parsing into an ordered type keeps the keys in their file order.
    const Json modes = Json::parse(modesSource);
    for (int i = 1; i <= 19; ++i) links["ctxLink" + std::to_string(i)] = "https://krv.example.org/link" + std::to_string(i);
    for (int club = 0; club < 10; ++club) {
      const std::string c = samplepacks::ClubCode(club);
      links["btnOpt" + c] = "https://krv.example.org/club/" + c;
    }
    for (int i = 1; i <= 60; ++i) gbiota["EU-" + std::to_string(100 + i)] = "";
    for (int i = 1; i <= 120; ++i) ybiota["OC-" + std::to_string(100 + i)] = "";
    for (int i = 0; i <= 9; ++i) ybprov["YB" + std::to_string(i)] = "P" + std::to_string(i);
    for (const char* p : {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"})
      ve[p] = std::string("VA1,VE1,") + p;
    // These are the 13 codes used as keys of the ve map above; a code added to one list belongs in
    // the other as well.
    std::vector<std::string> provinces = {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};
    // The order matters twice. Places 1 to 31 are fixed, with version as the 31st. The braced list
    // is also evaluated from top to bottom, so moving or adding a Zones call changes the polygons
    // of the entries after it.
    std::vector<std::pair<std::string, std::string>> zones = {
        {"cq_dx.json", real.cqZones.dump()},
        {"itu_dx.json", real.ituZones.dump()},
        {"modes.json", modes.dump()},
        {"links.json", links.dump()},
        {"skpa.json", skpa.dump()},
        {"area1.json", areas.dump()},
        {"ruloc.json", Locators('K', 'R', 'N', 'R').dump()},
        {"usloc.json", Locators('C', 'F', 'L', 'N').dump()},
        {"ybloc.json", Locators('N', 'P', 'I', 'J').dump()},
        {"dxcc.json", real.dxcc.dump()},
        {"dxccd.json", cty::ConvertEntities(deleted).dxcc.dump()},
        {"cq.json", Zones(rng, NumberKeys(1, 40), 1500, true).dump()},
        {"itu.json", Zones(rng, NumberKeys(1, 90), 800).dump()},
        {"provinces.json", Zones(rng, provinces, 1000).dump()},
        {"municipality.json", municipalities.dump()},
        {"states.json", Zones(rng, stateKeys, 600).dump()},
        {"county.json", counties.dump()},
        {"ua.json", Zones(rng, {"UA"}, 4000).dump()},
        {"rsl.json", Zones(rng, {"M", "MM", "MW", "MI", "MD"}, 800).dump()},
        {"ve.json", ve.dump()},
        {"mysql.json", Json({{"awards", {{"host", "127.0.0.1"}, {"user", "reader"}, {"pass", ""}, {"base", "awards"},
                                         {"port", 3306}, {"flags", 0}}}}).dump()},
        {"gbiota.json", gbiota.dump()},
        {"ybiota.json", ybiota.dump()},
        {"ybprov.json", ybprov.dump()},
        {"ealoc.json", Locators('I', 'J', 'M', 'N').dump()},
        {"zlloc.json", Locators('R', 'R', 'E', 'F').dump()},
        {"jaloc.json", Locators('P', 'Q', 'L', 'M').dump()},
        {"hokaidoloc.json", Locators('Q', 'Q', 'N', 'N').dump()},
        {"dlloc.json", Locators('J', 'J', 'N', 'O').dump()},
        {"luloc.json", Locators('F', 'G', 'C', 'F').dump()},
        {"version", version},
    };
    // Appended after the fixed places, these 20 pages take positions 32 to 51, grouped by
    // language.
    for (const char* lang : {"en", "de", "fr", "it", "es"})
      for (int i = 1; i <= 4; ++i)
        zones.emplace_back(std::string(lang) + "_" + std::to_string(i) + ".html",
                           "<html><body><h1>Help " + std::to_string(i) + "</h1>" + std::string(8000, 'x') + "</body></html>");
    WritePack(out / "zones.zBin", std::move(zones), key);

    // ---- member pack
    // listeners: every tenth member is a listener ("R" before the number, as BCS writes them).
    auto cdgList = [&](int offset, bool listeners = false) {
      // Returns the dumped text of one club's list. Member numbers start at 1000 in each list,
      // while offset selects the calls, so clubs share numbers but not call signs.
      Json list = Json::array();
      for (int i = 0; i < MembersPerClub; ++i) {
        int k = offset + i;
        // dxcc uses the same k % size as CallMaker, so it names the very prefix the call begins
        // with. End dates go by turns: none, a day in 2019, or 20991231. For i = 4 the date is
        // 20190505. Days stop at 28 and so exist in any month.
        list.push_back({{"nr", (listeners && i % 10 == 0 ? "R" : "") + std::to_string(1000 + i)}, {"call", calls(k)}, {"name", "Member " + std::to_string(k)},
                        {"email", "m" + std::to_string(k) + "@example.org"}, {"dxcc", calls.prefixes[static_cast<size_t>(k) % calls.prefixes.size()]},
                        {"cont", "EU"}, {"temp", "R0" + std::to_string(1 + i % 9)},
                        {"enddate", i % 3 == 0 ? "" : i % 3 == 1 ? Date(2019, 1 + i % 12, 1 + i % 28) : Date(2099, 12, 31)}});
      }
      return list.dump();
    };
    Json mdg = Json::array(), krv = Json::array(), krvp = Json::array();
    for (int i = 0; i < MembersPerClub; ++i) {
      // Uses indexes 0 to 19999, as the CDG list does, so these stations are members of both
      // clubs.
      mdg.push_back({{"nr", std::to_string(i)}, {"call", calls(i)}, {"name", "M"}, {"email", ""}, {"dxcc", ""},
                     {"cont", "EU"}, {"temp", "0"}, {"suspend", ""}});
      // Members in the countries of the KRV area awards, by turns.
      std::string dxcc = "DL", area = "CZ" + std::to_string(10 + i % 14), newarea, cont = "EU";
      const std::string n2 = TwoDigits(std::to_string(1 + i % 12));
      // The cases cover remainders 1 to 9, so only each tenth member keeps DL and a CZ area. LU
      // and HL carry their area in newarea and clear area; the others do the reverse. The commas
      // are comma operators, which makes each line a run of assignments.
      switch (i % 10) {
        case 1: dxcc = "LU", cont = "SA", area = "", newarea = std::string("AR.") + kArProvinces[i % 24]; break;
        case 2: dxcc = "I", area = "IT" + TwoDigits(std::to_string(1 + i % 93)); break;
        case 3: dxcc = "IS", area = "SD" + n2; break;
        case 4: dxcc = "I", area = "SI" + n2; break;
        case 5: dxcc = "UA", area = std::string{char('A' + i % 26), char('A' + (i / 26) % 26)}; break;
        case 6: dxcc = "M", area = std::string(kUkAreas[i % 5]) + n2; break;
        case 7: dxcc = "PA", area = "NL" + n2; break;
        case 8: dxcc = "HL", cont = "AS", area = "", newarea = "KR.SE." + n2; break;
        case 9: dxcc = "SV", area = "GR" + TwoDigits(std::to_string(1 + i % 52)); break;
        default: break;
      }
      // Taking each third call index makes these members overlap with the lists of CDG, NDG and
      // FT4DMC. Where i divides by 4 the membership ended on 20220630; the others are open.
      krv.push_back({{"krv", std::to_string(i)}, {"call", calls(i * 3)}, {"callp", ""}, {"name", "Member"},
                     {"email", "k" + std::to_string(i) + "@example.org"}, {"dxcc", dxcc}, {"area", area},
                     {"newarea", newarea}, {"cont", cont}, {"grid", "JO62"}, {"dm", ""}, {"temp", ""},
                     {"startdate", "20060610"}, {"enddate", i % 4 ? "" : Date(2022, 6, 30)}, {"yl", i % 9 ? "0" : "1"},
                     {"dxda", ""}, {"sk", ""}});
    }
    // Portuguese club stations: "KRV" in the call, member numbers ending in "00".
    for (int i = 0; i < 30; ++i)
      krv.push_back({{"krv", std::to_string(90000 + 100 * i)},
                     {"call", "CT" + std::to_string(i % 10) + "KRV" + char('A' + i / 10)}, {"callp", ""}, {"name", "Club"},
                     {"email", ""}, {"dxcc", i % 3 ? "CT" : "CT3"}, {"area", ""}, {"newarea", ""}, {"cont", "EU"},
                     {"grid", ""}, {"dm", ""}, {"temp", ""}, {"startdate", "20060610"}, {"enddate", ""}, {"yl", "0"},
                     {"dxda", ""}, {"sk", ""}});
    // Each record belongs to the KRV member with the same number: the call is that member's
    // calls(i * 3) with "/P" added. It is valid for the first 20 days of one month in 2023.
    for (int i = 0; i < 5000; ++i)
      krvp.push_back({{"krv", std::to_string(i)}, {"call", calls(i * 3) + "/P"}, {"area", "CZ01"}, {"newarea", ""},
                      {"fr", Date(2023, 1 + i % 12, 1)}, {"til", Date(2023, 1 + i % 12, 20)}, {"grid", "JO70"}, {"iota", ""},
                      {"temp", ""}, {"startdate", "20060610"}, {"enddate", ""}, {"dxda", ""}, {"dxcc", "OK"}, {"cont", "EU"}});
    // attrs returns the ready attribute text for row i and nothing is escaped, so its values must
    // not contain quotes, ampersands or angle brackets.
    auto xmlList = [&](const char* root, int n, auto attrs) {
      std::string x = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + ">\n";
      for (int i = 0; i < n; ++i) x += " <s " + attrs(i) + "/>\n";
      return x + "</" + root + ">\n";
    };
    // The exact calls from cty.dat are moved, not copied, into dxccs, and the invented ones are
    // added to the same object below. real.exactCalls must not be read after this.
    Json sanctions = Json::array(), dxccs = std::move(real.exactCalls), donators = Json::array(), kz = Json::array(),
         badnews = Json::array(), etpa = Json::array(), fake = Json::object(), sesDates = Json::object(),
         mapping = Json::object(), suffix = Json::object(), suffixBad = Json::object(), managers = Json::array();
    // Indexes 50000 to 50299 fall within the FT4DMC list, so the sanctions meet existing members.
    // Odd rows last until 20991231 and even rows ended on 20210101, which gives both running and
    // expired cases.
    for (int i = 0; i < 300; ++i)
      sanctions.push_back({{"mode", ""}, {"call", calls(50000 + i)}, {"club", i % 10}, {"award", i % 4 ? "SUSPENSION" : "CDG-ECA"},
                           {"date", "20200101"}, {"eff", "20200101"}, {"new", i % 2 ? "20991231" : "20210101"}, {"temp", ""}});
    for (int i = 0; i < 8000; ++i) {
      Json w = Json::array();
      // Two periods follow each other without a gap, the second starting the day after the first
      // ends. For odd i the second stays open; for even i it stops at 20221231, so a later contact
      // finds no period.
      w.push_back({{"cq", "14"}, {"itu", "28"}, {"cont", "EU"}, {"pfx", "DL"}, {"dxcc", "DL"}, {"wae", ""}, {"cb", ""},
                   {"state", ""}, {"addon", ""}, {"swl", 0}, {"from", "20000101"}, {"To", "20151231"}});
      w.push_back({{"cq", "14"}, {"itu", "28"}, {"cont", "EU"}, {"pfx", "DL"}, {"dxcc", "DL"}, {"wae", ""}, {"cb", ""},
                   {"state", ""}, {"addon", ""}, {"swl", 0}, {"from", "20160101"}, {"To", i % 2 ? "" : "20221231"}});
      dxccs[calls(60000 + i)] = {{"sStr", w}};
    }
    for (int i = 0; i < 500; ++i) donators.push_back("Donator " + std::to_string(i));
    for (int i = 0; i < 1500; ++i)
      kz.push_back({{"call", "UN" + std::to_string(i % 10) + "Q" + char('A' + i % 26) + char('A' + (i / 26) % 26)},
                    {"oblast", "R" + std::to_string(i % 17)}, {"Datefrom", ""}, {"Dateto", ""}, {"temp", "Oblast"}});
    // The start indexes from here on also lie inside the club lists' ranges: 70000 is an FT8DMC
    // member, 80000 and 90000 are ERC members, and 100000 is a BCS member.
    for (int i = 0; i < 100; ++i) badnews.push_back({{"call", calls(70000 + i)}, {"state", "blocked"}});
    for (int i = 0; i < 2000; ++i) etpa.push_back({{"callsign", calls(80000 + i)}, {"area", "A" + std::to_string(i % 50)}, {"callused", calls(80000 + i)}});
    for (int i = 0; i < 500; ++i) fake[calls(90000 + i)] = "";
    for (int i = 0; i < 300; ++i)
      sesDates[calls.prefixes[static_cast<size_t>(i) % calls.prefixes.size()] + std::to_string(i)] =
          {{"Startdate", "20230101"}, {"Enddate", "20231231"}, {"SES", ses(5, 100000 + i * 5)}};
    // Number i leads to calls(i), the call that the 30MDG list gives to its member i.
    for (int i = 0; i < 2000; ++i) mapping[std::to_string(i)] = calls(i);
    // The value is the suffix length plus one, which equals its length with the stroke: "QRP"
    // gives 4, as in "/QRP".
    for (const char* s : {"P", "M", "MM", "AM", "QRP", "A", "B", "LH", "J", "R", "T", "X", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
      suffix[s] = static_cast<int>(std::string(s).size()) + 1;
    for (const char* s : {"AM", "ANT", "SAT", "QRPP"}) suffixBad[s] = static_cast<int>(std::string(s).size()) + 1;
    for (int i = 0; i < 40; ++i) {
      int club = i % 10;
      // Up to twelve of the club's coded awards, keyed as the class tree names them.
      std::string awards;
      int listed = 0;
      // The map's order puts the awards in index order, so the limit of twelve keeps the lowest
      // indexes from 10 up. A club without coded awards leaves the string empty.
      for (const auto& [at, r] : coded) {
        if (at.first != club || at.second < 10 || listed == 12) continue;
        awards += (awards.empty() ? "" : ",") + std::to_string(club) + "_" + samplepacks::ClassTreeName(r);
        ++listed;
      }
      // krvcdg takes three forms: "06" where i divides by 13, the club followed by ",6" where it
      // divides by 7, and otherwise the club alone. Manager 13 has "06", manager 7 has "7,6" and
      // manager 8 has "8". The test for 13 comes first and so decides i = 0.
      managers.push_back({{"ID", i}, {"mID", 0}, {"cs", calls(110000 + i)}, {"mgr", "Manager Number" + std::to_string(i)},
                          {"mgrn", ""},
                          {"precs", i % 5 ? "" : calls(115000 + i) + "," + calls(116000 + i)}, {"EnableEmail", 1}, {"email", "mgr" + std::to_string(i) + "@example.org"},
                          {"krvcdg", i % 13 == 0 ? "06" : i % 7 ? std::to_string(club) : std::to_string(club) + ",6"}, {"Awards", awards}, {"font", 0}});
    }
    WritePack(out / "krvmdb2.zBin",
              {{"suffix.json", suffix.dump()},
               {"suffix_bad.json", suffixBad.dump()},
               {"30MDG.json", mdg.dump()},
               {"CDG.json", cdgList(0)},
               {"CZKRV.xml", xmlList("members", 2000, [&](int i) { return "nr=\"" + std::to_string(i) + "\" call=\" " + calls(i * 5) + " \" area=\"CZ" + std::to_string(10 + i % 14) + "\""; })},
               {"Award.json", krv.dump()},
               {"membersp.json", krvp.dump()},
               {"NDG.json", cdgList(20000)},
               {"FT4DMC.json", cdgList(40000)},
               {"FT8DMC.json", cdgList(60000)},
               {"ERC.json", cdgList(80000)},
               {"BCS.json", cdgList(100000, true)},
               {"AGB.json", cdgList(120000)},
               {"YB6DXC.json", cdgList(140000)},
               {"Sanctions_new.json", sanctions.dump()},
               {"bepa.xml", xmlList("stations", 1000, [&](int i) { return "call=\"ON" + std::to_string(i % 10) + "Q" + char('A' + i % 26) + char('A' + (i / 26) % 26) + "\" area=\"R0" + std::to_string(1 + i % 9) + "\""; })},
               {"dxccs.json", dxccs.dump()},
               {"donator.json", donators.dump()},
               {"krvruses.xml", xmlList("stations", 3000, [&](int i) { return "call=\"" + calls(120000 + i) + "\" from=\"20230101\" to=\"20231231\""; })},
               {"py.xml", xmlList("list", 2000, [&](int i) { return "nr=\"" + std::to_string(i) + "\" call=\"" + calls(130000 + i) + "\" temp=\"SES\""; })},
               {"kz.json", kz.dump()},
               {"club_stroked.json", Json::array({{{"c", 5}, {"a", "WD_EA6"}, {"p", 2}}, {{"c", 6}, {"a", "DXCC"}, {"p", 1}}}).dump()},
               {"manager.json", Json({{"Version", 42}, {"Manager", managers}}).dump()},
               {"badnews.json", badnews.dump()},
               {"ETPAAct.json", etpa.dump()},
               {"FakeCalls.json", fake.dump()},
               {"SES.json", sesDates.dump()},
               {"downclubs.json", Json({{"down", "3,7"}}).dump()},
               {"modesDMC.json", dmcModes.dump()},
               {"mapping30MDG.json", mapping.dump()},
               {"version", version}},
              key);
  } catch (const std::exception& e) {
    // Failures thrown anywhere above end here with status 1, while wrong usage returns 2. Packs
    // finished before the failure stay in the output folder.
    std::fprintf(stderr, "gen-reference-data: %s\n", e.what());
    return 1;
  }
  return 0;
}
