#pragma once
// Shared internals of the normalisation pipeline (not for other subsystems).
#include "foundation/FastString.h"
#include "import/QsoPipeline.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Look-up tables over the reference data of Clubs, built once per log: the
// member lists, county lists, areas and Belgian stations are read-only while a
// log is read, so hash indexes give the same first matches as walking the
// arrays in their order.
struct QsoPipelineIndex {
  using Positions = std::unordered_map<std::string, std::vector<uint32_t>>;
  using First = std::unordered_map<std::string, uint32_t>;
  // Everything the member lists know of one call, found with one look-up.
  struct CallEntry {
    int32_t club[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // first record: CDG, CzKRV, NDG, BCS, 30MDG,
                                                                    // FT4DMC, FT8DMC, ERC, AGB, YB6DXC
    int32_t krvP = -1;  // positions list (in lists) of the MembersKrvP records of the call
    int32_t krv = -1;   // the same for MembersKrv
  };
  // Call -> entry as one array and an open-addressed slot table: the member
  // lists hold some 200,000 records, which as map nodes were as many allocations.
  struct CallTable {
    std::vector<std::pair<std::string, CallEntry>> entries;
    std::vector<uint32_t> slots;  // entry index + 1, 0 when free; a power of two long
    void Reserve(size_t calls);
    CallEntry& operator[](const std::string& call);
    const CallEntry* Find(std::string_view call) const;
  };
  CallTable calls;
  std::vector<std::vector<uint32_t>> lists;
  Positions krvPByNumber;
  const CallEntry* Call(const std::string& call) const { return calls.Find(call); }
  const std::vector<uint32_t>* KrvP(const CallEntry* e) const { return e && e->krvP >= 0 ? &lists[e->krvP] : nullptr; }
  const std::vector<uint32_t>* Krv(const CallEntry* e) const { return e && e->krv >= 0 ? &lists[e->krv] : nullptr; }
  Positions countyByName, municipalityByName;
  First countyByArea, municipalityByArea;
  First euAreas;     // area -> first entry
  // Bounding boxes of the zone polygons (both rings): a locator square that
  // lies wholly outside a zone's box has no sample point in the zone.
  struct Box {
    double lonMin, lonMax, latMin, latMax;
  };
  std::unordered_map<std::string, Box> cqBoxes, ituBoxes;
  First onStations;  // call -> first index in 0..ONAnz
};

namespace pipeline_detail {

inline bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
inline bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
inline bool Contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }
// The first n characters of s.
inline std::string Left(std::string_view s, size_t n) { return std::string(Utf8Left(s, n)); }
// Value right-aligned in width characters, padded with fill; a longer value keeps its first width.
std::string PadLeft(std::string_view v, size_t width, char fill);
// The leading decimal number of s (digits only, bounded); 0 when none.
int64_t LeadingNumberOf(std::string_view s);
// The integer s starts with, after an optional sign ("$" hex, "%" binary); 0 when none.
int64_t ValueNumber(std::string_view s);
bool Gate(const QsoRecord& q);  // the award gate: neither AGB-only other mode nor no award
// error line "kind" + callsign + " - " + date + " - >" + value + tail (running-number form).
void ValueError(QsoRecord& q, std::string_view kind, std::string_view value, std::string_view tail = "<");
// Text position lookups over the indexes.
const std::vector<uint32_t>* Find(const QsoPipelineIndex::Positions& m, const std::string& key);
int64_t FindFirst(const QsoPipelineIndex::First& m, const std::string& key);  // -1 when absent

}  // namespace pipeline_detail

// The look-up tables of the pipeline, built on first use.
const QsoPipelineIndex& QsoPipeline_Index(QsoPipeline& pl);

// The IOTA check of the IOTA step, shared with the comment keyword (gated).
void QsoIotaKeyword(QsoRecord& q, const std::string& v);
