// Retranslation: after a language switch every text that already exists is
// written anew from the language map; windows built later read it themselves.
#include "app/LanguageMenu.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "foundation/Format.h"
#include "platform/gui/Gui.h"
#include "core/GlobalRecords.h"
#include "ui/Credits.h"
#include "core/Utilities.h"
#include "ui/MainWindow.h"
#include "ui/ResultLayout.h"
#include "ui/Windows.h"

#include <algorithm>
#include <iterator>

namespace {

// Buttons of the result area.
struct GadgetTextRow {
  int gadget;
  const char* key;
};
const GadgetTextRow kResultButtons[] = {
    {Gadget_Apply, "[buttons]_apply"},        {Gadget_SaveResultList, "[buttons]_save"},
    {Gadget_SaveResults, "[buttons]_save"},   {Gadget_AwardRules, "[buttons]_awardrules"},
    {Gadget_Check, "[buttons]_check"},
};

// Tabs of the award filter window, in its tab order (30MDG has none).
const char* const kFilterTabKeys[] = {"[menu]_ctxkrv",    "[menu]_ctxcdg", "[menu]_ctxndg",
                                      "[menu]_ctxbcs",    "[menu]_ctxyb6dxc", "[menu]_ctxft8dmc",
                                      "[menu]_ctxerc",    "[menu]_ctxagb", "[menu]_ctxft4dmc"};

// Result tab kinds (TabStates codes 0..14) of the clubs' top bars: key, suffix,
// whether the new-award mark stays. Categories below a top bar have no code:
// the result panel finds them by their data (RetranslateNestedResultCategories).
struct TabKindRow {
  const char* key;
  const char* suffix;
  bool keepMark;
};
const TabKindRow kTabKinds[] = {
    {"[tabs]_tabsum", "", false},          {"[tabs]_eun", "", true},
    {"[tabs]_eui", "", true},              {"[tabs]_dxn", "", true},
    {"[tabs]_dxi", "", true},              {"[tabs]_taberror", "", false},
    {"[tabs]_taberror", " CQ", false},     {"[tabs]_taberror", " ITU", false},
    {"[tabs]_taberror", " States", false}, {"[statistics]_africa", "", true},
    {"[statistics]_america", "", true},    {"[statistics]_asia", "", true},
    {"[statistics]_europe", "", true},     {"[statistics]_oceania", "", true},
    {"[statistics]_world", "", true},
};
constexpr int Gadget_AwardFilterPanel = 514;

std::vector<int> TabCodes(const std::string& states) {
  std::vector<int> codes;
  size_t pos = 0;
  while (pos < states.size()) {
    size_t end = states.find(';', pos);
    if (end == std::string::npos) end = states.size();
    const std::string field = states.substr(pos, end - pos);
    codes.push_back(IsNumeric(field) ? static_cast<int>(std::clamp<long long>(std::stoll(field), -1, 100)) : -1);
    pos = end + 1;
  }
  return codes;
}

void RetitleTabs(int club) {
  const std::vector<int> codes = TabCodes(CurrentLogSource->TabStates[static_cast<size_t>(club)]);
  for (size_t j = 0; j < codes.size(); ++j) {
    const int k = codes[j];
    if (k < 0 || k >= static_cast<int>(std::size(kTabKinds))) continue;
    const TabKindRow& row = kTabKinds[k];
    const int bar = Gadget_ResultFirst + club;
    int position = static_cast<int>(j);
    if (club == Club_AGB && k >= 5 && k <= 8) {
      // AGB's error tabs are counted from the end of its bar.
      size_t last = j;
      for (size_t i = codes.size(); i-- > 0;)
        if (codes[i] == k) {
          last = i;
          break;
        }
      position = TabBar_CountItems(bar) - 1 - static_cast<int>(codes.size() - 1 - last);
    }
    std::string text = LangText(row.key) + row.suffix;
    const std::string old = TabBar_GetItemText(bar, position);
    if (row.keepMark && !old.empty() && old.back() == '*') text += '*';
    TabBar_SetItemText(bar, position, text);
  }
}

void RetranslatePendingApplications() {
  for (auto& row : Clubs->AwardPanels) {
    for (panel& p : row) {
      if (p.apply.empty()) continue;
      const std::string tail = p.apply.size() > 12 ? p.apply.substr(p.apply.size() - 12) : p.apply;
      p.apply = p.award + " " + LangText("[myawards]_requested") + tail;
      SetGadgetText(Gadget_Apply, LangText(p.new_ == PanelNew_Sanctioned ? "[buttons]_disqualified" : "[buttons]_apply"));
    }
  }
}

}  // namespace

int RetranslateUI(const std::string& code) {
  // 1. The flag of the language in the status bar.
  if (const auto it = Dictionaries->ImageNumbers.find(code); it != Dictionaries->ImageNumbers.end())
    StatusBarImage(StatusBar_Main, StatusField_Flag, static_cast<int>(it->second.Image), StatusFlag_BorderLess | StatusFlag_Center);
  // 2. The texts.
  ReloadLanguage(code);
  // 3. Item-bar tooltips.
  for (const ToolbarItem& item : ToolbarItems()) {
    const int button = ToolbarButtonNumber(item.menuId);
    if (item.kind == Toolbar_Button && *item.tooltipKey && button >= 0)
      IBG_SetItemText(ProgramState->hTb, LangText(item.tooltipKey), button, 1);
  }
  // 4. Popup menus.
  for (const PopupMenuItem& item : MainPopupItems())
    if (*item.key && IsMenu(item.menu)) SetMenuItemText(item.menu, item.id, PopupItemText(item));
  if (IsMenu(PopupMenu_Language)) BuildLanguageMenu();
  if (IsMenu(PopupMenu_AwardDownload)) BuildAwardDownloadMenu();
  if (IsMenu(PopupMenu_Help))
    for (const HelpMenuEntry& h : Clubs->HelpMenu)
      if (h.MenuId != 0) SetMenuItemText(PopupMenu_Help, static_cast<int>(h.MenuId), h.Title);
  // 5. Start page and result area.
  SetGadgetText(Gadget_ClubInfo, LangText("[start]_txtinfo") + "\n" + LangText("[start]_txtinfo1"));
  SetGadgetText(Gadget_ClubNotice, UserData->krvcdg == Club_30MDG ? LangText("[start]_txtinfo5") : std::string());
  SetGadgetText(Gadget_ClubHint, LangText("[start]_txtinfo2") + "\n\n" + LangText("[start]_txtinfo3"));
  for (const GadgetTextRow& row : kResultButtons) SetGadgetText(row.gadget, LangText(row.key));
  // 6. Pending applications (after the Apply caption above).
  RetranslatePendingApplications();
  // 7. Operating time.
  if (CurrentLogSource->OperatingSeconds > 0)
    SetGadgetText(Gadget_OperatingTime,
                  sprintf_Format(LangText("[messages]_msgtime"), FormatElapsedTime(CurrentLogSource->OperatingSeconds)));
  else
    SetGadgetText(Gadget_OperatingTime, "");
  // 8. Result tab bars.
  for (int club = 0; club < ClubCount; ++club) RetitleTabs(club);
  RetranslateNestedResultCategories();
  // 9. Award filter window.
  if (IsWindow(Window_AwardFilter))
    for (size_t i = 0; i < std::size(kFilterTabKeys); ++i)
      SetGadgetItemText(Gadget_AwardFilterPanel, static_cast<int>(i), LangText(kFilterTabKeys[i]));
  // 10. Start-page heading.
  if (IsGadget(Gadget_ClubChooser)) {
    SetGadgetText(Gadget_ChooserTitle, LangText("[start]_lblstart") + "\nTrophycheck Desk");
    SetGadgetText(Gadget_ChooserFooter, LangText("[start]_lblstart2"));
  }
  // 11. About window.
  SetGadgetText(Gadget_AboutText1, LangText("[about]_txt1"));
  SetGadgetText(Gadget_AboutText2, LangText("[about]_txt2"));
  FillCreditsList();
  return 0;
}
