#pragma once
// Small stateless text, list, date and number helpers used by every
// subsystem. All are re-entrant: they run on the GUI thread and on the
// reader and evaluation threads at the same time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- Separated lists: fields split by a separator text ("," or "|"). ---

// Number of fields of list (separators counted left to right without overlap, plus one).
int64_t CountFields(std::string_view list, std::string_view separator);
// Field index (1-based) of list; "" when index is out of range.
std::string GetField(std::string_view list, int64_t index, std::string_view separator);
// noneMode 0: 1 when some non-empty field occurs in text; noneMode != 0: the inverse.
int ContainsAnyOf(std::string_view text, std::string_view list, std::string_view separator, int noneMode);
// 1 when some field equals value exactly (an empty field equals the empty value).
int IsInList(std::string_view value, std::string_view list, std::string_view separator);
// Appends text when no element equals it.
void AddUniqueToList(std::vector<std::string>& list, const std::string& text);
// Replaces find field i by replace field i, pair after pair, each on the previous result.
std::string MultiReplace(std::string_view text, std::string_view findList, std::string_view replaceList,
                         std::string_view separator);
// Replaces every non-overlapping occurrence of find (left to right); an empty find changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);
// Removes blanks (spaces only) at both ends.
std::string TrimSpaces(std::string_view text);

// --- Numbers and call signs. ---

// 1 when text is exactly the decimal form of a signed 64-bit integer ("0", "42", "-7").
int IsNumeric(std::string_view text);
// 1 when call has at least 3 characters, all of "-", "/", 0-9, A-Z.
int IsCallSignCharset(std::string_view call);
// 1 for "RAEM"/"UPOL", or a call of at least 3 characters holding a digit.
int CallSignHasDigit(std::string_view call);
// call unchanged when valid, else "BADSIGN". charsOnly != 0 checks the characters only.
std::string ValidateCallSign(std::string_view call, int charsOnly);
inline constexpr const char* BadCallSign = "BADSIGN";
// The leading decimal number of text (an optional "-", then digits), 0 when there is none.
int64_t LeadingNumber(std::string_view text);
// 1 when address is a syntactically valid e-mail address.
int IsValidEmail(std::string_view address);

// --- Dates: whole seconds since 1970-01-01 00:00:00 local time (no zone). ---

// Date value of a calendar date and time; fields are not range-checked.
int64_t MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// The one clock of "now" and "today" (seconds since 1970): the system's, or the
// moment a test set with SetClockForTests (0 gives the system's clock back).
int64_t ClockNow();
void SetClockForTests(int64_t at);
// The current local date and time.
int64_t DateNow();
// Formats date with the tokens %yyyy %yy %mm %dd %hh %ii %ss (any letter case).
std::string FormatDate(std::string_view mask, int64_t date);
// Tomorrow's local calendar date as "yyyymmdd": memberships that end before it have ended.
std::string TomorrowDate();
// Parses text with a mask of the same tokens; -1 when the text does not fit.
int64_t ParseDate(std::string_view mask, std::string_view text);

// '05 Mar 2024 14:07'.
std::string FormatDateText(int64_t date);
// FormatDateText of a date stored as decimal text (pack versions, "UED").
std::string PackDateText(std::string_view seconds);
// Inverse of FormatDateText ("Mar" or "MAR"); -1 when the text does not parse.
int64_t ParseMonthNameDate(std::string_view text);
// "20240305" -> "05-Mar-2024  " (padded or cut to 13 characters).
std::string FormatDashMonthDate(std::string_view yyyymmdd);
// Days + " " + "[messages]_msgtime1" + " " + h:mm:ss; "" for seconds <= 0.
std::string FormatElapsedTime(int64_t seconds);
// The 24-character code of a day used by the award re-application workflow.
std::string DateToBase64(int64_t date);

// Every byte but A-Z a-z 0-9 - . _ ~ as %XX: one value of a URL query or a mailto field.
std::string PercentEncode(std::string_view text);

// Standard Base64 (with "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);

// --- Language texts. ---

// The interface text of a key such as "[buttons]_close"; "" when no language file defines it.
std::string LangText(const std::string& key);
