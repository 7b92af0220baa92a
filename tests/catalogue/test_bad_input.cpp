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

// The version the program takes from each pack file when it imports it.
std::string& VersionTaken(const std::string& pack) {
  return pack == "awdn.zBin" ? ProgramState->AwardDate : pack == "zones.zBin" ? ProgramState->ZoneDate : ProgramState->UED;
}

// Imports the sample packs with one entry of one pack written anew (nullopt:
// left out), so that every entry passes its CRC-32. A damaged pack is skipped
// whole: named as unread, its version not taken, nothing of it imported;
// otherwise it is imported. The other packs load either way.
void ExpectImportWithEntry(const std::string& pack, const char* entry, const std::optional<std::string>& content,
                           bool damaged) {
  ClearPackTargets();
  for (const char* p : {"awdn.zBin", "zones.zBin", "krvmdb2.zBin"}) {
    VersionTaken(p).clear();
    fs::copy_file(SharedPacks() / p, Paths->DataDir + p, fs::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(RewritePackEntry(Paths->DataDir + pack, entry, content));
  std::vector<std::string> unread;
  ImportAwardData(0, &unread);
  EXPECT_EQ(unread, damaged ? std::vector<std::string>{pack} : std::vector<std::string>{});
  EXPECT_EQ(VersionTaken(pack).empty(), damaged);
  for (const auto& [p, filled] : FilledByPack())
    if (p != pack || damaged) {
      EXPECT_EQ(filled, p != pack) << p;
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
    ExpectImportWithEntry(c.pack, c.entry, c.content, c.required);
    if (!c.required) {
      EXPECT_TRUE(FilledByPack()[c.pack]);
    }
  }
}

// An entry of a sample pack as it is stored.
std::string SampleEntry(const char* pack, const char* entry) {
  zBinReader* r = zBin_Open((SharedPacks() / pack).string(), DataPackPassword());
  const int64_t index = r ? zBin_FindEntry(r, entry) : 0;
  const std::optional<std::string> block = index > 0 ? zBin_ExtractToMemory(r, index) : std::nullopt;
  const std::string content = block ? block->substr(0, static_cast<size_t>(zBin_EntrySize(r, index))) : "";
  zBin_Close(r);
  EXPECT_FALSE(content.empty()) << pack << " " << entry;
  return content;
}

// A required entry that is JSON, yet not what its import reads, damages its
// pack as a missing one does: the root and every record must be of the kind
// the import reads them as, the award table and the entity list must hold a
// record with every field of an award or an entity, of the field's kind, the
// zone outlines a zone with its outer ring and the zones' entity lists a zone.
// Another kind's entry in an entry's place is damaged where its shape differs.
// Entries of the shape load, however little they hold.
TEST_F(BadInputTest, RequiredEntryOfAnotherShapeDamagesItsPack) {
  using Json = nlohmann::ordered_json;
  // A record with one field set to value, or left out (left).
  const Json left = Json(Json::value_t::discarded);
  auto with = [&](Json record, const char* field, const Json& value) {
    if (value.is_discarded())
      record.erase(field);
    else
      record[field] = value;
    return record.dump();
  };
  const Json award = samplepacks::AwardPanelJson("KRV-TEST", {"1"});
  const std::string a = award.dump();
  auto awardWith = [&](const char* field, const Json& value) { return with(award, field, value); };
  const Json entity = Json::parse(SampleEntry("zones.zBin", "dxcc.json")).at(0);
  const std::string e = entity.dump();
  auto entityWith = [&](const char* field, const Json& value) { return with(entity, field, value); };
  struct Case {
    const char* pack;
    const char* entry;
    std::string content;
    bool damaged;
  };
  const Case cases[] = {
      // The award table: clubs, each a list of awards.
      {"awdn.zBin", "awdn.json", "42", true},
      {"awdn.zBin", "awdn.json", "{}", true},
      {"awdn.zBin", "awdn.json", "[]", true},
      {"awdn.zBin", "awdn.json", "null", true},
      {"awdn.zBin", "awdn.json", R"("hello")", true},
      {"awdn.zBin", "awdn.json", "[[]]", true},
      {"awdn.zBin", "awdn.json", R"([[{"x":1},{}],[{"award":""}]])", true},
      {"awdn.zBin", "awdn.json", "[" + a + "]", true},
      {"awdn.zBin", "awdn.json", "[[" + a + "],7]", true},
      {"awdn.zBin", "awdn.json", "[[" + a + R"(,"KRV-2"]])", true},
      {"awdn.zBin", "awdn.json", "[[" + awardWith("award", 7) + "]]", true},
      {"awdn.zBin", "awdn.json", "[[" + awardWith("Status", Json::array()) + "]]", true},
      {"awdn.zBin", "awdn.json", "[[" + awardWith("new", left) + "]]", true},
      {"awdn.zBin", "awdn.json", "[[" + a.substr(0, a.size() - 1) + R"(,"award":null}]])", true},
      {"awdn.zBin", "awdn.json", SampleEntry("zones.zBin", "dxcc.json"), true},
      {"awdn.zBin", "awdn.json", SampleEntry("krvmdb2.zBin", "Award.json"), true},
      {"awdn.zBin", "awdn.json", "[[" + a + "]]", false},
      {"awdn.zBin", "awdn.json", "[[" + a + ",{},{}]]", false},
      {"awdn.zBin", "awdn.json", R"([[{"award":""}],[{},)" + a + "],[]]", false},
      // The class tree: club code -> its awards.
      {"awdn.zBin", "awards.json", "[]", true},
      {"awdn.zBin", "awards.json", R"({"KRV":7})", true},
      {"awdn.zBin", "awards.json", R"({"KRV":{"Award":{}},"CDG":[]})", true},
      {"awdn.zBin", "awards.json", SampleEntry("awdn.zBin", "awdn.json"), true},
      {"awdn.zBin", "awards.json", "{}", false},
      // The entity list.
      {"zones.zBin", "dxcc.json", "{}", true},
      {"zones.zBin", "dxcc.json", "[]", true},
      {"zones.zBin", "dxcc.json", "[{}]", true},
      {"zones.zBin", "dxcc.json", R"(["DL"])", true},
      {"zones.zBin", "dxcc.json", "[" + e + ",null]", true},
      {"zones.zBin", "dxcc.json", "[" + entityWith("pfx", left) + "]", true},
      {"zones.zBin", "dxcc.json", "[" + entityWith("swl", "0") + "]", true},
      {"zones.zBin", "dxcc.json", "[" + entityWith("sStr", Json::object()) + "]", true},
      {"zones.zBin", "dxcc.json", SampleEntry("krvmdb2.zBin", "Award.json"), true},
      {"zones.zBin", "dxcc.json", SampleEntry("zones.zBin", "cq.json"), true},
      {"zones.zBin", "dxcc.json", "[" + e + "]", false},
      {"zones.zBin", "dxcc.json", "[{}," + e + ",{}]", false},
      {"zones.zBin", "dxcc.json", SampleEntry("zones.zBin", "dxccd.json"), false},  // deleted entities: the same records
      // The entities of each zone: zone -> text, at least one zone.
      {"zones.zBin", "cq_dx.json", "[]", true},
      {"zones.zBin", "cq_dx.json", R"({"14":5})", true},
      {"zones.zBin", "cq_dx.json", SampleEntry("zones.zBin", "cq.json"), true},
      {"zones.zBin", "itu_dx.json", R"({"28":"DL*","27":null})", true},
      {"zones.zBin", "cq_dx.json", "{}", true},
      {"zones.zBin", "itu_dx.json", "{}", true},
      {"zones.zBin", "cq_dx.json", R"({"14":"DL*"})", false},
      {"zones.zBin", "itu_dx.json", R"({"28":""})", false},
      // The zone outlines: zone -> record, at least one with its outer ring.
      {"zones.zBin", "cq.json", "[]", true},
      {"zones.zBin", "cq.json", R"({"14":[]})", true},
      {"zones.zBin", "cq.json", SampleEntry("zones.zBin", "cq_dx.json"), true},
      {"zones.zBin", "itu.json", R"("hello")", true},
      {"zones.zBin", "itu.json", "{}", true},
      {"zones.zBin", "cq.json", "{}", true},
      {"zones.zBin", "cq.json", R"({"14":{}})", true},
      {"zones.zBin", "cq.json", R"({"14":{"poly_alter":[]}})", true},
      {"zones.zBin", "itu.json", R"({"28":{"poly":{"lon":1,"lat":2}}})", true},
      {"zones.zBin", "cq.json", R"({"14":{"poly":[{"lon":1,"lat":2}]}})", false},  // no second ring: read as none
      {"zones.zBin", "itu.json", R"({"27":{},"28":{"poly":[],"poly_alter":[]}})", false},
      {"zones.zBin", "itu.json", SampleEntry("zones.zBin", "cq.json"), false},
      // The member lists, the sanctions and the managers.
      {"krvmdb2.zBin", "Award.json", "{}", true},
      {"krvmdb2.zBin", "Award.json", "[1]", true},
      {"krvmdb2.zBin", "CDG.json", R"(["DL1QXA"])", true},
      {"krvmdb2.zBin", "NDG.json", R"({"nr":"1"})", true},
      {"krvmdb2.zBin", "FT4DMC.json", R"([{"nr":"4001","call":"K1QXD"},"text",7])", true},
      {"krvmdb2.zBin", "30MDG.json", "[[]]", true},
      {"krvmdb2.zBin", "BCS.json", "null", true},
      {"krvmdb2.zBin", "Sanctions_new.json", "{}", true},
      {"krvmdb2.zBin", "CDG.json", SampleEntry("krvmdb2.zBin", "manager.json"), true},
      {"krvmdb2.zBin", "manager.json", "[]", true},
      {"krvmdb2.zBin", "manager.json", SampleEntry("krvmdb2.zBin", "CDG.json"), true},
      {"krvmdb2.zBin", "CDG.json", "[]", false},
      {"krvmdb2.zBin", "Award.json", SampleEntry("krvmdb2.zBin", "CDG.json"), false},  // records alike: not told apart
      {"krvmdb2.zBin", "manager.json", "{}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + c.entry + " as " + c.content.substr(0, 120));
    ExpectImportWithEntry(c.pack, c.entry, c.content, c.damaged);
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

// Entries the program can do without are read as they come: a root or a
// record of another kind gives an empty target or record. (A required entry of
// another shape damages its pack, above.)
TEST_F(BadInputTest, WrongShapeGivesEmptyTargetsAndFieldsOfWrongKindStayEmpty) {
  const std::string award = samplepacks::AwardPanelJson("A", {}).dump();
  Build({{"zones/links.json", "[1,2]"},
         {"krvmdb2/membersp.json", R"({"krv":"1"})"},
         {"krvmdb2/ETPAAct.json", R"([{"callsign":"DL1QXA","area":4,"callused":["x"]},"text",7])"},
         {"awdn/awdn.json", "[[" + award + R"(,{"award":"B"}],[{"award":"C"}]])"}});
  ImportAwardData(0);
  EXPECT_TRUE(Dictionaries->Links.empty());
  EXPECT_TRUE(Clubs->MembersKrvP.empty());
  EXPECT_EQ(ProgramState->krvAnzP, -1);
  ASSERT_EQ(Clubs->EtpaStations.size(), 3u);
  EXPECT_EQ(Clubs->EtpaStations[0].area, "");  // a number is no text
  EXPECT_EQ(Clubs->EtpaStations[0].callused, "");
  EXPECT_EQ(Clubs->EtpaStations[0].callsign, "DL1QXA");
  EXPECT_EQ(Clubs->EtpaStations[1].callsign, "");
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
  // One award of the row carries an award's fields, so that only the bound can refuse the table.
  auto awards = [&](size_t count) { return rows(count, "{}").replace(1, 2, samplepacks::AwardPanelJson("A", {}).dump()); };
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
