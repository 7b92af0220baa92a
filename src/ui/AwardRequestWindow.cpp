// Award request window 22, opened from the requested class rows of the
// my-awards tree: mode 1 asks the award manager for an unlock code when an
// application went astray, mode 0 takes the code and puts the class back to
// "worked" so that it can be applied for again.
#include "ui/AwardRequestWindow.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/Format.h"
#include "foundation/SiteConfig.h"
#include "platform/Process.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "profile/Profile.h"
#include "ui/AwardActions.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace {

constexpr int Gadget_UnlockCode = 509;
constexpr int64_t kDay = 86400;

// The parts of unAwd: "<award>-<class>|<status text>".
struct RequestedClass {
  std::string text;    // T: award and class
  std::string award;   // A
  std::string klass;   // C
  std::string status;  // S
};
// For example "ABC-2|requested" gives text "ABC-2", award "ABC", klass "2" and status "requested".
// The award code itself must hold no "-", as that is where it is split.
RequestedClass Parse(const std::string& unAwd) {
  RequestedClass r;
  r.text = GetField(unAwd, 1, "|");
  r.status = GetField(unAwd, 2, "|");
  r.award = GetField(r.text, 1, "-");
  r.klass = GetField(r.text, 2, "-");
  return r;
}

// What the open window acts on: the club selected and the row chosen when it
// was opened. A later click on another row only changes unAwd, and a change of
// club closes the window (CloseAwardRequestWindowOfOtherClub).
struct OpenedFor {
  int64_t club = -1;
  RequestedClass r;
};
OpenedFor g_openedFor;

// Takes back the three bindings made by BuildAwardRequestWindow before the window goes.
// g_openedFor keeps its old content, so it means something only while the window is open.
void CloseRequestWindow() {
  UnbindGadgetEvent(Gadget_AwardRequestPaste, OnAwardRequestPaste);
  UnbindGadgetEvent(Gadget_AwardRequestCancel, OnAwardRequestCancel);
  UnbindGadgetEvent(Gadget_AwardRequestApply, OnAwardRequestApply);
  CloseWindow(Window_AwardRequest);
}

// The profile's entry of the class, nullptr when the club has none: looking
// must not give a club an award it does not have.
_classes* ClassEntry(int64_t club, const RequestedClass& r) {
  if (club < 0 || club >= ClubCount) return nullptr;
  const auto awards = UserData->Awards.find(Clubs->ClubCodes[static_cast<size_t>(club)].code);
  if (awards == UserData->Awards.end()) return nullptr;
  const auto award = awards->second.Award.find(r.award);
  if (award == awards->second.Award.end()) return nullptr;
  const auto entry = award->second.Class.find(r.klass);
  return entry == award->second.Class.end() ? nullptr : &entry->second;
}

// The code as entered: a code copied from a mail brings its line end along,
// and none of the blanks around it belongs to it.
std::string EnteredCode() {
  constexpr const char* kAround = " \t\r\n";
  const std::string text = GetGadgetText(Gadget_UnlockCode);
  const size_t first = text.find_first_not_of(kAround);
  if (first == std::string::npos) return {};
  // The last position exists because a first one was found. For "  ab12\r\n" first is 2 and last
  // is 5, so 4 characters are kept.
  return text.substr(first, text.find_last_not_of(kAround) - first + 1);
}

// Mode 1: decides from the stored status and date whether a mail may be asked for. A class without
// an entry, or a row whose text is not the current language's "requested", does nothing and leaves
// the window open.
void Request(int64_t club, const RequestedClass& r) {
  _classes* entry = ClassEntry(club, r);
  if (!entry || r.status != LangText("[myawards]_requested")) return;
  const std::string& d = entry->datum;
  // "20240305" is shown as "2024-03-05"; a shorter date is shown unchanged.
  const std::string shown = d.size() >= 8 ? d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(d.size() - 2) : d;
  // Dates written as yyyymmdd compare as numbers in calendar order. The limit day counts as
  // recent: on 20240320 the limit is 20240306, so 20240306 is still recent and 20240305 is not. An
  // empty date is never recent.
  const bool recent = !d.empty() && LeadingNumber(d) >= LeadingNumber(FormatDate("%yyyy%mm%dd", DateNow() - 14 * kDay));
  const std::string title = LangText("[windows]_winrequest");
  auto pending = [&] {
    CloseRequestWindow();
    ShowMessage(title, sprintf_Format(LangText("[messages]_msguc1"), r.text, shown) + "\n\n" + LangText("[messages]_msguc2"),
                MB_IconError, 0, 0);
  };
  // Requested is refused whatever its date. Requested1 opens the mail once the date is no longer
  // recent. Requested2 then gets only a message, and the window stays open.
  switch (entry->status) {
    case AwardStatus_Requested: return pending();
    case AwardStatus_Requested1:
      if (recent) return pending();
      OpenURL(UnlockCodeRequestMail(r.text, r.award));
      return CloseRequestWindow();
    case AwardStatus_Requested2:
      if (recent) return pending();
      ShowMessage(title, LangText("[messages]_msguc5") + "\n" + LangText("[messages]_msguc6"), MB_IconError, 0, 0);
      return;
    default: return;
  }
}

// Mode 0: a wrong code or a missing entry changes nothing and keeps the window open, so the code
// can be corrected and tried again.
void Activate(int64_t club, const RequestedClass& r) {
  const std::string entered = EnteredCode();
  // One reading of the date serves both the check and the stored datum, so they agree even around
  // midnight.
  const int64_t today = DateNow();
  _classes* entry = ClassEntry(club, r);
  if (!entry || !UnlockCodeValid(entered, r.text, today)) {
    ShowMessage(LangText("[windows]_winerror"), LangText("[messages]_msguc3"), MB_IconError, 0, 0);
    return;
  }
  // Date and status are both set before the profile is saved, so the file gets them together.
  entry->datum = FormatDate("%yyyy%mm%dd", today);
  entry->status = AwardStatus_Worked1;
  UpdateUserProfileFile();
  CloseRequestWindow();
  ShowMessage(LangText("[windows]_winrequest"), LangText("[messages]_msguc4"), MB_IconInformation, 0, 0);
}

}  // namespace

// Text and day are joined without a separator, as in "ABC-2" + "20240305"; changing either format
// gives other codes. A failed HMAC returns an empty string, which UnlockCodeValid cannot match
// because it insists on 40 characters.
std::string UnlockCode(const std::string& secret, const std::string& text, const std::string& day) {
  const std::string message = text + day;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
    return {};
  static const char hex[] = "0123456789abcdef";
  std::string out;
  // Each byte gives two digits, high half first: 0x3f becomes "3f". The 20 bytes of SHA-1 make the
  // 40 digits.
  for (unsigned int i = 0; i < length; ++i) out += {hex[digest[i] >> 4], hex[digest[i] & 15]};
  return out;
}

bool UnlockCodeValid(const std::string& code, const std::string& text, int64_t today) {
  const std::string secret = SiteConfig_String("UnlockCodeSecret");
  if (secret.empty() || code.size() != 40) return false;
  // The code carries no date, so each possible day of issue is tried. That is 14 days with today:
  // a code issued 13 days ago passes, one issued 14 days ago does not. The comparison is exact, so
  // upper-case digits are refused.
  for (int d = 0; d <= 13; ++d)
    if (code == UnlockCode(secret, text, FormatDate("%yyyy%mm%dd", today - d * kDay))) return true;
  return false;
}

std::string UnlockCodeRequestMail(const std::string& awardAndClass, const std::string& award) {
  const auto& managers = Clubs->Managers;
  // The first manager whose mgr text contains the award code is taken. The match is on any part of
  // the text, so the order of Managers decides when several fit.
  const auto m = std::find_if(managers.begin(), managers.end(),
                              [&](const man& x) { return x.mgr.find(award) != std::string::npos; });
  std::string local, name;
  if (m != managers.end()) {
    local = m->cs;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can yield.
    std::transform(local.begin(), local.end(), local.begin(), [](unsigned char c) { return std::tolower(c); });
    name = GetField(m->mgr, 2, " ");
  }
  // The line breaks and blanks here are why the body goes through PercentEncode before it joins
  // the link.
  const std::string body = "Hello " + name +
                           ",\n\nMy last application must be lost somewhere in the internet, because the award isn't "
                           "stored into the KRV-MC.\n\nPlease be so kind and send my the unlock code for the " +
                           awardAndClass + " award.\n\n73 de " + UserData->RazE;
  return "mailto:" + local + "@" + SiteConfig_String("ManagerMailDomain") +
         "?subject=[KRV] Unlock code request for " + awardAndClass + "&body=" + PercentEncode(body);
}

int BuildAwardRequestWindow(const std::string& award, int mode) {
  const std::string text = GetField(award, 1, "|");
  const bool request = mode == 1;
  // Height of the prompt and top of the button row: the window is 130 high in mode 1 and 80 in
  // mode 0.
  const int b = request ? 100 : 50;
  const std::string prompt = request ? sprintf_Format(LangText("[myawards]_reqtext"), text) : LangText("[myawards]_restext");
  const int parent = IsWindow(Window_MyAwards) ? Window_MyAwards : Window_Main;
  if (!OpenWindow(Window_AwardRequest, 0, 0, 380, b + 30, LangText("[windows]_winrequest"),
                  WindowFlag_SystemMenu | WindowFlag_WindowCentered, parent))
    return 0;
  // Stored only after the window has opened. From here on the handlers work from this copy and not
  // from the current selection.
  g_openedFor = {UserData->krvcdg, Parse(award)};
  TextGadget(Gui_Any, 5, 5, 370, b, prompt);
  StringGadget(Gadget_UnlockCode, 5, 25, 370, 20, "");
  // This caption also carries the mode: OnAwardRequestApply reads it back to choose between
  // Request and Activate. The two texts must therefore differ in every language.
  ButtonGadget(Gadget_AwardRequestApply, 275, b, 100, 25, LangText(request ? "[buttons]_apply" : "[buttons]_activate"));
  ButtonGadget(Gadget_AwardRequestPaste, 110, b, 160, 25, LangText("[buttons]_pastecb"));
  ButtonGadget(Gadget_AwardRequestCancel, 5, b, 100, 25, LangText("[buttons]_cancel"));
  BindGadgetEvent(Gadget_AwardRequestPaste, OnAwardRequestPaste);
  BindGadgetEvent(Gadget_AwardRequestCancel, OnAwardRequestCancel);
  SetWindowCancelGadget(Window_AwardRequest, Gadget_AwardRequestCancel);
  BindGadgetEvent(Gadget_AwardRequestApply, OnAwardRequestApply);
  if (mode != 0) {
    HideGadget(Gadget_UnlockCode, true);
    HideGadget(Gadget_AwardRequestPaste, true);
  }
  return 0;
}

void OnAwardRequestApply() {
  // A copy, because Request and Activate take the row by reference and go on using it after
  // closing the window; a new opening would overwrite g_openedFor.
  const OpenedFor opened = g_openedFor;
  if (GetGadgetText(Gadget_AwardRequestApply) == LangText("[buttons]_apply"))
    Request(opened.club, opened.r);
  else
    Activate(opened.club, opened.r);
}

// FollowClubSelection calls this after the selected club has changed, so krvcdg already names the
// new one.
void CloseAwardRequestWindowOfOtherClub() {
  if (IsWindow(Window_AwardRequest) && g_openedFor.club != UserData->krvcdg) CloseRequestWindow();
}

void OnAwardRequestPaste() {
  // Replaces whatever was entered; blanks and line ends stay visible in the field and are cut by
  // EnteredCode.
  SetGadgetText(Gadget_UnlockCode, GetClipboardText());
}

void OnAwardRequestCancel() {
  // Leaves the closing to the handling of the posted event, so the window does not vanish inside
  // its own button's handler.
  PostEvent(Event_CloseWindow, Window_AwardRequest, Gadget_AwardRequestCancel);
}
