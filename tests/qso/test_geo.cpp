// Locator geometry: points, polygons, nine-point squares, distances and national grid squares.
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <random>
#include <thread>
#include <string>
#include <vector>

namespace {

std::vector<coords> Rect(double lon0, double lat0, double lon1, double lat1) {
  return {{lon0, lat0}, {lon1, lat0}, {lon1, lat1}, {lon0, lat1}};
}

zones Zone(std::vector<coords> outer, std::vector<coords> alter = {}) {
  zones z;
  z.poly = std::move(outer);
  z.poly_alter = std::move(alter);
  return z;
}

class GeoTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDataRecords(); }
  void Reload() { QsoAnalysis_ReferenceDataChanged(); }
};

TEST(LocatorPoint, Decoding) {
  struct Case {
    const char* loc;
    double lon, lat;
  } cases[] = {
      {"JO62", 13.0, 52.5},
      {"jo62qm", 13.375, 52.5 + 1.0 / 48},
      {"JO62QM", 13.375, 52.5 + 1.0 / 48},
      {"JO62QM48", 13.3708333333, 52.5354166667},
      {"JO62QM48AB", 13.3708333333, 52.5354166667},  // characters 9 and 10 are not read
      {"AA00", -179.0, -89.5},
      {"FN31", -73.0, 41.5},
      {"RR99XX99", 179.9958333333, 89.9979166667},
  };
  for (const auto& c : cases) {
    GeoPoint p = LocatorToPoint(c.loc);
    EXPECT_NEAR(p.lon, c.lon, 1e-9) << c.loc;
    EXPECT_NEAR(p.lat, c.lat, 1e-9) << c.loc;
  }
}

TEST(PointInRing, EdgeRule) {
  auto ring = Rect(0, 0, 2, 1);
  struct Case {
    double lon, lat;
    bool in;
  } cases[] = {
      {0, 0.5, true},  {1, 1, true},   {0, 1, true},    {1, 0.5, true},  // west and north sides count
      {2, 0.5, false}, {1, 0, false},  {0, 0, false},   {2, 0, false},   {2, 1, false},
      {-0.1, 0.5, false}, {1, 1.0001, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPointInRing(ring, {c.lon, c.lat}), c.in) << c.lon << "," << c.lat;
  EXPECT_FALSE(IsPointInRing({}, {0, 0}));
  EXPECT_FALSE(IsPointInRing({{0, 0}, {2, 1}}, {1, 0.5}));  // two vertices hold nothing

  auto left = Rect(0, 0, 1, 1), right = Rect(1, 0, 2, 1);
  struct Shared {
    double lon, lat;
    bool inLeft, inRight;
  } shared[] = {{1, 0.5, false, true}, {1, 1, false, true}, {1, 0, false, false}};
  for (const auto& s : shared) {
    EXPECT_EQ(IsPointInRing(left, {s.lon, s.lat}), s.inLeft) << s.lon << "," << s.lat;
    EXPECT_EQ(IsPointInRing(right, {s.lon, s.lat}), s.inRight) << s.lon << "," << s.lat;
  }
}

TEST_F(GeoTest, RegionLookupsAndSecondRing) {
  Dictionaries->CqZones["14"] = Zone(Rect(-10, 35, 20, 72));
  Dictionaries->CqZones["16"] = Zone(Rect(20, 40, 60, 72), Rect(-30, 60, -20, 70));  // second ring: extra area
  Dictionaries->CqZones["17"] = Zone({{60, 40}, {90, 40}}, Rect(100, 10, 110, 20));  // outer ring of 2 vertices
  Dictionaries->RslRegions["R1"] = Zone(Rect(0, 0, 2, 1), Rect(-30, 60, -20, 70));
  Dictionaries->UaRegions["UA"] = Zone(Rect(30, 45, 60, 70), Rect(-30, 60, -20, 70));
  Dictionaries->UsStates["MA"] = Zone(Rect(-73.5, 41.2, -69.9, 42.9));
  Dictionaries->VeProvinces["ON"] = Zone(Rect(-95, 42, -74, 56));
  Dictionaries->ItuZones["28"] = Zone(Rect(5, 40, 20, 55));
  Reload();

  EXPECT_EQ(FindCqZoneOfPoint("JO62"), "14");
  EXPECT_EQ(FindCqZoneOfPoint("KO85"), "16");
  EXPECT_EQ(FindCqZoneOfPoint("HP65"), "16");  // (-25, 65.5): second ring only
  EXPECT_EQ(IsPointInCqZone("HP65", "16"), 1);
  EXPECT_EQ(FindRslOfPoint("HP65"), "");  // RSL and UA ignore the second ring
  EXPECT_EQ(IsPointInUaRegion("HP65", "UA"), 0);
  EXPECT_EQ(IsPointInUaRegion("KO85", "UA"), 1);
  EXPECT_EQ(IsPointInCqZone("JO62", "99"), 0);  // key not in the map
  EXPECT_EQ(FindCqZoneOfPoint("OK05"), "17");   // found through its second ring
  EXPECT_EQ(IsPointInCqZone("OK05", "17"), 0);  // but an outer ring of 2 vertices rejects at once
  EXPECT_EQ(FindCqZoneOfPoint("AA00"), "");
  EXPECT_EQ(FindUsStateOfPoint("FN42"), "MA");
  EXPECT_EQ(FindVeProvinceOfPoint("EN82"), "ON");
  EXPECT_EQ(FindItuZoneOfPoint("JO62"), "28");
  EXPECT_EQ(IsPointInItuZone("JO62", "28"), 1);
  EXPECT_EQ(FindRslOfPoint("JJ00"), "R1");
}

TEST_F(GeoTest, OverlapsGoToTheFirstRegionInMapOrder) {
  for (int k = 0; k < 12; ++k) Dictionaries->CqZones[std::to_string(k)] = Zone(Rect(-10 - k, 40, 30 + k, 60));
  Reload();
  std::string first;
  for (const auto& [key, z] : Dictionaries->CqZones)
    if (IsPointInRing(z.poly, LocatorToPoint("JO62"))) {
      first = key;
      break;
    }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FindCqZoneOfPoint("JO62"), first);
}

// The indexed look-up must give exactly the plain scan's answer, also for
// points that lie on polygon edges and vertices.
TEST_F(GeoTest, IndexAgreesWithPlainScan) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> lonStep(-89, 89), latStep(-89, 89), count(3, 40);
  for (int r = 0; r < 60; ++r) {
    // Vertices on the centres of 4-character squares (odd longitudes, half latitudes).
    double cx = 2 * lonStep(rng) + 1, cy = latStep(rng) + 0.5;
    int n = count(rng);
    std::vector<coords> ring;
    for (int i = 0; i < n; ++i) {
      double ang = 2 * M_PI * i / n;
      double rad = 2 + (rng() % 8);
      ring.push_back({cx + std::round(rad * std::cos(ang)) * 2, cy + std::round(rad * std::sin(ang))});
    }
    Dictionaries->CqZones["Z" + std::to_string(r)] = Zone(ring, r % 5 == 0 ? Rect(cx - 1, cy - 0.5, cx + 1, cy + 0.5) : std::vector<coords>{});
  }
  Reload();
  std::vector<std::string> locs;
  for (char a = 'A'; a <= 'R'; ++a)
    for (char b = 'A'; b <= 'R'; ++b)
      for (int d = 0; d < 100; d += 7) locs.push_back(std::string{a, b, char('0' + d / 10), char('0' + d % 10)});
  for (int i = 0; i < 3000; ++i) {
    std::string l{char('A' + rng() % 18), char('A' + rng() % 18), char('0' + rng() % 10), char('0' + rng() % 10),
                  char('A' + rng() % 24), char('A' + rng() % 24)};
    locs.push_back(l);
  }
  int mismatches = 0, hits = 0;
  for (const std::string& l : locs) {
    GeoPoint p = LocatorToPoint(l);
    std::string want;
    for (const auto& [key, z] : Dictionaries->CqZones)
      if (IsPointInRing(z.poly, p) || (!z.poly_alter.empty() && IsPointInRing(z.poly_alter, p))) {
        want = key;
        break;
      }
    if (!want.empty()) ++hits;
    if (FindCqZoneOfPoint(l) != want) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(hits, 100);
}

TEST_F(GeoTest, NinePointSquares) {
  // FN31: south-west corner (-74, 41). Its middle sample (-73.0375, 41.48125)
  // lies in A, the exact centre (-73, 41.5) in B, the south-east sample in C.
  Dictionaries->UsStates["A"] = Zone(Rect(-75, 40, -73.02, 43));
  Dictionaries->UsStates["B"] = Zone(Rect(-73.02, 40, -72.01, 43));
  Dictionaries->UsStates["C"] = Zone(Rect(-72.01, 40.9, -71.5, 41.003));
  Dictionaries->VeProvinces["QC"] = Zone(Rect(-75, 40, -73.02, 43));
  // JN58 (south-west corner 10, 48): a zone touching only its north-west sample.
  Dictionaries->CqZones["14"] = Zone(Rect(9.9, 48.99, 10.01, 49.5));
  Dictionaries->UaRegions["UA"] = Zone(Rect(11.99, 47.9, 12.5, 48.01));  // south-east sample only
  Reload();

  EXPECT_EQ(GetGridUsState("FN31", ""), "A");  // middle sample, not the exact centre
  EXPECT_EQ(FindUsStateOfPoint("FN31"), "B");
  EXPECT_EQ(GetGridUsState("FN31", "C"), "C");  // some sample in the expected state
  EXPECT_EQ(GetGridUsState("FN31", "X"), "A");  // no sample there: the centre sample's state
  EXPECT_EQ(GetGridUsState("FN31QM", ""), FindUsStateOfPoint("FN31QM55LL"));
  EXPECT_EQ(GetGridVeProvince("FN31", "ON"), "QC");
  // An 8-character square is its centre nine times; a 10-character locator is one point.
  EXPECT_EQ(GetGridUsState("FN31AA00", "C"), FindUsStateOfPoint("FN31AA00"));
  EXPECT_EQ(GetGridUsState("FN31XA90XA", "B"), "C");

  EXPECT_EQ(IsGridInCqZone("JN58", "14"), 1);
  EXPECT_EQ(IsPointInCqZone("JN58", "14"), 0);
  EXPECT_EQ(IsGridInCqZone("JN58", "15"), 0);
  EXPECT_EQ(IsGridInCqZone("JN58TD", "14"), 0);
  EXPECT_EQ(IsGridInUaRegion("JN58", "UA"), 1);
  EXPECT_EQ(IsGridInItuZone("JN58", "28"), 0);
}

TEST_F(GeoTest, CqZoneFromSquare) {
  struct Case {
    const char* west;
    const char* east;
    const char* westDx;
    const char* eastDx;
    const char* want;
  } cases[] = {
      {"14", "16", "DL*F*", "DL*", "14"},
      {"3", "10", "DL*", "DL*", "10"},  // text order: "10" before "3"
      {"3", "10", "DL*", "F*", "3"},
      {"3", "10", "F*", "F*", ""},
      {"3", "10", "ADL*", "", "3"},  // plain substring test
  };
  for (const auto& c : cases) {
    Dictionaries->CqZones.clear();
    Dictionaries->CqDx.clear();
    Dictionaries->CqZones[c.west] = Zone(Rect(9, 47, 11, 50));  // JN58 west half
    Dictionaries->CqZones[c.east] = Zone(Rect(11, 47, 13, 50));
    Dictionaries->CqDx[c.west] = c.westDx;
    if (*c.eastDx) Dictionaries->CqDx[c.east] = c.eastDx;
    Reload();
    EXPECT_EQ(DeriveCqZoneFromGrid("JN58", "DL"), c.want) << c.west << "/" << c.east;
  }
  // One zone met: returned whatever the entity.
  EXPECT_EQ(DeriveCqZoneFromGrid("JN58AA", "XX"), "3");
  EXPECT_EQ(DeriveCqZoneFromGrid("", "DL"), "");
  EXPECT_EQ(DeriveCqZoneFromGrid("AA00", "DL"), "");
}

// Look-ups on several threads while the indexes are dropped and rebuilt
// underneath them (a re-import) must keep giving the same answers.
TEST_F(GeoTest, ConcurrentLookupsDuringRebuilds) {
  Dictionaries->CqZones["14"] = Zone(Rect(-10, 35, 20, 72));
  Dictionaries->CqZones["05"] = Zone(Rect(-90, 25, -60, 50));
  Dictionaries->UsStates["MA"] = Zone(Rect(-73.5, 41.2, -69.9, 42.9));
  Reload();
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t)
    readers.emplace_back([&] {
      while (!stop)
        if (FindCqZoneOfPoint("JO62") != "14" || DeriveCqZoneFromGrid("FN42", "K") != "05" ||
            GetGridUsState("FN42", "MA") != "MA" || IsGridInCqZone("JO62QM", "05") != 0)
          ++wrong;
    });
  for (int i = 0; i < 200; ++i) {
    Reload();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  stop = true;
  for (auto& th : readers) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Distance, AgainstIndependentGeodesics) {
  // Reference values: Karney's geodesic algorithm (GeographicLib GeodSolve)
  // on the same ellipsoid, a = 6378137 m, b = 6356752 m.
  struct Case {
    double lat1, lon1, lat2, lon2, km;
  } cases[] = {
      {52.5200, 13.4050, 48.8566, 2.3522, 879.699334552},       // Berlin - Paris
      {51.5074, -0.1278, 40.7128, -74.0060, 5585.233707936},    // London - New York
      {-33.8688, 151.2093, 35.6762, 139.6503, 7792.174204345},  // Sydney - Tokyo
      // Flinders Peak - Buninyong; published 54972.271 m on GRS80.
      {-37.9510334166666667, 144.424867888888889, -37.6528211388888889, 143.926495527777778, 54.972270923},
      {0, 0, 0, 10, 1113.194907933},  // both on the equator
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GeodesicDistanceKm({c.lon1, c.lat1}, {c.lon2, c.lat2}), c.km, 0.001) << c.lat1 << "," << c.lon1;
    EXPECT_NEAR(GeodesicDistanceKm({c.lon2, c.lat2}, {c.lon1, c.lat1}), c.km, 0.001);
  }
}

TEST(Distance, Locators) {
  EXPECT_EQ(GetLocatorDistance("JN58", "JN58"), 0.0);
  EXPECT_EQ(GetLocatorDistance("JN58TD", "jn58td"), 0.0);
  EXPECT_NEAR(GetLocatorDistance("JN58", "JN58TD"), 60.820561620, 0.001);
  EXPECT_NEAR(GetLocatorDistance("JN58", "FN31"), 6328.638470205, 0.001);
  EXPECT_NEAR(GetLocatorDistance("FN31", "JN58"), 6328.638470205, 0.001);
  EXPECT_TRUE(std::isnan(GetLocatorDistance("JN58", "AE51")));  // exact antipodes
  EXPECT_FALSE(std::isnan(GetLocatorDistance("JN58", "AE52")));
}

TEST(NationalGrid, Squares) {
  // Expected squares checked with PROJ (WGS-84 -> OSGB36 Helmert, National Grid projection).
  struct Case {
    const char* loc;
    const char* want;
  } cases[] = {
      {"IO91WM", "TQ38"}, {"io91wm", "TQ38"}, {"IO91", "SU67"},   {"IO75TW", "NS57"}, {"IP90", "HU58"},
      {"IO70JC", "SW72"}, {"JN58TD", ""},     {"IO83QL", "SJ59"}, {"IO64XN", "NW32"}, {"IO92AA", "SP03"},
      {"IO40AA", ""},     // west of the false origin
      {"IP92AA", ""},     // north of 1300 km
  };
  for (const auto& c : cases) EXPECT_EQ(GetNationalGridSquare(c.loc), c.want) << c.loc;
}

}  // namespace
