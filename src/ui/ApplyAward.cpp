// The apply button 396 of the result area: its zone checks, the question,
// the membership check, the post and the recording of an accepted
// application.
#include "ui/ApplyAward.h"

#include "controls/TabBar.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/Format.h"
#include "net/AwardApplication.h"
#include "net/ZoneCheckPage.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/MemberSearch.h"
#include "profile/Profile.h"
#include "profile/ProfileWindow.h"
#include "ui/AwardActions.h"
#include "ui/MainWindow.h"
#include "ui/MyAwardStatus.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MB_IconQuestion = 0x20;
constexpr int kMmpaAward = 10;

// ---------------------------------------------------------------- checks before applying

// Awards whose contacts must pass a zone check on the club's page first.
struct ZoneCheckRow {
  int club;
  int64_t from, to;
  const char* page;
};
constexpr ZoneCheckRow kZoneChecks[] = {
    {Club_KRV, kMmpaAward, kMmpaAward, "mmpa"}, {Club_KRV, 73, 73, "cq"}, {Club_KRV, 86, 86, "itu"},
    {Club_30MDG, 39, 39, "cq"},                 {Club_30MDG, 41, 41, "itu"}, {Club_FT8DMC, 56, 66, "cq"},
};

panel& Award(int club, int64_t index) {
  return Clubs->AwardPanels.at(static_cast<size_t>(club)).at(static_cast<size_t>(index));
}

bool Blocked() { return UserData->BadNews > 0 || ProgramState->SWV != ProgramState->SWVInt; }

// The first item of the result bars with item data data1 of the current club.
bool FindResultItem(int64_t data1, int64_t* bar, int64_t* pos, std::string* text) {
  for (int g = Gadget_ResultFirst; g <= Gadget_ResultLast; ++g) {
    const int n = TabBar_CountItems(g);
    for (int i = 0; i < n; ++i) {
      if (TabBar_GetItemData(g, i) != data1 || TabBar_GetItemData2(g, i) != UserData->krvcdg) continue;
      *bar = g;
      *pos = i;
      *text = TabBar_GetItemText(g, i);
      return true;
    }
  }
  return false;
}

// Fills PendingApplication with the award's own item and up to three ancestors.
void LocateAwardItems(ApplicationDraft& d) {
  d.ItemText.clear();
  d.ParentText.clear();
  d.Parent2Text.clear();
  d.Parent3Text.clear();
  if (!FindResultItem(d.AwardIndex, &d.ItemBar, &d.ItemPos, &d.ItemText)) return;
  if (d.ItemBar < Gadget_Tabs2First || !FindResultItem(-d.ItemBar, &d.ParentBar, &d.ParentPos, &d.ParentText)) return;
  if (d.ItemBar < Gadget_Tabs3First || !FindResultItem(-d.ParentBar, &d.Parent2Bar, &d.Parent2Pos, &d.Parent2Text))
    return;
  if (d.ItemBar >= Gadget_Tabs4First) FindResultItem(-d.Parent2Bar, &d.Parent3Bar, &d.Parent3Pos, &d.Parent3Text);
}

bool AskZoneCheck(const std::string& code) {
  const std::string text = LangText("[messages]_msgzonecheck0") + "\n\n" + LangText("[messages]_msgzonecheck1") +
                           "\n" + LangText("[messages]_msgzonecheck2") + "\n" + LangText("[messages]_msgzonecheck3");
  return ShowMessage("Zone Check", sprintf_Format(text, code), MB_IconQuestion, MB_YesNo, MB_DefButton2) ==
         MB_ResultYes;
}

void ZoneCheck(const ApplicationDraft& d) {
  const int club = static_cast<int>(UserData->krvcdg);
  const auto row = std::find_if(std::begin(kZoneChecks), std::end(kZoneChecks), [&](const ZoneCheckRow& r) {
    return r.club == club && d.AwardIndex >= r.from && d.AwardIndex <= r.to;
  });
  if (row == std::end(kZoneChecks)) return;
  if (club == Club_KRV && d.AwardIndex == kMmpaAward) {
    const std::string adif = GetGadgetText(Gadget_ResultEditor);
    OpenZoneCheckPage(row->page, adif);
    const bool yes = AskZoneCheck(Award(Club_KRV, kMmpaAward).award);
    size_t records = 0;
    for (size_t at = adif.find("<EOR>"); at != std::string::npos; at = adif.find("<EOR>", at + 5)) ++records;
    if (!yes || records < 10) {
      HideGadget(Gadget_Apply, true);
      return;
    }
    SetGadgetText(Gadget_Apply, LangText("[buttons]_check") + " II");
    DisableGadget(Gadget_Apply, false);
    return;
  }
  const panel& award = Award(club, d.AwardIndex);
  const auto report = award.Text.find("0");
  OpenZoneCheckPage(row->page, report == award.Text.end() ? std::string() : report->second);
  if (d.ItemText == award.award) {
    HideGadget(Gadget_Apply, true);
  } else if (d.ItemText == award.award1) {
    SetGadgetText(Gadget_Apply, LangText("[buttons]_apply"));
    if (AskZoneCheck(award.award) && !Blocked()) DisableGadget(Gadget_Apply, false);
  }
}

void MmpaCount() {
  const std::string adif = GetGadgetText(Gadget_ResultEditor);
  const std::string count = CheckMmpaZones(adif, 1);
  if (count.find('.') != std::string::npos) {
    ShowMessage("MMPA", count, MB_IconInformation, MB_Ok, 0);
    return;
  }
  const int64_t n = std::atoll(count.c_str());
  const std::string question = sprintf_Format(LangText("[messages]_msgitu"), n) + "\n" + LangText("[messages]_msgitu1") +
                               "\n\n" + LangText("[messages]_msgitu2");
  if (ShowMessage("MMPA", question, MB_IconInformation, MB_YesNo, MB_DefButton2) != MB_ResultYes) return;
  CheckMmpaZones(adif, 0);
  if (n < 10) ShowMessage("MMPA", sprintf_Format(LangText("[messages]_msgitu3"), n), MB_IconInformation, MB_Ok, 0);
  // Every class the count reaches, highest first.
  for (int64_t cls = std::min<int64_t>(n / 10, 4) * 10; cls >= 10; cls -= 10) UpdateMmpaAwardStatus(std::to_string(cls));
  SetGadgetText(Gadget_Apply, LangText("[buttons]_apply"));
  if (Award(Club_KRV, kMmpaAward).new_ == PanelNew_Reached && !Blocked()) DisableGadget(Gadget_Apply, false);
}

// ---------------------------------------------------------------- membership

enum MembershipOutcome { Member_Ok, Member_Refused, Member_ProfileOpened };

void OpenMembershipTab() {
  OpenUserWindow();
  SetGadgetState(Gadget_UserPanel, 1);
}

// A member list searched by number: not found refuses; found under another
// call sign opens the profile's membership tab without a word.
template <class R>
MembershipOutcome NumberedMember(std::vector<R>& list, const std::string& number, const std::string& call) {
  const int64_t i = FindMember(list, &R::nr, number);
  if (i < 0) return Member_Refused;
  if (list[static_cast<size_t>(i)].call != call) {
    OpenMembershipTab();
    return Member_ProfileOpened;
  }
  return Member_Ok;
}

// The refusal message; true when the operator chose to open the profile.
bool AskAboutMembership(const std::string& first) {
  const bool yes = ShowMessage(LangText("[windows]_winerror"), first + "\n" + LangText("[messages]_msgnomember1"),
                               MB_IconError, MB_YesNo, MB_DefButton2) == MB_ResultYes;
  if (yes) OpenMembershipTab();
  return yes;
}

MembershipOutcome CheckMembership(int club) {
  const _userdata_& u = *UserData;
  MembershipOutcome outcome = Member_Ok;
  std::string refusal = LangText("[messages]_msgnomember");
  switch (club) {
    case Club_30MDG:
      outcome = NumberedMember(Clubs->Members30Mdg, u.Nr30MDG, u.RazE30MDG);
      refusal = LangText("[messages]_msgnomember30mdg");
      break;
    case Club_ERC:
      outcome = NumberedMember(Clubs->MembersErc, u.ERCNr, u.RazE);
      refusal = ReplaceAll(LangText("[messages]_msgnomember30mdg"), "30MDG", "ERC");
      break;
    case Club_KRV:
    case Club_CDG:
    case Club_NDG:
    case Club_YB6DXC: {
      const int m = CheckClubMembership(club);
      if (m != 0 && m != club) outcome = Member_Refused;
      break;
    }
    default: break;
  }
  if (outcome != Member_Refused) return outcome;
  return AskAboutMembership(refusal) ? Member_ProfileOpened : Member_Refused;
}

// ---------------------------------------------------------------- recording

bool IsOneOf(const std::string& text, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* s) { return text == s; });
}

bool IsWorked(int64_t status) { return status >= AwardStatus_Worked && status <= AwardStatus_Worked2; }

// The reached classes an accepted application of d marks requested, by the
// first rule that fits: every class of an award entry, or one class of it.
std::vector<RequestMark> RequestMarks(const ApplicationDraft& d) {
  const int club = static_cast<int>(d.Club);
  std::string code = Clubs->ClubCodes.at(static_cast<size_t>(club)).code;
  const std::string& a = d.AwardCode;
  std::string award, only;  // only: the one class marked ("" every class)
  if (d.ItemText == "ADIF MMPA") {
    code = "KRV";
    award = "MMPA";
  } else if (IsOneOf(d.ParentText, {"WAS*", "WAZ*"}) && club != Club_FT8DMC) {
    award = a;
  } else if (IsOneOf(d.ParentText, {"BQPA*", "KRVMA*", "UKPA*", "DPUE*", "WBA*", "WBSA*", "WSCA*", "WAZ*", "WAS*"})) {
    award = d.ParentText.substr(0, d.ParentText.find('*'));
    only = a;
  } else if (d.ParentText == "KRVCZ*") {
    award = "KRVCZ";
    if (d.AwardIndex != 132) only = Award(Club_KRV, d.AwardIndex).award;
  } else {
    // The classes stand under the profile's key, which the application names the award by too.
    award = ProfileAwardKey(club, a);
  }
  std::vector<RequestMark> marks;
  const auto clubAwards = UserData->Awards.find(code);
  if (clubAwards == UserData->Awards.end()) return marks;
  const auto entry = clubAwards->second.Award.find(award);
  if (entry == clubAwards->second.Award.end()) return marks;
  for (const auto& [cls, c] : entry->second.Class)
    if (IsWorked(c.status) && (only.empty() || cls == only)) marks.push_back({code, award, cls, c.status, c.datum});
  return marks;
}

// Drops the stars of the ancestors while the bar below holds no starred item.
void ClearParentStars(const ApplicationDraft& d) {
  struct Level {
    const std::string& text;
    int64_t below, bar, pos;
  };
  const Level levels[] = {{d.ParentText, d.ItemBar, d.ParentBar, d.ParentPos},
                          {d.Parent2Text, d.ParentBar, d.Parent2Bar, d.Parent2Pos},
                          {d.Parent3Text, d.Parent2Bar, d.Parent3Bar, d.Parent3Pos}};
  for (const Level& l : levels) {
    if (l.text.empty()) return;
    const int below = static_cast<int>(l.below);
    for (int i = 0; i < TabBar_CountItems(below); ++i) {
      const std::string t = TabBar_GetItemText(below, i);
      if (!t.empty() && t.back() == '*') return;
    }
    TabBar_SetItemText(static_cast<int>(l.bar), l.pos, l.text.substr(0, l.text.size() - 1));
    TabBar_SetItemColor(static_cast<int>(l.bar), l.pos, 2, -1);
  }
}

}  // namespace

void KeepAskedApplication() {
  ApplicationDraft& d = *PendingApplication;
  const int club = static_cast<int>(UserData->krvcdg);
  d.Club = club;
  d.AwardCode = Award(club, d.AwardIndex).award;
  d.Call = UserData->RazE;
  d.Fields = BuildApplicationAwardFields(club, d.AwardIndex);
  d.Marks = RequestMarks(d);
  d.ResultsCleared = false;
}

void RecordAcceptedApplication() {
  const ApplicationDraft& d = *PendingApplication;
  for (const RequestMark& m : d.Marks) {
    // A profile save since the question ages a reached class back to none; a
    // class that the award check has moved on meanwhile keeps its status.
    _classes& c = UserData->Awards[m.Club].Award[m.Award].Class[m.Class];
    if (c.status != AwardStatus_None && !IsWorked(c.status)) continue;
    c.status = m.Status + 10;
    c.datum = m.Datum;
  }
  if (!d.ResultsCleared) {
    if (d.ItemText != "ADIF MMPA") {
      TabBar_SetItemText(static_cast<int>(d.ItemBar), d.ItemPos, d.AwardCode);
      TabBar_SetItemColor(static_cast<int>(d.ItemBar), d.ItemPos, 2, -1);
      ClearParentStars(d);
    }
    Award(static_cast<int>(d.Club), d.AwardIndex).new_ = PanelNew_Applied;
  }
  UpdateUserProfileFile();
}

void OnApplyAward() {
  ApplicationDraft& d = *PendingApplication;
  d.AwardIndex = GetGadgetData(Gadget_Apply);
  DisableGadget(Gadget_Apply, true);
  LocateAwardItems(d);
  const std::string caption = GetGadgetText(Gadget_Apply);
  const std::string check = LangText("[buttons]_check");
  if (caption == check) {
    ZoneCheck(d);
  } else if (caption == check + " II") {
    MmpaCount();
  } else {
    KeepAskedApplication();
    BuildApplicationCheckWindow();
  }
}

void OnApplyAwardYes() {
  DisableGadget(Gadget_Apply, true);
  RemoveWindowTimer(Window_AwardCheckQuestion, Timer_QuestionCountdown);
  const ApplicationDraft& d = *PendingApplication;
  const MembershipOutcome member = CheckMembership(static_cast<int>(d.Club));
  if (member == Member_ProfileOpened) return;  // the question stays open for another Yes
  const bool accepted =
      member == Member_Ok && SubmitAwardApplication(static_cast<int>(d.Club), d.AwardIndex, d.Fields,
                                                    BuildThanksWindow) == 1;
  if (accepted) RecordAcceptedApplication();
  if (!accepted) DisableGadget(Gadget_Apply, false);
  *PendingApplication = ApplicationDraft{};
  // Closed here, not by a posted close: the transfer's progress leaves pump
  // events queued, and a pump takes the event behind it past the loop's own
  // dispatch, which would leave an answered question open for a second Yes.
  CloseApplicationQuestion();
}

void CloseApplicationQuestion() {
  UnbindGadgetEvent(Gadget_QuestionYes, OnApplyAwardYes);
  CloseWindow(Window_AwardCheckQuestion);  // its count-down ends with it
  SetActiveWindow(Window_Main);
}

void WithdrawApplicationQuestion() {
  if (!IsWindow(Window_AwardCheckQuestion)) return;
  CloseApplicationQuestion();
  *PendingApplication = ApplicationDraft{};
}

void KeepApplicationQuestionAfterProfileSave() {
  if (!IsWindow(Window_AwardCheckQuestion)) return;
  if (PendingApplication->Call != UserData->RazE) return WithdrawApplicationQuestion();
  PendingApplication->ResultsCleared = true;
}
