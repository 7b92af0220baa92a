// KRV award views I: maritime-mobile, continent, regional and mode awards. The
// statements are in views/krv1.sql; the rows here name them in creation order.
#include "checkdb/ViewFamilies.h"
#include "checkdb/CheckDatabase.h"
#include "core/Utilities.h"
#include "core/Constants.h"
#include "foundation/SiteConfig.h"

#include <string>
#include <utility>

namespace {

// For "AF" this gives the code "AFSPA", with the continent bound to the slot C. Members not named
// in the braces keep their ViewRow defaults, so the form stays at its default here even for Asia.
ViewRow ContinentSpa(const std::string& c) {
  // Only the Asia award carries its date into the inner member select.
  return {.code = c + "SPA", .tmpl = "continent_spa", .inner = c == "AS" ? ClauseAND : ClauseNone,
          .slots = {{"C", SqlText(c)}}};
}

// Unlike ContinentSpa, this leaves the inner clause at its default for each continent, Asia
// included.
ViewRow ContinentDxa(const std::string& c) {
  return {.code = c + "DXA", .tmpl = "continent_dxa", .slots = {{"C", SqlText(c)}}};
}

// The six mode views of the award BQPA share its one lookup.
struct PskMode {
  const char* code;
  // Mode text for the slot of that name. It differs from the view code for the BPSK rows: the view
  // BPSK31 passes "PSK31", while QPSK31 passes its own name.
  const char* mode;
  // Numbers for the slots member and other: 10 and 2 in the two 125 rows, 5 and 1 in the rest.
  int member, other;
};
constexpr PskMode kPskModes[] = {
    {"BPSK31", "PSK31", 5, 1}, {"BPSK63", "PSK63", 5, 1}, {"BPSK125", "PSK125", 10, 2},
    {"QPSK31", "QPSK31", 5, 1}, {"QPSK63", "QPSK63", 5, 1}, {"QPSK125", "QPSK125", 10, 2},
};

// Canadian provinces: CANPA stands between NB and NL.
constexpr const char* kProvincesBeforeCanpa[] = {"AB", "BC", "MB", "NB"};
constexpr const char* kProvincesAfterCanpa[] = {"NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

// "AB" gives the view CAABA, with P as "AB" and Plike as "CA.AB.%". The dot before the percent
// sign ends the province code, so a longer code that starts with the same letters does not fit the
// pattern.
ViewRow CanadaProvince(const std::string& p) {
  return {.code = "CA" + p + "A", .tmpl = "canada_province", .form = ClauseAnd,
          .slots = {{"P", SqlText(p)}, {"Plike", SqlText("CA." + p + ".%")}}};
}

// Croatian prefixes: a part per prefix 9A0..9A9, then the joker part.
std::vector<ViewPart> CppaParts() {
  std::vector<ViewPart> parts;
  // Each prefix part is followed by its own union_all, the last one included, because the joker
  // part still comes after it. The result is 21 parts: ten pairs and the joker.
  for (char k = '0'; k <= '9'; ++k) {
    // The std::string is needed: adding a char to the bare literal would move a pointer instead of
    // appending the digit.
    parts.push_back({"cppa_prefix", {{"pfx", SqlText(std::string("9A") + k)}}});
    parts.push_back({"union_all"});
  }
  parts.push_back({"cppa_joker"});
  return parts;
}

std::vector<ViewRow> KrvContinentAndModeRows() {
  std::vector<ViewRow> rows = {
      {.code = "MMPA", .form = ClauseDate_Default20000101},
      ContinentSpa("AF"),
      ContinentDxa("AS"),
      ContinentSpa("AS"),
      {.code = "AUPA", .form = ClauseAND_Default20060610},
      {.code = "EUSPA"},
      ContinentSpa("NA"),
      {.code = "OCDXA"},
      ContinentSpa("OC"),
      ContinentDxa("SA"),
      ContinentSpa("SA"),
      {.code = "ALBA"},
      {.code = "BENELUX"},
  };
  for (const PskMode& m : kPskModes)
    rows.push_back({.code = m.code, .tmpl = "psk_mode", .lookup = "BQPA",
                    .slots = {{"mode", SqlText(m.mode)}, {"member", SqlNumber(m.member)}, {"other", SqlNumber(m.other)}}});
  for (const char* code : {"ARRPA", "ARPPA", "ARDPA", "BRRPA", "BRSPA"}) rows.push_back({.code = code, .form = ClauseAnd});
  // Both pairs deduce to the same type, const char* with int, which the braced list needs in order
  // to be looped over.
  for (const auto& [code, n] : {std::pair{"BRMERPA", 8}, std::pair{"BRMIRPA", 11}})
    rows.push_back({.code = code, .tmpl = "brazil_region", .form = ClauseAnd, .slots = {{"n", SqlNumber(n)}}});
  rows.push_back({.code = "BRMPA", .form = ClauseAnd});
  rows.push_back({.code = "BSA"});
  for (const char* p : kProvincesBeforeCanpa) rows.push_back(CanadaProvince(p));
  rows.push_back({.code = "CANPA", .form = ClauseAnd});
  for (const char* p : kProvincesAfterCanpa) rows.push_back(CanadaProvince(p));
  rows.push_back({.code = "JAPA", .form = ClauseAnd});
  rows.push_back({.code = "JMPA", .form = ClauseAnd});
  // Called without a problem pointer, so a bad setting falls back to the default call here without
  // a message. The setting is read whenever the rows are built.
  rows.push_back({.code = "CESA", .slots = {{"KrvCesaStationCall", SqlText(KrvCesaStationCall())}}});
  rows.push_back({.code = "CORSICA"});
  rows.push_back({.code = "CPPA", .parts = CppaParts()});
  for (const char* code : {"CZPA", "CQPSK", "CRUMB"}) rows.push_back({.code = code});
  return rows;
}

}  // namespace

// A missing setting is normal and returns the default with no message; a setting that is present
// but blank or not a string returns the default and also fills problem. On the other paths problem
// is left untouched, so a caller that tests it must pass in an empty string.
std::string KrvCesaStationCall(std::string* problem) {
  constexpr const char* kClubStation = "OK0KRV";
  const nlohmann::json& conf = SiteConfig();
  // Tested before at(), which throws when the value is not an object or the key is absent.
  if (!conf.is_object() || !conf.contains("KrvCesaStationCall")) return kClubStation;
  const nlohmann::json& v = conf.at("KrvCesaStationCall");
  // The type test comes first because get<std::string>() throws on other JSON types. A value of
  // spaces only trims to empty and is handled like a wrong type.
  const std::string call = v.is_string() ? TrimSpaces(v.get<std::string>()) : std::string();
  if (!call.empty()) return call;
  if (problem)
    *problem = "The setting \"KrvCesaStationCall\" in " + SiteConfig_Path() +
               " is empty or not a text.\nThe award CESA counts the contacts with " + kClubStation + ".";
  return kClubStation;
}

const ViewFamily KrvViews1{.file = "krv1.sql", .club = {"KRV ", Club_KRV}, .valid = "valid_krv", .rows = KrvContinentAndModeRows};
