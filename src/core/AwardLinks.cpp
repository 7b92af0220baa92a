#include "core/AwardLinks.h"

#include "core/GlobalRecords.h"
#include "foundation/FastString.h"

namespace {

// How a club's row appends the award's fragment.
enum FragmentRule { Fragment_None, Fragment_Krv, Fragment_LanguageOrEn, Fragment_En, Fragment_Ft8dmc };

struct RulesRow {
  const char* linkKey;  // "" for none
  FragmentRule rule;
};
// By club index.
constexpr RulesRow kRulesRows[] = {
    {"", Fragment_Krv},                 // KRV: its link key depends on the language
    {"rulescdg", Fragment_LanguageOrEn},
    {"rulesndg", Fragment_En},
    {"", Fragment_None},                // BCS has no rules page
    {"rulesyb6dxc", Fragment_LanguageOrEn},
    {"rules30mdg", Fragment_En},
    {"rulesft8dmc", Fragment_Ft8dmc},
    {"ruleserc", Fragment_LanguageOrEn},
    {"rulesagb", Fragment_LanguageOrEn},
    {"rulesft4dmc", Fragment_LanguageOrEn},
};

std::string Value(const TextMap& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? std::string() : it->second;
}

std::string Fragment(const panel& award, const std::string& language) {
  const auto it = award.Rules.find(language);
  return it == award.Rules.end() ? std::string() : it->second;
}

}  // namespace

std::string AwardRulesLink(int64_t club, const panel& award, const std::string& languageId) {
  if (club < 0 || club >= static_cast<int64_t>(std::size(kRulesRows))) return {};
  const RulesRow& row = kRulesRows[club];
  const TextMap& links = Dictionaries->Links;
  switch (row.rule) {
    case Fragment_None: return {};
    case Fragment_Krv: {
      const std::string key = links.count("ruleskrv" + languageId) ? "ruleskrv" + languageId : "ruleskrven";
      const std::string base = Value(links, key);
      if (languageId == "de") return base + Fragment(award, "de") + "&lang=de";
      if (languageId == "ru") return base + Fragment(award, "ru");
      return base + Fragment(award, "en");
    }
    case Fragment_LanguageOrEn:
      return Value(links, row.linkKey) + Fragment(award, award.Rules.count(languageId) ? languageId : "en");
    case Fragment_En: return Value(links, row.linkKey) + Fragment(award, "en");
    case Fragment_Ft8dmc: {
      const std::string base = Value(links, row.linkKey), en = Fragment(award, "en");
      return en == " " ? base : std::string(Utf8Left(base, 18)) + en;
    }
  }
  return {};
}
