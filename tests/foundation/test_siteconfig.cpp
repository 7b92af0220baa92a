/*
 * Loads one temporary file twice, valid then broken, and checks the shared lookups after each.
 */
#include "foundation/SiteConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

TEST(SiteConfig, ReadsKeysAndFallsBackOnBrokenFiles) {
  std::string path = testing::TempDir() + "tc_siteconfig.conf";
  {
    // The temporary stream closes at the semicolon, so the reload sees the full text.
    std::ofstream(path) << R"({"DataPackPassword":"1234567","Port":5})";
  }
  ASSERT_TRUE(SiteConfig_Reload(path));
  EXPECT_EQ(SiteConfig_String("DataPackPassword"), "1234567");
  EXPECT_EQ(SiteConfig_String("Port", "x"), "x");  // not a text
  EXPECT_EQ(SiteConfig_String("Missing", "d"), "d");
  {
    std::ofstream(path) << "{not json";
  }
  EXPECT_FALSE(SiteConfig_Reload(path));
  // A failed reload also drops the values loaded before.
  EXPECT_EQ(SiteConfig_String("DataPackPassword"), "");
  std::remove(path.c_str());
}
