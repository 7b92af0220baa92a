// LoadSettings: defaults for bad files, members kept, and the start-up upgrade
// of the data folder and the profile files.
#include "core/GlobalRecords.h"
#include "app/SettingsUpgrade.h"
#include "core/Settings.h"
#include "profile/Profile.h"

#include "../core/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

ordered_json ReadJson(const std::string& path) { return ordered_json::parse(ReadText(path), nullptr, false); }

class SettingsUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Start();
    ProgramState->UED = "1700000000";
    ProgramState->SWDate = "01 Dec 2026 10:00";
  }
  void TearDown() override { env.Stop(); }
  std::string Data(const std::string& name) const { return Paths->DataDir + name; }
  TestHome env;
};

TEST_F(SettingsUpgradeTest, FirstStartWritesDefaults) {
  ASSERT_FALSE(fs::exists(Paths->SettingsFile));
  LoadSettings();
  const ordered_json doc = ReadJson(Paths->SettingsFile);
  ASSERT_TRUE(doc.is_object());
  const ordered_json expected = {{"SW_Version", ProgramState->SWV}, {"DB_Date", "1700000000"},
                                 {"SW_Date", "01 Dec 2026 10:00"}, {"User", ""},
                                 {"HideAceInstall", 0},            {"AceInstalled", 0},
                                 {"TVE", 0}};
  EXPECT_EQ(doc, expected);
  EXPECT_EQ(ReadText(Paths->SettingsFile), expected.dump());  // compact, in this order
}

// A member nested `levels` arrays deep inside an object.
std::string Nested(const std::string& head, size_t levels) {
  return "{" + head + "\"Deep\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST_F(SettingsUpgradeTest, BadFilesAreReplacedByDefaults) {
  const std::string bad[] = {"", "not json {", "[1,2,3]", "\"text\"", "{\"User\":\"Q1ABC\"}",
                             // nested far deeper than any stored file: refused before it reaches the stack
                             Nested("\"SW_Version\":\"2.7.32\",", 300000)};
  for (const std::string& text : bad) {
    WriteText(Paths->SettingsFile, text);
    LoadSettings();
    const ordered_json doc = ReadJson(Paths->SettingsFile);
    ASSERT_TRUE(doc.is_object()) << text.substr(0, 40);
    EXPECT_EQ(doc.value("SW_Version", ""), ProgramState->SWV) << text.substr(0, 40);
    EXPECT_EQ(doc.value("User", "x"), "") << text.substr(0, 40);
    EXPECT_EQ(doc.size(), 7u) << text.substr(0, 40);
  }
}

TEST_F(SettingsUpgradeTest, KnownFileIsUpdatedAndUnknownMembersKept) {
  WriteText(Paths->SettingsFile,
            R"({"SW_Version":"2.6.0","DB_Date":5,"User":"Q1ABC","HideAceInstall":"yes","Extra":{"a":[1]},"TVE":1})");
  ProgramState->TVE = 1;
  LoadSettings();
  const ordered_json doc = ReadJson(Paths->SettingsFile);
  EXPECT_EQ(doc["SW_Version"], ProgramState->SWV);
  EXPECT_EQ(doc["SW_Date"], "01 Dec 2026 10:00");
  EXPECT_EQ(doc["DB_Date"], "1700000000");     // wrong type replaced by the member pack's version
  EXPECT_EQ(doc["User"], "Q1ABC");
  EXPECT_EQ(doc["HideAceInstall"], "yes");      // not this step's member: left as found
  EXPECT_EQ(doc["Extra"], ordered_json::parse(R"({"a":[1]})"));
  EXPECT_EQ(doc["TVE"], 1);
}

TEST_F(SettingsUpgradeTest, TveWithoutDbDate) {
  // The catalogue import copies "TVE" only from files with "DB_Date": ProgramState keeps 0.
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32","TVE":1})");
  LoadSettings();
  const ordered_json doc = ReadJson(Paths->SettingsFile);
  EXPECT_EQ(doc["TVE"], 0);
  EXPECT_EQ(doc["DB_Date"], "1700000000");
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32"})");
  LoadSettings();
  EXPECT_EQ(ReadJson(Paths->SettingsFile)["TVE"], 0);  // added when missing
}

// --- The data-folder upgrade --------------------------------------------------

struct FolderCase {
  const char* previous;    // "SW_Version" in the settings file; nullptr: no member
  bool profilesDeleted;
};

TEST_F(SettingsUpgradeTest, ProfileFilesDeletedOnlyAfterARealOldVersion) {
  const FolderCase cases[] = {
      {"2.5.19", true}, {"2.3.0", true}, {"2.5.20", false}, {"2.6.0", false},
      {"", false},        // empty version: no record of an old version, nothing deleted
      {"garbage", false}, {nullptr, false},
  };
  for (const auto& c : cases) {
    WriteText(Data("Q1ABC.json"), R"({"RazE":"Q1ABC"})");
    WriteText(Data("Q2ABC_P.json"), R"({"RazE":"Q2ABC/P"})");
    ordered_json settings = ordered_json::object();
    if (c.previous) settings["SW_Version"] = c.previous;
    WriteText(Paths->SettingsFile, settings.dump());
    LoadSettings();
    const char* label = c.previous ? c.previous : "(none)";
    EXPECT_EQ(!fs::exists(Data("Q1ABC.json")), c.profilesDeleted) << label;
    EXPECT_EQ(!fs::exists(Data("Q2ABC_P.json")), c.profilesDeleted) << label;
    EXPECT_TRUE(fs::exists(Paths->SettingsFile)) << label;
  }
}

TEST_F(SettingsUpgradeTest, FolderEntriesHandledByName) {
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.0"})");
  WriteText(Data("Trophycheck.json"), R"({"keep":1})");
  WriteText(Data("old-TROPHYCHECK-backup.json"), "not json");
  WriteText(Data(".json"), R"({"RazE":""})");
  WriteText(Data("Q3ABC.json"), "not json either");
  WriteText(Data("awd.zBin"), "x");
  WriteText(Data("empty.zBin"), "");
  WriteText(Data("awd.zBin.keep"), "x");
  fs::create_directory(Data("folder.json"));
  LoadSettings();
  EXPECT_EQ(ReadText(Data("Trophycheck.json")), R"({"keep":1})");
  EXPECT_EQ(ReadText(Data("old-TROPHYCHECK-backup.json")), "not json");
  EXPECT_FALSE(fs::exists(Data(".json")));
  EXPECT_EQ(ReadText(Data("Q3ABC.json")), "not json either");  // not JSON: left unchanged
  EXPECT_FALSE(fs::exists(Data("awd.zBin")));
  EXPECT_TRUE(fs::exists(Data("awd.zBin.keep")));
  EXPECT_TRUE(fs::is_directory(Data("folder.json")));

  // An empty obsolete pack stays.
  WriteText(Data("awd.zBin"), "");
  LoadSettings();
  EXPECT_TRUE(fs::exists(Data("awd.zBin")));
}

TEST_F(SettingsUpgradeTest, ProfileUpgradeSteps) {
  _Awards erc;
  erc.Award["ERC-100"].Class["Basic"] = _classes{0, "", 1};
  Dictionaries->AwardTree.emplace("ERC", erc);
  Dictionaries->AwardTree.emplace("FT8DMC", _Awards{});

  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.6.0"})");
  WriteText(Data("Q1ABC.json"), R"({
    "RazE":"Q1ABC","AppServer":"retired.example.invalid","DMCNr":"12","ERCNr":"77",
    "Error":{"Error Log CQ":{"GadgetID":9,"Status":1,"AwdsIndex":3},"Error Log ITU":{"Status":1}},
    "SWL":[1,1,1,1,1,1,1],"checked":[1,2,3,4,5,6,7,8,9,10,11,12],"imgNewAwards":"odd",
    "Awards":{"KRV":{"Award":{"X":{"Class":{}}}},"DMC":{},"SIM31":{},"ERC":{"Award":{"OLD":{"Class":{}}}}},
    "Mystery":[true]})");
  WriteText(Data("Q2ABC.json"), R"({"RazE":"Q2ABC","AppServer":"other.example.invalid","Awards":"none"})");
  LoadSettings();

  const ordered_json p = ReadJson(Data("Q1ABC.json"));
  ASSERT_TRUE(p.is_object());
  EXPECT_EQ(p["AppServer"], "default.example.invalid");
  EXPECT_FALSE(p.contains("DMCNr"));
  EXPECT_EQ(p["ERCNr"], "77");
  for (const char* key : {"DownloadID", "Grid", "FT8DMCNr", "AGBNr", "BCSNr", "YB6DXCNr", "FT4DMCNr"})
    EXPECT_EQ(p[key], "") << key;
  EXPECT_EQ(p["Error"]["Error Log CQ"], ordered_json::parse(R"({"GadgetID":420,"Status":1,"AwdsIndex":3})"));
  EXPECT_EQ(p["Error"]["Error Log ITU"], ordered_json::parse(R"({"Status":1,"GadgetID":421})"));
  EXPECT_FALSE(p["Error"].contains("Error Log States"));
  EXPECT_EQ(p["SWL"], ordered_json::parse("[1,1,1,1,1,1,1,0,0,0]"));
  EXPECT_EQ(p["checked"].size(), 12u);
  EXPECT_EQ(p["imgNewAwards"], "odd");  // another type: left alone
  EXPECT_EQ(p["newAwards"], ordered_json::parse(R"(["","","","","","","","","",""])"));
  const ordered_json& awards = p["Awards"];
  EXPECT_FALSE(awards.contains("DMC"));
  EXPECT_FALSE(awards.contains("SIM31"));
  EXPECT_FALSE(awards.contains("FT8DMC"));  // not added when missing
  EXPECT_EQ(awards["KRV"], ordered_json::parse(R"({"Award":{"X":{"Class":{}}}})"));
  EXPECT_EQ(awards["ERC"], ordered_json::parse(R"({"Award":{"ERC-100":{"Class":{"Basic":{"status":0,"datum":"","pos":1}}}}})"));
  EXPECT_EQ(awards["AGB"], ordered_json::parse(R"({"Award":{}})"));
  EXPECT_EQ(p["Mystery"], ordered_json::parse("[true]"));

  const ordered_json q = ReadJson(Data("Q2ABC.json"));
  EXPECT_EQ(q["AppServer"], "other.example.invalid");
  EXPECT_EQ(q["Awards"], "none");
  EXPECT_EQ(q["Error"]["Error Log States"], ordered_json::parse(R"({"GadgetID":422,"Status":0,"AwdsIndex":5})"));
  EXPECT_EQ(q["imgNewAwards"].size(), 10u);
  EXPECT_EQ(q["imgNewAwards"][9], 87695984);
}

// The class lists of these clubs follow the catalogue at every start, and the
// user's requests and received awards outlive it: a class that stays keeps its
// status and date and takes the catalogue's position, a new one comes at 0. A
// class the catalogue does not list goes unless it is requested or received
// (the evaluation files classes of its own, and a received award is the
// user's): then it stays after the catalogue's classes of its award.
TEST_F(SettingsUpgradeTest, AwardStatesOfClassesThatStayOutliveEveryStart) {
  auto& tree = Dictionaries->AwardTree;
  auto& dcm = tree["ERC"].Award["DCM"].Class;
  dcm["BASIC"] = _classes{0, "", 1};
  dcm["6M"] = _classes{0, "", 2};
  dcm["4M"] = _classes{0, "", 3};
  tree["ERC"].Award["DIM"].Class["BRONCE"] = _classes{0, "", 1};
  auto& wac = tree["FT8DMC"].Award["WAC"].Class;
  wac["WAC"] = _classes{0, "", 1};
  wac["160M"] = _classes{0, "", 2};

  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32"})");
  WriteText(Data("Q1ABC.json"), R"({"RazE":"Q1ABC","Awards":{
    "ERC":{"Award":{
      "DCM":{"Class":{"2M":{"status":30,"datum":"20240101","pos":3},"6M":{"status":22,"datum":"20250302","pos":7},
                      "10M":{"status":11,"datum":"20250101","pos":5},"12M":{"status":0,"datum":"","pos":6},
                      "BASIC":{"status":20,"datum":"20250301","pos":1}}},
      "DIM":{"Class":{"BRONCE":{"status":"20","datum":"20250301","pos":1}}},
      "OLD":{"Class":{"X":{"status":30,"datum":"20200101","pos":1}}}}},
    "FT8DMC":{"Award":{"WAC":{"Class":{"WAC":{"status":30,"datum":"20240506","pos":1},
                                       "160M":{"status":21,"datum":"20250401","pos":2}}}}}}})");
  const ordered_json erc = ordered_json::parse(R"({"Award":{
    "DCM":{"Class":{"BASIC":{"status":20,"datum":"20250301","pos":1},"6M":{"status":22,"datum":"20250302","pos":2},
                    "4M":{"status":0,"datum":"","pos":3},"2M":{"status":30,"datum":"20240101","pos":4}}},
    "DIM":{"Class":{"BRONCE":{"status":0,"datum":"","pos":1}}},
    "OLD":{"Class":{"X":{"status":30,"datum":"20200101","pos":1}}}}})");
  const ordered_json ft8dmc = ordered_json::parse(R"({"Award":{"WAC":{"Class":{
    "WAC":{"status":30,"datum":"20240506","pos":1},"160M":{"status":21,"datum":"20250401","pos":2}}}}})");
  for (int start = 1; start <= 2; ++start) {
    LoadSettings();
    ordered_json awards = ReadJson(Data("Q1ABC.json"))["Awards"];
    EXPECT_EQ(awards["ERC"], erc) << "start " << start;
    EXPECT_EQ(awards["FT8DMC"], ft8dmc) << "start " << start;
  }
}

// A profile nested deeper than a stored file may be is left as it is for the
// profile code to set aside; one at the limit is upgraded like any other.
TEST_F(SettingsUpgradeTest, TooDeeplyNestedProfileIsLeftUntouched) {
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32"})");
  const std::string deep = Nested("\"RazE\":\"Q1ABC\",", 300000);
  const std::string overLimit = Nested("\"RazE\":\"Q2ABC\",", 512);  // 513 levels with the root
  WriteText(Data("Q1ABC.json"), deep);
  WriteText(Data("Q2ABC.json"), overLimit);
  WriteText(Data("Q3ABC.json"), Nested("\"RazE\":\"Q3ABC\",", 511));
  LoadSettings();
  EXPECT_EQ(ReadText(Data("Q1ABC.json")), deep);
  EXPECT_EQ(ReadText(Data("Q2ABC.json")), overLimit);
  const ordered_json atLimit = ReadJson(Data("Q3ABC.json"));
  ASSERT_TRUE(atLimit.is_object());
  EXPECT_EQ(atLimit["Grid"], "");  // upgraded
  for (const char* call : {"Q1ABC", "Q2ABC"}) {
    _userdata_ record;
    ProfileReadResult result = ProfileRead_Ok;
    EXPECT_EQ(ReadUserProfileFile(call, record, &result), 0) << call;
    EXPECT_EQ(result, ProfileRead_Broken) << call;
  }
}

TEST_F(SettingsUpgradeTest, ClearPasswordsAreSealedOnUpgrade) {
  WriteText(Paths->SettingsFile, R"({"SW_Version":"2.7.32"})");
  WriteText(Data("Q1ABC.json"), R"({"RazE":"Q1ABC","PWD":"secret-pwd","ProxyPass":"secret-proxy"})");
  LoadSettings();
  const std::string text = ReadText(Data("Q1ABC.json"));
  EXPECT_EQ(text.find("secret-pwd"), std::string::npos);
  EXPECT_EQ(text.find("secret-proxy"), std::string::npos);
}

}  // namespace
