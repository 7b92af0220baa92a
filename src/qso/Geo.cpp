// Locator geometry: locator points, region polygons, nine-point square tests,
// ellipsoidal distance and the British national grid square.
//
// The region maps are turned once per reference-data generation into a
// read-only index: each region keeps its rings with their bounding boxes and a
// latitude-band table of edges, and a 1 x 1 degree cell grid lists, in map
// iteration order, the regions whose box reaches the cell. A lookup therefore
// visits only the regions near the point and, within a ring, only the edges
// of the point's band, yet returns exactly what the plain scan over all
// regions and all edges returns (first region in map order wins).
#include "qso/QsoAnalysis.h"

#include "qso/QsoAnalysisInternal.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// ---- Rings ----

struct Edge {
  // The lo end lies strictly south of the hi end, because Build drops horizontal edges. The
  // difference hiLat - loLat is therefore positive, and Contains can multiply by it without
  // turning the inequality round.
  double loLon, loLat, hiLon, hiLat;
};

struct Ring {
  double minLon = 0, maxLon = 0, minLat = 0, maxLat = 0;
  bool empty = true;
  int bands = 0;
  double bandScale = 0;
  std::vector<uint32_t> bandStart;  // CSR: edges of band b are bandEdges[bandStart[b] .. bandStart[b+1])
  std::vector<Edge> bandEdges;

  // Filling and lookup share this function. It never decreases with latitude, so an edge stored in
  // all bands from its low to its high end is found for each latitude between them. With minLat
  // 50, maxLat 54 and 8 bands the scale is 2: latitude 51.3 gives 2.6, band 2, and 54 gives 8,
  // which is clamped to band 7.
  int BandOf(double lat) const {
    double f = (lat - minLat) * bandScale;
    // Written as a negation so that NaN also ends in band 0 instead of reaching the integer cast.
    if (!(f >= 0)) return 0;
    if (f >= bands) return bands - 1;
    return static_cast<int>(f);
  }

  // Works in two passes over the edges: the first counts entries per band, the second copies them
  // into place. An empty point list leaves the ring marked empty, and Contains then answers false
  // without touching the band arrays.
  void Build(const std::vector<coords>& pts) {
    empty = pts.empty();
    if (empty) return;
    minLon = maxLon = pts[0].lon;
    minLat = maxLat = pts[0].lat;
    for (const auto& p : pts) {
      minLon = std::min(minLon, p.lon);
      maxLon = std::max(maxLon, p.lon);
      minLat = std::min(minLat, p.lat);
      maxLat = std::max(maxLat, p.lat);
    }
    std::vector<Edge> edges;
    edges.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      const coords& cur = pts[i];
      // The first point is joined to the last, so the ring closes itself. If the data repeats the
      // first point at the end, the extra edge has no height and is dropped below.
      const coords& prev = pts[i == 0 ? pts.size() - 1 : i - 1];
      const coords& lo = prev.lat < cur.lat ? prev : cur;
      const coords& hi = prev.lat < cur.lat ? cur : prev;
      if (lo.lat < hi.lat) edges.push_back({lo.lon, lo.lat, hi.lon, hi.lat});  // horizontal edges never count
    }
    // Aims at about four source edges per band: 100 edges give 25 bands, 3 edges give 1, and from
    // 1024 edges on the number stays at 256.
    bands = static_cast<int>(std::clamp<size_t>(edges.size() / 4, 1, 256));
    // A ring without height gets scale 0, which avoids a division by zero and sends every latitude
    // to band 0.
    bandScale = maxLat > minLat ? bands / (maxLat - minLat) : 0;
    std::vector<uint32_t> count(bands + 1, 0);
    // An edge that crosses several bands is entered in each, so that a lookup has to read one band
    // only. The copying loop below must visit exactly the same bands or the slots will not match
    // the counts.
    for (const Edge& e : edges)
      for (int b = BandOf(e.loLat), last = BandOf(e.hiLat); b <= last; ++b) ++count[b + 1];
    // Running totals turn counts into offsets: bands holding 2, 3 and 1 edges give 0, 2, 5, 6.
    bandStart.assign(bands + 1, 0);
    for (int b = 0; b < bands; ++b) bandStart[b + 1] = bandStart[b] + count[b + 1];
    bandEdges.resize(bandStart[bands]);
    // Next free slot of each band. It is a copy because bandStart must keep the offsets that
    // Contains reads.
    std::vector<uint32_t> fill(bandStart.begin(), bandStart.end() - 1);
    for (const Edge& e : edges)
      for (int b = BandOf(e.loLat), last = BandOf(e.hiLat); b <= last; ++b) bandEdges[fill[b]++] = e;
  }

  // Crossing-number test, ray towards increasing longitude. Only edges whose
  // latitude span holds the point can count, and all of them are in the
  // point's band; points outside the box cannot be inside.
  bool Contains(GeoPoint p) const {
    // The south border is excluded and the north border included, as in the edge test below. At or
    // east of maxLon no edge can lie further east, so nothing is left to cross.
    if (empty || !(p.lat > minLat) || p.lat > maxLat || p.lon >= maxLon) return false;
    int b = BandOf(p.lat);
    bool inside = false;
    for (uint32_t i = bandStart[b]; i < bandStart[b + 1]; ++i) {
      const Edge& e = bandEdges[i];
      // The half-open span counts a vertex once where the outline passes through it, and twice or
      // not at all at a peak or dip, so parity stays right. The product compares longitudes
      // without dividing. For an edge from lon 10, lat 50 to lon 14, lat 52 and a point at lon 11,
      // lat 51, 4 > 2 holds and the state flips; at lon 13, 4 > 6 fails.
      if (e.loLat < p.lat && p.lat <= e.hiLat &&
          (e.hiLon - e.loLon) * (p.lat - e.loLat) > (p.lon - e.loLon) * (e.hiLat - e.loLat))
        inside = !inside;
    }
    return inside;
  }
};

// The two rings act as a union: a point in either one belongs to the region. outerCount keeps the
// raw number of points, including those whose edges Build drops, for the check in IsIn.
struct Region {
  std::string key;
  Ring outer, alter;
  size_t outerCount = 0;
  bool Contains(GeoPoint p, bool useAlter) const {
    if (outer.Contains(p)) return true;
    return useAlter && !alter.empty && alter.Contains(p);
  }
};

constexpr int kCellsLon = 360, kCellsLat = 180;

// Build appends to these containers without clearing them, so it must run once on a fresh object.
// The cell table uses the same offset layout as the bands of a ring: cell c owns cellRegions from
// cellStart[c] up to cellStart[c + 1].
struct RegionIndex {
  bool useAlter = true;
  // A region's position here is its number in both cellRegions and byKey, so the order must not
  // change after Build.
  std::vector<Region> regions;  // in map iteration order
  std::vector<uint32_t> cellStart;
  std::vector<uint32_t> cellRegions;
  std::unordered_map<std::string, uint32_t, qso_detail::StringHash, std::equal_to<>> byKey;

  // Longitude 10.5 and latitude 50.2 give column 190 and row 140. Exactly 180 east or 90 north
  // falls just past the last cell and returns false, as does NaN; the outputs are then left unset.
  static bool CellOf(GeoPoint p, int* cx, int* cy) {
    double x = std::floor(p.lon + 180.0), y = std::floor(p.lat + 90.0);
    if (!(x >= 0 && x < kCellsLon && y >= 0 && y < kCellsLat)) return false;
    *cx = static_cast<int>(x);
    *cy = static_cast<int>(y);
    return true;
  }

  template <class Map>
  void Build(const Map& map, bool alter) {
    useAlter = alter;
    for (const auto& [key, z] : map) {
      Region r;
      r.key = key;
      r.outer.Build(z.poly);
      r.outerCount = z.poly.size();
      if (alter) r.alter.Build(z.poly_alter);
      // Must come before the push_back: it needs the size as the number of the coming region, and
      // r.key is moved away afterwards.
      byKey.emplace(r.key, static_cast<uint32_t>(regions.size()));
      regions.push_back(std::move(r));
    }
    std::vector<std::vector<uint32_t>> cells(kCellsLon * kCellsLat);
    auto addBox = [&](const Ring& ring, uint32_t idx) {
      if (ring.empty) return;
      // The box is widened by a hair so that rounding in the edge test can
      // never count a point of a neighbouring cell that the index left out.
      constexpr double kHair = 1e-9;
      // Clamping before the cast keeps boxes that touch or pass the edge of the globe in the
      // border cells: a box ending at longitude 180 would ask for column 360 and gets 359.
      auto cell = [](double v, int n) { return static_cast<int>(std::clamp(std::floor(v), 0.0, n - 1.0)); };
      int x0 = cell(ring.minLon - kHair + 180.0, kCellsLon), x1 = cell(ring.maxLon + kHair + 180.0, kCellsLon);
      int y0 = cell(ring.minLat - kHair + 90.0, kCellsLat), y1 = cell(ring.maxLat + kHair + 90.0, kCellsLat);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          auto& c = cells[y * kCellsLon + x];
          // Looking at the last entry is enough to prevent duplicates, since regions arrive in
          // ascending order. A repeat can only come from the outer and alter boxes of one region
          // sharing a cell.
          if (c.empty() || c.back() != idx) c.push_back(idx);
        }
    };
    // Ascending order here leaves each cell list in map order, which Find needs for its first hit
    // to be the right one.
    for (uint32_t i = 0; i < regions.size(); ++i) {
      addBox(regions[i].outer, i);
      if (useAlter) addBox(regions[i].alter, i);
    }
    cellStart.assign(cells.size() + 1, 0);
    for (size_t c = 0; c < cells.size(); ++c) cellStart[c + 1] = cellStart[c] + cells[c].size();
    cellRegions.reserve(cellStart.back());
    for (const auto& c : cells) cellRegions.insert(cellRegions.end(), c.begin(), c.end());
  }

  // The result points into this index, so the caller must hold the index for as long as it uses
  // the pointer. nullptr means that no region holds the point.
  const std::string* Find(GeoPoint p) const {
    int cx, cy;
    if (!CellOf(p, &cx, &cy)) {  // outside the globe's cells: plain scan
      for (const Region& r : regions)
        if (r.Contains(p, useAlter)) return &r.key;
      return nullptr;
    }
    size_t c = static_cast<size_t>(cy) * kCellsLon + cx;
    // Sharing a cell only makes a region a candidate; the ring test decides.
    for (uint32_t i = cellStart[c]; i < cellStart[c + 1]; ++i)
      if (regions[cellRegions[i]].Contains(p, useAlter)) return &regions[cellRegions[i]].key;
    return nullptr;
  }

  // Goes straight to the named region and skips the cell grid. An unknown key and a point outside
  // the region both give 0.
  int64_t IsIn(GeoPoint p, std::string_view key) const {
    auto it = byKey.find(key);
    if (it == byKey.end()) return 0;
    const Region& r = regions[it->second];
    // Decided on the outer ring alone, before the alter ring is looked at. Find applies no such
    // minimum.
    if (r.outerCount < 3) return 0;
    return r.Contains(p, useAlter) ? 1 : 0;
  }
};

// The values index GeoIndex::maps and also become the digit tags '0' to '5' in the cache keys of
// FindIn. kMapCount must stay last, as it sizes the array.
enum MapId { kCq, kItu, kUs, kVe, kUa, kRsl, kMapCount };

struct GeoIndex {
  std::array<RegionIndex, kMapCount> maps;
};

qso_detail::GenerationSnapshot<GeoIndex> g_geo;

// All six maps are built together, so one returned pointer gives a consistent set. Callers that
// use a result of Find keep this pointer in a local variable until they have copied the string.
// The last two maps are built without their alter polygons.
std::shared_ptr<const GeoIndex> Geo() {
  return g_geo.Get([](GeoIndex& idx, uint64_t) {
    idx.maps[kCq].Build(Dictionaries->CqZones, true);
    idx.maps[kItu].Build(Dictionaries->ItuZones, true);
    idx.maps[kUs].Build(Dictionaries->UsStates, true);
    idx.maps[kVe].Build(Dictionaries->VeProvinces, true);
    idx.maps[kUa].Build(Dictionaries->UaRegions, false);
    idx.maps[kRsl].Build(Dictionaries->RslRegions, false);
  });
}

// Region answers depend only on the locator, the second argument and the
// reference data, so repeated locators (most of a log) are answered from this
// cache; the square functions save up to nine point look-ups per hit.
qso_detail::ResultCache<std::string> g_squareCache(1 << 18);

// The fn tag keeps functions with equal arguments apart in the shared cache, so each caller needs
// its own character. Empty results are stored like any others.
template <class Compute>
std::string CachedSquare(char fn, std::string_view locator, std::string_view arg, Compute compute) {
  // Read once, before computing, so that look-up and store use the same number even if the
  // reference data changes in between.
  uint64_t gen = qso_detail::ReferenceGeneration();
  std::string key;
  key.reserve(locator.size() + arg.size() + 2);
  key += fn;
  key += locator;
  // The separator keeps the two parts apart: without it "JO62" with "14" and "JO621" with "4"
  // would make the same key.
  key += '\x1f';
  key += arg;
  std::string v;
  if (g_squareCache.Get(key, gen, &v)) return v;
  v = compute();
  g_squareCache.Put(key, gen, v);
  return v;
}

// An empty string stands for "no region". The locator enters the key as written, so "jo62" and
// "JO62" take two entries although they lead to the same point.
std::string FindIn(MapId m, std::string_view locator) {
  return CachedSquare(static_cast<char>('0' + m), locator, "", [&] {
    auto geo = Geo();
    const std::string* k = geo->maps[m].Find(LocatorToPoint(locator));
    return k ? *k : std::string();
  });
}

int64_t IsIn(MapId m, std::string_view locator, std::string_view key) {
  return Geo()->maps[m].IsIn(LocatorToPoint(locator), key);
}

// ---- Nine-point square samples ----

constexpr std::array<std::array<const char*, 3>, 9> kSamples = {{
    {"AA00AA", "00AA", "AA"},
    {"AL05AL", "05AL", "AL"},
    {"AX09AX", "09AX", "AX"},
    {"LA50LA", "50LA", "LA"},
    {"LL55LL", "55LL", "LL"},
    {"LX59LX", "59LX", "LX"},
    {"XA90XA", "90XA", "XA"},
    {"XL95XL", "95XL", "XL"},
    {"XX99XX", "99XX", "XX"},
}};
// Row of the LL55LL entry in kSamples; it has to follow if the rows are reordered.
constexpr int kCentreSample = 4;

// Sample locators of a square; a locator of another length is its own single sample.
std::vector<std::string> Samples(std::string_view loc) {
  // The column supplies whatever brings the locator to ten characters: "JO62" becomes "JO62AA00AA"
  // and so on, "JO62QM" becomes "JO62QM00AA".
  int col = loc.size() == 4 ? 0 : loc.size() == 6 ? 1 : loc.size() == 8 ? 2 : -1;
  if (col < 0) return {std::string(loc)};
  std::vector<std::string> out;
  out.reserve(9);
  for (const auto& row : kSamples) out.push_back(std::string(loc) + row[col]);
  return out;
}

// One sample inside is enough, so a square that straddles a border can belong to several regions.
// Holding one index for the whole loop tests all samples against the same data.
int64_t AnySampleIn(MapId m, std::string_view loc, std::string_view key) {
  auto geo = Geo();
  for (const std::string& s : Samples(loc))
    if (geo->maps[m].IsIn(LocatorToPoint(s), key)) return 1;
  return 0;
}

// Lets a square on a border confirm the region the caller expects. If the centre lies in X and one
// corner in Y, expecting Y returns Y, while expecting Z or nothing returns X.
std::string ExpectedOrCentre(MapId m, std::string_view loc, std::string_view expected) {
  auto geo = Geo();
  const RegionIndex& idx = geo->maps[m];
  std::vector<std::string> samples = Samples(loc);
  // With a single sample the expected value plays no part; the region found is returned as it is.
  if (samples.size() == 1) {
    const std::string* k = idx.Find(LocatorToPoint(samples[0]));
    return k ? *k : std::string();
  }
  if (!expected.empty())
    for (const std::string& s : samples) {
      const std::string* k = idx.Find(LocatorToPoint(s));
      if (k && *k == expected) return std::string(expected);
    }
  const std::string* k = idx.Find(LocatorToPoint(samples[kCentreSample]));
  return k ? *k : std::string();
}

}  // namespace

// ---- Locator points and region polygons ----

GeoPoint LocatorToPoint(std::string_view locator) {
  static constexpr std::string_view kAlpha = "ABCDEFGHIJKLMNOPQRSTUVWX";
  auto up = [&](size_t k) -> char {  // character k (1-based), upper case; 0 when absent
    if (k > locator.size()) return 0;
    char c = locator[k - 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  };
  // A missing letter or one outside A to X counts as -1 and raises no error. In first place it
  // always puts the longitude below -180, in second place the latitude below -90, so such a point
  // misses the cell grid and Find falls back to its plain scan.
  auto L = [&](size_t k) -> double {
    char c = up(k);
    size_t p = c ? kAlpha.find(c) : std::string_view::npos;
    return p == std::string_view::npos ? -1.0 : static_cast<double>(p);
  };
  auto D = [&](size_t k) -> double {
    char c = up(k);
    return c >= '0' && c <= '9' ? c - '0' : 0.0;
  };
  double l5, l6, d7, d8, hLon, hLat;
  // The h values are half a cell, which moves the point from the south-west corner to the centre:
  // a four-character square is 2 by 1 degrees, hence 1 and 0.5. Lengths other than 4 and 6, the
  // ten-character samples included, are read up to the eighth character.
  if (locator.size() == 4) {
    l5 = l6 = d7 = d8 = 0;
    hLon = 1;
    hLat = 0.5;
  } else if (locator.size() == 6) {
    l5 = L(5);
    l6 = L(6);
    d7 = d8 = 0;
    hLon = 1.0 / 24;
    hLat = 1.0 / 48;
  } else {
    l5 = L(5);
    l6 = L(6);
    d7 = D(7);
    d8 = D(8);
    hLon = 1.0 / 240;
    hLat = 1.0 / 480;
  }
  GeoPoint p;
  // For JO62QM: 180 + 12 + 16/12 + 1/24 - 180 = 13.375 east, and the next line gives 140 + 2 +
  // 12/24 + 1/48 - 90 = 52.5208 north.
  p.lon = 20 * L(1) + 2 * D(3) + l5 / 12 + d7 / 120 + hLon - 180;
  p.lat = 10 * L(2) + D(4) + l6 / 24 + d8 / 240 + hLat - 90;
  return p;
}

// Same edge rule as Ring::Contains, applied to the raw points without box or bands. Change both
// together, or the two will disagree on border points. An empty ring gives false.
bool IsPointInRing(const std::vector<coords>& ring, GeoPoint p) {
  bool inside = false;
  for (size_t i = 0; i < ring.size(); ++i) {
    const coords& cur = ring[i];
    const coords& prev = ring[i == 0 ? ring.size() - 1 : i - 1];
    const coords& lo = prev.lat < cur.lat ? prev : cur;
    const coords& hi = prev.lat < cur.lat ? cur : prev;
    if (lo.lat < p.lat && p.lat <= hi.lat && (hi.lon - lo.lon) * (p.lat - lo.lat) > (p.lon - lo.lon) * (hi.lat - lo.lat))
      inside = !inside;
  }
  return inside;
}

std::string FindCqZoneOfPoint(std::string_view locator) { return FindIn(kCq, locator); }
std::string FindItuZoneOfPoint(std::string_view locator) { return FindIn(kItu, locator); }
std::string FindUsStateOfPoint(std::string_view locator) { return FindIn(kUs, locator); }
std::string FindVeProvinceOfPoint(std::string_view locator) { return FindIn(kVe, locator); }
std::string FindRslOfPoint(std::string_view locator) { return FindIn(kRsl, locator); }
int64_t IsPointInCqZone(std::string_view locator, std::string_view key) { return IsIn(kCq, locator, key); }
int64_t IsPointInItuZone(std::string_view locator, std::string_view key) { return IsIn(kItu, locator, key); }
int64_t IsPointInUaRegion(std::string_view locator, std::string_view key) { return IsIn(kUa, locator, key); }

// ---- Locator squares against regions ----

std::string GetGridUsState(std::string_view locator, std::string_view expected) {
  // The expected value belongs in the key because it can change the answer for the same locator.
  return CachedSquare('S', locator, expected, [&] { return ExpectedOrCentre(kUs, locator, expected); });
}
std::string GetGridVeProvince(std::string_view locator, std::string_view expected) {
  return CachedSquare('V', locator, expected, [&] { return ExpectedOrCentre(kVe, locator, expected); });
}
int64_t IsGridInCqZone(std::string_view locator, std::string_view key) {
  // The cache holds strings, so the flag is stored as "0" or "1" and turned back by the
  // comparison.
  return CachedSquare('C', locator, key, [&] { return std::to_string(AnySampleIn(kCq, locator, key)); }) == "1";
}
int64_t IsGridInItuZone(std::string_view locator, std::string_view key) {
  return CachedSquare('I', locator, key, [&] { return std::to_string(AnySampleIn(kItu, locator, key)); }) == "1";
}
int64_t IsGridInUaRegion(std::string_view locator, std::string_view key) {
  return CachedSquare('U', locator, key, [&] { return std::to_string(AnySampleIn(kUa, locator, key)); }) == "1";
}

namespace {
std::string CqZoneOfSquare(std::string_view locator, std::string_view entity) {
  auto geo = Geo();
  std::vector<std::string> zones;
  for (const std::string& s : Samples(locator)) {
    const std::string* k = geo->maps[kCq].Find(LocatorToPoint(s));
    if (k && !k->empty()) AddUniqueToList(zones, *k);
  }
  if (zones.empty()) return "";
  if (zones.size() == 1) return zones[0];
  // Makes the choice below independent of the sample order. The comparison is by text, so "14"
  // comes before "5".
  std::sort(zones.begin(), zones.end());
  // The star closes the match: "K*" is not found in "KL*".
  std::string mark = std::string(entity) + "*";
  for (const std::string& z : zones) {
    auto it = Dictionaries->CqDx.find(z);
    if (it != Dictionaries->CqDx.end() && it->second.find(mark) != std::string::npos) return z;
  }
  // Several zones touch the square and none lists the entity, so the answer stays open.
  return "";
}
}  // namespace

std::string DeriveCqZoneFromGrid(std::string_view locator, std::string_view entity) {
  // Answers an empty locator at once, without a cache entry.
  if (locator.empty()) return "";
  return CachedSquare('D', locator, entity, [&] { return CqZoneOfSquare(locator, entity); });
}

// ---- Locator distance (Vincenty inverse, closed-form A and B) ----

double GeodesicDistanceKm(GeoPoint p1, GeoPoint p2) {
  constexpr double a = 6378.137, b = 6356.752;
  constexpr double f = (a - b) / a;
  constexpr double rad = M_PI / 180.0;
  double phi1 = p1.lat * rad, phi2 = p2.lat * rad;
  // Not wrapped to half a turn, and it need not be: lambda enters the formulas through sine and
  // cosine, so 179 to -179, a difference of 358 degrees, acts like 2.
  double L = (p2.lon - p1.lon) * rad;
  double U1 = std::atan((1 - f) * std::tan(phi1)), U2 = std::atan((1 - f) * std::tan(phi2));
  double sinU1 = std::sin(U1), cosU1 = std::cos(U1), sinU2 = std::sin(U2), cosU2 = std::cos(U2);
  double lambda = L, lambdaP;
  int passes = 100;
  double sinSigma, cosSigma, sigma, cos2Alpha, cos2SigmaM;
  // Refines lambda until a pass changes it by less than 1e-12 radians or 100 passes are used. The
  // negated condition keeps NaN looping to the pass limit, so it too ends in the NaN return.
  do {
    double sinL = std::sin(lambda), cosL = std::cos(lambda);
    sinSigma = std::sqrt((cosU2 * sinL) * (cosU2 * sinL) +
                         (cosU1 * sinU2 - sinU1 * cosU2 * cosL) * (cosU1 * sinU2 - sinU1 * cosU2 * cosL));
    // Coinciding points leave here, before sinSigma is used as a divisor.
    if (sinSigma == 0) return 0;
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosL;
    sigma = std::atan2(sinSigma, cosSigma);
    double sinAlpha = cosU1 * cosU2 * sinL / sinSigma;
    cos2Alpha = 1 - sinAlpha * sinAlpha;
    cos2SigmaM = cosSigma - 2 * sinU1 * sinU2 / cos2Alpha;
    if (std::isnan(cos2SigmaM)) cos2SigmaM = 0;  // both points on the equator
    double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
    lambdaP = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    --passes;
  } while (!(std::fabs(lambda - lambdaP) < 1e-12 || passes < 1));
  // Nearly opposite points may not converge. The result is then NaN, which fails every ordered
  // comparison, so callers must test for it explicitly.
  if (passes == 0) return std::nan("");
  double u2 = cos2Alpha * (a * a - b * b) / (b * b);
  double k1 = (std::sqrt(1 + u2) - 1) / (std::sqrt(1 + u2) + 1);
  double A = (1 + k1 * k1 / 4) / (1 - k1);
  double B = k1 * (1 - 3.0 / 8 * k1 * k1);
  double deltaSigma =
      B * sinSigma *
      (cos2SigmaM + B / 4 *
                        (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                         B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
  // The axes are in kilometres, and so is the result.
  return b * A * (sigma - deltaSigma);
}

// Measures between the centres of the two squares, so equal locators give 0, but "JO62" and
// "JO62QM" do not.
double GetLocatorDistance(std::string_view locator1, std::string_view locator2) {
  return GeodesicDistanceKm(LocatorToPoint(locator1), LocatorToPoint(locator2));
}

// ---- British national grid square ----

std::string GetNationalGridSquare(std::string_view locator) {
  // Published Ordnance Survey constants (WGS-84 -> OSGB36 Helmert, Airy 1830, National Grid).
  constexpr double kPi = 3.141592653589793;
  auto rad = [](double x) { return x * kPi / 180; };
  auto c = [&](size_t k) -> int {
    if (k > locator.size()) return -1;
    char ch = locator[k - 1];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' : -1;
  };
  auto d = [&](size_t k) -> int {
    if (k > locator.size()) return 0;
    char ch = locator[k - 1];
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
  };
  // Centre of the 2 by 1 degree square, kept for every length but 6. For IO91WM the minutes below
  // give 112.5 / 60 = 1.875 and 31.25 / 60 = 0.5208, so the point is 0.125 west, 51.5208 north.
  double lonOff = 1, latOff = 0.5;
  if (locator.size() == 6) {
    lonOff = (5.0 * c(5) + 2.5) / 60;
    latOff = (2.5 * c(6) + 1.25) / 60;
  }
  double lon = 20.0 * c(1) + 2.0 * d(3) + lonOff - 180;
  double lat = 10.0 * c(2) + d(4) + latOff - 90;
  double phi = rad(lat), lam = rad(lon);

  // WGS-84 cartesian, height 10 m.
  double a = 6378137.0, b = 6356752.314245, H = 10;
  double e2 = (a * a - b * b) / (a * a);
  double sp = std::sin(phi);
  double nu = a / std::sqrt(1 - e2 * sp * sp);
  double x = (nu + H) * std::cos(phi) * std::cos(lam);
  double y = (nu + H) * std::cos(phi) * std::sin(lam);
  double z = ((1 - e2) * nu + H) * sp;

  // Helmert to OSGB36.
  constexpr double sec = kPi / (180.0 * 3600.0);
  double tx = -446.448, ty = 125.157, tz = -542.060;
  double rx = -0.1502 * sec, ry = -0.2470 * sec, rz = -0.8421 * sec;
  double s = 1 + 20.4894e-6;
  // Linear form of the rotation, valid because the angles are only fractions of an arc second. The
  // results go to new variables since each line needs the unchanged x, y and z.
  double x2 = tx + x * s - y * rz + z * ry;
  double y2 = ty + x * rz + y * s - z * rx;
  double z2 = tz - x * ry + y * rx + z * s;

  // Back to latitude and longitude on Airy 1830.
  a = 6377563.396;
  b = 6356256.909;
  // a and b now describe the second ellipsoid, so e2 must be renewed before use. The cartesian
  // step above has to be finished by this point.
  e2 = (a * a - b * b) / (a * a);
  double p = std::sqrt(x2 * x2 + y2 * y2);
  phi = std::atan2(z2, p * (1 - e2));
  // No latitude comes near this start value, so the loop runs at least once.
  double phiP = 2 * kPi;
  // The tolerance is an angle of about 4 m on the ground, ample for a result in 10 km squares.
  while (std::fabs(phi - phiP) > 4 / a) {
    double sphi = std::sin(phi);
    nu = a / std::sqrt(1 - e2 * sphi * sphi);
    phiP = phi;
    phi = std::atan2(z2 + e2 * nu * sphi, p);
  }
  lam = std::atan2(y2, x2);

  // Transverse Mercator of the National Grid.
  constexpr double F0 = 0.9996012717, N0 = -100000, E0 = 400000;
  double phi0 = rad(49), lam0 = rad(-2);
  double n = (a - b) / (a + b);
  e2 = 1 - (b * b) / (a * a);
  double sphi = std::sin(phi), cphi = std::cos(phi), tphi = std::tan(phi);
  // From here nu, like rho below, includes the scale factor F0; it cancels in their ratio.
  nu = a * F0 / std::sqrt(1 - e2 * sphi * sphi);
  double rho = a * F0 * (1 - e2) / std::pow(1 - e2 * sphi * sphi, 1.5);
  double eta2 = nu / rho - 1;
  double n2 = n * n, n3 = n * n * n;
  double Ma = (1 + n + 5.0 / 4 * n2 + 5.0 / 4 * n3) * (phi - phi0);
  double Mb = (3 * n + 3 * n2 + 21.0 / 8 * n3) * std::sin(phi - phi0) * std::cos(phi + phi0);
  double Mc = (15.0 / 8 * n2 + 15.0 / 8 * n3) * std::sin(2 * (phi - phi0)) * std::cos(2 * (phi + phi0));
  double Md = 35.0 / 24 * n3 * std::sin(3 * (phi - phi0)) * std::cos(3 * (phi + phi0));
  // Scaled meridian arc from latitude 49 to phi, in metres.
  double M = b * F0 * (Ma - Mb + Mc - Md);
  double c3 = cphi * cphi * cphi, c5 = c3 * cphi * cphi, t2 = tphi * tphi, t4 = t2 * t2;
  double I = M + N0;
  double II = nu / 2 * sphi * cphi;
  double III = nu / 24 * sphi * c3 * (5 - t2 + 9 * eta2);
  double IIIA = nu / 720 * sphi * c5 * (61 - 58 * t2 + t4);
  double IV = nu * cphi;
  double V = nu / 6 * c3 * (nu / rho - t2);
  double VI = nu / 120 * c5 * (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2);
  double dl = lam - lam0;
  // Northing takes even powers of dl and is symmetric about the central meridian; easting takes
  // odd powers and changes sign there. Both are rounded to whole metres before the square is
  // chosen.
  double N = std::nearbyint(I + II * dl * dl + III * std::pow(dl, 4) + IIIA * std::pow(dl, 6));
  double E = std::nearbyint(E0 + IV * dl + V * std::pow(dl, 3) + VI * std::pow(dl, 5));

  double e100 = std::floor(E / 100000), n100 = std::floor(N / 100000);
  // Only the 7 by 13 block of 100 km squares has an answer. Negative values stop here too, so the
  // remainders below cannot be negative.
  if (e100 < 0 || e100 > 6 || n100 < 0 || n100 > 12) return "";
  int e100k = static_cast<int>(e100), n100k = static_cast<int>(n100);
  // E 530000 and N 182000 give e100k 5 and n100k 1, so l1 = 18 - 3 + 3 = 18 and l2 = 90 % 25 + 0 =
  // 15. After the shift below they are 19 and 16, "TQ", and the digits 3 and 8 complete "TQ38".
  int l1 = (19 - n100k) - ((19 - n100k) % 5) + (e100k + 10) / 5;
  int l2 = ((19 - n100k) * 5) % 25 + (e100k % 5);
  // The grid alphabet has 25 letters and leaves out I, so indexes from 8 on move up by one.
  if (l1 > 7) ++l1;
  if (l2 > 7) ++l2;
  int de = static_cast<int>(std::floor(std::fmod(E, 100000) / 10000));
  int dn = static_cast<int>(std::floor(std::fmod(N, 100000) / 10000));
  std::string r;
  r += static_cast<char>('A' + l1);
  r += static_cast<char>('A' + l2);
  r += static_cast<char>('0' + de);
  r += static_cast<char>('0' + dn);
  return r;
}
