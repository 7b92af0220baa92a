// Applied-for awards from the application server and the club database.
#include "net/AppliedAwards.h"

#include "net/ClubDatabase.h"
#include "net/ServerDownloads.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"

#include <algorithm>

const AppliedAwardFamily AppliedAwardFamilies[11] = {
    {Club_KRV, 10, 10, "MMPA"},     {Club_KRV, 61, 66, "UKPA"},     {Club_KRV, 67, 72, "BQPA"},
    {Club_KRV, 76, 82, "KRVMA"},    {Club_KRV, 132, 146, "KRVCZ"},  {Club_FT8DMC, 57, 68, "WAZ"},
    {Club_FT8DMC, 69, 81, "WAS"},   {Club_FT8DMC, 96, 109, "WSCA"}, {Club_FT8DMC, 110, 121, "WBA"},
    {Club_FT8DMC, 122, 134, "WBSA"}, {Club_ERC, 13, 25, "DPUE"},
};

namespace {

// The profile's award key of an award-table code.
std::string AppliedAwardKey(int64_t club, int64_t awardId, const std::string& code) {
  for (const AppliedAwardFamily& f : AppliedAwardFamilies)
    if (f.club == club && awardId >= f.firstId && awardId <= f.lastId) return f.awardKey;
  return ProfileAwardKey(club, code);
}

}  // namespace

void MarkAppliedAward(int64_t club, int64_t awardId, const std::string& classes, const std::string& date) {
  // Index 0 is the club's summary, no award; an id no integer holds reads as 0.
  const panel* award = awardId > 0 ? AwardPanel(*Clubs, club, awardId) : nullptr;
  if (club < 0 || club >= ClubCount || !award || award->award.empty()) return;
  _Awards& clubAwards = UserData->Awards[Clubs->ClubCodes[static_cast<size_t>(club)].code];
  _Award& entry = clubAwards.Award[AppliedAwardKey(club, awardId, award->award)];
  const int64_t count = CountFields(classes, ",");
  for (int64_t i = 1; i <= count; ++i) {
    _classes& c = entry.Class[GetField(classes, i, ",")];
    if (c.status > 20) continue;  // requested at a higher level, or received
    c.status = 20;
    c.datum = date;
  }
}

int RequestAwardPreCheck() {
  Clubs->PreCheckEntries.clear();
  ApplyProxySettings();
  HttpReply reply;
  const bool made = TextRequest(ApplicationServerUrl("/awardprecheck.php?call=" + UserData->RazE), &reply, Body_Record);
  if (!made || reply.status == "0") {
    ShowNoConnectionMessage(48);
    return 0;
  }
  if (reply.body.find("<html") != std::string::npos) return 0;  // a web page, not data
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(reply.body);
  } catch (const nlohmann::json::exception& e) {
    ShowMessage(LangText("[windows]_winerror"), e.what(), 48, 0, 256);
    return 0;
  }
  tcjson::readValue(doc, Clubs->PreCheckEntries);
  return 0;
}

int QueryApplicationsHttp() {
  RequestAwardPreCheck();
  std::vector<awdpre>& entries = Clubs->PreCheckEntries;
  // Oldest first, so that a class applied for again ends with its latest date.
  std::stable_sort(entries.begin(), entries.end(), [](const awdpre& a, const awdpre& b) { return a.datum < b.datum; });
  for (const awdpre& e : entries) MarkAppliedAward(e.club_id, e.award_id, e.class_, e.datum);
  return 0;
}

int QueryApplications() {
  st_mysql* db = OpenRemoteMySql(ClubDatabasePreset());
  if (!db) return 0;
  QueryWithParam(db,
                 "SELECT award_id, class, club_id, REPLACE(CAST(appldate AS DATE),'-','') FROM Mails"
                 " WHERE callsign = ? AND award_id > -1 ORDER BY appldate",
                 UserData->RazE, [](const std::vector<std::string>& row) {
                   if (row.size() == 4) MarkAppliedAward(LeadingNumber(row[2]), LeadingNumber(row[0]), row[1], row[3]);
                 });
  CloseRemoteMySql(db);
  return 0;
}
