// Missing, damaged, wrongly protected packs and malformed or wrong-shape
// entries: the import skips what it cannot read and never crashes.
#include "CatalogueTestSupport.h"
#include "DataPackRewrite.h"
#include "foundation/DataPackReader.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

#include <fstream>
#include <map>
#include <optional>
#include <vector>

using namespace cattest;

namespace {

// The texts of the message boxes shown since the last call.
std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (const RequesterRecord& r : Requester_Asked())
    if (r.kind == "message") texts.push_back(r.text);
  return texts;
}

struct BadInputTest : DataFolderTest {
  void SetUp() override {
    DataFolderTest::SetUp();
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
  }
  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
    DataFolderTest::TearDown();
  }
  void Build(const std::map<std::string, std::string>& overrides) {
    ASSERT_TRUE(BuildSamplePacks(Paths->DataDir, TC_ZBIN, Conf, {}, overrides));
  }
};

TEST_F(BadInputTest, NoPacksLeavesEverythingEmpty) {
  ProgramState->award_max = 5;
  OpenWindow(Window_Splash, 0, 0, 300, 80, "splash", WindowFlag_BorderLess);
  ImportAwardData(3);
  EXPECT_TRUE(Clubs->AwardPanels.empty());
  EXPECT_EQ(ProgramState->award_max, 5);  // not set without the award pack
  EXPECT_TRUE(Dictionaries->CqZones.empty());
  EXPECT_TRUE(Clubs->MembersCdg.empty());
  EXPECT_TRUE(IsWindowHidden(Window_Splash));  // the import ends the splash window's part
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BadInputTest, DamagedAndWronglyProtectedPacksAreSkipped) {
  CopySamplePacks();
  // Zones pack: records scrambled after the header. Member pack: packed with another password.
  {
    std::fstream f(Paths->DataDir + "zones.zBin", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    std::string junk(400, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  fs::path other = root / "other.conf";
  std::ofstream(other) << R"({"DataPackPassword":"1234567","DataPackKeyFiller":"kQ7vN2xR9mWb4TzL8pHc3YfJ6sDgA5eU",)"
                       << R"("DataPackIv":"3a9f1c7e5b2d8046a1c3e5f7092b4d6f"})";
  fs::path otherDir = root / "other";
  ASSERT_TRUE(BuildSamplePacks(otherDir.string(), TC_ZBIN, other.string()));
  fs::copy_file(otherDir / "krvmdb2.zBin", Paths->DataDir + "krvmdb2.zBin", fs::copy_options::overwrite_existing);

  ImportAwardData(0);
  EXPECT_EQ(Clubs->AwardPanels[Club_CDG][10].award, "CDG-DXCA");  // the good pack still loads
  EXPECT_TRUE(Clubs->MembersCdg.empty());
  EXPECT_TRUE(Dictionaries->CqZones.empty());
}

// An entry that fails its CRC or its inflate, or that the file ends before,
// damages its pack as a whole: nothing of it is imported and it is named as
// unread, while the other packs load.
TEST_F(BadInputTest, DamagedEntryFailsItsWholePack) {
  enum Damage { FlipBit, CutInside, CutBefore };
  struct Case {
    const char* pack;
    const char* entry;  // "": the last one
    Damage damage;
  };
  const Case cases[] = {
      {"zones.zBin", "cq.json", FlipBit},     {"zones.zBin", "en_1.html", FlipBit},
      {"awdn.zBin", "awdn.json", FlipBit},    {"krvmdb2.zBin", "CDG.json", FlipBit},
      {"zones.zBin", "", CutInside},          {"zones.zBin", "de_1.html", CutBefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + c.entry + " " + std::to_string(c.damage));
    Dictionaries->CqZones.clear();
    Dictionaries->HelpTexts.clear();
    Clubs->DxccEntities.clear();
    Dictionaries->AwardTree.clear();
    Clubs->MembersCdg.clear();
    Clubs->MembersNdg.clear();
    CopySamplePacks();
    const std::string path = Paths->DataDir + c.pack;
    const zBinEntry e = PackEntry(path, c.entry);
    ASSERT_GT(e.PackedSize, 0);
    const int64_t middle = e.DataOffset + e.PackedSize / 2;
    if (c.damage == FlipBit) {
      FlipBitAt(path, middle);
    } else {
      // Into the entry's data, or at the start of its record (the entries before
      // it whole); the file stays longer than a pack's minimum.
      ASSERT_GT(e.DataOffset - zBin_RecordSize, 8192);
      fs::resize_file(path, static_cast<uintmax_t>(c.damage == CutInside ? middle : e.DataOffset - zBin_RecordSize));
    }
    std::vector<std::string> unread;
    ImportAwardData(0, &unread);
    EXPECT_EQ(unread, std::vector<std::string>{c.pack});
    const std::string pack = c.pack;
    EXPECT_EQ(Dictionaries->CqZones.empty(), pack == "zones.zBin");
    EXPECT_EQ(Dictionaries->HelpTexts.empty(), pack == "zones.zBin");
    EXPECT_EQ(Clubs->DxccEntities.empty(), pack == "zones.zBin");
    EXPECT_EQ(Dictionaries->AwardTree.empty(), pack == "awdn.zBin");
    EXPECT_EQ(Clubs->MembersCdg.empty(), pack == "krvmdb2.zBin");
    EXPECT_EQ(Clubs->MembersNdg.empty(), pack == "krvmdb2.zBin");
  }
}

// Whether the targets of each pack were filled, by pack file.
std::map<std::string, bool> FilledByPack() {
  return {{"awdn.zBin", !Dictionaries->AwardTree.empty() && !Clubs->AwardPanels.empty()},
          {"zones.zBin", !Dictionaries->CqZones.empty() && !Clubs->DxccEntities.empty() &&
                             !Dictionaries->HelpTexts.empty()},
          {"krvmdb2.zBin", !Clubs->MembersCdg.empty() && !Clubs->MembersKrv.empty()}};
}

void ClearPackTargets() {
  Dictionaries->AwardTree.clear();
  Clubs->AwardPanels.clear();
  Dictionaries->CqZones.clear();
  Clubs->DxccEntities.clear();
  Dictionaries->HelpTexts.clear();
  Clubs->MembersCdg.clear();
  Clubs->MembersKrv.clear();
}

// Another kind's pack in a pack's place is whole, yet it is damaged as that
// pack: nothing of it is imported (not its entries from position 32 on as help
// pages either), it is named as unread, and the other packs load.
TEST_F(BadInputTest, PackOfAnotherKindFailsAsADamagedOne) {
  const char* packs[] = {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"};
  for (const char* from : packs)
    for (const char* place : packs) {
      if (std::string(from) == place) continue;
      SCOPED_TRACE(std::string(from) + " in the place of " + place);
      ClearPackTargets();
      CopySamplePacks();
      fs::copy_file(SharedPacks() / from, Paths->DataDir + place, fs::copy_options::overwrite_existing);
      std::vector<std::string> unread;
      ImportAwardData(0, &unread);
      EXPECT_EQ(unread, std::vector<std::string>{place});
      for (const auto& [pack, filled] : FilledByPack()) EXPECT_EQ(filled, pack != place) << pack;
      EXPECT_TRUE(Messages().empty());
    }
}

// A pack of its kind that lacks an entry the program cannot work without, or
// holds it empty or not parsing (written anew from its own entries, so every
// entry passes its CRC-32), is damaged; one that lacks such an entry the
// program can do without, or holds it so, still loads.
TEST_F(BadInputTest, PackWithoutAnEntryItsKindRequiresIsSkippedWhole) {
  static const std::string notJson = "this is not JSON {";
  struct Case {
    const char* pack;
    const char* entry;
    std::optional<std::string> content;  // nullopt: left out
    bool required;
  };
  const Case cases[] = {
      {"awdn.zBin", "awards.json", std::nullopt, true},      {"zones.zBin", "dxcc.json", std::nullopt, true},
      {"krvmdb2.zBin", "manager.json", std::nullopt, true},  {"awdn.zBin", "YB.json", std::nullopt, false},
      {"zones.zBin", "hokaidoloc.json", std::nullopt, false}, {"krvmdb2.zBin", "mapping30MDG.json", std::nullopt, false},
      {"awdn.zBin", "awdn.json", "", true},                  {"awdn.zBin", "awdn.json", notJson, true},
      {"awdn.zBin", "awards.json", "", true},                {"zones.zBin", "dxcc.json", "", true},
      {"zones.zBin", "cq.json", notJson, true},              {"zones.zBin", "itu_dx.json", " \r\n", true},
      {"krvmdb2.zBin", "Award.json", "", true},              {"krvmdb2.zBin", "CDG.json", R"([{"nr":"1","call":"X")", true},
      {"krvmdb2.zBin", "Sanctions_new.json", notJson, true}, {"awdn.zBin", "YB.json", "", false},
      {"zones.zBin", "hokaidoloc.json", notJson, false},     {"krvmdb2.zBin", "mapping30MDG.json", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + c.entry + (c.content ? " as \"" + *c.content + "\"" : " left out"));
    ClearPackTargets();
    CopySamplePacks();
    ASSERT_TRUE(RewritePackEntry(Paths->DataDir + c.pack, c.entry, c.content));
    std::vector<std::string> unread;
    ImportAwardData(0, &unread);
    EXPECT_EQ(unread, c.required ? std::vector<std::string>{c.pack} : std::vector<std::string>{});
    for (const auto& [pack, filled] : FilledByPack()) EXPECT_EQ(filled, !c.required || pack != c.pack) << pack;
  }
}

// One bad entry per case; the rest of its pack still loads.
struct EntryCase {
  const char* entry;
  const char* content;
};

TEST_F(BadInputTest, MalformedEntryKeepsPreviousContents) {
  static const std::string bomb(5000, '[');
  const EntryCase cases[] = {
      {"krvmdb2/membersp.json", R"([{"krv":"1","call":"X")"},       // cut short
      {"zones/provinces.json", R"({"14":{"poly":[{"lon":1,}]}})"},  // syntax error
      {"awdn/YB.json", "{\"0\":\"\\ud800\"}"},                      // lone surrogate
      {"krvmdb2/suffix.json", bomb.c_str()},                        // nesting bomb
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.entry);
    fs::remove_all(Paths->DataDir);
    fs::create_directories(Paths->DataDir);
    MemberP old;
    old.krv = "9";
    old.call = "OLD";
    Clubs->MembersKrvP = {old};
    Dictionaries->VeProvinces = {{"99", zones{}}};
    Dictionaries->YbPrefixes = {{"old", "x"}};
    Dictionaries->SuffixWords = {{"OLD", 1}};
    Build({{c.entry, c.content}});
    ImportAwardData(0);
    std::string entry = c.entry;
    if (entry == "krvmdb2/membersp.json") {
      ASSERT_EQ(Clubs->MembersKrvP.size(), 1u);
      EXPECT_EQ(Clubs->MembersKrvP[0].call, "OLD");
      EXPECT_FALSE(Clubs->MembersCdg.empty());  // the rest of the pack loads
    }
    if (entry == "zones/provinces.json") {
      EXPECT_EQ(Dictionaries->VeProvinces.count("99"), 1u);
      EXPECT_FALSE(Dictionaries->CqZones.empty());
    }
    if (entry == "awdn/YB.json") {
      EXPECT_EQ(Dictionaries->YbPrefixes.at("old"), "x");
    }
    if (entry == "krvmdb2/suffix.json") {
      EXPECT_EQ(Dictionaries->SuffixWords.at("OLD"), 1);
    }
    EXPECT_EQ(Clubs->AwardPanels[Club_CDG][12].award, "CDG-ECA");
  }
}

TEST_F(BadInputTest, WrongShapeGivesEmptyTargetsAndFieldsOfWrongKindStayEmpty) {
  Build({{"zones/links.json", "[1,2]"},
         {"krvmdb2/NDG.json", R"({"nr":"1"})"},
         {"krvmdb2/FT4DMC.json", R"([{"nr":4001,"call":"K1QXD","enddate":["x"]},"text",7])"},
         {"awdn/awdn.json", R"([[{"award":"A"},{"award":"B"}],[{"award":"C"}]])"}});
  ImportAwardData(0);
  EXPECT_TRUE(Dictionaries->Links.empty());
  EXPECT_TRUE(Clubs->MembersNdg.empty());
  EXPECT_EQ(ProgramState->ndgAnz, -1);
  ASSERT_EQ(Clubs->MembersFt4dmc.size(), 3u);
  EXPECT_EQ(Clubs->MembersFt4dmc[0].nr, "");  // a number is no text
  EXPECT_EQ(Clubs->MembersFt4dmc[0].call, "K1QXD");
  EXPECT_EQ(Clubs->MembersFt4dmc[1].call, "");
  // A short, ragged award table is squared so that every index up to award_max exists.
  EXPECT_EQ(ProgramState->award_max, 1);
  ASSERT_EQ(Clubs->AwardPanels.size(), 10u);
  EXPECT_EQ(Clubs->AwardPanels[1].size(), 2u);
  EXPECT_EQ(Clubs->AwardPanels[9].size(), 2u);
  EXPECT_EQ(AwardPanel(*Clubs, 1, 2), nullptr);
}

// The table is squared to its longest row: a small entry must not be able to
// ask for more records than any real catalogue has.
TEST_F(BadInputTest, AwardTableBeyondTheBoundKeepsThePreviousOne) {
  auto rows = [](size_t count, const std::string& row) {
    std::string json = "[";
    for (size_t i = 0; i < count; ++i) json += (i ? "," : "") + row;
    return json + "]";
  };
  auto awards = [&](size_t count) { return rows(count, "{}"); };
  struct Case {
    const char* name;
    std::string json;
    bool taken;
    int64_t awardMax;  // when taken
  } cases[] = {
      {"many empty rows and one long row", rows(30000, "[]").insert(1, awards(20000) + ","), false, 0},
      {"ten clubs, one of 20000 awards", rows(9, "[]").insert(1, awards(20000) + ","), false, 0},
      {"ten clubs, one of 16384 awards", rows(9, "[]").insert(1, awards(16384) + ","), true, 16383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Paths->DataDir);
    fs::create_directories(Paths->DataDir);
    Build({});
    ImportAwardData(0);
    ASSERT_EQ(ProgramState->award_max, 2584);
    Build({{"awdn/awdn.json", c.json}});
    ImportAwardData(0);
    if (c.taken) {
      EXPECT_EQ(ProgramState->award_max, c.awardMax);
      EXPECT_EQ(Clubs->AwardPanels.size(), 10u);
    } else {
      EXPECT_EQ(ProgramState->award_max, 2584);
      EXPECT_EQ(Clubs->AwardPanels[Club_CDG][12].award, "CDG-ECA");
    }
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(BadInputTest, MalformedXmlShowsTheErrorBoxAndLeavesNoRecords) {
  Build({{"krvmdb2/CZKRV.xml", "<members>\n<m nr=\"1\" call=\"OK1QXA\">\n</members>"},
         {"krvmdb2/py.xml", ""}});  // empty content cannot be extracted: a missing entry
  ImportAwardData(0);
  EXPECT_EQ(ProgramState->czkrvAnz, -1);
  EXPECT_TRUE(Clubs->MembersCzKrv.empty());
  EXPECT_TRUE(Clubs->PySesStations.empty());
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("Error in the XML:\rMessage: mismatched tag\rLine: 3", 0), 0u) << messages[0];
  EXPECT_EQ(Clubs->OnStations.size(), 3u);  // the other lists still load
}

TEST(XmlErrorText, InvalidTokenAtFirstCharacterShowsNothing) {
  XmlList doc = ParseXmlList("?not xml");
  EXPECT_EQ(doc.status, 4);
  EXPECT_EQ(doc.column, 1);
  EXPECT_EQ(XmlErrorText(doc), "");
  EXPECT_NE(XmlErrorText(ParseXmlList("<a><b></a>")), "");
  EXPECT_EQ(XmlErrorText(ParseXmlList("<a><b x='1'/></a>")), "");
}

}  // namespace

namespace {

TEST_F(BadInputTest, SettingsStepFollowsTheMemberPackVersion) {
  struct Case {
    const char* before;
    const char* after;
    int64_t tve;
  } cases[] = {
      {R"({"DB_Date":"1","TVE":1,"User":"DL9QXZ"})", R"({"DB_Date":"1733000103","TVE":1,"User":"DL9QXZ"})", 1},
      {R"({"DB_Date":"1"})", R"({"DB_Date":"1733000103"})", 0},
      {R"({"User":"DL9QXZ"})", R"({"User":"DL9QXZ"})", 0},  // no DB_Date: untouched
      {"not json", "not json", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    std::ofstream(Paths->SettingsFile) << c.before;
    ProgramState->UED = "1733000103";
    ProgramState->TVE = 0;
    ImportAwardData(3);
    std::ifstream in(Paths->SettingsFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(ProgramState->TVE, c.tve);
  }
}

}  // namespace
