// KRV awards (club 0) as families of like steps on the shared block.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"
#include "core/GlobalRecords.h"

namespace {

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

constexpr std::string_view NCc = "Not checked";
constexpr RowColumns L_5_6_7{{5, 9}, {6, 10}, {7, 0}};
constexpr RowColumns L_Municipality{{5, 9}, {7, 8}, {8, 11}, {6, 0}};
constexpr RowColumns L_5_6{{5, 9}, {6, 0}};
constexpr RowColumns L_5_7_6{{5, 9}, {7, 8}, {6, 0}};
constexpr RowColumns L_Qrp{{5, 9}, {6, 4}, {7, 0}};

// Threshold-walk awards, in evaluation order.
constexpr AwardRow kThresholdWalk[] = {
    {.index = 11, .countColumn = 7, .columns = L_5_6_7, .entry = 100, .unit = " pts with AF stations"},
    {.index = 106, .columns = {{5, 9}, {6, 6}, {7, 0}}, .entry = 25, .unit = "/25 Scottish WAB", .keyUnit = " Scottish WAB"},
    {.index = 182, .columns = L_5_6_7, .entry = 50, .unit = " Argentinian Departments worked", .summaryPrefix = "ARGPA-"},
    {.index = 174, .columns = L_5_6_7, .entry = 50, .unit = " asian areas"},
    {.index = 12, .countColumn = 7, .columns = L_5_6_7, .entry = 100, .unit = " pts with AS stations"},
    {.index = 177, .columns = L_5_6_7, .entry = 25, .unit = " Mesoregions of Brazil worked", .summaryPrefix = "BRPA-",
     .summaryEnd = CRLF, .notChecked = NCc, .notCheckedEnd = CRLF},
    {.index = 178, .columns = L_5_6_7, .entry = 50, .unit = " Microregions of Brazil worked", .summaryPrefix = "BRPA-",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 179, .columns = L_5_6_7, .entry = 100, .unit = " Municipalities of Brazil worked", .summaryPrefix = "BRPA-"},
    {.index = 166, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Alberta worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 163, .columns = L_Municipality, .entry = 25, .unit = " Municipalities of British Columbia worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 162, .columns = L_Municipality, .entry = 20, .unit = " Municipalities of Manitoba worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 161, .columns = L_Municipality, .entry = 20, .unit = " Municipalities of New Brunswick worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 167, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Newfoundland and Labrador worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 160, .columns = L_Municipality, .entry = 10, .unit = " Municipalities of Nova Scotia worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 168, .columns = L_Municipality, .entry = 5, .unit = " Municipalities of Northwest Territories worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 170, .columns = L_Municipality, .entry = 5, .unit = " Municipalities of Nunavut worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 158, .columns = L_Municipality, .entry = 50, .unit = " Municipalities of Ontario worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 164, .columns = L_Municipality, .entry = 10, .unit = " Municipalities of Prince Edward Island worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 159, .columns = L_Municipality, .entry = 100, .unit = " Municipalities of Quebec worked", .summaryEnd = CRLF,
     .notCheckedEnd = CRLF},
    {.index = 165, .columns = L_Municipality, .entry = 100, .unit = " Municipalities of Saskatchewan worked",
     .summaryEnd = CRLF, .notCheckedEnd = CRLF},
    {.index = 169, .columns = L_Municipality, .entry = 3, .unit = " Municipalities of Yukon worked"},
    {.index = 197, .columns = L_5_6, .entry = 100, .unit = " county-level divisions of China worked", .notChecked = NCc},
    {.index = 196, .columns = L_5_6_7, .entry = 25, .unit = " prefecture-level divisions of China worked", .notChecked = NCc},
    {.index = 73, .columns = L_5_7_6, .entry = 10, .unit = " CQ zones"},
    {.index = 99, .columns = L_Qrp, .entry = 25, .unit = " DXCC wrkd in QRP", .skipAfterStart = IsLifeMember},
    {.index = 156, .columns = L_Municipality, .entry = 100, .unit = " US Counties worked"},
    {.index = 130, .columns = {{5, 9}, {6, 10}, {7, 10}, {8, 0}}, .entry = 20, .unit = "/20 danish areas",
     .keyUnit = " danish areas", .summaryPrefix = "DKPA-"},
    {.index = 128, .columns = L_5_6_7, .entry = 100, .unit = " DX Territories worked"},
    {.index = 112, .columns = L_5_6, .entry = 25, .unit = " european IOTAs"},
    {.index = 132, .columns = L_5_6, .entry = 50, .unit = " KRV-CZ members worked", .summaryEnd = CRLF,
     .onRow = NoteClubStation, .classesAllowed = ClubStationWorked,
     .deniedUnit = " KRV-CZ members worked, but OK5KRV is missing"},
    {.index = 149, .columns = {{5, 9}, {6, 10}, {7, 8}, {8, 0}}, .entry = 25, .unit = " WWFF worked"},
    {.index = 83, .columns = L_5_6_7, .entry = 100, .unit = " EU-Areas"},
    {.index = 13, .columns = L_5_6, .entry = 100, .unit = " pts with EU stations"},
    {.index = 25, .columns = {{5, 9}, {7, 10}, {6, 0}}, .entry = 25, .unit = " french areas"},
    {.index = 95, .columns = L_Qrp, .entry = 25, .unit = " DXCC in QRP"},
    {.index = 85, .columns = L_5_7_6, .entry = 50, .unit = " IOTAs"},
};

constexpr AwardFamily kThresholdWalkFamily{
    .club = Club_KRV, .viewPrefix = "KRV ", .sanctionClub = Club_KRV, .rows = kThresholdWalk};

}  // namespace

void RegisterKrvSteps(ClubSteps& steps) { RegisterFamily(steps, kThresholdWalkFamily); }
