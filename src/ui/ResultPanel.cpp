// The frame of the result panel around the per-club layouts.
#include "ui/ResultPanel.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/Format.h"
#include "platform/gui/Gui.h"
#include "profile/Profile.h"
#include "ui/AwardItems.h"
#include "ui/Images.h"
#include "ui/MainWindow.h"
#include "ui/ResultLayout.h"
#include "ui/Windows.h"

#include <string>

namespace {

// Ranges of awards whose news is reported by one word.
struct ReportWord {
  // Both ends belong to the range: for WAZ, 57 and 68 count and 69 is already WAS.
  int club, first, last;
  // Carries its own trailing comma, because NewAwardList appends it unchanged and ReportNews cuts
  // off just the last comma of the list.
  const char* word;
};
// The FT8DMC ranges repeat those of the FamilyRow entries in its layout, and the two places have
// to change together.
constexpr ReportWord kReportWords[] = {
    {Club_ERC, 13, 25, "DPUE,"},     {Club_FT8DMC, 57, 68, "WAZ,"},   {Club_FT8DMC, 69, 81, "WAS,"},
    {Club_FT8DMC, 96, 109, "WSCA,"}, {Club_FT8DMC, 110, 121, "WBA,"}, {Club_FT8DMC, 122, 134, "WBSA,"},
};

// Error items: award index, text after "[tabs]_taberror", tab-state code.
struct ErrorItem {
  int award;
  const char* suffix;
  const char* code;
};
constexpr ErrorItem kErrorItems[] = {{2, "", "5;"}, {3, " CQ", "6;"}, {4, " ITU", "7;"}, {5, " States", "8;"}};

// Gives null for an award outside the ranges, which tells NewAwardList to use the award's own
// name. The ranges of one club don't overlap, so the order of the table doesn't matter.
const char* ReportWordOf(int club, int award) {
  for (const ReportWord& r : kReportWords)
    if (r.club == club && award >= r.first && award <= r.last) return r.word;
  return nullptr;
}

// Collects the club's newly reached awards, each name followed by a comma, or an empty string when
// there are none. With FT8DMC awards 57, 60 and 69 new, the result is "WAZ,WAS,".
std::string NewAwardList(int club) {
  std::string list;
  const auto& row = Clubs->AwardPanels[static_cast<size_t>(club)];
  // Indexes below 10 hold the summary and the error reports, not awards. A row with ten entries or
  // fewer leaves the list empty.
  for (size_t k = 10; k < row.size(); ++k) {
    if (row[k].new_ != PanelNew_Reached) continue;
    if (const char* word = ReportWordOf(club, static_cast<int>(k))) {
      // Several new awards of one range add their word just once.
      if (list.find(word) == std::string::npos) list += word;
    } else {
      list += row[k].award + ",";
    }
  }
  return list;
}

// Adds an item for each error report that has text and appends its code in the same step, so the
// codes follow the order of the items. With text in reports 2 and 4 only, "5;7;" is appended.
void AddErrorItems(int club) {
  for (const ErrorItem& e : kErrorItems) {
    panel* p = AwardRecord(club, e.award);
    if (!p || p->Text["0"].empty()) continue;
    TabBar_AddItem(Gadget_ResultFirst + club, -1, LangText("[tabs]_taberror") + e.suffix, e.award, club);
    CurrentLogSource->TabStates[static_cast<size_t>(club)] += e.code;
  }
}

// Puts the report of new awards at the head of the summary; true when the club has news.
bool ReportNews(int club) {
  // A club without a summary record counts as having no news, even if awards were reached.
  panel* summary = AwardRecord(club, 0);
  if (!summary) return false;
  const std::string list = NewAwardList(club);
  const std::string head = summary->Text["_head"];
  std::string& text = summary->Text["0"];  // after the head: a new key may move the map's texts
  // The head goes in front of the summary in either case. This return also keeps the list.size() -
  // 1 below from wrapping round on an empty list.
  if (list.empty()) {
    text = head + text;
    return false;
  }
  // Drops the last comma, so "WAZ,WAS," is shown as "WAZ,WAS". The text is extended in place, so a
  // second call on the same text would add the head again.
  text = head + "**** YOU HAVE WORKED NEW " + list.substr(0, list.size() - 1) + " AWARDS ****\r\n\r\n" + text;
  return true;
}

// A new award is recognised by an item text that ends in "*". The position counts all items,
// marked or not, because it is the number by which the bar finds the item.
void ColourNewAwardItems() {
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g) {
    TabBar* bar = TabBar_Of(g);
    if (!bar) continue;
    int64_t position = 0;
    for (const TabBarItem& item : bar->Items) {
      if (!item.Text.empty() && item.Text.back() == '*') TabBar_SetItemColor(g, position, 2, Colour_NewAward);
      ++position;
    }
  }
}

}  // namespace

int BuildResultPanel() {
  // The counters are shared by the layouts of all clubs, so they go back to zero before the first
  // one runs.
  for (int& c : ResultLayoutCounters) c = 0;
  StatusBarText(StatusBar_Main, StatusField_Message, LangText("[messages]_msgstatbar2"), StatusFlag_BorderLess);
  // NewAwardList indexes the table by club without a check, so it needs a row for each one. The
  // table only grows here; existing rows stay.
  if (Clubs->AwardPanels.size() < ClubCount) Clubs->AwardPanels.resize(ClubCount);
  std::string news;
  for (int club = 0; club < ClubCount; ++club) {
    // The summary is added before the layout and the error items; selecting state 0 further down
    // relies on it coming first.
    TabBar_AddItem(Gadget_ResultFirst + club, -1, LangText("[tabs]_tabsum"), 0, club);
    CurrentLogSource->TabStates[static_cast<size_t>(club)] += "0;";
    RunResultLayout(club);
    AddErrorItems(club);
    // Each entry starts with ", ", and the star button's text skips the first two characters: ",
    // A, B" becomes "A, B".
    if (ReportNews(club))
      news += club == Club_YB6DXC ? ", VA6_DAD/AR" : ", " + Clubs->ClubCodes[static_cast<size_t>(club)].code;
  }
  StatusBarText(StatusBar_Main, StatusField_Award, "", StatusFlag_BorderLess | StatusFlag_Center);
  StatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  Gui_Pump();
  // Has to wait until the loop has filled the bars of all clubs, since it looks at the items
  // present now.
  ColourNewAwardItems();
  UpdateUserProfileFile();
  SetGadgetText(Gadget_OperatingTime, sprintf_Format(LangText("[messages]_msgtime"),
                                                     FormatElapsedTime(CurrentLogSource->OperatingSeconds)));
  const int64_t club = UserData->krvcdg;
  // The stored club can lie outside the table. In that case no bar is selected or shown, but the
  // rest of the result area still appears.
  const bool selected = club >= 0 && club < ClubCount;
  if (selected) {
    TabBar_SetState(Gadget_ResultFirst + static_cast<int>(club), 0);
    // A club may have a row without records, and reading entry 0 of it would be out of bounds, so
    // the editor is emptied instead.
    SetGadgetText(Gadget_ResultEditor, Clubs->AwardPanels[static_cast<size_t>(club)].empty()
                                           ? std::string()
                                           : Clubs->AwardPanels[static_cast<size_t>(club)][0].Text["0"]);
  }
  if (!news.empty()) {
    const int star = ToolbarButtonNumber(Menu_Star);
    IBG_SetItemImage(ProgramState->hTb, static_cast<int>(ImageByName("Star").Image), star);
    IBG_SetItemText(ProgramState->hTb, news.substr(2), star, 1);
  }
  if (selected) HideGadget(Gadget_ResultFirst + static_cast<int>(club), false);
  for (int g : {Gadget_ResultEditor, Gadget_SaveResults, Gadget_OperatingTime}) HideGadget(g, false);
  SetToolbarButton(Menu_Export, 0);
  // The club page and the chooser give way to the result area only now, after the bars and the
  // editor have been filled.
  HideGadget(Gadget_ClubPage, true);
  HideGadget(Gadget_ClubChooser, true);
  SetEditorCaret(Gadget_ResultEditor, 0);
  // My awards and the statistics show what this check worked.
  FollowClubSelection();
  return 0;
}
