#pragma once
// A clean program state for the network client: global records in a private
// folder, the stand-in server with its HTTP proxy, the splash and main
// windows with their progress gadgets, and scripted message boxes.
#include "net/ServerDownloads.h"

#include "core/DataPackKinds.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "core/GlobalRecords.h"
#include "Standin.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class NetTest : public ::testing::Test {
 protected:
  standin::Server srv;
  TempDataDir data;
  std::string conf;
  int packCount = 0;
  std::vector<std::string> serverArgs = {"--proxy"};  // a fixture may ask for more

  void SetUp() override {
    ASSERT_FALSE(standin::CertDir().empty()) << "openssl could not make a certificate";
    ASSERT_TRUE(srv.Start(serverArgs));
    conf = srv.WriteConfig();
    data.Create("net_data");
    data.Load(conf);
    Http_SetProxy("", "", "");
    Paths->DataDir = (data.root / "data/").string();
    Paths->LanguageDir = Paths->DataDir + "language/";
    Paths->TempDir = (data.root / "tmp/").string();
    Paths->SettingsFile = Paths->DataDir + "Trophycheck.json";
    for (const auto& d : {Paths->DataDir, Paths->LanguageDir, Paths->TempDir}) std::filesystem::create_directories(d);
    ProgramState->SWV = "2.7.32";
    ProgramState->title = "Trophycheck (64) V";
    UserData->RazE = "DL1ABC";
    for (const char* key : {"[windows]_winerror", "[windows]_wininfo", "[messages]_msgnoinet",
                            "[messages]_msgnoserver", "[messages]_msgcrc32", "[messages]_msgcrc322",
                            "[messages]_msgupok"})
      Dictionaries->LangTexts[key] = std::string(key).substr(std::string(key).find('_') + 1);
    Dictionaries->LangTexts["[messages]_msgcheckfiles"] = "Checking %s";
    HeaderInfo = HttpHeaderInfo{};
    Gui_ResetForTests();
    Requester_Script(true);
    Requester_Asked();
    // Splash window: bar 0, text line 1. Main window: bar 2, status bar 405.
    OpenWindow(3, 0, 0, 300, 80, "splash", WindowFlag_BorderLess);
    ProgressBarGadget(0, 5, 5, 290, 10, 0, 100);
    TextGadget(1, 5, 20, 290, 20, "");
    OpenWindow(0, 0, 0, 600, 400, "main");
    ProgressBarGadget(2, 5, 5, 290, 10, 0, 100);
    CreateStatusBar(405, 0);
    AddStatusBarField(100);
    AddStatusBarField(100);
    AddStatusBarField(StatusField_Stretch);
  }

  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
    Http_SetProxy("", "", "");
    data.Stop();
  }

  // The least a required entry holds: the award table and the entity list one
  // record each with every field their records have, the zone outlines one
  // zone with its rings, the zones' entity lists one zone, the member pack's
  // lists no member, the rest empty objects.
  static std::string LeastEntry(std::string_view kind, std::string_view entry) {
    using Json = nlohmann::ordered_json;
    if (entry == "awdn.json") return Json(std::vector<std::vector<panel>>{{panel{}}}).dump();
    if (entry == "dxcc.json") return Json(std::vector<dxcc>{dxcc{}}).dump();
    if (entry == "cq.json" || entry == "itu.json") return Json(std::map<std::string, zones>{{"01", zones{}}}).dump();
    if (entry == "cq_dx.json" || entry == "itu_dx.json") return R"({"01":""})";
    return kind == "krvmdb2" && entry != "manager.json" ? "[]" : "{}";
  }

  // A data pack of a kind ("awdn", "zones", "krvmdb2") built by the zbin tool:
  // the entries its kind requires (LeastEntry, or the content given by name),
  // an entry "version" (when given) and incompressible filler so that the pack
  // is well above the reader's minimum.
  std::string MakePack(std::string_view kind, const std::string& version, size_t filler = 12000,
                       const std::map<std::string, std::string>& contents = {}) {
    std::string src = srv.dir + "/packsrc" + std::to_string(++packCount);
    std::filesystem::create_directories(src);
    for (const DataPackKind& k : DataPackKinds())
      if (kind == k.name)
        for (const DataPackEntry& entry : k.required) {
          const auto given = contents.find(entry.name);
          standin::WriteFile(src + "/" + entry.name, given == contents.end() ? LeastEntry(kind, entry.name) : given->second);
        }
    if (!version.empty()) standin::WriteFile(src + "/version", version);
    std::mt19937 rng(static_cast<unsigned>(packCount));
    std::string bytes(filler, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    standin::WriteFile(src + "/filler", bytes);
    std::string out = src + ".zBin";
    std::string cmd = "TROPHYCHECK_CONF='" + conf + "' '" + TC_ZBIN + "' write '" + out + "' '" + src + "' >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return standin::ReadFile(out);
  }

  // Paths of the logged requests, as "METHOD path".
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const auto& r : srv.Requests()) out.push_back(r["method"].get<std::string>() + " " + r["path"].get<std::string>());
    return out;
  }

  // Texts of the message boxes shown since the last call.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& r : Requester_Asked())
      if (r.kind == "message") out.push_back(r.title + "|" + r.text + "|" + std::to_string(r.style));
    return out;
  }
};
