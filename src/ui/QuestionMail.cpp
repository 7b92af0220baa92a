// Items of the managers' menu 52: an empty mail with the club's subject to the
// chosen award manager.
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "platform/Process.h"
#include "platform/gui/Gui.h"
#include "ui/AwardActions.h"

void MailAwardQuestion() {
  const int id = EventMenu();
  for (const man& m : Clubs->Managers) {
    if (m.mID != id) continue;
    const int64_t club = IsNumeric(m.krvcdg) ? std::stoll(m.krvcdg) : -1;
    const std::string code = club >= 0 && club < ClubCount ? Clubs->ClubCodes[club].code : std::string();
    OpenURL("mailto:" + m.email + "?subject=[" + code + "] Award question&body=");
    return;
  }
}
