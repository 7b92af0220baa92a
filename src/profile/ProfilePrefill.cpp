// Pre-filling the profile form of a new call sign from the clubs' member lists.
#include "core/Utilities.h"
#include "platform/gui/Gui.h"
#include "profile/MemberSearch.h"
#include "profile/Profile.h"
#include "profile/ProfileInternal.h"
#include "profile/ProfileWindow.h"
#include "core/GlobalRecords.h"

namespace {

// Puts the form back to its starting values so that entries of the previously shown call do not
// end up in the new profile.
void ClearForm() {
  for (int g : {Gadget_FullName, Gadget_Email}) SetGadgetText(g, "");
  for (int g : {Gadget_ErrorLogCq, Gadget_ErrorLogItu, Gadget_ErrorLogStates}) SetGadgetState(g, 0);
  SetGadgetState(Gadget_AutoExclude, 1);
  SetGadgetText(Gadget_DownloadId, "");
  for (int g : {Gadget_NumberKrv, Gadget_NumberCdg, Gadget_NumberNdg, Gadget_NumberFt8dmc, Gadget_NumberErc,
                Gadget_NumberAgb, Gadget_NumberBcs, Gadget_NumberYb6dxc, Gadget_NumberFt4dmc})
    SetGadgetText(g, "");
  for (int g : {Gadget_PrefDb, Gadget_PrevCalls, Gadget_StandardLogUser, Gadget_StandardLogPassword})
    SetGadgetText(g, "");
  SetGadgetState(Gadget_Dsn, 0);
  for (int g : {Gadget_DsnPassword, Gadget_DsnUser}) SetGadgetText(g, "");
  for (int g : {Gadget_MySqlProgram, Gadget_MySqlDatabase, Gadget_MySqlTable}) SetGadgetState(g, 0);
  // The defaults point at a MySQL server on this machine and its standard port.
  SetGadgetText(Gadget_MySqlServer, "127.0.0.1");
  SetGadgetText(Gadget_MySqlPort, "3306");
  for (int g : {Gadget_MySqlPassword, Gadget_MySqlUser}) SetGadgetText(g, "");
  for (int g : {Gadget_UseProxy, Gadget_ProxyAuth}) SetGadgetState(g, 0);
  for (int g : {Gadget_ProxyServer, Gadget_ProxyPort, Gadget_ProxyUser, Gadget_ProxyPassword}) SetGadgetText(g, "");
  SetGadgetState(Gadget_AppServer, 3);
}

// Name and e-mail of a list other than KRV fill only what is still empty.
void TakeNameAndEmail(const cdg& rec) {
  // Name and e-mail are tested separately, so one list may supply the name and a later one the
  // e-mail.
  if (GetGadgetText(Gadget_FullName).empty()) SetGadgetText(Gadget_FullName, rec.name);
  if (GetGadgetText(Gadget_Email).empty()) SetGadgetText(Gadget_Email, rec.email);
}

}  // namespace

// An empty call returns 0 and leaves the form untouched; otherwise the result is 1, even when no
// list knows the call.
int FillFormFromMemberLists(const std::string& call) {
  if (call.empty()) return 0;
  // Clearing has to come first, because TakeNameAndEmail writes only into empty fields.
  ClearForm();
  const std::string tomorrow = TomorrowDate();

  std::vector<Member>& krv = Clubs->MembersKrv;
  int64_t hit = FindMember(krv, call);
  if (hit >= 0 && !IsCurrentMembership(krv[hit].enddate, tomorrow)) {
    // A member's older record may sit next to the running one.
    auto running = [&](int64_t i) {
      // The bounds are tested before the element is read, since the neighbour of the first or last
      // record lies outside the list.
      return i >= 0 && i < static_cast<int64_t>(krv.size()) && krv[i].call == call &&
             IsCurrentMembership(krv[i].enddate, tomorrow);
    };
    // For an expired hit at 7, record 6 is tried first, then 8. If neither is a running membership
    // of the same call, -1 skips the KRV data altogether.
    hit = running(hit - 1) ? hit - 1 : running(hit + 1) ? hit + 1 : -1;
  }
  if (hit >= 0) {
    const Member& m = krv[hit];
    SetGadgetText(Gadget_NumberKrv, m.krv);
    SetGadgetText(Gadget_FullName, m.name);
    SetGadgetText(Gadget_Email, m.email);
    SetGadgetText(Gadget_Grid, m.grid);
    // The gadget's data value carries the listener flag: a number such as 123L sets it to 1, and
    // FillRecordFromForm later stores it in the SWL slot.
    if (EndsWithL(m.krv)) SetGadgetData(Gadget_NumberKrv, 1);
  }

  // The order of this table matters: the first list with a name or e-mail for the call wins, after
  // KRV.
  const struct {
    std::vector<cdg>* list;
    int gadget;
  } others[] = {{&Clubs->MembersCdg, Gadget_NumberCdg},       {&Clubs->MembersNdg, Gadget_NumberNdg},
                {&Clubs->MembersFt8dmc, Gadget_NumberFt8dmc}, {&Clubs->MembersErc, Gadget_NumberErc},
                {&Clubs->MembersAgb, Gadget_NumberAgb},       {&Clubs->MembersBcs, Gadget_NumberBcs},
                {&Clubs->MembersYb6dxc, Gadget_NumberYb6dxc}, {&Clubs->MembersFt4dmc, Gadget_NumberFt4dmc}};
  for (const auto& club : others) {
    int64_t i = FindMember(*club.list, call);
    if (i < 0) continue;
    const cdg& rec = (*club.list)[i];
    SetGadgetText(club.gadget, rec.nr);
    TakeNameAndEmail(rec);
    if (club.gadget == Gadget_NumberNdg && EndsWithL(rec.nr)) SetGadgetData(Gadget_NumberNdg, 1);
  }

  // Drops a standard log chosen for the former call, which SaveUserWindow would otherwise copy
  // into this profile.
  ResetLogSource(*StandardLogSource);
  return 1;
}
