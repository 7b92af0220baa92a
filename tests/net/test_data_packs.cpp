// Data-pack download against the stand-in server.
#include "NetFixture.h"

#include "core/Settings.h"
#include "../fixtures/sample-data/SamplePacks.h"
#include "core/Utilities.h"

#include <chrono>

namespace {

// Gives the tests byte-exact access to the local pack files and looks up the version that belongs
// to each pack, so one loop can cover all kinds.
class DataPack : public NetTest {
 protected:
  std::string Local(const char* pack) const { return standin::ReadFile(Paths->DataDir + pack + ".zBin"); }
  void PutLocal(const char* pack, const std::string& bytes) const {
    standin::WriteFile(Paths->DataDir + pack + ".zBin", bytes);
  }
  // The version the program knows of a pack.
  static const std::string& PackDate(std::string_view pack) {
    // Any name other than "awdn" and "zones" yields the member pack's date, so a misspelt name
    // would go unnoticed here.
    return pack == "awdn" ? ProgramState->AwardDate : pack == "zones" ? ProgramState->ZoneDate : ProgramState->UED;
  }
};

TEST_F(DataPack, FreshDownloadIsStoredOpenedAndItsVersionRecorded) {
  std::string pack = MakePack("zones", "1733000000");
  srv.Put("/download/zones.zBin", pack);
  EXPECT_EQ(DownloadDataPack(3, "zones"), PackDownload_Replaced);
  EXPECT_EQ(Local("zones"), pack);
  EXPECT_EQ(ProgramState->ZoneDate, "1733000000");
  // The server is first asked about the pack with HEAD and the body is fetched only afterwards, so
  // entry 1 of the request list is the actual download.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"HEAD /download/zones.zBin", "GET /download/zones.zBin"}));
  EXPECT_EQ(srv.Requests().at(1)["headers"]["user-agent"], kNetUserAgent);
  // The progress text and bar have to be back in their idle state once the download has ended.
  EXPECT_EQ(GetGadgetText(1), "");
  EXPECT_EQ(GetGadgetState(0), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DataPack, SamplePacksFromTheStandInArriveWithTheirVersions) {
  // Each pack gets a version of its own, so a date stored in the wrong field would show.
  ASSERT_TRUE(BuildSamplePacks(srv.Root() + "/download", TC_ZBIN, conf,
                               {{"awdn", "1733000101"}, {"zones", "1733000102"}, {"krvmdb2", "1733000103"}}));
  for (const char* pack : {"awdn", "zones", "krvmdb2"}) {
    EXPECT_EQ(DownloadDataPack(3, pack), PackDownload_Replaced) << pack;
    EXPECT_EQ(Local(pack), standin::ReadFile(srv.Root() + "/download/" + pack + ".zBin")) << pack;
  }
  EXPECT_EQ(ProgramState->AwardDate, "1733000101");
  EXPECT_EQ(ProgramState->ZoneDate, "1733000102");
  EXPECT_EQ(ProgramState->UED, "1733000103");
}

TEST_F(DataPack, SmallerNewPackLeavesNoTail) {
  // The old file is larger than the new one. Writing over it in place without shortening it would
  // leave old bytes at the end, which the comparison of the whole file would reveal.
  PutLocal("awdn", MakePack("awdn", "100", 40000));
  std::string pack = MakePack("awdn", "200", 10000);
  srv.Put("/download/awdn.zBin", pack);
  EXPECT_EQ(DownloadDataPack(0, "awdn"), PackDownload_Replaced);
  EXPECT_EQ(Local("awdn"), pack);
  EXPECT_EQ(ProgramState->AwardDate, "200");
}

// Faults of the server: the good local pack must survive every one of them.
TEST_F(DataPack, FaultsNeverHarmTheLocalPack) {
  // A limit of 1 MB lets the endless body be cut off early and keeps the test short.
  SiteConfig_Reload(srv.WriteConfig({{"NetMaxPackMB", 1}}));
  std::string good = MakePack("zones", "111");
  std::string fresh = MakePack("zones", "222");
  srv.Put("/download/zones.zBin", fresh);
  // Rules marked for GET leave the HEAD request working, so the fault strikes during the transfer
  // itself. A cut transfer with an announced length is noticed as Failed; without a length it
  // looks complete, and only the check of the pack can refuse it.
  struct Case {
    const char* name;
    nlohmann::json rule;
    PackDownload result;
  } cases[] = {
      {"redirect 301", {{"status", 301}, {"redirect", "/elsewhere"}}, PackDownload_NotOnServer},
      {"missing", {{"status", 404}}, PackDownload_NotOnServer},
      {"html page instead of the pack", {{"html", true}, {"only", "GET"}}, PackDownload_Refused},
      {"truncated transfer", {{"truncate", 5000}, {"only", "GET"}}, PackDownload_Failed},
      {"truncated transfer without a length", {{"truncate", 10000}, {"no_length", true}, {"only", "GET"}},
       PackDownload_Refused},
      {"endless body", {{"endless", true}, {"only", "GET"}}, PackDownload_Failed},
      {"trickle of 2 bytes a second", {{"trickle", 2}, {"only", "GET"}}, PackDownload_Failed},
      {"stalled transfer", {{"stall", 30}, {"only", "GET"}}, PackDownload_Failed},
      {"not a pack", {{"body", std::string(9000, 'x')}}, PackDownload_Refused},
  };
  for (const auto& c : cases) {
    PutLocal("zones", good);
    // The marker tells whether the version was read again from the local pack. After a failed or
    // refused transfer it becomes "111"; when the server does not have the pack, it stays "stale".
    ProgramState->ZoneDate = "stale";
    srv.Script({{"/download/zones.zBin", c.rule}});
    EXPECT_EQ(DownloadDataPack(3, "zones"), c.result) << c.name;
    EXPECT_EQ(Local("zones"), good) << c.name;
    EXPECT_EQ(ProgramState->ZoneDate, c.result != PackDownload_NotOnServer ? "111" : "stale") << c.name;
    EXPECT_EQ(GetGadgetText(1), "") << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
  // Nothing but the pack is left in the data folder.
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(Paths->DataDir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

// Complete transfers of packs that are not whole, not of the pack's kind, or
// with an entry the kind requires empty, not JSON or not of the shape its
// import reads, replace nothing, newer as they are; what is wrong with each is
// said for the user's message.
TEST_F(DataPack, OnlyAWholePackWithAVersionReplacesTheLocalOne) {
  std::string damaged = MakePack("zones", "222");
  // Flipping one bit leaves the length unchanged, so the size cannot give the damage away and the
  // entry's own check has to find it.
  damaged[damaged.size() / 2] ^= 0x20;  // inside the filler entry's data
  const std::string notJson = "this is not JSON {";
  const std::string form = " is not of the form the program reads";
  // kind is the name under which the pack is requested, while served may hold the content of
  // another kind. The local pack has version 111 and most served ones 222, so being newer is not
  // enough to be accepted.
  struct Case {
    const char* name;
    const char* kind;
    std::string served;
    std::string why;
  } cases[] = {
      {"an entry fails its check", "zones", damaged, "it is damaged: an entry fails its check"},
      {"no version entry", "zones", MakePack("zones", ""), "its version entry is missing or no date"},
      {"version is no date", "zones", MakePack("zones", "soon"), "its version entry is missing or no date"},
      {"no pack at all", "zones", std::string(9000, 'x'), "it is no data file the program can open"},
      {"the award pack", "zones", MakePack("awdn", "222"), "it lacks the entry dxcc.json"},
      {"the member pack", "zones", MakePack("krvmdb2", "222"), "it lacks the entry dxcc.json"},
      {"award table empty", "awdn", MakePack("awdn", "222", 12000, {{"awdn.json", ""}}), "its entry awdn.json is empty"},
      {"award tree not JSON", "awdn", MakePack("awdn", "222", 12000, {{"awards.json", notJson}}), "its entry awards.json" + form},
      {"entity list empty", "zones", MakePack("zones", "222", 12000, {{"dxcc.json", ""}}), "its entry dxcc.json is empty"},
      {"ITU zones not JSON", "zones", MakePack("zones", "222", 12000, {{"itu.json", notJson}}), "its entry itu.json" + form},
      {"KRV members empty", "krvmdb2", MakePack("krvmdb2", "222", 12000, {{"Award.json", ""}}), "its entry Award.json is empty"},
      {"sanctions not JSON", "krvmdb2", MakePack("krvmdb2", "222", 12000, {{"Sanctions_new.json", notJson}}),
       "its entry Sanctions_new.json" + form},
      {"award table a number", "awdn", MakePack("awdn", "222", 12000, {{"awdn.json", "42"}}), "its entry awdn.json" + form},
      {"awards without an award's fields", "awdn", MakePack("awdn", "222", 12000, {{"awdn.json", R"([[{"x":1},{}]])"}}),
       "its entry awdn.json" + form},
      {"entity list an object", "zones", MakePack("zones", "222", 12000, {{"dxcc.json", "{}"}}), "its entry dxcc.json" + form},
      {"CQ zones as texts", "zones", MakePack("zones", "222", 12000, {{"cq.json", R"({"14":"DL*"})"}}), "its entry cq.json" + form},
      {"no CQ zone", "zones", MakePack("zones", "222", 12000, {{"cq.json", "{}"}}), "its entry cq.json" + form},
      {"no ITU zone's entities", "zones", MakePack("zones", "222", 12000, {{"itu_dx.json", "{}"}}),
       "its entry itu_dx.json" + form},
      {"KRV members an object", "krvmdb2", MakePack("krvmdb2", "222", 12000, {{"Award.json", "{}"}}), "its entry Award.json" + form},
      {"managers a list", "krvmdb2", MakePack("krvmdb2", "222", 12000, {{"manager.json", "[]"}}), "its entry manager.json" + form},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string good = MakePack(c.kind, "111");
    PutLocal(c.kind, good);
    srv.Put(std::string("/download/") + c.kind + ".zBin", c.served);
    std::string why;
    // The third argument receives the reason, which is compared word for word because it becomes
    // part of what the user reads.
    EXPECT_EQ(DownloadDataPack(3, c.kind, &why), PackDownload_Refused);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(Local(c.kind), good);
    // The known version must go on describing the pack that is still on disk, not the one that was
    // refused.
    EXPECT_EQ(PackDate(c.kind), "111");
  }
}

// Closing the window that shows the progress ends a download the server drags
// out; the close request is still there for the main loop afterwards.
TEST_F(DataPack, ClosingTheProgressWindowCancelsTheDownload) {
  srv.Put("/download/awdn.zBin", MakePack("awdn", "222", 600000));  // 300 s at the trickle's pace
  srv.Script({{"/download/awdn.zBin", {{"trickle", 2000}, {"only", "GET"}}}});
  // A floor below the trickle: only the user ends this transfer.
  SiteConfig_Reload(srv.WriteConfig({{"NetLowSpeedBytesPerSecond", 10}, {"NetLowSpeedSeconds", 60}}));
  std::string good = MakePack("awdn", "111");
  for (int window : {3, 0}) {
    PutLocal("awdn", good);
    // The close event is queued before the call, because the download does not return to the test
    // until it has ended.
    PostEvent(Event_CloseWindow, window);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(DownloadDataPack(window, "awdn"), PackDownload_Cancelled) << window;
    // Far below the trickle's 300 s, far above a loaded machine's slowest run.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(120)) << window;
    EXPECT_EQ(Local("awdn"), good) << window;
    EXPECT_EQ(ProgramState->AwardDate, "111") << window;
    bool closeQueued = false;
    // Empties the whole queue and notes whether the close event for this window was still in it.
    // Draining it also keeps events of the first round out of the second.
    for (int kind; (kind = WindowEvent()) != Event_None;)
      closeQueued |= kind == Event_CloseWindow && EventWindow() == window;
    EXPECT_TRUE(closeQueued) << window;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DataPack, NoServerGivesZeroWithoutMessage) {
  SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", {"127.0.0.1:1"}}}));
  std::string good = MakePack("krvmdb2", "5");
  PutLocal("krvmdb2", good);
  // An unreachable server is told apart from a broken transfer: the result is None, not Failed,
  // and the user sees no message.
  EXPECT_EQ(DownloadDataPack(3, "krvmdb2"), PackDownload_None);
  EXPECT_EQ(Local("krvmdb2"), good);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DataPack, UnknownPackNameTransfersNothing) {
  // Names are matched exactly, including case, before any request is made. A name with a path in
  // it therefore reaches neither the server nor the data folder.
  EXPECT_EQ(DownloadDataPack(3, "../zones"), PackDownload_None);
  EXPECT_EQ(DownloadDataPack(3, "Zones"), PackDownload_None);
  EXPECT_TRUE(srv.Requests().empty());
}

TEST_F(DataPack, MemberPackWritesDbDateAndTitle) {
  std::string pack = MakePack("krvmdb2", "1733500000");
  srv.Put("/download/krvmdb2.zBin", pack);
  // The file holds other keys and an older SW_Version to show that only DB_Date is rewritten. The
  // title takes its version from the program, so it reads 2.7.32 while the file keeps 2.7.30.
  standin::WriteFile(Paths->SettingsFile, R"({"DB_Date":"1","SW_Version":"2.7.30","User":"DL1ABC","TVE":1})");
  EXPECT_EQ(DownloadDataPack(0, "krvmdb2"), PackDownload_Replaced);
  EXPECT_EQ(ProgramState->UED, "1733500000");
  nlohmann::json doc = nlohmann::json::parse(standin::ReadFile(Paths->SettingsFile));
  EXPECT_EQ(doc["DB_Date"], "1733500000");
  EXPECT_EQ(doc["User"], "DL1ABC");
  EXPECT_EQ(doc["SW_Version"], "2.7.30");
  EXPECT_EQ(GetWindowTitle(0), "Trophycheck (64) V2.7.32 (" + FormatDateText(1733500000) + ") DL1ABC");
  EXPECT_EQ(GetStatusBarText(405, 2), "");
}

TEST_F(DataPack, MemberPackAtStartUpLeavesTheTitle) {
  srv.Put("/download/krvmdb2.zBin", MakePack("krvmdb2", "1733500000"));
  standin::WriteFile(Paths->SettingsFile, R"({"DB_Date":"1"})");
  SetWindowTitle(0, "main");
  // With window 3 the date is still saved, but the main window's title is left alone; the test
  // before this one passes 0 and gets a new title.
  EXPECT_EQ(DownloadDataPack(3, "krvmdb2"), PackDownload_Replaced);
  EXPECT_EQ(nlohmann::json::parse(standin::ReadFile(Paths->SettingsFile))["DB_Date"], "1733500000");
  EXPECT_EQ(GetWindowTitle(0), "main");
}

TEST_F(DataPack, MemberPackWithoutAnnouncedLengthLeavesDbDate) {
  srv.Put("/download/krvmdb2.zBin", MakePack("krvmdb2", "1733500000"));
  srv.Script({{"/download/krvmdb2.zBin", {{"no_length", true}}}});
  standin::WriteFile(Paths->SettingsFile, R"({"DB_Date":"1"})");
  EXPECT_EQ(DownloadDataPack(0, "krvmdb2"), PackDownload_Replaced);
  EXPECT_EQ(ProgramState->UED, "1733500000");
  // Without an announced length the pack is replaced and the version in memory moves on, but the
  // settings file keeps its old date, so the two differ after such a download.
  EXPECT_EQ(nlohmann::json::parse(standin::ReadFile(Paths->SettingsFile))["DB_Date"], "1");
}

TEST_F(DataPack, MissingSettingsFileIsCreatedWithDbDate) {
  srv.Put("/download/krvmdb2.zBin", MakePack("krvmdb2", "1733500000"));
  // No settings file is written beforehand. Storing the date has to create one that also holds the
  // other settings, not just DB_Date.
  EXPECT_EQ(DownloadDataPack(3, "krvmdb2"), PackDownload_Replaced);
  nlohmann::json doc = nlohmann::json::parse(standin::ReadFile(Paths->SettingsFile));
  EXPECT_EQ(doc["DB_Date"], "1733500000");
  EXPECT_TRUE(doc.contains("SW_Version"));
  EXPECT_TRUE(doc.contains("HideAceInstall"));
}

}  // namespace
