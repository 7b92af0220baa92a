// Gadget events the main loop handles itself (offscreen platform).
#include "../core/TestHome.h"
#include "platform/Process.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "app/GadgetHandlers.h"
#include "core/gui/GuiRecords.h"
#include "profile/Profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::vector<std::string>> g_started;

// Status of one award in the profile file as stored (-1: no file or no entry).
int64_t StoredStatus(const std::string& club, const std::string& award) {
  _userdata_ stored;
  if (ReadUserProfileFile(UserData->RazE, stored) != 1) return -1;
  const auto group = stored.Status.find(club);
  if (group == stored.Status.end()) return -1;
  const auto entry = group->second.ex.find(award);
  return entry == group->second.ex.end() ? -1 : entry->second.Status;
}
// The next event that is no window activation: the offscreen platform reports
// the activation of freshly opened windows whenever it gets round to it.
int NextEventButActivation() {
  int event = WindowEvent();
  while (event == Event_ActivateWindow) event = WindowEvent();
  return event;
}
bool Started(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

class GadgetHandlers : public ::testing::Test {
 protected:
  TestHome env;
  void SetUp() override {
    env.Start();
    Gui_ResetForTests();
    Requester_Script(true);
    g_started.clear();
    UserData->RazE = "DL1ABC";
    Process_SetRunner(Started);
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(20));
    Dictionaries->LangTexts["[statistics]_asia"] = "Asia";
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    Requester_Script(false);
    Gui_ResetForTests();
    env.Stop();
  }
  static void OpenFilterWindow(std::initializer_list<int> boxes) {
    ASSERT_TRUE(OpenWindow(Window_AwardFilter, 0, 0, 300, 200, "Filter"));
    for (int box : boxes) CheckBoxGadget(box, 0, 0, 50, 20, "");
  }
};

TEST_F(GadgetHandlers, AwardFilterBoxToggledTwiceRestoresEverything) {
  UserData->Status["1"].ex["CDG-WAC"] = {700, 0, 11};
  UserData->Status["4"].ex["YB-X"] = {700, 1, 3};      // the same gadget in another club's tab
  UserData->Status["9"].ex["FT4-Y"] = {701, 0, 5000};  // an index outside the table
  UserData->Status["x"].ex["Odd"] = {701, 0, 1};       // a club key that is no number
  UserData->krvcdg = -1;
  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);
  OpenFilterWindow({700, 701});
  HandleGadgetEvent(Window_AwardFilter, 700, EventType_LeftClick);
  EXPECT_EQ(UserData->Status["1"].ex["CDG-WAC"].Status, 1);
  EXPECT_EQ(Clubs->AwardPanels[1][11].check, 1);
  EXPECT_EQ(UserData->Status["4"].ex["YB-X"].Status, 0);
  EXPECT_EQ(Clubs->AwardPanels[4][3].check, 0);
  EXPECT_EQ(StoredStatus("1", "CDG-WAC"), 1);  // the saved profile follows every group that holds the box
  EXPECT_EQ(StoredStatus("4", "YB-X"), 0);
  HandleGadgetEvent(Window_AwardFilter, 700, EventType_LeftClick);
  EXPECT_EQ(UserData->Status["1"].ex["CDG-WAC"].Status, 0);
  EXPECT_EQ(Clubs->AwardPanels[1][11].check, 0);
  EXPECT_EQ(Clubs->AwardPanels[4][3].check, 1);
  EXPECT_EQ(StoredStatus("1", "CDG-WAC"), 0);
  EXPECT_EQ(StoredStatus("4", "YB-X"), 1);

  UserData->RazE = "DL2XYZ";  // a profile never saved keeps the change in memory
  HandleGadgetEvent(Window_AwardFilter, 701, EventType_LeftClick);
  EXPECT_EQ(UserData->Status["9"].ex["FT4-Y"].Status, 1);
  EXPECT_EQ(UserData->Status["x"].ex["Odd"].Status, 1);
  EXPECT_EQ(Clubs->AwardPanels[0][1].check, 0);
  EXPECT_EQ(StoredStatus("9", "FT4-Y"), -1);
  // Focus changes and other windows toggle nothing.
  HandleGadgetEvent(Window_AwardFilter, 701, EventType_LostFocus);
  HandleGadgetEvent(Window_Main, 701, EventType_LeftClick);
  EXPECT_EQ(UserData->Status["9"].ex["FT4-Y"].Status, 1);
}

// A continent button opens the continent's window, whose title names it.
TEST_F(GadgetHandlers, ContinentButtonsOnlyWithTheTreeControl) {
  delete GuiMetrics;  // the window's tree takes the metrics start-up makes
  GuiMetrics = CreateGuiMetrics();
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 600, 400, "Main"));
  Dictionaries->LangTexts["[statistics]_statisticsfor"] = "Statistics for";
  HandleGadgetEvent(Window_Statistics, 486, EventType_LeftClick);
  ASSERT_TRUE(IsWindow(Window_ContinentStatistics));
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "Statistics for Asia");
  HandleGadgetEvent(Window_Statistics, 489, EventType_LeftClick);  // no text: an empty title
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "Statistics for ");
  ProgramState->TVE = 1;
  HandleGadgetEvent(Window_Statistics, 487, EventType_LeftClick);
  EXPECT_EQ(GetWindowTitle(Window_ContinentStatistics), "Statistics for ");
  CloseWindow(Window_ContinentStatistics);
  HandleGadgetEvent(Window_Statistics, 486, EventType_LeftClick);
  EXPECT_FALSE(IsWindow(Window_ContinentStatistics));
}

TEST_F(GadgetHandlers, QuestionNoDisablesApplyAndClosesTheQuestion) {
  ASSERT_TRUE(OpenWindow(Window_Main, 0, 0, 300, 200, "Main"));
  ButtonGadget(Gadget_Apply, 0, 0, 50, 20, "Apply");
  ASSERT_TRUE(OpenWindow(Window_AwardCheckQuestion, 0, 0, 300, 200, "Question"));
  // Long enough that the countdown never fires before the close event on a loaded machine.
  AddWindowTimer(Window_AwardCheckQuestion, Timer_QuestionCountdown, 60000);
  HandleGadgetEvent(Window_AwardCheckQuestion, 502, EventType_LeftClick);
  EXPECT_TRUE(IsGadgetDisabled(Gadget_Apply));
  ASSERT_EQ(NextEventButActivation(), Event_CloseWindow);
  EXPECT_EQ(EventWindow(), Window_AwardCheckQuestion);
  EXPECT_EQ(EventGadget(), 502);
  HandleGadgetEvent(Window_Thanks, Gadget_ThanksClose, EventType_LeftClick);
  ASSERT_EQ(NextEventButActivation(), Event_CloseWindow);
  EXPECT_EQ(EventWindow(), Window_Thanks);
}

TEST_F(GadgetHandlers, AboutMailLinkCarriesTheSystemLines) {
  ProgramState->OSVersion = "Debian GNU/Linux 13, 64-bit (6.12) - Workstation - ";
  ProgramState->UED = "1714521600";
  UserData->logprogramid = 1;
  HandleGadgetEvent(Window_About, 506, EventType_LeftClick);
  ASSERT_EQ(g_started.size(), 1u);
  ASSERT_EQ(g_started[0].size(), 2u);
  EXPECT_EQ(g_started[0][0], "xdg-open");
  const std::string& link = g_started[0][1];
  const std::string head = "mailto:support@example.invalid?subject=%5BTRCK%5D%20Bug%20report&body=%0D%0A%0D%0A%2A%2A%2A%20Trophycheck%20%2864%29%20V2.7.32%20%2801%20May%202024%2000%3A00%29%0D%0A";
  EXPECT_EQ(link.substr(0, head.size()), head);
  EXPECT_NE(link.find("%2A%2A%2A%20Log%20type%3A%201%0D%0A"), std::string::npos) << link;
  EXPECT_NE(link.find("%20RAM"), std::string::npos) << link;
  EXPECT_EQ(link.find("%0D%0A", link.size() - 6), std::string::npos);  // no line break at the end
  EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);  // the body adds no header
}

}  // namespace
