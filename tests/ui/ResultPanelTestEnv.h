#pragma once
// The main window with an award table filled in memory: every club's row holds
// the indexes 0..2584 with codes "<club>-<index>" and new-award texts
// "<club>-<index>!"; helpers reach awards and dump the result tab bars.
#include "UiTestEnv.h"

#include "ui/ResultPanel.h"

#include <string>

struct ResultPanelTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    FilePictures();
    SetTexts({"[tabs]_tabsum", "[tabs]_taberror", "[tabs]_eun", "[tabs]_eui", "[tabs]_dxn", "[tabs]_dxi",
              "[statistics]_africa", "[statistics]_america", "[statistics]_asia", "[statistics]_europe",
              "[statistics]_oceania", "[statistics]_world", "[buttons]_apply", "[buttons]_check",
              "[buttons]_disqualified", "[buttons]_date", "[myawards]_requested"});
    Dictionaries->LangTexts["[messages]_msgtime"] = "time %s";
    Dictionaries->LangTexts["[buttons]_map"] = "map %s";
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(2585));
    for (int club = 0; club < ClubCount; ++club)
      for (int k = 0; k < 2585; ++k) {
        panel& p = Clubs->AwardPanels[club][k];
        p.award = std::to_string(club) + "-" + std::to_string(k);
        p.award1 = p.award + "!";
      }
    UserData->Awards.clear();
    UserData->krvcdg = 0;
    UserData->KRVNr.clear();
    ProgramState->SWVInt = ProgramState->SWV;
    Lists->Sanctions.clear();
    BuildMainWindow();
  }

  panel& At(int club, int k) { return Clubs->AwardPanels[club][k]; }
  // Reached in class "A"; not new when the operator already received it (under key, else the award's code).
  void Reach(int club, int k, bool isNew = false, const std::string& key = "") {
    panel& p = At(club, k);
    p.score = 1;
    p.Status["A"] = 1;
    if (!isNew)
      UserData->Awards[Clubs->ClubCodes[club].code].Award[key.empty() ? p.award : key].Class["A"].status =
          AwardStatus_Received;
  }

  // "bar: text (data1, data2)" per item of club (-1 any), " new" for the new-award colour, bars in order.
  static std::string Dump(int first = Gadget_ResultFirst, int last = Gadget_ResultLast, int club = -1) {
    std::string out;
    for (int g = first; g <= last; ++g) {
      TabBar* bar = TabBar_Of(g);
      if (!bar) continue;
      for (const TabBarItem& item : bar->Items)
        if (club < 0 || item.DataValue2 == club)
          out += std::to_string(g) + ": " + item.Text + " (" + std::to_string(item.DataValue) + ", " +
               std::to_string(item.DataValue2) + ")" +
               ((item.FaceColor & 0xFFFFFF) == (Colour_NewAward & 0xFFFFFF) ? " new" : "") + "\n";
    }
    return out;
  }
};
