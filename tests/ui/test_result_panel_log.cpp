// End to end: the sample log opened through the main window on the sample
// packs; the check ends in the result panel with the classes it reached.
#include "UiTestEnv.h"

#include "../fixtures/sample-data/SamplePacks.h"
#include "app/MainLoop.h"
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "ui/LogSources.h"
#include "ui/ResultActions.h"

#include <chrono>
#include <filesystem>

namespace {

TEST_F(UiTest, SampleLogShowsItsClassesInThePanel) {
  const std::string conf = TC_SOURCE_DIR "/trophycheck.conf.sample";
  dir.Load(conf);  // the packs' site settings; the records start anew
  const std::string data = (dir.root / "packs").string() + "/";
  ASSERT_TRUE(BuildSamplePacks(data, TC_ZBIN, conf));
  Paths->DataDir = data;
  UserData->RazE = UserData->ZizIreri = "DL9QXZ";
  UserData->krvcdg = Club_CDG;
  UserData->checked.fill(1);
  std::vector<std::string> unread;
  ImportAwardData(0, &unread);
  ASSERT_TRUE(unread.empty());
  FilePictures();
  Ui_Hooks.OnResultTabs = OnResultTabs;
  BuildMainWindow();
  LogSource_Hooks.SetToolbarBusy = SetToolbarBusy;
  Requester_PushAnswer(TC_FIXTURES "/sample-log.adi");
  OpenLog(LogType_Adif);
  bool shown = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!(shown && !Worker_AnyAlive()) && std::chrono::steady_clock::now() < end) {
    MainLoop_Turn(10);
    shown = shown || CurrentEvent == Event_ShowResults;
  }
  Worker_StopAll();
  ASSERT_TRUE(shown);
  // CDG reached its DX entities (5) and three continents: both on the club's bar, the summary shown.
  std::string bar;
  for (int i = 0; i < TabBar_CountItems(Gadget_ResultFirst + Club_CDG); ++i)
    bar += TabBar_GetItemText(Gadget_ResultFirst + Club_CDG, i) + "|";
  EXPECT_EQ(bar, LangText("[tabs]_tabsum") + "|CDG-DXCA|CDG-WAC|");
  EXPECT_EQ(CurrentLogSource->TabStates[Club_CDG], "0;-1;-1;");
  EXPECT_FALSE(IsGadgetHidden(Gadget_ResultFirst + Club_CDG));
  EXPECT_NE(GetGadgetText(Gadget_ResultEditor).find("CDG-DXCA:           5 DX entities"), std::string::npos);
  // Every club has its summary item first.
  for (int club = 0; club < ClubCount; ++club) EXPECT_EQ(TabBar_GetItemData(Gadget_ResultFirst + club, 0), 0) << club;
  LogSource_Hooks = {};
  CloseCheckDatabase(true);
}

}  // namespace
