#include "net/AwardApplication.h"

#include "net/HttpTransport.h"
#include "net/ServerDownloads.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/FastString.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cstdlib>

namespace {

// ---------------------------------------------------------------- award fields

enum ClassRule { Rule_List, Rule_Single, Rule_Last, Rule_FiveBand };

// Awards split into one table entry per variant while the profile keeps their
// classes under one family key. awardKey nullptr: the award's own text.
struct FamilyRow {
  int club;
  int64_t from, to;
  const char* awardKey;
  const char* family;
  ClassRule rule;
};
constexpr FamilyRow kFamilies[] = {
    {Club_KRV, 10, 10, "MMPA", "MMPA", Rule_List},
    {Club_KRV, 61, 66, nullptr, "UKPA", Rule_Single},
    {Club_KRV, 67, 72, nullptr, "BQPA", Rule_Single},
    {Club_KRV, 76, 82, nullptr, "KRVMA", Rule_Single},
    {Club_KRV, 132, 132, nullptr, "KRVCZ", Rule_List},
    {Club_KRV, 133, 146, nullptr, "KRVCZ", Rule_Last},
    {Club_FT8DMC, 57, 68, "WAZ", "WAZ", Rule_Single},
    {Club_FT8DMC, 69, 69, "WAS", "WAS", Rule_Single},
    {Club_FT8DMC, 70, 70, "WAS", "WAS", Rule_FiveBand},
    {Club_FT8DMC, 71, 81, "WAS", "WAS", Rule_Single},
    {Club_FT8DMC, 96, 109, "WSCA", "WSCA", Rule_Single},
    {Club_FT8DMC, 110, 121, "WBA", "WBA", Rule_Single},
    {Club_FT8DMC, 122, 134, "WBSA", "WBSA", Rule_Single},
    {Club_ERC, 13, 26, "DPUE", "DPUE", Rule_Single},
};

bool Reached(int64_t status) { return status >= AwardStatus_Worked && status <= AwardStatus_Worked2; }

// The applied-for classes of award awardKey of club code under rule; text is
// the award's own text (the class of the single rule).
std::string ClassesOf(const std::string& code, const std::string& awardKey, ClassRule rule, const std::string& text) {
  auto& classes = UserData->Awards[code].Award[awardKey].Class;
  if (rule == Rule_Single) return Reached(classes[text].status) ? text : std::string();
  std::string out;
  for (const auto& [key, entry] : classes) {
    if (!Reached(entry.status)) continue;
    if (rule == Rule_Last) {
      out = key;
    } else if (rule == Rule_List || key.compare(0, 5, "5BAND") == 0) {
      out += key + ",";
    }
  }
  if (rule != Rule_Last && !out.empty()) out.pop_back();
  return out;
}

std::string PanelText(const panel& p, const char* key) {
  const auto it = p.Text.find(key);
  return it == p.Text.end() ? std::string() : it->second;
}

// The first manager of the current club whose award list holds awardKey.
const man* ManagerInCharge(const std::string& awardKey) {
  for (const man& m : Clubs->Managers) {
    if (std::strtoll(m.krvcdg.c_str(), nullptr, 10) != UserData->krvcdg) continue;
    for (size_t start = 0;;) {
      const size_t comma = m.Awards.find(',', start);
      if (m.Awards.compare(start, comma == std::string::npos ? std::string::npos : comma - start, awardKey) == 0)
        return &m;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- form

std::string KrvLine() { return "KRV NUMBER:\t" + UserData->KRVNr; }

// One club's own number line, or fallback when the number is empty.
std::string NumberLine(const char* club, const std::string& number, const std::string& fallback) {
  return number.empty() ? fallback : std::string(club) + " NUMBER:\t" + number;
}

// FT8DMC, AGB, FT4DMC: "00000" when neither number is known.
std::string NumberLineOrZeros(const char* club, const std::string& number) {
  if (number.empty() && UserData->KRVNr.empty()) return std::string(club) + " NUMBER:\t00000";
  return NumberLine(club, number, KrvLine());
}

std::string VersionLines() {
  const _program_& p = *ProgramState;
  return "\r\n- " + p.title + p.SWV + " (" + PackDateText(p.UED) + ") -\r\n- " + p.OSVersion + " -\r\n";
}

void ErrorBox(const std::string& text) { ShowMessage(LangText("[windows]_winerror"), text, 16, 0, 256); }

// Posts body to url and waits for the reply while the progress bar follows
// the upload. False when no request could be made or the transfer failed.
bool PostForm(const std::string& url, const std::string& body, std::string* reply) {
  SetGadgetAttribute(Gadget_MainProgress, GadgetAttr_Maximum, 100);
  HttpRequest* req = FormPost(url, body, {{"Content-Length", std::to_string(body.size())}});
  if (!req) return false;
  HttpState state;
  ShowProgress_Reset();
  for (;;) {
    state = HttpRequest_Poll(req, nullptr);
    if (state == Http_Succeeded) *reply = HttpRequest_TakeBody(req);
    if (state != Http_Running) break;
    ShowProgress(Gadget_MainProgress, static_cast<double>(body.size()), static_cast<double>(HttpRequest_Sent(req)));
    Gui_Delay(100);
  }
  HttpRequest_Finish(req);
  StatusBarText(StatusBar_Main, StatusField_Message, "", StatusFlag_BorderLess);
  SetGadgetState(Gadget_MainProgress, 0);
  return state == Http_Succeeded;
}

}  // namespace

int64_t FindAwardManagerId(const std::string& awardKey) {
  const man* m = ManagerInCharge(awardKey);
  return m ? m->ID : -1;
}

std::string FindAwardManagerEmail(const std::string& awardKey) {
  const man* m = ManagerInCharge(awardKey);
  return m ? m->email : std::string();
}

ApplicationAwardFields BuildApplicationAwardFields(int club, int64_t awardIndex) {
  const panel& p = Clubs->AwardPanels[static_cast<size_t>(club)][static_cast<size_t>(awardIndex)];
  const std::string& text = p.award;
  const std::string code = Clubs->ClubCodes[static_cast<size_t>(club)].code;
  ApplicationAwardFields f;
  const auto family = std::find_if(std::begin(kFamilies), std::end(kFamilies), [&](const FamilyRow& r) {
    return r.club == club && awardIndex >= r.from && awardIndex <= r.to;
  });
  if (family != std::end(kFamilies)) {
    f.AwardKey = family->awardKey ? family->awardKey : text;
    f.ManagerId = std::to_string(FindAwardManagerId(family->family));
    f.ManagerEmail = FindAwardManagerEmail(family->family);
    f.Classes = ClassesOf(code, family->family, family->rule, text);
  } else {
    const std::string key = ProfileAwardKey(club, text);
    std::string mailKey = AsciiUpper(key);
    if (club == Club_YB6DXC || club == Club_AGB || club == Club_FT4DMC) mailKey = text;
    f.AwardKey = key;
    f.ManagerId = std::to_string(FindAwardManagerId(key));
    f.Classes = ClassesOf(code, key, Rule_List, text);
    f.ManagerEmail = club == Club_30MDG ? PanelText(p, "email") + "@" + SiteConfig_String("ManagerMailDomain30MDG")
                                        : FindAwardManagerEmail(mailKey);
  }
  if (club == Club_KRV && awardIndex == 10) {
    f.ResultText = PanelText(p, "1");
  } else if (club == Club_FT4DMC && awardIndex == 42) {
    f.ResultText = ReplaceAll(PanelText(p, "0"), ",", "");
  } else {
    f.ResultText = PanelText(p, "0");
  }
  return f;
}

std::string ApplicationClubNumberLine(int club) {
  const _userdata_& u = *UserData;
  switch (club) {
    case Club_CDG: return NumberLine("CDG", u.CDGNr, KrvLine());
    case Club_NDG: return NumberLine("NDG", u.NDGNr, KrvLine());
    case Club_BCS: return NumberLine("BCS", u.BCSNr, KrvLine());
    case Club_YB6DXC: return NumberLine("YB6DXC", u.YB6DXCNr, KrvLine());
    case Club_30MDG: return NumberLine("30MDG", u.Nr30MDG, "");
    case Club_FT8DMC: return NumberLineOrZeros("FT8DMC", u.FT8DMCNr);
    case Club_ERC: return NumberLine("ERC", u.ERCNr, "");
    case Club_AGB: return NumberLineOrZeros("AGB", u.AGBNr);
    case Club_FT4DMC: return NumberLineOrZeros("FT4DMC", u.FT4DMCNr);
    default: return KrvLine();
  }
}

std::string ApplicationFormBody(int club, int64_t awardIndex, const ApplicationAwardFields& fields) {
  const _userdata_& u = *UserData;
  const bool mdg = club == Club_30MDG;
  std::vector<std::pair<const char*, std::string>> rows = {
      {"KRVAWARDS", fields.AwardKey},
      {"CALLSIGN", mdg ? u.RazE30MDG : u.RazE},
  };
  if (mdg) rows.emplace_back("MDGNAME", u.Name30MDG);
  rows.insert(rows.end(), {
                              {"FULLNAME", u.FullName},
                              {"KRVNUMBER", ApplicationClubNumberLine(club)},
                              {"VALIDEMAIL", u.Email},
                              {"OS", "WIN"},
                              {"MAN_MAIL", fields.ManagerEmail},
                              {"MAN_ID", fields.ManagerId},
                              {"CLUB_ID", std::to_string(club)},
                              {"AWARD_ID", std::to_string(awardIndex)},
                              {"CLASS", fields.Classes},
                              {"RESULT", fields.ResultText + VersionLines()},
                              {"VERSION", ProgramState->SWV},
                              {"USEDCALLS", mdg ? u.PreCS30MDG : u.PrevCS},
                          });
  std::string body;
  for (const auto& [key, value] : rows) {
    if (!body.empty()) body += '&';
    body += std::string(key) + "=" + PercentEncode(value);
  }
  return body;
}

std::vector<std::string> ApplicationServerOrder() {
  std::vector<std::string> hosts = ApplicationServerHosts();
  if (UserData->AppServer.empty() && !hosts.empty()) UserData->AppServer = hosts.front();
  const auto preferred = std::find(hosts.begin(), hosts.end(), UserData->AppServer);
  if (preferred == hosts.end()) return {};
  std::rotate(hosts.begin(), preferred, preferred + 1);
  return hosts;
}

std::string ApplicationPostUrl(const std::string& host) { return "https://" + host + "/awdapp/process.php"; }

int SubmitAwardApplication(int club, int64_t awardIndex, const ApplicationAwardFields& fields,
                           int (*openThanks)(const std::string& awardName)) {
  if (club < 0 || club >= ClubCount || awardIndex < 10 || awardIndex > ProgramState->award_max) {
    ErrorBox(LangText("[messages]_msgnoinet") + "\n" + LangText("[messages]_msgcrc322"));
    return 0;
  }
  if (fields.AwardKey.empty()) return ErrorBox("Only class, no award"), 0;
  if (UserData->RazE.empty()) return ErrorBox("No CallSign"), 0;
  if (!IsValidEmail(fields.ManagerEmail)) return ErrorBox("Invalid manager email"), 0;
  if (!IsValidEmail(UserData->Email)) return ErrorBox(LangText("[messages]_email0")), 0;

  const std::vector<std::string> servers = ApplicationServerOrder();
  StatusBarText(StatusBar_Main, StatusField_Message, ReplaceAll(LangText("[messages]_msgtransfer"), "XX", fields.AwardKey),
                StatusFlag_BorderLess);
  // A failed attempt keeps the reply of the server before it: only an
  // unrecognised reply moves on, and at the first attempt nothing has come.
  std::string reply;
  for (size_t attempt = 0;; ++attempt) {
    if (attempt < servers.size()) {
      ApplyProxySettings();
      PostForm(ApplicationPostUrl(servers[attempt]), ApplicationFormBody(club, awardIndex, fields), &reply);
    }
    if (reply.empty()) return 0;
    if (ContainsAnyOf(reply, "Danke,Thank", ",", 0)) {
      if (openThanks) openThanks(fields.AwardKey);
      return 1;
    }
    if (reply.find("Outdated") != std::string::npos) return ErrorBox(LangText("[messages]_msgoutdate")), 0;
    for (const char* word : {"Problem", "DB-Error", "Mailer Fault", "HTTP/"})
      if (reply.find(word) != std::string::npos) return ErrorBox(reply), 0;
    if (reply == "HTTP 504 - Gateway Timeout") return ErrorBox("Server Timeout"), 0;
    if (attempt + 1 >= servers.size()) {
      ShowMessage(LangText("[windows]_wininfo"),
                  LangText("[messages]_msgno3server") + "\n" + LangText("[messages]_msgno3server1") + "\n" + reply, 64,
                  0, 256);
      return 0;
    }
  }
}
