/*
 * Text, list, date and number conversions built from a few shared pieces. The list functions walk
 * a separated text through ForEachField, and MultiReplace pairs two such lists. Dates are plain
 * seconds: DaysFromCivil and CivilFromDate convert between day numbers and calendar fields,
 * FormatDate and ParseDate put a token mask on top, and the month-name formats swap numbers for
 * names with MultiReplace. The only state changed here is the test clock, which feeds ClockNow and
 * through it DateNow and TomorrowDate.
 */
#include "core/Utilities.h"

#include "foundation/FastString.h"
#include "core/GlobalRecords.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <ctime>

namespace {

// Calls fn(field) for every field of list; stops early when fn returns true.
template <typename Fn>
bool ForEachField(std::string_view list, std::string_view separator, Fn fn) {
  // An empty separator makes the whole list one field; the loop below would find it at start every
  // time and never advance.
  if (separator.empty()) return fn(list);
  size_t start = 0;
  for (;;) {
    size_t pos = list.find(separator, start);
    // The rest after the last separator is a field even when empty, so "a,b," has three fields and
    // an empty list has one.
    if (pos == std::string_view::npos) return fn(list.substr(start));
    if (fn(list.substr(start, pos - start))) return true;
    start = pos + separator.size();
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Days since 1970-01-01 of a proleptic Gregorian date (exact for all years).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so the leap day comes last and January and February belong to
  // the year before. For 2024-03-05 era is 5, yoe 24, doy 4 and doe 8770, giving 5 * 146097 + 8770
  // - 719468 = 19787.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: y = -1
  // gives era -1 and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month, day, hour, minute, second;
};

Civil CivilFromDate(int64_t date) {
  int64_t days = date / 86400;
  int64_t rest = date % 86400;
  // Dates before 1970 need rounding down as well: second -1 becomes second 86399 of day -1, which
  // is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // The corrections keep a leap day inside its own year: doe 1460 gives 1459 / 365 = 3, where
  // plain division would already give 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60)};
}

// month must be 1 to 12, since it indexes the table unchecked; ParseDate tests the range before it
// calls this.
int DaysInMonth(int64_t year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

// Mask tokens, longest first so that "%yyyy" wins over "%yy".
struct MaskToken {
  const char* name;
  // Digits that ParseDate reads for the token; no more and no fewer are accepted.
  int width;
};
// The switches in FormatDate and ParseDate use the index in this table as their case number, so a
// reordered or inserted token must be changed in both.
const MaskToken kTokens[] = {{"yyyy", 4}, {"yy", 2}, {"mm", 2}, {"dd", 2}, {"hh", 2}, {"ii", 2}, {"ss", 2}};

// Matches a token at mask[pos] (pos at the "%"); returns its index or -1.
int MatchToken(std::string_view mask, size_t pos) {
  for (int t = 0; t < static_cast<int>(std::size(kTokens)); ++t) {
    const size_t len = std::strlen(kTokens[t].name);
    if (pos + 1 + len > mask.size()) continue;
    bool same = true;
    for (size_t k = 0; k < len && same; ++k) {
      char c = mask[pos + 1 + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == kTokens[t].name[k];
    }
    if (same) return t;
  }
  return -1;
}

// The sign is not counted in width, so -5 with width 2 gives "-05". Longer numbers are kept whole.
void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// The blanks tie the match to the month: in "05 03 2024 14:07" only " 03 " has a blank on both
// sides, so the day, the year and the time stay untouched.
const char* const kMonthNumbersSpaced = " 01 | 02 | 03 | 04 | 05 | 06 | 07 | 08 | 09 | 10 | 11 | 12 ";
const char* const kMonthNamesSpaced = " Jan | Feb | Mar | Apr | May | Jun | Jul | Aug | Sep | Oct | Nov | Dec ";
// Field i here is replaced by field i of kMonthNumbersDoubled, which is why each number stands
// there twice; both lists must keep the same order.
const char* const kMonthNamesBothCases =
    "Jan|JAN|Feb|FEB|Mar|MAR|Apr|APR|May|MAY|Jun|JUN|Jul|JUL|Aug|AUG|Sep|SEP|Oct|OCT|Nov|NOV|Dec|DEC";
const char* const kMonthNumbersDoubled = "01|01|02|02|03|03|04|04|05|05|06|06|07|07|08|08|09|09|10|10|11|11|12|12";
const char* const kMonthNumbers = "01|02|03|04|05|06|07|08|09|10|11|12";
const char* const kMonthNamesDashed = "-Jan-|-Feb-|-Mar-|-Apr-|-May-|-Jun-|-Jul-|-Aug-|-Sep-|-Oct-|-Nov-|-Dec-";

// Fixed second half of the re-application date code; every maker and checker
// of such codes uses this one value.
const char kDateCodeFiller[9] = "TRCK-ARW";

}  // namespace

int64_t CountFields(std::string_view list, std::string_view separator) {
  int64_t n = 0;
  ForEachField(list, separator, [&](std::string_view) {
    ++n;
    return false;
  });
  return n;
}

std::string GetField(std::string_view list, int64_t index, std::string_view separator) {
  std::string result;
  int64_t i = 0;
  ForEachField(list, separator, [&](std::string_view field) {
    // i is raised before the test, so fields count from 1; an index of 0 or less never matches and
    // leaves the result empty.
    if (++i == index) {
      result.assign(field);
      return true;
    }
    return false;
  });
  return result;
}

int ContainsAnyOf(std::string_view text, std::string_view list, std::string_view separator, int noneMode) {
  const bool found = ForEachField(list, separator, [&](std::string_view field) {
    // Empty fields are skipped because find reports an empty text as present everywhere, so a
    // stray separator would make the answer true.
    return !field.empty() && text.find(field) != std::string_view::npos;
  });
  return (noneMode == 0) == found ? 1 : 0;
}

int IsInList(std::string_view value, std::string_view list, std::string_view separator) {
  return ForEachField(list, separator, [&](std::string_view field) { return field == value; }) ? 1 : 0;
}

void AddUniqueToList(std::vector<std::string>& list, const std::string& text) {
  for (const auto& element : list)
    if (element == text) return;
  list.push_back(text);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find would match at start forever, as start would never move on.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t pos; (pos = text.find(find, start)) != std::string_view::npos; start = pos + find.size()) {
    out.append(text.substr(start, pos - start));
    out.append(replacement);
  }
  out.append(text.substr(start));
  return out;
}

std::string MultiReplace(std::string_view text, std::string_view findList, std::string_view replaceList,
                         std::string_view separator) {
  std::string current(text);
  int64_t i = 0;
  ForEachField(findList, separator, [&](std::string_view find) {
    ++i;
    // A find field without a partner in replaceList is deleted from the text, because GetField
    // then returns "". Since later pairs also see text put in by earlier ones, the order of the
    // pairs can change the result.
    if (!find.empty()) current = ReplaceAll(current, find, GetField(replaceList, i, separator));
    return false;
  });
  return current;
}

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

int IsNumeric(std::string_view text) {
  if (text.empty()) return 0;
  const size_t digitsStart = text[0] == '-' ? 1 : 0;
  if (digitsStart == text.size()) return 0;
  for (size_t i = digitsStart; i < text.size(); ++i)
    if (!IsDigit(text[i])) return 0;
  // Canonical form: no leading zero, and no "-0".
  if (text[digitsStart] == '0' && (text.size() - digitsStart > 1 || digitsStart == 1)) return 0;
  int64_t value = 0;
  // Only digits are left to convert here, so this step catches overflow: "9223372036854775807"
  // passes and "9223372036854775808" does not.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? 1 : 0;
}

int IsCallSignCharset(std::string_view call) {
  if (call.size() < 3) return 0;
  for (char c : call)
    if (!(c == '-' || c == '/' || IsDigit(c) || IsUpper(c))) return 0;
  return 1;
}

int CallSignHasDigit(std::string_view call) {
  if (call == "RAEM" || call == "UPOL") return 1;
  if (call.size() < 3) return 0;
  for (char c : call)
    if (IsDigit(c)) return 1;
  return 0;
}

std::string ValidateCallSign(std::string_view call, int charsOnly) {
  // The whole text must consist of A-Z, 0-9, "-", "/" and "." (the empty text qualifies).
  bool charset = true;
  for (char c : call)
    if (!(IsUpper(c) || IsDigit(c) || c == '-' || c == '/' || c == '.')) charset = false;
  bool pass = charset;
  // The ten one-digit fields ask for at least one digit anywhere. Without a digit only the two
  // listed calls pass, so an empty text is returned as BADSIGN here but unchanged when charsOnly
  // is set.
  if (charsOnly == 0)
    pass = charset && (ContainsAnyOf(call, "0,1,2,3,4,5,6,7,8,9", ",", 0) == 1 || call == "RAE" || call == "RAEM");
  return pass ? std::string(call) : std::string(BadCallSign);
}

int IsValidEmail(std::string_view address) {
  static const char kPattern[] =
      "^[_a-zA-Z0-9-]+(\\.[_a-zA-Z0-9-]+)*@[a-zA-Z0-9-]+(\\.[a-zA-Z0-9-]+)*\\.(([0-9]{1,3})|([a-zA-Z]{2,63}))$";
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // PCRE2_DOLLAR_ENDONLY makes "$" match only at the very end; by default it would also accept an
  // address followed by a line feed.
  pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                 PCRE2_UTF | PCRE2_DOLLAR_ENDONLY,
                                 &errorCode, &errorOffset, nullptr);
  if (!re) return 0;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(re, nullptr);
  int result = 0;
  if (md) {
    const int rc =
        pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(address.data()), address.size(), 0, 0, md, nullptr);
    // Negative codes cover both "no match" and errors such as malformed UTF-8, so either gives 0.
    result = rc >= 0 ? 1 : 0;
    pcre2_match_data_free(md);
  }
  pcre2_code_free(re);
  return result;
}

int64_t MakeDate(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

namespace {
std::atomic<int64_t> g_testClock{0};
}

int64_t ClockNow() {
  // Loaded once, so that the test and the returned value agree even if another thread sets the
  // clock in between.
  const int64_t at = g_testClock.load(std::memory_order_relaxed);
  return at != 0 ? at : static_cast<int64_t>(time(nullptr));
}

void SetClockForTests(int64_t at) { g_testClock.store(at, std::memory_order_relaxed); }

// Takes the local calendar fields of the moment and counts them as if there were no zone, so the
// result differs from ClockNow by the zone offset. localtime_r fills the caller's struct, which
// lets several threads run this at once.
int64_t DateNow() {
  const auto now = static_cast<time_t>(ClockNow());
  struct tm local {};
  localtime_r(&now, &local);
  return MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec);
}

// Date values count local time without zone shifts, so a day is always 86400 seconds.
std::string TomorrowDate() { return FormatDate("%yyyy%mm%dd", DateNow() + 86400); }

std::string FormatDate(std::string_view mask, int64_t date) {
  const Civil c = CivilFromDate(date);
  std::string out;
  out.reserve(mask.size() + 4);
  for (size_t i = 0; i < mask.size();) {
    const int t = mask[i] == '%' ? MatchToken(mask, i) : -1;
    if (t < 0) {
      // A "%" that starts no known token is copied like any other character.
      out += mask[i++];
      continue;
    }
    switch (t) {
      case 0: AppendPadded(out, c.year, 4); break;
      case 1: AppendPadded(out, c.year % 100, 2); break;
      case 2: AppendPadded(out, c.month, 2); break;
      case 3: AppendPadded(out, c.day, 2); break;
      case 4: AppendPadded(out, c.hour, 2); break;
      case 5: AppendPadded(out, c.minute, 2); break;
      default: AppendPadded(out, c.second, 2); break;
    }
    i += 1 + std::strlen(kTokens[t].name);
  }
  return out;
}

// Walks mask and text side by side: literals must be equal and tokens take a fixed number of
// digits. Fields that the mask does not name keep the values of 1970-01-01 00:00:00.
int64_t ParseDate(std::string_view mask, std::string_view text) {
  int64_t year = 1970;
  int month = 1, day = 1, hour = 0, minute = 0, second = 0;
  size_t p = 0;
  for (size_t i = 0; i < mask.size();) {
    const int t = mask[i] == '%' ? MatchToken(mask, i) : -1;
    if (t < 0) {
      if (p >= text.size() || text[p] != mask[i]) return -1;
      ++p;
      ++i;
      continue;
    }
    const int width = kTokens[t].width;
    if (p + width > text.size()) return -1;
    int value = 0;
    for (int k = 0; k < width; ++k) {
      if (!IsDigit(text[p + k])) return -1;
      value = value * 10 + (text[p + k] - '0');
    }
    p += width;
    i += 1 + std::strlen(kTokens[t].name);
    switch (t) {
      case 0: year = value; break;
      // Two-digit years run from 1970 to 2069: 70 gives 1970 and 69 gives 2069.
      case 1: year = value < 70 ? 2000 + value : 1900 + value; break;
      case 2: month = value; break;
      case 3: day = value; break;
      case 4: hour = value; break;
      case 5: minute = value; break;
      default: second = value; break;
    }
  }
  if (p != text.size()) return -1;
  // The month test must stay ahead of DaysInMonth, which relies on it. The time fields need no
  // lower bound because only digits were read.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return -1;
  return MakeDate(static_cast<int>(year), month, day, hour, minute, second);
}

std::string FormatDateText(int64_t date) {
  const std::string t = FormatDate("%dd %MM %yyyy %hh:%ii", date);
  return TrimSpaces(MultiReplace(t, kMonthNumbersSpaced, kMonthNamesSpaced, "|"));
}

// Text without a leading number counts as 0 and shows as "01 Jan 1970 00:00".
std::string PackDateText(std::string_view seconds) { return FormatDateText(LeadingNumber(seconds)); }

int64_t LeadingNumber(std::string_view s) {
  int64_t v = 0;
  bool negative = false;
  size_t i = 0;
  if (!s.empty() && s[0] == '-') negative = true, i = 1;
  // The bound on v stops before v * 10 + 9 could overflow 64 bits; digits after that point are
  // ignored.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < (int64_t(1) << 56); ++i) v = v * 10 + (s[i] - '0');
  return negative ? -v : v;
}

// Turns "05 Mar 2024 14:07" into "05 03 2024 14:07" and parses that, so a month already written as
// a number is accepted too.
int64_t ParseMonthNameDate(std::string_view text) {
  const std::string t = TrimSpaces(MultiReplace(text, kMonthNamesBothCases, kMonthNumbersDoubled, "|"));
  return ParseDate("%dd %mm %yyyy %hh:%ii", t);
}

std::string FormatDashMonthDate(std::string_view d) {
  // Counted in characters: a text that is not a date must not be cut inside a character.
  std::string r(Utf8Right(d, 2));
  // The dashes come with the month name, so "03" becomes "-Mar-"; a month outside 01 to 12 stays
  // as bare digits.
  r += MultiReplace(Utf8Mid(d, 5, 2), kMonthNumbers, kMonthNamesDashed, "|");
  r += Utf8Left(d, 4);
  const size_t length = Utf8Length(r);
  if (length < 13)
    r.append(13 - length, ' ');
  else
    r = std::string(Utf8Left(r, 13));
  return r;
}

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, because a negative char would give a negative index into kHex for bytes from 0x80
    // up.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(ch) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left gives two characters and "==", two bytes give three and "=". For "A" (65) both
  // 6-bit groups are 16, so the result is "QQ==".
  if (i < bytes.size()) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string DateToBase64(int64_t date) {
  std::string block = FormatDate("%yyyy%mm%dd", date);
  // Forces the date part to 8 bytes even when the year has more than four digits. With the 8
  // filler bytes the block is 16 long, which Base64 turns into 24 characters.
  block.resize(8, '0');
  block.append(kDateCodeFiller, 8);
  return Base64Encode(block);
}

std::string LangText(const std::string& key) {
  if (!Dictionaries) return {};
  const auto it = Dictionaries->LangTexts.find(key);
  return it == Dictionaries->LangTexts.end() ? std::string() : it->second;
}

// Hours are not padded, but minutes and seconds are: 93784 seconds gives 1 day and "2:03:04".
std::string FormatElapsedTime(int64_t seconds) {
  if (seconds <= 0) return {};
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds % 86400 / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  const int64_t secs = seconds % 60;
  std::string out = std::to_string(days) + " " + LangText("[messages]_msgtime1") + " " + std::to_string(hours) + ":";
  AppendPadded(out, minutes, 2);
  out += ':';
  AppendPadded(out, secs, 2);
  return out;
}
