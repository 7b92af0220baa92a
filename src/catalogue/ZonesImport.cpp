// Entries of the zones pack: zone tables and polygons, locator lists, DXCC
// entities, area lists, links, MySQL presets and the help pages.
#include "catalogue/CatalogueInternal.h"

#include "foundation/DataPackReader.h"
#include "core/GlobalRecords.h"

#include <algorithm>

using namespace catalogue;

namespace {

// Descending text order puts a longer prefix before every shorter prefix that
// begins it, so a front-to-back search finds the longest match first.
void SortEntities(std::vector<dxcc>& entities) {
  // For example "EA8" sorts before "EA", so a search for EA8ABC meets "EA8" first; in ascending
  // order "EA" would already match. Entities with equal prefixes keep their pack order. The
  // strings within each entity are sorted by the same rule.
  std::stable_sort(entities.begin(), entities.end(), [](const dxcc& a, const dxcc& b) { return a.pfx > b.pfx; });
  for (auto& e : entities)
    std::stable_sort(e.sStr.begin(), e.sStr.end(), [](const add& a, const add& b) { return a.sStr > b.sStr; });
}

// Pack positions 1 to 31 hold the data entries and "version"; the rest are help pages.
constexpr int64_t FirstHelpPage = 32;

}  // namespace

// Fills the dictionaries and club tables from named entries, then reads the help pages by
// position. Each call passes its progress step as a fixed number, so moving a line does not
// renumber the others.
void ImportZonesPack(zBinReader* pack, int win) {
  AppDictionaries& d = *Dictionaries;
  ClubData& c = *Clubs;
  ImportJsonEntry(pack, win, "cq_dx.json", d.CqDx, "", 2);
  ImportJsonEntry(pack, win, "itu_dx.json", d.ItuDx, "", 3);
  ImportJsonEntry(pack, win, "modes.json", d.ExportModes, "", 4);
  ImportJsonEntry(pack, win, "links.json", d.Links, "", 5);
  ImportJsonEntry(pack, win, "skpa.json", c.SkpaAreas, "", 6);
  ImportJsonEntry(pack, win, "area1.json", c.EuAreas, "importing Area list...", 7);
  // Orders the areas by their area value; areas that compare equal stay in pack order.
  std::stable_sort(c.EuAreas.begin(), c.EuAreas.end(), [](const eun& a, const eun& b) { return a.area < b.area; });
  ImportJsonEntry(pack, win, "ruloc.json", d.RuLocators, "importing UA locators...", 8);
  ImportJsonEntry(pack, win, "usloc.json", d.UsLocators, "importing US locators...", 9);
  ImportJsonEntry(pack, win, "ybloc.json", d.YbLocators, "importing YB locators...", 10);
  ImportJsonEntry(pack, win, "dxcc.json", c.DxccEntities, "", 11);
  // The counter depends on the size alone, so the sort that follows does not affect it. The
  // deleted entities below are handled the same way.
  ProgramState->dxcc = LastIndex(c.DxccEntities);
  SortEntities(c.DxccEntities);
  ImportJsonEntry(pack, win, "dxccd.json", c.DxccDeleted, "", 12);
  ProgramState->dxccd = LastIndex(c.DxccDeleted);
  SortEntities(c.DxccDeleted);
  ImportJsonEntry(pack, win, "cq.json", d.CqZones, "importing CQ zone data...", 13);
  ImportJsonEntry(pack, win, "itu.json", d.ItuZones, "importing ITU zone data...", 14);
  ImportJsonEntry(pack, win, "provinces.json", d.VeProvinces, "reading VE province data...", 15);
  ImportJsonEntry(pack, win, "municipality.json", c.Municipalities, "importing municipalities...", 16);
  ImportJsonEntry(pack, win, "states.json", d.UsStates, "reading US state data...", 17);
  ImportJsonEntry(pack, win, "county.json", c.Counties, "importing counties...", 18);
  ImportJsonEntry(pack, win, "ua.json", d.UaRegions, "reading UA boundary data...", 31);
  ImportJsonEntry(pack, win, "rsl.json", d.RslRegions, "reading UK RSL data...", 19);
  ImportJsonEntry(pack, win, "ve.json", d.VeLocators, "", 20);
  ImportJsonEntry(pack, win, "mysql.json", ProgramState->MySQL, "", 21);
  ImportJsonEntry(pack, win, "gbiota.json", d.GbIota, "", 22);
  ImportJsonEntry(pack, win, "ybiota.json", d.YbIota, "", 23);
  ImportJsonEntry(pack, win, "ybprov.json", d.YbProvinces, "", 24);
  ImportJsonEntry(pack, win, "ealoc.json", d.EaLocators, "importing EA locators...", 25);
  ImportJsonEntry(pack, win, "zlloc.json", d.ZlLocators, "importing ZL locators...", 26);
  ImportJsonEntry(pack, win, "jaloc.json", d.JaLocators, "importing JA locators...", 27);
  ImportJsonEntry(pack, win, "hokaidoloc.json", d.HokkaidoLocators, "importing Hokkaido locators...", 28);
  ImportJsonEntry(pack, win, "dlloc.json", d.DlLocators, "importing DL locators...", 29);
  ImportJsonEntry(pack, win, "luloc.json", d.LuLocators, "importing LU locators...", 30);

  // Help pages are added or replaced by name, never cleared.
  int64_t count = zBin_Count(pack);
  // Positions count from 1, so the last page is at count itself. A pack with fewer than 32 entries
  // adds no help pages. A data entry placed at position 32 or later would be stored as a help page
  // too, so FirstHelpPage has to follow the layout of the pack.
  for (int64_t i = FirstHelpPage; i <= count; ++i) {
    auto block = zBin_ExtractToMemory(pack, i);
    // A page that cannot be extracted is passed over, and a text stored earlier under its name
    // stays.
    if (!block) continue;
    // The block can be longer than the entry, so the text is cut to the smaller of both sizes. A
    // negative size is raised to 0 first; converted directly to size_t it would become a huge
    // number and the whole block would be kept.
    size_t n = std::min(block->size(), static_cast<size_t>(std::max<int64_t>(0, zBin_EntrySize(pack, i))));
    d.HelpTexts[zBin_EntryName(pack, i)] = block->substr(0, n);
  }
}
