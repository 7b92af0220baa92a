#pragma once
// The program in a private home against the stand-in application server over
// HTTPS: the site configuration names the server, its site holds the packs and
// the language files, and the requesters are scripted.
#include "../net/Standin.h"
#include "app/MainLoop.h"
#include "core/GlobalRecords.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"

#include "../core/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramWithServer : ::testing::Test {
  TestHome env;
  standin::Server srv;
  std::vector<std::string> serverArgs;  // more arguments of the stand-in server
  std::string conf;                     // the site configuration the program reads

  // The certificate is made once in the system temp folder, outside any test
  // home, for every suite of the process, and removed when the process ends.
  static void SetUpTestSuite() {
    static const bool once = [] {
      standin::CertDir();
      std::atexit([] {
        std::error_code ec;
        if (!standin::CertDir().empty()) std::filesystem::remove_all(standin::CertDir(), ec);
      });
      return true;
    }();
    (void)once;
  }

  void SetUp() override {
    ASSERT_FALSE(standin::CertDir().empty()) << "openssl could not make a certificate";
    env.Start();
    ASSERT_TRUE(srv.Start(serverArgs));
    conf = srv.WriteConfig({{"ApplicationServerHosts", std::vector<std::string>(6, srv.Host())}});
    setenv("TROPHYCHECK_CONF", conf.c_str(), 1);
    SiteConfig_Reload(conf);
    ASSERT_TRUE(BuildSite());
    Gui_ResetForTests();
    Requester_Script(true);
    Shell_Services = DefaultShellServices();
  }
  // The sample log opened from the log-type menu; true when its check ran to its results.
  static bool CheckSampleLog() {
    UserData->RazE = UserData->ZizIreri = "DL9ZZZ";  // the operator, as the profile window leaves them
    UserData->checked[0] = 1;  // the online award check has run: its boxes would take the file's answer
    Requester_PushAnswer(TC_FIXTURES "/sample-log.adi");
    PostEvent(Event_Menu, Window_Main, 61);  // "ADIF (*.adi*)"
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);  // only a hang
    while (std::chrono::steady_clock::now() < end) {
      MainLoop_Turn(10);
      if (CurrentEvent == Event_ShowResults) return true;
      if (CurrentEvent == Event_NoQsos) return false;
    }
    return false;
  }

  // Fills the server's site (packs of the current time's version with the
  // sample data's entities, version record, language files); built anew
  // later, it names newer packs.
  bool BuildSite() const {
    const std::string site = "TROPHYCHECK_CONF='" + conf + "' '" TC_TOOLS_DIR "/standin-site' --sample-entities '" + srv.Root() +
                             "' " + srv.Host() + " >/dev/null 2>&1";
    return std::system(site.c_str()) == 0;
  }
  // How often the server was asked for line ("GET /download/reri.json").
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& r : srv.Requests())
      if (r["method"].get<std::string>() + " " + r["path"].get<std::string>() == line) ++n;
    return n;
  }
  void TearDown() override {
    Requester_Script(false);
    Gui_ResetForTests();
    srv.Stop();
    env.Stop();
  }
};
