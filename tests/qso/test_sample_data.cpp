// The analysis functions on the sample reference data as the catalogue imports
// it from the packs: field names, import order and zone keys must fit together.
#include "../fixtures/sample-data/SamplePacks.h"
#include "catalogue/Catalogue.h"
#include "foundation/SiteConfig.h"
#include "foundation/DataPackReader.h"
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds the sample packs once for the suite in a folder named by process id, then gives each test
// fresh records filled from the zones and member packs. The static dir_ and ok_ carry the result
// of the build to SetUp, which runs once per test. The order matters: the site configuration is
// loaded before the packs are built and opened, and the analysis is told of new reference data
// only after both imports. The tests then only query, and compare with values known from the
// sample data.
class SampleDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string conf = TC_SOURCE_DIR "/trophycheck.conf.sample";
    SiteConfig_Reload(conf);
    dir_ = fs::temp_directory_path() / ("tc_qso_sample_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ok_ = BuildSamplePacks(dir_.string(), TC_ZBIN, conf);
  }
  static void TearDownTestSuite() {
    // The error_code form does not throw, so a folder that cannot be deleted does not turn a
    // finished run into a failure.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no look-up runs on empty
    // records.
    ASSERT_TRUE(ok_) << "sample packs not built";
    CreateDataRecords();
    for (const char* p : {"zones.zBin", "krvmdb2.zBin"}) {
      zBinReader* r = zBin_Open((dir_ / p).string(), DataPackPassword());
      ASSERT_NE(r, nullptr) << p;
      // Compared as std::string, since == on two const char* would compare addresses.
      if (std::string(p) == "zones.zBin")
        ImportZonesPack(r, 0);
      else
        ImportMemberPack(r, 0);
      zBin_Close(r);
    }
    QsoAnalysis_ReferenceDataChanged();
  }
  static inline fs::path dir_;
  static inline bool ok_ = false;
};

TEST_F(SampleDataTest, CallsOfTheSampleLog) {
  struct Case {
    const char* call;
    const char* dxcc;
    const char* cq;
    const char* itu;
    const char* cont;
  } cases[] = {
      {"DL1QXA", "DL", "14", "28", "EU"}, {"F5QXB", "F", "14", "27", "EU"},   {"I2QXC", "I", "15", "28", "EU"},
      {"K1QXD", "K", "05", "08", "NA"},   {"W6QXD", "K", "03", "06", "NA"},   {"PY2QXE", "PY", "11", "15", "SA"},
      {"LU3QXF", "LU", "13", "14", "SA"}, {"ZS6QXG", "ZS", "38", "57", "AF"}, {"JA1QXH", "JA", "25", "45", "AS"},
      {"DL1QXA/P", "DL", "14", "28", "EU"},
  };
  for (const auto& c : cases) {
    // A fresh record for each call, so no field can be left over from the previous one.
    ses r;
    ASSERT_EQ(ResolveDxcc(r, c.call, "20240315"), 1) << c.call;
    EXPECT_EQ(r.dxcc, c.dxcc) << c.call;
    EXPECT_EQ(r.pfx, c.dxcc) << c.call;  // the entity prefix, which the call step stores as the contact's dxcc
    EXPECT_EQ(r.cq, c.cq) << c.call;
    EXPECT_EQ(r.itu, c.itu) << c.call;
    EXPECT_EQ(r.cont, c.cont) << c.call;
  }
  EXPECT_EQ(CutCallSign("DL1QXA/P"), "DL1QXA");
  EXPECT_EQ(FindPatternEntryName("DL9QXZ"), "EU");  // the operator's continent
}

TEST_F(SampleDataTest, LocatorsAndSanctions) {
  EXPECT_EQ(FindCqZoneOfPoint("JO62"), "14");
  EXPECT_EQ(DeriveCqZoneFromGrid("JO62QM", "DL"), "14");
  EXPECT_EQ(FindUsStateOfPoint("FN42"), "MA");
  EXPECT_EQ(GetGridUsState("FN42", "MA"), "MA");
  // The sanction is tied to the award: the same call and club give 3 for CDG-ECA but 1 for
  // CDG-WAC.
  EXPECT_EQ(GetSanctionStatus("DL9QXZ", "CDG-ECA", 1), 3);
  EXPECT_EQ(GetSanctionDate("DL9QXZ", "CDG-ECA", 1), "20240101");
  EXPECT_EQ(GetSanctionStatus("DL9QXZ", "CDG-WAC", 1), 1);
}

}  // namespace
