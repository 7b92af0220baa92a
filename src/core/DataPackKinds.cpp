// The required entries of each pack kind and their shapes.
#include "core/DataPackKinds.h"

#include "core/Structures.h"
#include "foundation/DataPackReader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The shapes follow the targets the imports read the entries into (Structures.h).
struct Kinds {
  // An award table of which no record carries the fields of an award, and an
  // entity list of which none carries those of an entity, load as nothing.
  const std::vector<PackJsonField> panelFields = PackJson_RecordFields<panel>();
  const std::vector<PackJsonField> entityFields = PackJson_RecordFields<dxcc>();
  const PackJsonShape listOfRecords{"[{", {}};
  const PackJsonShape mapOfRecords{"{{", {}};
  // A zone outline is its outer ring; the second ring may be left out, as its reader reads an absent one as empty.
  const PackJsonField outlineFields[1] = {{"poly", '['}};
  const PackJsonShape zoneOutlines{"{{", outlineFields};
  const PackJsonShape zoneEntities{"{\"", {}, true};

  // The award table (AwardPanels: clubs of awards; without it no award is
  // checked) and the class tree that every profile's award status is built
  // from (AwardTree: club code -> _Awards).
  const DataPackEntry award[2] = {{"awdn.json", {"[[{", panelFields}}, {"awards.json", mapOfRecords}};

  // The DXCC entities every contact resolves to (DxccEntities), the entities
  // of each zone (CqDx, ItuDx: a contact whose zone does not list its entity
  // loses its award flags) and the zone outlines the zones of a locator come
  // from (CqZones, ItuZones: zone -> zones). Each holds at least one zone:
  // without any, every contact with a locator or a zone loses its zone or its
  // award flags, and the check gives other awards than the data would.
  const DataPackEntry zones[5] = {{"dxcc.json", {"[{", entityFields}},
                                  {"cq_dx.json", zoneEntities},
                                  {"itu_dx.json", zoneEntities},
                                  {"cq.json", zoneOutlines},
                                  {"itu.json", zoneOutlines}};

  // The member lists of the ten clubs, the sanctions (lists of records) and
  // the award managers (one record holding their list).
  const DataPackEntry members[12] = {
      {"Award.json", listOfRecords},  {"CDG.json", listOfRecords},    {"NDG.json", listOfRecords},
      {"BCS.json", listOfRecords},    {"YB6DXC.json", listOfRecords}, {"30MDG.json", listOfRecords},
      {"FT8DMC.json", listOfRecords}, {"ERC.json", listOfRecords},    {"AGB.json", listOfRecords},
      {"FT4DMC.json", listOfRecords}, {"Sanctions_new.json", listOfRecords}, {"manager.json", {"{", {}}}};

  const DataPackKind kinds[3] = {{"awdn", award}, {"zones", zones}, {"krvmdb2", members}};
};

const Kinds& TheKinds() {
  static const Kinds kinds;
  return kinds;
}

}  // namespace

std::span<const DataPackKind> DataPackKinds() { return TheKinds().kinds; }

bool DataPackWhole(zBinReader* pack, std::string_view kind, std::string& buffer, std::string* fault) {
  const auto refuse = [fault](std::string why) {
    if (fault) *fault = std::move(why);
    return false;
  };
  const std::span<const DataPackKind> kinds = DataPackKinds();
  const auto k = std::find_if(kinds.begin(), kinds.end(), [&](const DataPackKind& d) { return kind == d.name; });
  if (k == kinds.end()) return refuse("it is no kind of data file the program knows");
  // The entries the import reads by these names: the first of each name.
  struct Required {
    int64_t index;
    const DataPackEntry* entry;
    bool read = false;
  };
  std::vector<Required> required;
  for (const DataPackEntry& entry : k->required) {
    const int64_t index = zBin_FindEntry(pack, entry.name);
    if (index <= 0) return refuse(std::string("it lacks the entry ") + entry.name);
    required.push_back({index, &entry});
  }
  const char* misshapen = nullptr;
  const bool intact = zBin_AllEntriesIntact(pack, buffer, [&](int64_t index, const std::string& content) {
    const auto at = std::find_if(required.begin(), required.end(), [&](const Required& r) { return r.index == index; });
    if (at == required.end()) return true;
    at->read = true;
    if (PackJson_Valid(content, at->entry->shape)) return true;
    misshapen = at->entry->name;
    return false;
  });
  if (misshapen) return refuse(std::string("its entry ") + misshapen + " is not of the form the program reads");
  if (!intact) return refuse("it is damaged: an entry fails its check");
  // An entry stored empty is passed over by the walk: it never parsed.
  for (const Required& r : required)
    if (!r.read) return refuse(std::string("its entry ") + r.entry->name + " is empty");
  return true;
}
