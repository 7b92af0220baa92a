// End to end: the sample log opened through the main window on the sample
// packs; the check ends in the result panel with the classes it reached.
#include "UiTestEnv.h"

#include "../../tools/LogGenerator.h"
#include "../fixtures/sample-data/SamplePacks.h"
#include "app/MainLoop.h"
#include "catalogue/Catalogue.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "core/gui/Workers.h"
#include "ui/LogSources.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The sample log opened through the main window on the sample packs, checked to the result panel.
struct SampleLogTest : UiTest {
  void TearDown() override {
    if (ProgramState->ldb) CloseCheckDatabase(true);
    UiTest::TearDown();
  }
  bool CheckLog(const std::string& log) {
    const std::string conf = TC_SOURCE_DIR "/trophycheck.conf.sample";
    dir.Load(conf);  // the packs' site settings; the records start anew
    const std::string data = (dir.root / "packs").string() + "/";
    if (!BuildSamplePacks(data, TC_ZBIN, conf)) return false;
    Paths->DataDir = data;
    UserData->RazE = UserData->ZizIreri = "DL9QXZ";
    UserData->krvcdg = Club_CDG;
    UserData->checked.fill(1);
    std::vector<std::string> unread;
    ImportAwardData(0, &unread);
    EXPECT_TRUE(unread.empty());
    FilePictures();
    BuildMainWindow();
    Requester_PushAnswer(log);
    OpenLog(LogType_Adif);
    bool shown = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!(shown && !Worker_AnyAlive()) && std::chrono::steady_clock::now() < end) {
      MainLoop_Turn(10);
      shown = shown || CurrentEvent == Event_ShowResults;
    }
    Worker_StopAll();
    return shown;
  }
};

TEST_F(SampleLogTest, SampleLogShowsItsClassesInThePanel) {
  ASSERT_TRUE(CheckLog(TC_FIXTURES "/sample-log.adi"));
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
}

// What the summary of each club calls new carries the new-award mark on the
// club's bars, and every marked award item is called new there (its own code,
// or the word of the family whose marked item opens its bar); a sanctioned
// award keeps its mark without being reported. A generated log reaches classes
// in most clubs.
TEST_F(SampleLogTest, SummaryNewsAndMarkedItemsAgree) {
  const std::string log = (dir.root / "generated.adi").string();
  {
    std::ofstream out(log, std::ios::binary);
    loggen::WriteLog(out, 1500);
  }
  ASSERT_TRUE(CheckLog(log));
  const std::string head = "**** YOU HAVE WORKED NEW ", tail = " AWARDS ****";
  int reported = 0, marked = 0;
  for (int club = 0; club < ClubCount; ++club) {
    SCOPED_TRACE(Clubs->ClubCodes[static_cast<size_t>(club)].code);
    const std::string& summary = Clubs->AwardPanels[static_cast<size_t>(club)][0].Text["0"];
    std::set<std::string> news;
    if (const size_t from = summary.find(head); from != std::string::npos) {
      const size_t to = summary.find(tail, from);
      ASSERT_NE(to, std::string::npos);
      std::stringstream list(summary.substr(from + head.size(), to - from - head.size()));
      for (std::string word; std::getline(list, word, ',');) news.insert(word);
    }
    // The club's items: text by bar, and the bar each category or group item opens.
    std::set<std::string> texts;
    std::map<int, std::string> opener;
    for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g)
      for (int i = 0; i < TabBar_CountItems(g); ++i) {
        if (TabBar_GetItemData2(g, i) != club) continue;
        texts.insert(TabBar_GetItemText(g, i));
        if (TabBar_GetItemData(g, i) < 0) opener[static_cast<int>(-TabBar_GetItemData(g, i))] = TabBar_GetItemText(g, i);
      }
    for (const std::string& word : news) {
      EXPECT_TRUE(texts.count(word + "*")) << word << " is new but no item shows it marked";
      ++reported;
    }
    for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g)
      for (int i = 0; i < TabBar_CountItems(g); ++i) {
        const int64_t award = TabBar_GetItemData(g, i);
        const std::string text = TabBar_GetItemText(g, i);
        if (TabBar_GetItemData2(g, i) != club || award < 10 || text.empty() || text.back() != '*') continue;
        ++marked;
        const std::string code = text.substr(0, text.size() - 1);
        const std::string family = opener.count(g) ? opener[g] : std::string();
        const bool byFamily = !family.empty() && family.back() == '*' && news.count(family.substr(0, family.size() - 1));
        const bool sanctioned = Clubs->AwardPanels[static_cast<size_t>(club)][static_cast<size_t>(award)].new_ ==
                                PanelNew_Sanctioned;
        EXPECT_TRUE(news.count(code) || byFamily || sanctioned) << code << " is marked but the summary does not call it new";
      }
  }
  // The sample log brings news in several clubs: the comparison is not empty.
  EXPECT_GT(reported, 10);
  EXPECT_GE(marked, reported);
}

}  // namespace
