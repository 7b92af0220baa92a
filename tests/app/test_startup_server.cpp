// The first start on an empty data folder against the stand-in application
// server over HTTPS: the program fetches the three packs and the language files
// it lacks, imports them and shows the main window; a second start finds
// everything current and fetches no pack again. A pack damaged on disk,
// another kind's pack in its place, or one whose required entry is empty, no
// JSON or not of the shape its import reads, is fetched again; when that fails,
// the user is told what the checks lack. A newer pack of the server that the
// program refuses is named, and the local one stays in use.
#include "ProgramWithServer.h"
#include "DataPackRewrite.h"

#include "core/gui/GuiRecords.h"
#include "app/Main.h"
#include "catalogue/Catalogue.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "foundation/DataPackReader.h"
#include "foundation/SiteConfig.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StartUpWithServer : ProgramWithServer {
  nlohmann::json versions;

  void SetUp() override {
    ProgramWithServer::SetUp();
    versions = nlohmann::json::parse(standin::ReadFile(srv.Root() + "/download/reri.json"), nullptr, false);
    ASSERT_TRUE(versions.is_object());
  }

  void RunAndQuit() {
    PostEvent(Event_CloseWindow, Window_Main, 0);
    RunMainLoop();
    ShutDownProgram();
  }

  // The next start of the program on the same data folder, as a new process meets it.
  bool StartAgain() {
    srv.ClearRequests();
    Gui_ResetForTests();
    CreateDataRecords();
    return StartProgram();
  }
};

// Whether every entry of the pack at path reads and passes its CRC-32.
bool PackIsWhole(const std::string& path) {
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  std::string buffer;
  const bool whole = r && zBin_AllEntriesIntact(r, buffer);
  zBin_Close(r);
  return whole;
}

std::optional<std::string> PackVersion(const std::string& path) {
  zBinReader* r = zBin_Open(path, zBin_SitePassword());
  std::optional<std::string> version = r ? zBin_ExtractToMemoryByName(r, "version") : std::nullopt;
  zBin_Close(r);
  return version;
}

// One bit flipped in the middle of the file: the pack still opens and keeps
// its version, and the entry that holds the bit fails its check.
void FlipMiddleBit(const std::string& path) {
  const std::optional<std::string> version = PackVersion(path);
  ASSERT_TRUE(version);
  const auto middle = static_cast<std::streamoff>(fs::file_size(path) / 2);
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(middle);
  const char byte = static_cast<char>(f.get());
  f.seekp(middle);
  f.put(static_cast<char>(byte ^ 0x10));
  f.close();
  ASSERT_EQ(PackVersion(path), version);
  ASSERT_FALSE(PackIsWhole(path));
}

TEST_F(StartUpWithServer, EmptyDataFolderGetsPacksAndLanguageFilesAndImportsThem) {
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(IsWindow(Window_Main));

  // Downloaded into the data folder.
  EXPECT_EQ(Count("GET /download/reri.json"), 1);
  for (const char* pack : {"awdn", "zones", "krvmdb2"}) {
    SCOPED_TRACE(pack);
    EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), 1);
    EXPECT_TRUE(fs::exists(Paths->DataDir + pack + ".zBin"));
  }
  for (const char* file : {"language.txt", "en.lan"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Count(std::string("GET /download/trck/trck_lang/") + file), 1);
    EXPECT_EQ(standin::ReadFile(Paths->LanguageDir + file),
              standin::ReadFile(srv.Root() + "/download/trck/trck_lang/" + file));
  }

  // Imported: versions, award table, reference data, members and texts.
  EXPECT_EQ(ProgramState->AwardDate, versions["awdnInt"]);
  EXPECT_EQ(ProgramState->ZoneDate, versions["zonesInt"]);
  EXPECT_EQ(ProgramState->UED, versions["krvmdb2Int"]);
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_TRUE(std::any_of(Clubs->DxccEntities.begin(), Clubs->DxccEntities.end(),
                          [](const dxcc& e) { return e.pfx == "DL"; }));
  EXPECT_FALSE(Clubs->MembersCdg.empty());
  EXPECT_EQ(Dictionaries->HelpTexts.count("en_1.html"), 1u);
  EXPECT_EQ(LangText("[buttons]_close"), "Close");
  EXPECT_TRUE(Requester_Asked().empty());  // no failure was reported
  RunAndQuit();

  // Second start: the packs are current, so only the version record is asked for.
  ASSERT_TRUE(StartAgain());
  EXPECT_EQ(Count("GET /download/reri.json"), 1);
  for (const char* pack : {"awdn", "zones", "krvmdb2"}) EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), 0);
  EXPECT_EQ(Count("GET /download/trck/trck_lang/en.lan"), 0);
  EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
  EXPECT_EQ(LangText("[buttons]_close"), "Close");
  RunAndQuit();
}

// A pack damaged on disk, its version intact, is fetched again at the next
// start exactly as a missing one, and its data is imported.
TEST_F(StartUpWithServer, DamagedPackIsFetchedAgainAndImported) {
  ASSERT_TRUE(StartProgram());
  RunAndQuit();
  const std::string zones = Paths->DataDir + "zones.zBin";
  FlipMiddleBit(zones);
  Requester_Asked();

  ASSERT_TRUE(StartAgain());
  EXPECT_EQ(Count("GET /download/zones.zBin"), 1);
  EXPECT_EQ(Count("GET /download/awdn.zBin"), 0);
  EXPECT_EQ(Count("GET /download/krvmdb2.zBin"), 0);
  EXPECT_TRUE(PackIsWhole(zones));
  EXPECT_EQ(ProgramState->ZoneDate, versions["zonesInt"]);
  EXPECT_FALSE(Clubs->DxccEntities.empty());
  EXPECT_FALSE(Dictionaries->CqZones.empty());
  EXPECT_EQ(Dictionaries->HelpTexts.count("en_1.html"), 1u);
  EXPECT_TRUE(Requester_Asked().empty());
  RunAndQuit();
}

// When the damaged pack cannot be fetched again, one message names it and says
// what the checks lack; the other packs are imported and a log is still checked.
TEST_F(StartUpWithServer, DamagedPackThatCannotBeFetchedIsNamedOnceAndChecksStillRun) {
  ASSERT_TRUE(StartProgram());
  RunAndQuit();
  const std::string zones = Paths->DataDir + "zones.zBin";
  const std::string good = standin::ReadFile(zones);
  const std::string served = srv.Root() + "/download/zones.zBin";
  const std::string goodServed = standin::ReadFile(served);
  const std::string lacks = std::string(DataPackInfoOf(Pack_Zones).lacks);
  ASSERT_FALSE(lacks.empty());

  struct Case {
    const char* name;
    std::function<void(standin::Server&)> server;
    bool asked;              // the server was asked for the pack
    const char* serverCopy;  // what the message says of the server's copy
  };
  const Case cases[] = {
      {"the server lacks it", [](standin::Server& s) { fs::remove(s.Root() + "/download/zones.zBin"); }, true, ""},
      {"the server's copy is damaged too", [](standin::Server& s) { FlipMiddleBit(s.Root() + "/download/zones.zBin"); },
       true, "The server's copy was refused: it is damaged: an entry fails its check.\n"},
      {"the transfer breaks off",
       [](standin::Server& s) { s.Script({{"/download/zones.zBin", {{"truncate", 9000}, {"only", "GET"}}}}); }, true,
       "The server's copy could not be fetched: the transfer broke off or ran too long.\n"},
      {"no server", [](standin::Server& s) { s.Stop(); }, false, ""},  // last: the server is gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::WriteFile(zones, good);
    FlipMiddleBit(zones);
    standin::WriteFile(served, goodServed);
    c.server(srv);
    Requester_Asked();

    ASSERT_TRUE(StartAgain());
    if (c.asked) {
      EXPECT_EQ(Count("HEAD /download/zones.zBin"), 1);
    }
    std::vector<std::string> naming;
    for (const RequesterRecord& r : Requester_Asked())
      if (r.text.find("zones.zBin") != std::string::npos) naming.push_back(r.text);
    ASSERT_EQ(naming.size(), 1u);
    EXPECT_NE(naming[0].find("The data file zones.zBin cannot be read.\n" + std::string(c.serverCopy) + lacks),
              std::string::npos)
        << naming[0];
    EXPECT_TRUE(Dictionaries->CqZones.empty());
    EXPECT_EQ(Clubs->AwardPanels[Club_NDG][11].award, "NDG-WARB");
    EXPECT_FALSE(Clubs->MembersCdg.empty());
    EXPECT_TRUE(CheckSampleLog());
    RunAndQuit();
  }
}

// The three packs by download name, and whether the data of each is in the records.
constexpr const char* kPacks[] = {"awdn", "zones", "krvmdb2"};
bool Imported(const std::string& pack) {
  if (pack == "awdn") {
    const panel* p = AwardPanel(*Clubs, Club_NDG, 11);
    return p && p->award == "NDG-WARB";
  }
  if (pack == "zones") return !Dictionaries->CqZones.empty() && !Clubs->DxccEntities.empty();
  return !Clubs->MembersCdg.empty() && !Clubs->MembersKrv.empty();
}

// Packs that pass every entry's own check and that the program cannot use, each
// with the version of the good pack it comes from: another kind's pack copied
// over a pack, and a pack written anew with an entry its kind requires emptied,
// not JSON or JSON of another shape than its import reads.
struct UnusablePack {
  std::string name;
  const char* place;  // download name
  DataPack which;     // of the place
  std::string bytes;
};
std::vector<UnusablePack> UnusablePacks(const std::map<std::string, std::string>& good, const std::string& scratch) {
  const std::pair<const char*, DataPack> places[] = {{"awdn", Pack_Awards}, {"zones", Pack_Zones}, {"krvmdb2", Pack_Members}};
  std::vector<UnusablePack> out;
  for (const char* from : kPacks)
    for (const auto& [place, which] : places)
      if (std::string(from) != place)
        out.push_back({std::string(from) + ".zBin in the place of " + place + ".zBin", place, which, good.at(from)});
  const char* notJson = "this is not JSON {";
  const std::tuple<DataPack, const char*, const char*> rewrites[] = {
      {Pack_Awards, "awdn.json", ""},       {Pack_Awards, "awdn.json", notJson},
      {Pack_Awards, "awdn.json", "42"},     {Pack_Awards, "awdn.json", R"([[{"x":1},{}]])"},
      {Pack_Zones, "dxcc.json", ""},        {Pack_Zones, "dxcc.json", notJson},
      {Pack_Zones, "dxcc.json", "{}"},      {Pack_Zones, "cq.json", "{}"},
      {Pack_Members, "Award.json", ""},     {Pack_Members, "Award.json", notJson},
      {Pack_Members, "manager.json", "[]"}};
  for (const auto& [which, entry, content] : rewrites) {
    const char* place = places[which].first;
    standin::WriteFile(scratch, good.at(place));
    EXPECT_TRUE(RewritePackEntry(scratch, entry, content)) << entry;
    out.push_back({std::string(place) + ".zBin with " + entry + " as \"" + content + "\"", place, which,
                   standin::ReadFile(scratch)});
  }
  return out;
}

// A pack the program cannot use passes every entry's check, yet it is fetched
// again at the next start as a damaged pack is, and the fresh pack is
// imported; the other packs stay as they were.
TEST_F(StartUpWithServer, PackTheProgramCannotUseIsFetchedAgainAndImported) {
  ASSERT_TRUE(StartProgram());
  RunAndQuit();
  std::map<std::string, std::string> good;
  for (const char* pack : kPacks) good[pack] = standin::ReadFile(Paths->DataDir + pack + ".zBin");

  for (const UnusablePack& u : UnusablePacks(good, (env.root / "temp" / "unusable.zBin").string())) {
    SCOPED_TRACE(u.name);
    for (const auto& [pack, bytes] : good) standin::WriteFile(Paths->DataDir + pack + ".zBin", bytes);
    standin::WriteFile(Paths->DataDir + u.place + ".zBin", u.bytes);
    ASSERT_TRUE(PackIsWhole(Paths->DataDir + u.place + ".zBin"));
    ASSERT_EQ(PackVersion(Paths->DataDir + u.place + ".zBin"), versions[std::string(u.place) + "Int"].get<std::string>());
    Requester_Asked();

    ASSERT_TRUE(StartAgain());
    for (const char* pack : kPacks) {
      SCOPED_TRACE(pack);
      EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), pack == std::string(u.place) ? 1 : 0);
      EXPECT_EQ(standin::ReadFile(Paths->DataDir + pack + ".zBin"), good[pack]);
      EXPECT_TRUE(Imported(pack));
    }
    EXPECT_TRUE(Requester_Asked().empty());
    RunAndQuit();
  }
}

// With no server to fetch it from, a pack the program cannot use is named once
// with what the checks lack, as a damaged pack is, and nothing of it is
// imported; the other packs are.
TEST_F(StartUpWithServer, PackTheProgramCannotUseThatCannotBeFetchedIsNamedOnce) {
  ASSERT_TRUE(StartProgram());
  RunAndQuit();
  std::map<std::string, std::string> good;
  for (const char* pack : kPacks) good[pack] = standin::ReadFile(Paths->DataDir + pack + ".zBin");
  srv.Stop();

  for (const UnusablePack& u : UnusablePacks(good, (env.root / "temp" / "unusable.zBin").string())) {
    SCOPED_TRACE(u.name);
    for (const auto& [pack, bytes] : good) standin::WriteFile(Paths->DataDir + pack + ".zBin", bytes);
    standin::WriteFile(Paths->DataDir + u.place + ".zBin", u.bytes);
    Requester_Asked();

    ASSERT_TRUE(StartAgain());
    std::map<std::string, std::vector<std::string>> naming;
    for (const RequesterRecord& r : Requester_Asked())
      for (const char* pack : kPacks)
        if (r.text.find(std::string(pack) + ".zBin") != std::string::npos) naming[pack].push_back(r.text);
    ASSERT_EQ(naming[u.place].size(), 1u);
    EXPECT_NE(naming[u.place][0].find(DataPackInfoOf(u.which).lacks), std::string::npos) << naming[u.place][0];
    for (const char* pack : kPacks) {
      SCOPED_TRACE(pack);
      const bool replaced = pack == std::string(u.place);
      EXPECT_EQ(naming[pack].empty(), !replaced);
      EXPECT_EQ(Imported(pack), !replaced);
    }
    RunAndQuit();
  }
}

// A newer pack on the server that the program refuses is named at the next
// start, with what is wrong with it and that the local pack stays in use; the
// local packs are imported as they are, and nothing else is said.
TEST_F(StartUpWithServer, NewerPackTheProgramRefusesIsNamedAndTheLocalOneStays) {
  ASSERT_TRUE(StartProgram());
  RunAndQuit();
  std::map<std::string, std::string> good;
  for (const char* pack : kPacks) good[pack] = standin::ReadFile(Paths->DataDir + pack + ".zBin");
  const std::string download = srv.Root() + "/download/";
  // Pack versions count seconds: a second later the site names newer ones.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_TRUE(BuildSite());
  const nlohmann::json newer = nlohmann::json::parse(standin::ReadFile(download + "reri.json"));
  std::map<std::string, std::string> served;
  for (const char* pack : kPacks) served[pack] = standin::ReadFile(download + pack + ".zBin");

  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"awdn", "awdn.json", "42"},
      {"awdn", "awdn.json", "{}"},
      {"zones", "itu_dx.json", "{}"},
      {"krvmdb2", "manager.json", "[]"},
  };
  for (const auto& [place, entry, content] : cases) {
    SCOPED_TRACE(std::string(place) + ".zBin with " + entry + " as " + content);
    const std::string file = std::string(place) + ".zBin";
    for (const auto& [pack, bytes] : good) standin::WriteFile(Paths->DataDir + pack + ".zBin", bytes);
    // The server names the place's pack newer, and its copy is refused.
    nlohmann::json record = versions;
    record[std::string(place) + "Int"] = newer[std::string(place) + "Int"];
    standin::WriteFile(download + "reri.json", record.dump());
    standin::WriteFile(download + file, served[place]);
    ASSERT_TRUE(RewritePackEntry(download + file, entry, std::string(content)));
    Requester_Asked();

    ASSERT_TRUE(StartAgain());
    for (const char* pack : kPacks) {
      SCOPED_TRACE(pack);
      EXPECT_EQ(Count(std::string("GET /download/") + pack + ".zBin"), pack == std::string(place) ? 1 : 0);
      EXPECT_EQ(standin::ReadFile(Paths->DataDir + pack + ".zBin"), good[pack]);
      EXPECT_TRUE(Imported(pack));
    }
    std::vector<std::string> messages;
    for (const RequesterRecord& r : Requester_Asked())
      if (r.kind == "message") messages.push_back(r.text);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The data file " + file + " from the server was refused: its entry " + entry +
                               " is not of the form the program reads.\nThe " + file + " you have stays in use.\n"),
              std::string::npos)
        << messages[0];
    RunAndQuit();
  }
}

}  // namespace
