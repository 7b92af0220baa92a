// The settings file: version rules, member updates, atomic saving.
#include "core/GlobalRecords.h"
#include "core/Settings.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { env.Start(); }
  void TearDown() override { env.Stop(); }
  TestHome env;
};

TEST(SettingsVersion, IsOlderVersion) {
  struct Case {
    const char* version;
    const char* threshold;
    int expected;
  } const cases[] = {
      {"2.9.9", "2.10.0", 1}, {"2.5.3", "2.5.20", 1}, {"2.5.20", "2.5.20", 0}, {"2.5", "2.5.0", 0},
      {"2.5", "2.5.1", 1},    {"2.7.32.9284", "2.7.33", 1}, {"2.7.32.9284", "2.7.32", 0},
      {"", "2.3.0", 1},       {"2.6.0", "2.5.20", 0}, {"2.5.19", "2.5.20", 1}, {"10.0.0", "9.99.999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOlderVersion(c.version, c.threshold), c.expected) << c.version;
  EXPECT_EQ(VersionValue("2.7.32"), 207032);
  EXPECT_EQ(VersionValue("2.3.0"), 203000);
  EXPECT_EQ(VersionValue("2.5.20"), 205020);
  EXPECT_EQ(VersionValue("2.x.1"), 20);  // "02" "0x" "001": reading stops at the "x"
  EXPECT_EQ(VersionValue("123.456.7890"), 1245789);  // over-long fields keep their first digits
}

TEST_F(SettingsTest, SetMemberKeepsOthersAndRefusesBrokenFiles) {
  EXPECT_FALSE(Settings_SetMember("User", "Q1ABC"));  // no file yet: nothing written
  EXPECT_FALSE(fs::exists(Paths->SettingsFile));
  CreateDefaultSettings();
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32","Other":true})");
  EXPECT_TRUE(Settings_SetMember("User", "Q1ABC"));
  EXPECT_TRUE(Settings_SetMember("HideAceInstall", 1));
  EXPECT_EQ(ReadText(Paths->SettingsFile), R"({"SW_Version":"2.7.32","Other":true,"User":"Q1ABC","HideAceInstall":1})");
  WriteText(Paths->SettingsFile, "{broken");
  EXPECT_FALSE(Settings_SetMember("User", "Q2ABC"));
  EXPECT_EQ(ReadText(Paths->SettingsFile), "{broken");
}

TEST_F(SettingsTest, AtomicSaveLeavesNoTemporaryFiles) {
  CreateDefaultSettings();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Settings_SetMember("User", "Q" + std::to_string(i) + "ABC"));
  int files = 0;
  for (const auto& e : fs::directory_iterator(Paths->DataDir))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1);
  // A folder that cannot take the temporary file leaves the old file untouched.
  EXPECT_FALSE(SaveTextFileAtomic(Paths->DataDir + "missing/x.json", "{}"));
}

}  // namespace
