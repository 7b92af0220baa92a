// Saves pictures of the program's windows for a reviewer without a desktop:
// the main window as it opens, the start page of a selected club, the result
// panel of the sample log (summary and a category opened), its statistics
// window and the tree of one continent, its grid maps (the regional map of
// RGSPA), the world map of WGA for a generated log at both zoom levels, and the About window
// after its credits have scrolled a while; the profile window on its club-number tab, the
// FT8DMC World row, the My awards window, and the summary of a check made after a profile
// save. It prints where the windows opened over the main window. tools/screenshot runs it
// under Xvfb; message boxes are answered and outside programs are not started.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "LogGenerator.h"
#include "app/Main.h"
#include "app/MainLoop.h"
#include "controls/TabBar.h"
#include "core/gui/Workers.h"
#include "platform/gui/Requesters.h"
#include "ui/LogSources.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/Process.h"
#include "platform/gui/Gui.h"
#include "controls/TreeControl.h"
#include "core/Utilities.h"
#include "ui/Credits.h"
#include "ui/Statistics.h"
#include "ui/GridMaps.h"
#include "profile/Profile.h"
#include "profile/ProfileWindow.h"
#include "ui/Windows.h"

namespace {

void SawBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "screenshot: message box \"%s\": %s\n", title.c_str(), text.c_str());
}

bool NoStart(const std::vector<std::string>& argv) {
  std::fprintf(stderr, "screenshot: not started: %s\n", argv.empty() ? "" : argv[0].c_str());
  return true;
}

void Wait(int ms) { Gui_PumpUntil([] { return false; }, ms); }

// The main loop for a while, as the program runs it (it routes the profile window's gadgets).
void Turns(int ms) {
  for (int elapsed = 0; elapsed < ms; elapsed += 10) MainLoop_Turn(10);
}

// Where a window opened: its centre against the main window's.
void SayWhere(const char* name, int window) {
  const int dx = WindowX(window) + WindowWidth(window) / 2 - (WindowX(Window_Main) + WindowWidth(Window_Main) / 2);
  const int dy = WindowY(window) + WindowHeight(window) / 2 - (WindowY(Window_Main) + WindowHeight(Window_Main) / 2);
  std::printf("%s: %d x %d, centre %+d %+d from the main window's\n", name, WindowWidth(window), WindowHeight(window),
              dx, dy);
}

// The item of a result bar whose text starts with text; -1 when none.
int ItemStartingWith(int bar, const std::string& text) {
  for (int i = 0; i < TabBar_CountItems(bar); ++i)
    if (TabBar_GetItemText(bar, i).rfind(text, 0) == 0) return i;
  return -1;
}

bool Save(const std::string& folder, const std::string& name, int window) {
  const std::string path = folder + "/" + name;
  if (!IsWindow(window) || !Gui_GrabWindowPNG(window, path)) {
    std::fprintf(stderr, "screenshot: %s not saved (window %d)\n", name.c_str(), window);
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// Opens a log the way the toolbar does and turns the main loop until its results show.
bool CheckLog(const std::string& path) {
  if (UserData->RazE.empty()) UserData->RazE = UserData->ZizIreri = "DL9QXZ";
  Requester_Script(true);
  Requester_PushAnswer(path);
  OpenLog(LogType_Adif);
  Requester_Script(false);
  bool shown = false;
  for (int turns = 0; turns < 12000 && !(shown && !Worker_AnyAlive()); ++turns) {
    MainLoop_Turn(10);
    shown = shown || CurrentEvent == Event_ShowResults;
  }
  Wait(300);
  return shown;
}

// Selects item position of a result bar as a click does.
void SelectResultItem(int bar, int position) {
  TabBar_SetState(bar, position);
  PostEvent(Event_Gadget, Window_Main, bar, TabBarEvent_Selected, position);
  Wait(300);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: trophycheck-screenshot OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  Gui_AnswerMessageBoxesForTests(SawBox);
  Process_SetRunner(NoStart);
  if (!StartProgram()) return 1;
  Wait(1500);
  bool ok = true;
  // Without a profile the program asks for one first and keeps the main window hidden.
  if (IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData)) {
    ok &= Save(out, "profile.png", Window_UserData);
    HideWindow(Window_UserData, true);
    HideWindow(Window_Main, false);
    Wait(500);
  }
  ok &= Save(out, "main-window.png", Window_Main);
  // The profile window on its club-number tab.
  PostEvent(Event_Menu, Window_Main, Menu_UserData);
  Turns(500);
  if (IsWindow(Window_UserData)) {
    SetGadgetState(Gadget_UserPanel, 1);
    Wait(300);
    ok &= Save(out, "profile-numbers.png", Window_UserData);
    SayWhere("profile window", Window_UserData);
    Gui_ClickForTests(Gadget_Cancel);
    Turns(500);
  }
  SelectClub(Club_KRV);
  Wait(500);
  ok &= Save(out, "start-page-club.png", Window_Main);
  if (CheckLog(TC_SAMPLE_LOG)) {
    ok &= Save(out, "result-panel.png", Window_Main);
    // The first category of KRV's bar (after the summary) opens its row.
    for (int i = 1; i < TabBar_CountItems(Gadget_ResultFirst + Club_KRV); ++i)
      if (TabBar_GetItemData(Gadget_ResultFirst + Club_KRV, i) < 0) {
        SelectResultItem(Gadget_ResultFirst + Club_KRV, i);
        break;
      }
    ok &= Save(out, "result-panel-category.png", Window_Main);
    // Statistics of all members, then Europe's tree with its first entity opened.
    ProgramState->swl = 0;
    BuildStatisticsWindow();
    Wait(300);
    ok &= Save(out, "statistics.png", Window_Statistics);
    BuildContinentStatisticsWindow(LangText("[statistics]_europe"));
    SayWhere("continent statistics", Window_ContinentStatistics);
    if (ct_main* tree = TreeViewEx_OfWindow(Window_ContinentStatistics); tree && !tree->childs.empty()) {
      tree->childs.front()->status = 1;
      TreeViewEx_Redraw(tree, 0);
    }
    Wait(300);
    ok &= Save(out, "continent-statistics.png", Window_ContinentStatistics);
    CloseWindow(Window_ContinentStatistics);
    HideWindow(Window_Statistics, true);
    SetGadgetData(Gadget_GridMap, 115);
    OpenGridMapForAward();
    Wait(300);
    ok &= Save(out, "grid-map-rgspa.png", Window_GridMap);
    HideWindow(Window_GridMap, true);
  } else {
    std::fprintf(stderr, "screenshot: the sample log showed no results\n");
    ok = false;
  }
  // The sample log has no locators: the world map of WGA for a generated log with many.
  const std::string generated = out + "/generated.adi";
  {
    std::ofstream log(generated, std::ios::binary);
    loggen::WriteLog(log, 3000);
  }
  if (CheckLog(generated)) {
    OpenGridMapLargeWindow(0);
    Wait(300);
    ok &= Save(out, "grid-map-world.png", Window_GridMapLarge);
    Gui_ClickForTests(Gadget_GridMapZoomIn);
    Wait(500);
    ok &= Save(out, "grid-map-world-zoomed.png", Window_GridMapLarge);
    CloseWindow(Window_GridMapLarge);
    // FT8DMC's World row: the new awards of the summary carry their mark here too.
    SelectClub(Club_FT8DMC);
    Wait(300);
    const int ft8 = Gadget_ResultFirst + Club_FT8DMC;
    if (const int world = ItemStartingWith(ft8, LangText("[statistics]_world")); world >= 0) {
      SelectResultItem(ft8, world);
      ok &= Save(out, "result-panel-ft8dmc-world.png", Window_Main);
      // One row deeper, then a profile save: the next check's summary starts under the club's bar.
      const int row2 = static_cast<int>(-TabBar_GetItemData(ft8, world));
      for (int i = 0; i < TabBar_CountItems(row2); ++i)
        if (TabBar_GetItemData(row2, i) < 0) {
          SelectResultItem(row2, i);
          break;
        }
      ok &= Save(out, "result-panel-two-rows.png", Window_Main);
      std::printf("result editor at y %d two rows down\n", GadgetY(Gadget_ResultEditor));
    } else {
      std::fprintf(stderr, "screenshot: FT8DMC has no World row\n");
      ok = false;
    }
    PostEvent(Event_Menu, Window_Main, Menu_MyAwards);
    Turns(500);
    ok &= Save(out, "my-awards.png", Window_MyAwards);
    SayWhere("my awards", Window_MyAwards);
    CloseWindow(Window_MyAwards);
    PostEvent(Event_Menu, Window_Main, Menu_UserData);
    Turns(500);
    Gui_TypeForTests(Gadget_CallSign, "DL9QXZ");
    Turns(300);
    SetActiveGadget(Gadget_FullName);  // leaving the call-sign field checks the call
    Turns(300);
    Gui_TypeForTests(Gadget_FullName, "Quinn Example");
    Gui_TypeForTests(Gadget_Email, "quinn@example.org");
    Turns(300);
    Gui_ClickForTests(Gadget_Save);
    Turns(1000);
    std::printf("after the profile save: %s, result editor at y %d\n",
                IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData) ? "profile window still open" : "saved",
                GadgetY(Gadget_ResultEditor));
    if (IsWindow(Window_UserData) && !IsWindowHidden(Window_UserData)) {
      Gui_ClickForTests(Gadget_Cancel);
      Turns(500);
    }
    SelectClub(Club_FT8DMC);
    if (CheckLog(generated)) ok &= Save(out, "summary-after-profile-save.png", Window_Main);
    std::printf("result editor at y %d after a profile save and a new check\n", GadgetY(Gadget_ResultEditor));
  } else {
    std::fprintf(stderr, "screenshot: the generated log showed no results\n");
    ok = false;
  }
  std::remove(generated.c_str());
  // A language the server has no file for: the message says why (printed by SawBox).
  for (const LanguageEntry& l : Lists->AllLanguages)
    if (l.Code == "fr") {
      const int id = static_cast<int>(l.MenuId);
      Gui_ChooseMenuItemForTests(PopupMenu_Language, id);
      Turns(1500);
      break;
    }
  // Applying a profile fills the credits; without one they are filled here.
  if (Lists->CreditLines.empty()) FillCreditsList();
  BuildAboutWindow();
  Wait(300);
  ok &= Save(out, "about.png", Window_About);
  Wait(4000);
  ok &= Save(out, "about-scrolled.png", Window_About);
  ShutDownProgram();
  return ok ? 0 : 1;
}
