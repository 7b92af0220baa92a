// CDG (club 1) and NDG (club 2) awards on the shared block. Their views are
// named by the award code alone; the lines, the heading and the not-checked line
// use each award's fixed label with the club's prefix where the summary has it.
#include "evaluation/AwardRows.h"

#include "core/Constants.h"

namespace {

// CDG 12: fixed steps name the line; TOP is reached at 72.
constexpr ClassTier kEca[] = {{25, "25"}, {50, "50"}, {70, "70"}, {72, "TOP"}};
// Single classes whose summary line names the award alone.
constexpr ClassTier kCdgWac[] = {{.threshold = 6, .key = "WAC", .summaryWithoutKey = true}};
constexpr ClassTier kCdgfa[] = {{.threshold = 12, .key = "CDGFA", .summaryWithoutKey = true}};
constexpr ClassTier kWarb[] = {{.threshold = 5, .key = "WARB", .summaryWithoutKey = true}};
constexpr ClassTier kWab[] = {
    {10, "10", "/10 brasilian states"},
    {20, "20", "/20 brasilian states"},
    {27, "ALL", "/27 brasilian states"},
    {.threshold = 30, .key = "ALLPY0", .unit = "/27 brasilian states and PY0F, PY0S, PY0T", .summaryKey = "ALL+PY0"},
};
constexpr ClassTier kWasa[] = {{10, "10", "/10 SA DXCCs"}, {17, "ALL", "/17 SA DXCCs"}};

constexpr AwardRow kCdg[] = {
    {.index = 10, .label = "DXCA", .columns = L_5_6, .entry = 50, .unit = " DX entities", .summaryPrefix = "CDG-",
     .reportPrefix = "CDG-"},
    {.index = 12, .label = "ECA", .columns = L_5_6_7, .entry = 25, .unit = " european countries", .summaryPrefix = "CDG-",
     .rule = Class_FixedTiersOverMap, .tiers = kEca, .reportPrefix = "CDG-"},
    {.index = 11, .label = "WAC", .columns = L_5_6, .unit = "/6 continents", .summaryPrefix = "CDG-",
     .rule = Class_Single, .tiers = kCdgWac, .reportPrefix = "CDG-", .plainSummaryUnprefixed = true},
    {.index = 13, .label = "CDGFA", .columns = L_5_6, .unit = "/12 contacts", .summaryPrefix = "CDG-",
     .rule = Class_Single, .tiers = kCdgfa, .reportPrefix = "CDG-", .plainSummaryUnprefixed = true},
};

constexpr AwardRow kNdg[] = {
    {.index = 10, .label = "WAB", .columns = L_5_6, .entry = 10, .unit = "/10 brasilian states", .summaryPrefix = "NDG-",
     .rule = Class_FixedTiers, .tiers = kWab, .reportPrefix = "NDG-"},
    {.index = 11, .label = "WARB", .columns = L_5_6, .unit = "/5 regions", .summaryPrefix = "NDG-", .rule = Class_Single,
     .tiers = kWarb, .reportPrefix = "NDG-"},
    {.index = 12, .label = "WASA", .columns = L_5_6, .entry = 10, .unit = " SA DXCCs", .summaryPrefix = "NDG-",
     .rule = Class_FixedTiers, .tiers = kWasa, .reportPrefix = "NDG-"},
};

constexpr AwardFamily kCdgFamily{.club = Club_CDG, .viewPrefix = "", .sanctionClub = Club_CDG, .rows = kCdg};
constexpr AwardFamily kNdgFamily{.club = Club_NDG, .viewPrefix = "", .sanctionClub = Club_NDG, .rows = kNdg};

}  // namespace

void RegisterCdgSteps(ClubSteps& steps) { RegisterFamily(steps, kCdgFamily); }
void RegisterNdgSteps(ClubSteps& steps) { RegisterFamily(steps, kNdgFamily); }
