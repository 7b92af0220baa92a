// KRV award views III: Italian regions, Netherlands, Portugal, Russia and city
// awards. The statements are in views/krv3.sql; the rows here name them in
// creation order.
#include "checkdb/ViewFamilies.h"
#include "core/Constants.h"

#include <string>
#include <vector>

namespace {

struct ItalianRegion {
  const char* code;
  std::vector<std::string> areas;
};

ViewRow Region(const ItalianRegion& r) {
  return {.code = r.code, .tmpl = "italy_region", .slots = {{"areas", SqlTextList(r.areas)}}};
}

// The club areas of each Italian region; AVPA (Aosta Valley, counting stations)
// stands between ARPA and BAPA.
const std::vector<ItalianRegion>& Regions() {
  static const std::vector<ItalianRegion> regions = {
      {"ALPA", {"IT58", "IT59", "IT60", "IT61", "IT63", "IT93"}},
      {"ARPA", {"IT52", "IT53", "IT56", "IT57"}},
      {"BAPA", {"IT62", "IT73"}},
      {"CAPA", {"IT68", "IT69", "IT70", "IT74", "IT76"}},
      {"CMPA", {"IT64", "IT65", "IT67", "IT72", "IT75"}},
      {"EMRPA", {"IT31", "IT32", "IT33", "IT34", "IT35", "IT36", "IT37", "IT38", "IT39"}},
      {"FVGPA", {"IT86", "IT87", "IT88", "IT89"}},
      {"LAPA", {"IT77", "IT78", "IT80", "IT81", "IT83"}},
      {"LIPA", {"IT05", "IT06", "IT07", "IT09"}},
      {"LOPA", {"IT13", "IT14", "IT15", "IT16", "IT17", "IT18", "IT19", "IT20", "IT21", "IT22", "IT23", "IT91"}},
      {"MAPA", {"IT50", "IT51", "IT54", "IT55", "IT92"}},
      {"MLPA", {"IT66", "IT71"}},
      {"PDPA", {"IT01", "IT02", "IT03", "IT04", "IT08", "IT10", "IT11", "IT12"}},
      {"TAAPA", {"IT84", "IT85"}},
      {"TUPA", {"IT40", "IT41", "IT42", "IT43", "IT44", "IT45", "IT46", "IT47", "IT48", "IT49"}},
      {"UMPA", {"IT79", "IT82"}},
      {"VEPA", {"IT24", "IT25", "IT26", "IT27", "IT28", "IT29", "IT30"}},
  };
  return regions;
}

std::vector<ViewRow> KrvCountryAndCityRows() {
  std::vector<ViewRow> rows = {{.code = "SIPA"}};
  for (const ItalianRegion& r : Regions()) {
    rows.push_back(Region(r));
    if (std::string(r.code) == "ARPA") rows.push_back({.code = "AVPA"});
  }
  for (const char* code : {"KZPA", "LWRA", "MGSPA", "MWCA", "NLPA"}) rows.push_back({.code = code});
  rows.push_back({.code = "NLPAsum", .form = ClauseNone});
  for (const char* code : {"NSA", "ODESSA", "OFA", "OSCA", "PLPA", "PLPXPA", "POGA", "PSFA", "AZPA", "CPLPA", "PECSA"})
    rows.push_back({.code = code});
  rows.push_back({.code = "PECSAsum", .form = ClauseNone});
  for (const char* code : {"PIPA", "PPXPA", "PTPA", "RGSPA", "RLPA", "ROPA", "RPXPA"}) rows.push_back({.code = code});
  // The four part views of RRPA share its lookup; the two views over them have none.
  for (const char* code : {"RRPA_KRV", "RRPA_EUSpecial", "RRPA_ANSpecial", "RRPA_ASSpecial"})
    rows.push_back({.code = code, .lookup = "RRPA"});
  for (const char* code : {"RRPA_Updated", "RRPA"}) rows.push_back({.code = code, .form = ClauseNone});
  rows.push_back({.code = "RSPA"});
  return rows;
}

}  // namespace

const ViewFamily KrvViews3{.file = "krv3.sql", .club = {"KRV ", Club_KRV}, .valid = "valid_krv", .rows = KrvCountryAndCityRows};
