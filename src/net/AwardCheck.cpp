// Granted awards of each club, their record in the profile and the check command.
#include "net/AwardCheck.h"

#include "net/AppliedAwards.h"
#include "net/ClubDatabase.h"
#include "net/ServerDownloads.h"
#include "controls/ItemBar.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/XmlList.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/FastString.h"
#include "foundation/Format.h"
#include "platform/gui/WorkerQueue.h"
#include "profile/Profile.h"

#include <cctype>

namespace {

// Looks the name up with find, so an unknown image name gives 0 and adds no entry to the
// dictionary.
int64_t Image(const char* name) {
  const auto it = Dictionaries->ImageNumbers.find(name);
  return it == Dictionaries->ImageNumbers.end() ? 0 : it->second.Image;
}

void SetCheckButton(int64_t image) {
  IBG_SetItemImage(ProgramState->hTb, static_cast<int>(image), CheckButtonNumber);
}

// The index is not checked here; callers must pass a club from 0 to ClubCount - 1. The reference
// points into Clubs.
const std::string& ClubCodeOf(int club) { return Clubs->ClubCodes[static_cast<size_t>(club)].code; }

// The count of new awards decides the club's text and image.
void FinishClub(int club) {
  const size_t c = static_cast<size_t>(club);
  // For club 0 this is the mark that makes the next CheckMyAwards return at once, so it is set
  // only after an answer has been recorded.
  UserData->checked[c] = 1;
  const int64_t count = CountNewAwards(Lists->AwardCheckResults);
  UserData->newAwards[c] = std::to_string(count);
  UserData->imgNewAwards[c] = Image(count > 0 ? "CheckBlue" : "CheckGreen");
}

// Records what Lists->AwardCheckResults holds for the club.
void RecordGrantedAwards(int club) {
  // The order matters: CheckMissingNodes sets status 30 on the granted classes, and
  // ExcludeReceivedAwards then counts those statuses. Swapped, the awards would be rated on the
  // state before this check.
  CheckMissingNodes(club);
  ExcludeReceivedAwards(club);
  FinishClub(club);
}

// Sets the image but neither checked nor newAwards; the caller has to return without calling
// RecordGrantedAwards.
void ShowClubError(int club, const std::string& text) {
  ShowMessage(LangText("[windows]_error") + " " + ClubCodeOf(club), text, 16, 0, 256);
  UserData->imgNewAwards[static_cast<size_t>(club)] = Image("CheckRed");
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Award key and class key of a granted award code.
std::pair<std::string, std::string> SplitGrantedCode(const std::string& code) {
  std::string award, cls;
  if (ContainsAnyOf(code, "30-,300-,3000-", ",", 0) == 1) {
    // Awards named with 30, 300 or 3000 carry a "-" in their own name.
    const size_t from = Utf8Offset(code, 5);
    const size_t dash = code.find('-', from);
    // With no dash past the offset the code cannot be split: the award key stays empty and the
    // whole code stands as the class key.
    if (dash == std::string::npos) return {"", code};
    award = code.substr(0, dash);
    cls = code.substr(dash + 1);
  } else {
    // The plain case: "ABC-10" gives award "ABC" and class "10".
    award = GetField(code, 1, "-");
    cls = GetField(code, 2, "-");
  }
  // A backslash in the award part stands for "/" in the profile's key, so "A\B" is looked up as
  // "A/B". The class part is left as it is.
  return {ReplaceAll(award, "\\", "/"), cls};
}

int64_t ReceivedCount(const _Award& award) {
  int64_t n = 0;
  for (const auto& [key, cls] : award.Class)
    if (cls.status == 30) ++n;
  return n;
}

// An award is deselected in two places: here in the profile's selection, where a missing entry is
// created, and in the award table through DeselectPanel. Callers set both so that the two agree.
void Deselect(const std::string& clubKey, const std::string& name) { UserData->Status[clubKey].ex[name].Status = 1; }

void DeselectPanel(int club, int64_t index) {
  if (panel* p = AwardPanel(*Clubs, club, index)) p->check = 1;
}

// First award-table entry of the club, from index 0 on, named name; -1 when none.
int64_t FirstPanelNamed(int club, const std::string& name) {
  // at() throws for a club without a table row; ExcludeReceivedAwards tests the row count before
  // it gets here.
  const auto& row = Clubs->AwardPanels.at(static_cast<size_t>(club));
  for (size_t i = 0; i < row.size(); ++i)
    if (row[i].award == name) return static_cast<int64_t>(i);
  return -1;
}

// Highest award-table index from 10 on named name; -1 when none.
int64_t LastPanelNamed(int club, const std::string& name) {
  const auto& row = Clubs->AwardPanels.at(static_cast<size_t>(club));
  // The test runs before the decrement, so the last index tried is 10: a row of 12 entries tries
  // 11, then 10, and a row of 10 or fewer tries none.
  for (size_t i = row.size(); i-- > 10;)
    if (row[i].award == name) return static_cast<int64_t>(i);
  return -1;
}

// Searches under "KRV" whatever club is being checked, and uses find so that the lookup adds no
// entries. The pointer leads into the profile's award map; nullptr means the award is not there.
const _Award* KrvAward(const std::string& key) {
  const auto club = UserData->Awards.find("KRV");
  if (club == UserData->Awards.end()) return nullptr;
  const auto award = club->second.Award.find(key);
  return award == club->second.Award.end() ? nullptr : &award->second;
}

// KRVCZ: a received "CZ..." class is an award of its own; five received other classes make the base award.
void ExcludeKrvcz(int club) {
  const _Award* award = KrvAward("KRVCZ");
  if (!award) return;
  int64_t received = 0;
  for (const auto& [key, cls] : award->Class) {
    if (cls.status != 30) continue;
    if (key.rfind("CZ", 0) == 0) {
      // The selection entry is created when it is missing. Only an entry with an index above 0
      // also has its line in the award table deselected.
      statu& entry = UserData->Status["0"].ex[key];
      entry.Status = 1;
      if (entry.AwdsIndex > 0) DeselectPanel(club, entry.AwdsIndex);
    } else {
      ++received;
    }
  }
  // Five received classes give 500 / 5 = 100 and deselect the base award; four give 80 and leave
  // it selected.
  if (received * 100 / 5 == 100) {
    Deselect("0", "KRVCZ");
    DeselectPanel(club, 132);
  }
}

// BQPA, KRVMA, UKPA: every class is an award of its own, named like the class.
void ExcludeClassAwards(int club, const std::string& key) {
  const _Award* award = KrvAward(key);
  if (!award) return;
  for (const auto& [name, cls] : award->Class) {
    if (cls.status != 30) continue;
    // The class name itself is the selection key under club "0", and the table line is found by
    // the same name, searched from index 0 on.
    Deselect("0", name);
    DeselectPanel(club, FirstPanelNamed(club, name));
  }
}

// The database road of one club: its table of granted awards. False when no
// connection could be opened.
bool ReadGrantedFromDatabase(int club) {
  const size_t c = static_cast<size_t>(club);
  UserData->newAwards[c].clear();
  Lists->AwardCheckResults.clear();
  // A table name cannot be a bound parameter, so it is built from the club's code2; the call is
  // bound to the "?". For KRV code2 is empty and the table is `Award`.
  std::string sql = "SELECT Award, AwardDate, down FROM `Award" + Clubs->ClubCodes[c].code2 +
                    "` WHERE KRVID = ? AND Dis = 0";
  if (club == Club_KRV) sql += " AND Award <> 'VORED-UDAVA'";
  // CountNewAwards compares neighbours only, so rows of the same award must come one after the
  // other.
  sql += " ORDER BY Award";
  st_mysql* db = OpenRemoteMySql(ClubDatabasePreset());
  // False sends CheckMyAwards on to the HTTP check of the same club.
  if (!db) return false;
  const bool ran = QueryWithParam(db, sql, UserData->RazE, [](const std::vector<std::string>& row) {
    if (row.size() == 3) Lists->AwardCheckResults.push_back({row[0], row[1], LeadingNumber(row[2])});
  });
  CloseRemoteMySql(db);
  if (!ran) {
    // A failed query is no answer: the club is not taken for fetched with nothing new.
    Lists->AwardCheckResults.clear();
    UserData->checked[c] = 0;
    UserData->imgNewAwards[c] = Image("CheckRed");
    // True means only that the connection was opened, so a failed query does not lead to the HTTP
    // check. With checked at 0, a failure for club 0 lets the command run again.
    return true;
  }
  RecordGrantedAwards(club);
  return true;
}

// Used for the message text only; the download address is built from the club's code.
std::string ClubDisplayName(int club) { return club == Club_YB6DXC ? "VA6_DAD/AR" : ClubCodeOf(club); }

int64_t NewAwardsOf(int club) { return LeadingNumber(UserData->newAwards[static_cast<size_t>(club)]); }

void OfferDownloadPages() {
  std::string summary;
  for (int club = 0; club < ClubCount; ++club) {
    const int64_t n = NewAwardsOf(club);
    const std::string name = ClubDisplayName(club);
    if (n == 1)
      summary += sprintf_Format(LangText("[messages]_msgcheck2"), name) + "\n\n";
    else if (n >= 2)
      summary += UserData->newAwards[static_cast<size_t>(club)] + " " +
                 sprintf_Format(LangText("[messages]_msgcheck1"), name) + "\n\n";
  }
  if (summary.empty()) return;
  // Each part ends with "\n\n", so cutting two characters removes just the last blank line. The
  // empty case has returned above.
  summary.resize(summary.size() - 2);
  // An answer other than 6 ends here, and no page is opened.
  if (ShowMessage(LangText("[start]_tbbtnmyawardsdownload"), summary, 0x40, 4, 0x100) != 6) return;
  const auto link = Dictionaries->Links.find("ctxLink7");
  const std::string base = link == Dictionaries->Links.end() ? std::string() : link->second;
  for (int club = 0; club < ClubCount; ++club)
    if (NewAwardsOf(club) > 0)
      OpenWebAddress(base + "/" + Lower(ClubCodeOf(club)) + ".php?call=" + UserData->RazE + "&id=" +
                     UserData->DownloadID);
}

}  // namespace

int StarButtonNumber() { return ProgramState->TVE == 0 ? 18 : 17; }

int64_t CountNewAwards(const std::vector<AwardCheckResult>& results) {
  int64_t count = 0;
  std::string last;
  for (const AwardCheckResult& r : results) {
    // last changes only when an element is counted. Codes A, A, B with no downloads give 2. A with
    // down 1 followed by A with down 0 gives 1, since the first A was passed over without being
    // remembered.
    if (r.award != last && r.down < 1) {
      ++count;
      last = r.award;
    }
  }
  return count;
}

int CheckAwardsForClub(const std::string& call, const std::string& clubCode, int club) {
  if (club < 0 || club >= ClubCount) return 0;
  const size_t c = static_cast<size_t>(club);
  const auto down = Dictionaries->DownClubs.find("down");
  // A club on the "down" list is not asked at all: it gets the red image without a message, and
  // its earlier newAwards text stays.
  if (down != Dictionaries->DownClubs.end() && IsInList(std::to_string(club), down->second, ",") == 1) {
    UserData->imgNewAwards[c] = Image("CheckRed");
    UserData->checked[c] = 0;
    return 0;
  }
  UserData->newAwards[c].clear();
  Lists->AwardCheckResults.clear();
  SetCheckButton(Image("CheckYellow"));
  ApplyProxySettings();
  HttpReply reply;
  TextRequest(ApplicationServerUrl("/awardcheck.php?call=" + call + "&club=" + clubCode), &reply, Body_Record);
  const std::string& body = reply.body;
  // These two replies are error texts of the server itself and are shown word for word, before the
  // body is taken for XML.
  if (body == "Could not connect the server!" || body == "Could not connect the database!") {
    ShowClubError(club, body);
    return 0;
  }
  const bool page = Lower(body).find("<html") != std::string::npos;  // an HTML page in place of the reply
  const XmlList doc = page ? XmlList{} : ParseXmlList(body);
  if (page || doc.status != 0) {
    ShowClubError(club, "Could not connect the server!");
    return 0;
  }
  // Comments and other non-element nodes are no granted awards.
  for (const XmlChild& child : doc.children) {
    if (!child.element) continue;
    const std::string award = child.Attribute("award");
    // Codes that begin with "Vani" are dropped here, so they are neither recorded in the profile
    // nor counted as new.
    if (award.rfind("Vani", 0) == 0) continue;
    // The renaming makes SplitGrantedCode look for class "ALL" of award "ITU" instead of class
    // "70".
    Lists->AwardCheckResults.push_back(
        {award == "ITU-70" ? "ITU-ALL" : award, child.Attribute("date"), LeadingNumber(child.Attribute("down"))});
  }
  RecordGrantedAwards(club);
  return 0;
}

int CheckMissingNodes(int club) {
  if (club < 0 || club >= ClubCount) return 0;
  std::string missing;
  int nodes = 0;
  for (const AwardCheckResult& r : Lists->AwardCheckResults) {
    const auto [award, cls] = SplitGrantedCode(r.award);
    if (award == "KRVAA" || award == "ETPA" || award == "FAA") continue;
    if (award.rfind("RU", 0) == 0 && award != "RUSM") continue;
    // The index operators add a missing club or award, but a missing class is only reported, never
    // added. A new award entry therefore has no classes, a case ExcludeReceivedAwards has to skip.
    _Award& entry = UserData->Awards[ClubCodeOf(club)].Award[award];
    auto it = entry.Class.find(cls);
    if (it == entry.Class.end()) {
      missing += "," + award + "-" + cls;
      ++nodes;
      continue;
    }
    it->second.status = 30;
    // The profile keeps the date without dashes: "2020-01-31" becomes "20200131".
    it->second.datum = ReplaceAll(r.date, "-", "");
  }
  if (nodes == 0) return 0;
  ShowMessage(LangText("[windows]_winerror"),
              "The " + missing.substr(1) + (nodes > 1 ? " nodes are " : " node is ") + "missing in your " +
                  UserData->ZizIreri + ".json!\nYou should delete the file and restart TRCK.",
              16, 0, 256);
  return 0;
}

int ExcludeReceivedAwards(int club) {
  if (UserData->AutoExclude != 1) return 0;
  // The range is tested before the cast and the row count, so an unknown club skips the rating but
  // still reaches the saving of the profile.
  const bool known = club >= 0 && club < ClubCount && static_cast<size_t>(club) < Clubs->AwardPanels.size();
  const std::string prefix = club == Club_CDG ? "CDG-" : club == Club_NDG ? "NDG-" : "";
  const std::string clubKey = std::to_string(club);
  const auto entry = known ? UserData->Awards.find(ClubCodeOf(club)) : UserData->Awards.end();
  if (entry != UserData->Awards.end()) {
    // The award keys first: deselecting creates selection entries, not awards.
    std::vector<std::string> keys;
    for (const auto& [key, award] : entry->second.Award) keys.push_back(key);
    for (const std::string& key : keys) {
      if (key == "KRVCZ") {
        ExcludeKrvcz(club);
      } else if (key == "BQPA" || key == "KRVMA" || key == "UKPA") {
        ExcludeClassAwards(club, key);
      } else {
        const _Award& award = entry->second.Award.at(key);
        // An award without classes cannot be rated.
        if (award.Class.empty() || ReceivedCount(award) * 100 / static_cast<int64_t>(award.Class.size()) != 100)
          continue;
        // Awards are stored under the club's code, but selections under its number as text. For
        // CDG and NDG the selection and table names also carry the prefix, while the award key
        // does not. Integer division cannot round up to 100: 2 of 3 classes give 66, and only 3 of
        // 3 pass.
        Deselect(clubKey, prefix + key);
        DeselectPanel(club, LastPanelNamed(club, prefix + key));
      }
    }
  }
  UpdateUserProfileFile();
  return 0;
}

int CheckMyAwards() {
  if (UserData->checked[0] >= 1) return 0;
  // Over a proxy both the applied-for and the granted awards are asked for by HTTP, because the
  // database connection is opened without any proxy setting.
  if (UserData->UseProxy != 0)
    QueryApplicationsHttp();
  else
    QueryApplications();
  for (int club = 0; club < ClubCount; ++club) {
    if (club == Club_30MDG) continue;
    ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, LangText("[start]_tbbtncheck"), 2);
    IBG_SetItemImage(ProgramState->hTb, static_cast<int>(Image("Stargrey")), StarButtonNumber());
    IBG_SetItemText(ProgramState->hTb, "", StarButtonNumber(), -1);
    SetCheckButton(Image("CheckYellow"));
    const std::string& code2 = Clubs->ClubCodes[static_cast<size_t>(club)].code2;
    // Without a proxy the database is tried first, and CheckAwardsForClub steps in only when no
    // connection could be opened.
    if (UserData->UseProxy != 0 || !ReadGrantedFromDatabase(club)) {
      if (UserData->UseProxy == 0) UserData->checked[static_cast<size_t>(club)] = 0;
      CheckAwardsForClub(UserData->RazE, code2, club);
    }
  }
  // Runs after the loop so that red replaces the images the clubs have just been given. The counts
  // in newAwards stay, so the download offer below is not affected.
  if (ProgramState->SWVInt != ProgramState->SWV)
    for (int64_t& image : UserData->imgNewAwards) image = Image("CheckRed");
  // The loop left the button showing the state of the club handled last; now it gets the image of
  // the selected club, or grey when none is selected.
  const int64_t selected = UserData->krvcdg;
  SetCheckButton(selected >= 0 && selected < ClubCount ? UserData->imgNewAwards[static_cast<size_t>(selected)]
                                                       : Image("CheckGrey"));
  OfferDownloadPages();
  ThreadToGUI_PostStatusBarText(StatusBar_Main, StatusField_Message, "", 2);
  return 0;
}
