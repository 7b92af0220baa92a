// The required entries of each pack kind.
#include "core/DataPackKinds.h"

#include "core/PackJson.h"
#include "foundation/DataPackReader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The award table (without it no award is checked) and the class tree that
// every profile's award status is built from.
constexpr const char* kAwardEntries[] = {"awdn.json", "awards.json"};

// The DXCC entities every contact resolves to, the entities of each zone (a
// contact whose zone does not list its entity loses its award flags) and the
// zone outlines the zones of a locator come from.
constexpr const char* kZoneEntries[] = {"dxcc.json", "cq_dx.json", "itu_dx.json", "cq.json", "itu.json"};

// The member lists of the ten clubs, the sanctions and the award managers.
constexpr const char* kMemberEntries[] = {"Award.json", "CDG.json",    "NDG.json", "BCS.json", "YB6DXC.json",
                                          "30MDG.json", "FT8DMC.json", "ERC.json", "AGB.json", "FT4DMC.json",
                                          "Sanctions_new.json", "manager.json"};

const DataPackKind kKinds[] = {
    {"awdn", kAwardEntries},
    {"zones", kZoneEntries},
    {"krvmdb2", kMemberEntries},
};

}  // namespace

std::span<const DataPackKind> DataPackKinds() { return kKinds; }

bool DataPackWhole(zBinReader* pack, std::string_view kind, std::string& buffer) {
  const auto k = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const DataPackKind& d) { return kind == d.name; });
  if (k == std::end(kKinds)) return false;
  // The entries the import reads by these names: the first of each name.
  std::vector<int64_t> required;
  for (const char* entry : k->required) {
    const int64_t index = zBin_FindEntry(pack, entry);
    if (index <= 0) return false;
    required.push_back(index);
  }
  size_t parsed = 0;
  const bool intact = zBin_AllEntriesIntact(pack, buffer, [&](int64_t index, const std::string& content) {
    if (std::find(required.begin(), required.end(), index) == required.end()) return true;
    ++parsed;
    return PackJson_Valid(content);
  });
  // An entry stored empty is passed over by the walk: it never parsed.
  return intact && parsed == required.size();
}
