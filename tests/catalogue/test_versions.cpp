// Version decisions of the data-pack check (the check itself against the
// stand-in server: test_check_standin.cpp).
#include "CatalogueTestSupport.h"

#include "core/Utilities.h"

using namespace cattest;

namespace {

int64_t Days(int n) { return int64_t{n} * 86400; }

TEST(PackVersions, DecisionsFromVersionRecords) {
  const int64_t now = MakeDate(2024, 6, 15, 12, 0, 0);
  auto v = [](int64_t t) { return std::to_string(t); };
  struct Case {
    DataPack pack;
    std::string local, server;
    bool download;
  } cases[] = {
      {Pack_Members, v(now - Days(11)), v(now - Days(11)), true},
      {Pack_Members, v(now - Days(9)), v(now - Days(9)), false},
      {Pack_Awards, v(MakeDate(2024, 4, 14, 12, 0, 0)), "", true},   // 2 months and 1 day
      {Pack_Awards, v(MakeDate(2024, 4, 16, 12, 0, 0)), "", false},
      {Pack_Zones, v(MakeDate(2022, 7, 15, 12, 0, 0)), "", false},   // 23 months
      {Pack_Zones, v(MakeDate(2022, 6, 15, 11, 59, 59)), "", true},  // just over 2 years
      {Pack_Members, v(now), v(now + 1), true},                      // server one second newer
      {Pack_Members, v(now), "garbage", false},
      {Pack_Members, "", "", true},                                  // not a number counts as 0
      {Pack_Members, "17x", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local + " / " + c.server);
    EXPECT_EQ(PackNeedsDownload(c.pack, c.local, c.server, now), c.download);
  }
  // Calendar months: a day the target month lacks becomes its last day.
  EXPECT_EQ(PackAgeLimit(Pack_Awards, MakeDate(2024, 4, 30, 8, 0, 0)), MakeDate(2024, 2, 29, 8, 0, 0));
  EXPECT_EQ(PackAgeLimit(Pack_Awards, MakeDate(2024, 1, 31)), MakeDate(2023, 11, 30));
  EXPECT_EQ(PackVersionValue("1700000000"), 1700000000);
}

}  // namespace
