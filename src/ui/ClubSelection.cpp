// Selecting the club the main window works with: toolbar, title, club page,
// managers menu, and the club's results when a log has been checked. A club
// chosen while a check runs is taken at once, its windows with it; its results
// show when the check's do.
#include "ui/MainWindow.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "controls/TreeControl.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "core/gui/Workers.h"
#include "platform/InstalledSoftware.h"
#include "ui/ApplyAward.h"
#include "ui/AwardRequestWindow.h"
#include "ui/GridMaps.h"
#include "ui/MyAwardsWindow.h"
#include "ui/ResultActions.h"
#include "ui/Statistics.h"
#include "ui/Windows.h"

#include <cctype>
#include <string>

namespace {

// The membership number shown in the title: the selected club's own, else the KRV number.
struct TitleNumber {
  int club;
  std::string _userdata_::*number;
  const char* label;
};
const TitleNumber kTitleNumbers[] = {
    {Club_CDG, &_userdata_::CDGNr, " CDG#"},       {Club_NDG, &_userdata_::NDGNr, " NDG#"},
    {Club_BCS, &_userdata_::BCSNr, " BCS#"},       {Club_YB6DXC, &_userdata_::YB6DXCNr, " VA6_DAD/AR#"},
    {Club_FT8DMC, &_userdata_::FT8DMCNr, " FT8DMC#"}, {Club_ERC, &_userdata_::ERCNr, " ERC#"},
    {Club_AGB, &_userdata_::AGBNr, " AGB#"},       {Club_FT4DMC, &_userdata_::FT4DMCNr, " FT4DMC#"},
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void HideResultArea() {
  for (int g = Gadget_ResultFirst; g <= Gadget_WorkedGrids; ++g) HideGadget(g, true);
}

void ShowClubResults(int club) {
  HideResultArea();
  ResultEditorUnderFirstRow();
  std::string report;
  if (const panel* summary = AwardPanel(*Clubs, club, 0))
    if (const auto it = summary->Text.find("0"); it != summary->Text.end()) report = it->second;
  SetGadgetText(Gadget_ResultEditor, report);
  TabBar_SetState(Gadget_ResultFirst + club, 0);
  ResultButtonsOnSummary();
  for (int g : {Gadget_ResultFirst + club, Gadget_ResultEditor, Gadget_SaveResults, Gadget_OperatingTime})
    HideGadget(g, false);
  SetEditorCaret(Gadget_ResultEditor, 0);
}

void ShowClubPage() {
  const int star = ToolbarButtonNumber(Menu_Star);
  // A star with a tooltip carries the news of the last check: it stays.
  if (IBG_GetItemText(ProgramState->hTb, star, 1).empty()) {
    IBG_SetItemImage(ProgramState->hTb, static_cast<int>(ImageByName("Stargrey").Image), star);
    IBG_SetItemText(ProgramState->hTb, "", star, 1);
  }
  HideResultArea();
  HideGadget(Gadget_ClubLogo, false);
  HideGadget(Gadget_ClubPage, false);
  HideGadget(Gadget_ClubChooser, true);
}

}  // namespace

std::string ClubTitleSuffix(int club) {
  for (const TitleNumber& t : kTitleNumbers)
    if (t.club == club && !((*UserData).*t.number).empty()) return t.label + (*UserData).*t.number;
  if (!UserData->KRVNr.empty()) return " KRV#" + UserData->KRVNr;
  return "";
}

void FollowClubSelection() {
  CloseAwardRequestWindowOfOtherClub();
  CloseGridMapWindowsOfOtherClub();
  if (UserData->krvcdg >= 0 && UserData->krvcdg < ClubCount) {
    RefillMyAwardsWindow();
    RefillStatisticsWindows();
  } else {
    // No club selected (a profile save): they would show nothing.
    TreeViewEx_CloseWindow(Window_MyAwards);
    CloseStatisticsWindows();
  }
  KeepShownWindowButtonsOff();
}

int SelectClub(int club) {
  if (club < 0 || club >= ClubCount) return 0;  // menu ids and profiles name clubs 0..9 only
  if (PendingApplication->Club != club) WithdrawApplicationQuestion();
  UserData->krvcdg = club;
  // A check in hand keeps its busy buttons and export off; its end turns them on.
  if (!Worker_AnyAlive()) {
    SetToolbarBusy(0);
    SetToolbarButton(Menu_Export, ProgramState->ldbrows > 0 ? 0 : 1);
  }
  const std::string logo = LowerCase(Clubs->ClubCodes[static_cast<size_t>(club)].code) + "24";
  IBG_SetItemImage(ProgramState->hTb, static_cast<int>(ImageByName(logo).Image), ToolbarButtonNumber(Menu_SelectClub));
  // Google Earth serves the KRV maps only; not found, the button keeps its state.
  if (club != Club_KRV)
    SetToolbarButton(Menu_GoogleEarth, 1);
  else if (!GoogleEarth_Program().empty())
    SetToolbarButton(Menu_GoogleEarth, 0);
  SetGadgetCursor(Gadget_ClubLogo, Cursor_Default);
  SetCanvasPicture(Gadget_ClubLogo, ImageByName(std::to_string(club)).Image);
  SetWindowTitle(Window_Main, MainWindowTitle() + ClubTitleSuffix(club));
  SetGadgetText(Gadget_ClubNotice, club == Club_30MDG ? LangText("[start]_txtinfo5") : std::string());
  SetGadgetText(Gadget_ClubHint, LangText("[start]_txtinfo2") + "\n\n" + LangText("[start]_txtinfo3"));
  BuildManagersMenu();
  IBG_SetItemImage(ProgramState->hTb, static_cast<int>(UserData->imgNewAwards[static_cast<size_t>(club)]),
                   ToolbarButtonNumber(Menu_CheckMyAwards));
  Lists->WorkedRows.clear();
  // Until a check's results come the evaluation writes the award table, and
  // the rows counted are no results yet: the club page stands, and the result
  // panel shows this club's results. My awards and the statistics read neither
  // (the statistics take no worked rows before the results): they follow the
  // club at once, so that none acts for the club before.
  if (ProgramState->ldb && ProgramState->ldbrows > 0 && !Worker_CheckResultsDue())
    ShowClubResults(club);
  else
    ShowClubPage();
  FollowClubSelection();
  return 0;
}

void OnClubTileClick() {
  const int gadget = EventGadget();
  if (gadget >= Gadget_ClubTileFirst && gadget < Gadget_ClubTileFirst + ClubCount)
    SelectClub(gadget - Gadget_ClubTileFirst);
}
