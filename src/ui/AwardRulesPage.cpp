// Rules button 399: the rules page of the award shown in the result area.
#include "core/AwardLinks.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/GuiUtilities.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"

void OnOpenAwardRules() {
  const int64_t club = UserData->krvcdg;
  const panel* award = AwardPanel(*Clubs, club, GetGadgetData(Gadget_SaveResultList));
  const std::string link = AwardRulesLink(club, award ? *award : panel{}, UserData->LanguageID);
  if (!link.empty()) OpenWebAddress(link);
}
