// KRV awards (club 0) as families of like steps on the shared block.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view CRLF2 = "\r\n\r\n";

struct KrvRow {
  int index;
  int countColumn;  // -1 rows
  std::initializer_list<RowColumn> extra;
  int64_t entry;
  std::string_view unit;
  std::string_view classUnit;  // non-empty: class line ends score + "/" + key + classUnit
  std::string_view prefix;     // non-empty: separate summary line with it
  std::string_view end;
  std::string_view notChecked;
  std::string_view notCheckedEnd;
};

constexpr AwardBlock Krv(const KrvRow& r) {
  AwardBlock b;
  b.index = r.index;
  b.viewPrefix = "KRV ";
  b.countColumn = r.countColumn;
  for (const RowColumn& c : r.extra) b.extra[b.extraCount++] = c;
  b.entryThreshold = r.entry;
  b.unit = r.unit;
  b.classUnit = r.classUnit;
  b.classUnitWithKey = !r.classUnit.empty();
  b.summaryPrefix = r.prefix;
  b.summaryEnd = r.end;
  b.notCheckedWord = r.notChecked;
  b.notCheckedEnd = r.notCheckedEnd;
  b.rule = Class_ThresholdWalk;
  b.sanctionClub = Club_KRV;
  return b;
}

// Award 99 is for operators whose membership number does not end in "L".
bool IsLifeMember(EvalRun&) { return !UserData->KRVNr.empty() && UserData->KRVNr.back() == 'L'; }

// Award 132 needs the club's own station (member number 1) among the worked members.
void NoteClubStation(EvalRun& run, const ViewRowReader& row) {
  if (row.Integer(6) == 1) run.WorkNumbers[0] = 1;
}
bool ClubStationWorked(EvalRun& run) {
  const bool worked = run.WorkNumbers[0] == 1;
  run.WorkNumbers[0] = 0;
  return worked;
}

constexpr std::string_view NC = "not checked";
constexpr std::string_view NCc = "Not checked";
constexpr std::initializer_list<RowColumn> L_5_6_7{{5, 9}, {6, 10}, {7, 0}};
constexpr std::initializer_list<RowColumn> L_Municipality{{5, 9}, {7, 8}, {8, 11}, {6, 0}};
constexpr std::initializer_list<RowColumn> L_5_6{{5, 9}, {6, 0}};
constexpr std::initializer_list<RowColumn> L_5_7_6{{5, 9}, {7, 8}, {6, 0}};
constexpr std::initializer_list<RowColumn> L_Qrp{{5, 9}, {6, 4}, {7, 0}};

// Threshold-walk awards, in evaluation order.
constexpr AwardBlock kThresholdWalk[] = {
    Krv({11, 7, L_5_6_7, 100, " pts with AF stations", "", "", CRLF2, NC, CRLF2}),
    Krv({106, -1, {{5, 9}, {6, 6}, {7, 0}}, 25, "/25 Scottish WAB", " Scottish WAB", "", CRLF2, NC, CRLF2}),
    Krv({182, -1, L_5_6_7, 50, " Argentinian Departments worked", "", "ARGPA-", CRLF2, NC, CRLF2}),
    Krv({174, -1, L_5_6_7, 50, " asian areas", "", "", CRLF2, NC, CRLF2}),
    Krv({12, 7, L_5_6_7, 100, " pts with AS stations", "", "", CRLF2, NC, CRLF2}),
    Krv({177, -1, L_5_6_7, 25, " Mesoregions of Brazil worked", "", "BRPA-", CRLF, NCc, CRLF}),
    Krv({178, -1, L_5_6_7, 50, " Microregions of Brazil worked", "", "BRPA-", CRLF, NC, CRLF}),
    Krv({179, -1, L_5_6_7, 100, " Municipalities of Brazil worked", "", "BRPA-", CRLF2, NC, CRLF2}),
    Krv({166, -1, L_Municipality, 50, " Municipalities of Alberta worked", "", "", CRLF, NC, CRLF}),
    Krv({163, -1, L_Municipality, 25, " Municipalities of British Columbia worked", "", "", CRLF, NC, CRLF}),
    Krv({162, -1, L_Municipality, 20, " Municipalities of Manitoba worked", "", "", CRLF, NC, CRLF}),
    Krv({161, -1, L_Municipality, 20, " Municipalities of New Brunswick worked", "", "", CRLF, NC, CRLF}),
    Krv({167, -1, L_Municipality, 50, " Municipalities of Newfoundland and Labrador worked", "", "", CRLF, NC, CRLF}),
    Krv({160, -1, L_Municipality, 10, " Municipalities of Nova Scotia worked", "", "", CRLF, NC, CRLF}),
    Krv({168, -1, L_Municipality, 5, " Municipalities of Northwest Territories worked", "", "", CRLF, NC, CRLF}),
    Krv({170, -1, L_Municipality, 5, " Municipalities of Nunavut worked", "", "", CRLF, NC, CRLF}),
    Krv({158, -1, L_Municipality, 50, " Municipalities of Ontario worked", "", "", CRLF, NC, CRLF}),
    Krv({164, -1, L_Municipality, 10, " Municipalities of Prince Edward Island worked", "", "", CRLF, NC, CRLF}),
    Krv({159, -1, L_Municipality, 100, " Municipalities of Quebec worked", "", "", CRLF, NC, CRLF}),
    Krv({165, -1, L_Municipality, 100, " Municipalities of Saskatchewan worked", "", "", CRLF, NC, CRLF}),
    Krv({169, -1, L_Municipality, 3, " Municipalities of Yukon worked", "", "", CRLF2, NC, CRLF2}),
    Krv({197, -1, L_5_6, 100, " county-level divisions of China worked", "", "", CRLF2, NCc, CRLF2}),
    Krv({196, -1, L_5_6_7, 25, " prefecture-level divisions of China worked", "", "", CRLF2, NCc, CRLF2}),
    Krv({73, -1, L_5_7_6, 10, " CQ zones", "", "", CRLF2, NC, CRLF2}),
    Krv({99, -1, L_Qrp, 25, " DXCC wrkd in QRP", "", "", CRLF2, NC, CRLF2}),
    Krv({156, -1, L_Municipality, 100, " US Counties worked", "", "", CRLF2, NC, CRLF2}),
    Krv({130, -1, {{5, 9}, {6, 10}, {7, 10}, {8, 0}}, 20, "/20 danish areas", " danish areas", "DKPA-", CRLF2, NC, CRLF2}),
    Krv({128, -1, L_5_6_7, 100, " DX Territories worked", "", "", CRLF2, NC, CRLF2}),
    Krv({112, -1, L_5_6, 25, " european IOTAs", "", "", CRLF2, NC, CRLF2}),
    Krv({132, -1, L_5_6, 50, " KRV-CZ members worked", "", "", CRLF, NC, CRLF2}),
    Krv({149, -1, {{5, 9}, {6, 10}, {7, 8}, {8, 0}}, 25, " WWFF worked", "", "", CRLF2, NC, CRLF2}),
    Krv({83, -1, L_5_6_7, 100, " EU-Areas", "", "", CRLF2, NC, CRLF2}),
    Krv({13, -1, L_5_6, 100, " pts with EU stations", "", "", CRLF2, NC, CRLF2}),
    Krv({25, -1, {{5, 9}, {7, 10}, {6, 0}}, 25, " french areas", "", "", CRLF2, NC, CRLF2}),
    Krv({95, -1, L_Qrp, 25, " DXCC in QRP", "", "", CRLF2, NC, CRLF2}),
    Krv({85, -1, L_5_7_6, 50, " IOTAs", "", "", CRLF2, NC, CRLF2}),
};

// The two awards of the family with an extra rule.
AwardBlock WithRules(AwardBlock b) {
  if (b.index == 99) b.skipAfterStart = IsLifeMember;
  if (b.index == 132) {
    b.onRow = NoteClubStation;
    b.classesAllowed = ClubStationWorked;
    b.deniedUnit = " KRV-CZ members worked, but OK5KRV is missing";
  }
  return b;
}

const std::vector<AwardBlock>& ThresholdWalkAwards() {
  static const std::vector<AwardBlock> rows = [] {
    std::vector<AwardBlock> v;
    for (const AwardBlock& b : kThresholdWalk) v.push_back(WithRules(b));
    return v;
  }();
  return rows;
}

}  // namespace

void RegisterKrvSteps(ClubSteps& steps) { RegisterBlocks(steps, ThresholdWalkAwards()); }
