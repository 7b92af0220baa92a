// The kinds of the ADIF fields' values: ADIF's field list and the type
// indicators a field's opening may hold.
#include "import/AdifFieldKinds.h"

#include <algorithm>
#include <iterator>

namespace {

using K = AdifValueKind;
using S = AdifWordShape;

// One row of the table. The shape matters only to a Token, since AdifValueAllowed ignores it for
// other kinds, so a row names one only where a single word has a checked form.
struct FieldKind {
  std::string_view name;
  AdifValueKind kind;
  AdifWordShape shape = S::Any;
};

// ADIF's fields (those of a record and of a header), sorted by name. A field
// it does not list holds any text unless its opening says otherwise.
constexpr FieldKind kFields[] = {
    {"ADDRESS", K::Text}, {"ADDRESS_INTL", K::Text}, {"ADIF_VER", K::Line}, {"AGE", K::Token},
    {"ALTITUDE", K::Token}, {"ANT_AZ", K::Token}, {"ANT_EL", K::Token}, {"ANT_PATH", K::Line},
    {"ARRL_SECT", K::Line}, {"AWARD_GRANTED", K::Line}, {"AWARD_SUBMITTED", K::Line}, {"A_INDEX", K::Token},
    {"BAND", K::Token, S::Band}, {"BAND_RX", K::Token, S::Band}, {"CALL", K::Token, S::Call}, {"CHECK", K::Line}, {"CLASS", K::Line},
    {"CLUBLOG_QSO_UPLOAD_DATE", K::Token, S::Date}, {"CLUBLOG_QSO_UPLOAD_STATUS", K::Line}, {"CNTY", K::Line},
    {"CNTY_ALT", K::Line}, {"COMMENT", K::Line}, {"COMMENT_INTL", K::Line}, {"CONT", K::Line},
    {"CONTACTED_OP", K::Token, S::Call}, {"CONTEST_ID", K::Line}, {"COUNTRY", K::Line}, {"COUNTRY_INTL", K::Line},
    {"CQZ", K::Token}, {"CREATED_TIMESTAMP", K::Line}, {"CREDIT_GRANTED", K::Line}, {"CREDIT_SUBMITTED", K::Line},
    {"DARC_DOK", K::Line}, {"DCL_QSLRDATE", K::Token, S::Date}, {"DCL_QSLSDATE", K::Token, S::Date}, {"DCL_QSL_RCVD", K::Line},
    {"DCL_QSL_SENT", K::Line}, {"DISTANCE", K::Token}, {"DXCC", K::Token}, {"EMAIL", K::Line}, {"EQSL_AG", K::Line},
    {"EQSL_QSLRDATE", K::Token, S::Date}, {"EQSL_QSLSDATE", K::Token, S::Date}, {"EQSL_QSL_RCVD", K::Line},
    {"EQSL_QSL_SENT", K::Line}, {"EQ_CALL", K::Token, S::Call}, {"FISTS", K::Token}, {"FISTS_CC", K::Token},
    {"FORCE_INIT", K::Token}, {"FREQ", K::Token}, {"FREQ_RX", K::Token}, {"GRIDSQUARE", K::Token},
    {"GRIDSQUARE_EXT", K::Token}, {"GUEST_OP", K::Token, S::Call}, {"HAMLOGEU_QSO_UPLOAD_DATE", K::Token, S::Date},
    {"HAMLOGEU_QSO_UPLOAD_STATUS", K::Line}, {"HAMQTH_QSO_UPLOAD_DATE", K::Token, S::Date},
    {"HAMQTH_QSO_UPLOAD_STATUS", K::Line}, {"HRDLOG_QSO_UPLOAD_DATE", K::Token, S::Date},
    {"HRDLOG_QSO_UPLOAD_STATUS", K::Line}, {"IOTA", K::Line}, {"IOTA_ISLAND_ID", K::Token}, {"ITUZ", K::Token},
    {"K_INDEX", K::Token}, {"LAT", K::Line}, {"LON", K::Line}, {"LOTW_QSLRDATE", K::Token, S::Date},
    {"LOTW_QSLSDATE", K::Token, S::Date}, {"LOTW_QSL_RCVD", K::Line}, {"LOTW_QSL_SENT", K::Line}, {"MAX_BURSTS", K::Token},
    {"MODE", K::Token}, {"MORSE_KEY_INFO", K::Line}, {"MORSE_KEY_TYPE", K::Line}, {"MS_SHOWER", K::Line},
    {"MY_ALTITUDE", K::Token}, {"MY_ANTENNA", K::Line}, {"MY_ANTENNA_INTL", K::Line}, {"MY_ARRL_SECT", K::Line},
    {"MY_CITY", K::Line}, {"MY_CITY_INTL", K::Line}, {"MY_CNTY", K::Line}, {"MY_CNTY_ALT", K::Line},
    {"MY_COUNTRY", K::Line}, {"MY_COUNTRY_INTL", K::Line}, {"MY_CQ_ZONE", K::Token}, {"MY_DARC_DOK", K::Line},
    {"MY_DXCC", K::Token}, {"MY_FISTS", K::Token}, {"MY_GRIDSQUARE", K::Token}, {"MY_GRIDSQUARE_EXT", K::Token},
    {"MY_IOTA", K::Line}, {"MY_IOTA_ISLAND_ID", K::Token}, {"MY_ITU_ZONE", K::Token}, {"MY_LAT", K::Line},
    {"MY_LON", K::Line}, {"MY_MORSE_KEY_INFO", K::Line}, {"MY_MORSE_KEY_TYPE", K::Line}, {"MY_NAME", K::Line},
    {"MY_NAME_INTL", K::Line}, {"MY_POSTAL_CODE", K::Line}, {"MY_POSTAL_CODE_INTL", K::Line},
    {"MY_POTA_REF", K::Line}, {"MY_RIG", K::Line}, {"MY_RIG_INTL", K::Line}, {"MY_SIG", K::Line},
    {"MY_SIG_INFO", K::Line}, {"MY_SIG_INFO_INTL", K::Line}, {"MY_SIG_INTL", K::Line}, {"MY_SOTA_REF", K::Line},
    {"MY_STATE", K::Line}, {"MY_STREET", K::Line}, {"MY_STREET_INTL", K::Line}, {"MY_USACA_COUNTIES", K::Line},
    {"MY_VUCC_GRIDS", K::Token}, {"MY_WWFF_REF", K::Line}, {"NAME", K::Line}, {"NAME_INTL", K::Line},
    {"NOTES", K::Text}, {"NOTES_INTL", K::Text}, {"NR_BURSTS", K::Token}, {"NR_PINGS", K::Token},
    {"OPERATOR", K::Token, S::Call}, {"OWNER_CALLSIGN", K::Token, S::Call}, {"PFX", K::Line}, {"POTA_REF", K::Line},
    {"PRECEDENCE", K::Line}, {"PROGRAMID", K::Line}, {"PROGRAMVERSION", K::Line}, {"PROP_MODE", K::Line},
    {"PUBLIC_KEY", K::Line}, {"QRZCOM_QSO_DOWNLOAD_DATE", K::Token, S::Date}, {"QRZCOM_QSO_DOWNLOAD_STATUS", K::Line},
    {"QRZCOM_QSO_UPLOAD_DATE", K::Token, S::Date}, {"QRZCOM_QSO_UPLOAD_STATUS", K::Line}, {"QSLMSG", K::Text},
    {"QSLMSG_INTL", K::Text}, {"QSLRDATE", K::Token, S::Date}, {"QSLSDATE", K::Token, S::Date}, {"QSL_RCVD", K::Line},
    {"QSL_RCVD_VIA", K::Line}, {"QSL_SENT", K::Line}, {"QSL_SENT_VIA", K::Line}, {"QSL_VIA", K::Line},
    {"QSO_COMPLETE", K::Line}, {"QSO_DATE", K::Token, S::Date}, {"QSO_DATE_OFF", K::Token, S::Date}, {"QSO_RANDOM", K::Token},
    {"QTH", K::Line}, {"QTH_INTL", K::Line}, {"REGION", K::Line}, {"RIG", K::Text}, {"RIG_INTL", K::Text},
    {"RST_RCVD", K::Line}, {"RST_SENT", K::Line}, {"RX_PWR", K::Token}, {"SAT_MODE", K::Line},
    {"SAT_NAME", K::Line}, {"SFI", K::Token}, {"SIG", K::Line}, {"SIG_INFO", K::Line}, {"SIG_INFO_INTL", K::Line},
    {"SIG_INTL", K::Line}, {"SILENT_KEY", K::Token}, {"SKCC", K::Line}, {"SOTA_REF", K::Line}, {"SRX", K::Token},
    {"SRX_STRING", K::Line}, {"STATE", K::Line}, {"STATION_CALLSIGN", K::Token, S::Call}, {"STX", K::Token},
    {"STX_STRING", K::Line}, {"SUBMODE", K::Line}, {"SWL", K::Token}, {"TEN_TEN", K::Token}, {"TIME_OFF", K::Token, S::Time},
    {"TIME_ON", K::Token, S::Time}, {"TX_PWR", K::Token}, {"UKSMG", K::Token}, {"USACA_COUNTIES", K::Line},
    {"VE_PROV", K::Line}, {"VUCC_GRIDS", K::Token}, {"WEB", K::Line}, {"WWFF_REF", K::Line},
};
// Listed searches by halves, so a row out of order could hide others from it; this stops the build
// instead. The order is by byte, where "_" comes after the capitals and digits: AWARD_SUBMITTED
// stands before A_INDEX, and EQSL_QSL_SENT before EQ_CALL.
static_assert(std::is_sorted(std::begin(kFields), std::end(kFields),
                             [](const FieldKind& a, const FieldKind& b) { return a.name < b.name; }));

bool IsBlankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The field of kFields named name (upper case), null for none.
const FieldKind* Listed(std::string_view name) {
  // Gives the first row not below name, which need not be name itself: "BANDX" lands on BAND_RX,
  // so the comparison after it is needed, as is the check for the table's end.
  const auto at = std::lower_bound(std::begin(kFields), std::end(kFields), name,
                                   [](const FieldKind& f, std::string_view n) { return f.name < n; });
  return at != std::end(kFields) && at->name == name ? at : nullptr;
}

// name in upper case, into upper; empty when it is longer than any field's.
std::string_view UpperName(std::string_view name, char (&upper)[40]) {
  // A name of exactly 40 bytes still fits, as no terminator is written. Callers take the empty
  // result as "no listed field", which an empty name gives as well.
  if (name.size() > sizeof upper) return {};
  // Only ASCII letters change, whatever the locale; other bytes stay as they are and so match no
  // row.
  for (size_t i = 0; i < name.size(); ++i)
    upper[i] = static_cast<char>(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 32 : name[i]);
  // The view points into the caller's array, which must live as long as the key is used.
  return {upper, name.size()};
}

// Expects an upper-case key. The size test asks for at least one digit, because all_of is true for
// an empty range: "USERDEF1" passes, "USERDEF" and "USERDEF1A" do not.
bool IsUserDefined(std::string_view key) {
  return key.size() > 7 && key.starts_with("USERDEF") &&
         std::all_of(key.begin() + 7, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsHeaderKey(std::string_view key) {
  return key == "ADIF_VER" || key == "CREATED_TIMESTAMP" || key == "PROGRAMID" || key == "PROGRAMVERSION" ||
         IsUserDefined(key);
}

}  // namespace

bool AdifContactField(std::string_view name) {
  char upper[40];
  const std::string_view key = UpperName(name, upper);
  // The table holds the header's four fixed fields too, so being listed is not enough: ADIF_VER is
  // found there and then turned away.
  return !key.empty() && Listed(key) && !IsHeaderKey(key);
}

bool AdifHeaderField(std::string_view name) {
  char upper[40];
  const std::string_view key = UpperName(name, upper);
  // The table is not asked here, since it has no rows for the numbered USERDEF fields.
  return !key.empty() && IsHeaderKey(key);
}

// The first rule that fits decides: M or G, then the table, then USERDEFn, then the type letter.
// So CALL typed S stays a Token, CALL typed M is Text, APP_X typed N is a Token and APP_X without
// a type is Text.
AdifValueKind AdifFieldKind(std::string_view name, char type) {
  type = static_cast<char>(type >= 'a' && type <= 'z' ? type - 32 : type);
  if (type == 'M' || type == 'G') return K::Text;
  char upper[40];
  // A name too long for the buffer skips the table and is judged by its type letter alone.
  if (const std::string_view key = UpperName(name, upper); !key.empty()) {
    if (const FieldKind* f = Listed(key)) return f->kind;
    // The header's declarations of user-defined fields: USERDEF1, USERDEF2 ...
    if (IsUserDefined(key)) return K::Line;
  }
  switch (type) {
    case 'B': case 'D': case 'N': case 'T': return K::Token;
    // L is a location, whose degrees and minutes have a blank between them, so it cannot be a
    // Token; LAT and LON are Line in the table for the same reason.
    case 'A': case 'E': case 'I': case 'L': case 'S': return K::Line;
    default: return K::Text;
  }
}

// The flags carry over between calls, so a value may be split anywhere: a Token given as "DL1 "
// and then "AAA" is forbidden just as "DL1 AAA" is. A new value needs a new scan.
void AdifKindScan::Add(std::string_view part) {
  if (kind == K::Text) return;
  // Once forbids is set the loop does not run again, so a later character cannot clear it.
  for (size_t i = 0; !forbids && i < part.size(); ++i) {
    const char c = part[i];
    // Text after a Token's gap, or a "<" in a Token, settles it. The comma sets texted in either
    // case.
    if (!IsBlankOrBreak(c)) forbids = broken || (c == '<' && kind == K::Token), texted = true;
    else if (texted && kind == K::Line && (c == '\r' || c == '\n')) forbids = true;
    else broken = broken || (texted && kind == K::Token);
  }
}

bool AdifKindForbids(AdifValueKind kind, std::string_view value) {
  AdifKindScan scan{kind};
  scan.Add(value);
  return scan.forbids;
}

namespace {

// ADIF's bands, in lower case.
constexpr std::string_view kBands[] = {"2190m", "630m", "560m", "160m", "80m", "60m",  "40m",   "30m",  "20m",
                                       "17m",   "15m",  "12m",  "10m",  "8m",  "6m",   "5m",    "4m",   "2m",
                                       "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm", "6cm",   "3cm",  "1.25cm",
                                       "6mm",   "4mm",  "2.5mm", "2mm", "1mm", "submm"};

bool IsDigits(std::string_view v) {
  // all_of holds for an empty range, so emptiness is refused first.
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBand(std::string_view v) {
  char lower[8];
  // The size test keeps the copy inside lower and loses no band, the longest listed being the six
  // characters of "1.25cm".
  if (v.empty() || v.size() > sizeof lower) return false;
  for (size_t i = 0; i < v.size(); ++i) lower[i] = static_cast<char>(v[i] >= 'A' && v[i] <= 'Z' ? v[i] + 32 : v[i]);
  return std::find(std::begin(kBands), std::end(kBands), std::string_view(lower, v.size())) != std::end(kBands);
}

bool IsCall(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) {
    // Setting bit 0x20 folds capitals onto small letters and brings no other character into a to
    // z. Only the characters are checked, not their order.
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '/';
  });
}

}  // namespace

AdifWordShape AdifFieldShape(std::string_view name, char type) {
  char upper[40];
  // A listed field keeps its own shape whatever the type letter says: TIME_ON typed D is still a
  // Time.
  if (const std::string_view key = UpperName(name, upper); !key.empty())
    if (const FieldKind* f = Listed(key)) return f->shape;
  type = static_cast<char>(type >= 'a' && type <= 'z' ? type - 32 : type);
  return type == 'D' ? S::Date : type == 'T' ? S::Time : S::Any;
}

bool AdifValueAllowed(AdifValueKind kind, AdifWordShape shape, std::string_view value) {
  while (!value.empty() && IsBlankOrBreak(value.back())) value.remove_suffix(1);
  // The end is trimmed first because the scan forbids a single-line value's closing line break,
  // which is allowed here.
  if (AdifKindForbids(kind, value)) return false;
  // An empty Token passes here when its shape is Any, as for MODE, but fails each of the shapes
  // below, as for CALL.
  if (kind != K::Token || shape == S::Any) return true;
  while (!value.empty() && IsBlankOrBreak(value.front())) value.remove_prefix(1);
  // The kind check has ruled out inner blanks, so with both ends trimmed value is one word or
  // empty.
  switch (shape) {
    // Digits are counted, not checked against a calendar.
    case S::Date: return value.size() == 8 && IsDigits(value);
    // Hours and minutes, with or without seconds: "1230" and "123045" pass, "12304" does not.
    case S::Time: return (value.size() == 4 || value.size() == 6) && IsDigits(value);
    case S::Band: return IsBand(value);
    case S::Call: return IsCall(value);
    // Any has already returned above; it is named so that the switch covers the whole enumeration.
    case S::Any: break;
  }
  return true;
}
