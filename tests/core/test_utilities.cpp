// Separated lists, call signs, e-mail addresses, date masks and number tests.
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

struct ContainsCase {
  const char* text;
  const char* list;
  int noneMode;
  int expected;
};

TEST(Utilities, ContainsAnyOf) {
  const ContainsCase cases[] = {
      {"Q1ABC/P", "-,/DMS,SCO/", 0, 0},
      {"Q1ABC/DMS", "-,/DMS,SCO/", 0, 1},
      {"Q1ABC/P", "-,/DMS,SCO/", 1, 1},
      {"Q1ABC/DMS", "-,/DMS,SCO/", 1, 0},
      {"Q1ABC", ",,", 0, 0},         // empty fields never occur
      {"", "A,B", 0, 0},             // an empty text contains nothing
      {"", "A,B", 1, 1},
      {"Q1ABC", "0,1,2,3,4,5,6,7,8,9", 0, 1},
      {"q1abc", "Q", 0, 0},          // case-sensitive
      {"a||b", "||", 0, 0},          // separator "|" splits "||" into three empty fields
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContainsAnyOf(c.text, c.list, c.list == std::string("||") ? "|" : ",", c.noneMode), c.expected)
        << c.text << " in " << c.list << " mode " << c.noneMode;
}

TEST(Utilities, IsInListAndFields) {
  struct Case {
    const char* value;
    const char* list;
    const char* sep;
    int expected;
  } const cases[] = {
      {"", "MR90,NR00,NR50,NR51,NR60,,NR61", ",", 1},
      {"nr00", "MR90,NR00,NR50,NR51,NR60,,NR61", ",", 0},
      {"NR61", "MR90,NR00,NR50,NR51,NR60,,NR61", ",", 1},
      {"NR6", "MR90,NR00,NR50,NR51,NR60,,NR61", ",", 0},
      {"", "A,", ",", 1},            // a trailing separator makes an empty last field
      {"B", "A<>B", "<>", 1},        // multi-character separator
      {"A", "", ",", 0},
      {"", "", ",", 1},              // the empty list has one empty field
  };
  for (const auto& c : cases) EXPECT_EQ(IsInList(c.value, c.list, c.sep), c.expected) << c.value << " / " << c.list;

  EXPECT_EQ(CountFields("a,,b,", ","), 4);
  EXPECT_EQ(CountFields("a||b", "||"), 2);
  EXPECT_EQ(CountFields("|||", "||"), 2);  // no overlap: one separator, then "|"
  EXPECT_EQ(GetField("a,,b,", 3, ","), "b");
  EXPECT_EQ(GetField("a,,b,", 5, ","), "");
}

TEST(Utilities, MultiReplace) {
  struct Case {
    const char* text;
    const char* find;
    const char* repl;
    const char* expected;
  } const cases[] = {
      {"ab", "a|b", "b|c", "cc"},            // each pair sees the previous result
      {"aaa", "aa", "b", "ba"},              // left to right without overlap
      {"abc", "a|b|c", "x", "x"},            // missing replace fields are empty
      {"abc", "|b", "X|Y", "aYc"},           // an empty find field changes nothing
      {"Abc", "a", "x", "Abc"},              // case-sensitive
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MultiReplace(c.text, c.find, c.repl, "|"), c.expected) << c.text;
}

TEST(Utilities, AddUniqueToList) {
  std::vector<std::string> list{"a", "b"};
  AddUniqueToList(list, "b");
  AddUniqueToList(list, "c");
  AddUniqueToList(list, "");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(Utilities, IsNumeric) {
  const std::pair<const char*, int> cases[] = {
      {"0", 1},  {"42", 1},  {"-7", 1},   {"", 0},    {"007", 0}, {"-0", 0},  {"+1", 0},  {"1.0", 0},
      {"$1F", 0}, {" 1", 0}, {"1 ", 0},   {"-", 0},   {"9223372036854775807", 1},
      {"-9223372036854775808", 1},        {"9223372036854775808", 0},       {"-9223372036854775809", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsNumeric(text), expected) << '"' << text << '"';
}

TEST(Utilities, CallSignChecks) {
  const std::pair<const char*, int> charset[] = {
      {"Q1ABC", 1}, {"Q1", 0}, {"Q1.AB", 0}, {"q1abc", 0}, {"Q1AB\xC3\x84", 0}, {"Q1-/A", 1}, {"", 0},
  };
  for (const auto& [call, expected] : charset) EXPECT_EQ(IsCallSignCharset(call), expected) << call;

  const std::pair<const char*, int> digit[] = {
      {"RAEM", 1}, {"UPOL", 1}, {"RAE", 0}, {"Q1", 0}, {"QQ3ABC", 1}, {"QABC", 0},
  };
  for (const auto& [call, expected] : digit) EXPECT_EQ(CallSignHasDigit(call), expected) << call;

  struct Case {
    const char* call;
    int charsOnly;
    const char* expected;
  } const validate[] = {
      {"Q1ABC", 0, "Q1ABC"}, {"QABC", 0, "BADSIGN"}, {"QABC", 1, "QABC"},     {"RAE", 0, "RAE"},
      {"RAEM", 0, "RAEM"},   {"q1abc", 1, "BADSIGN"}, {"", 0, "BADSIGN"},     {"", 1, ""},
      {"Q1.AB", 0, "Q1.AB"}, {"Q1/P", 0, "Q1/P"},     {"Q1 ABC", 0, "BADSIGN"}, {"Q1\tA", 1, "BADSIGN"},
      {"UPOL", 0, "BADSIGN"},
  };
  for (const auto& c : validate) EXPECT_EQ(ValidateCallSign(c.call, c.charsOnly), c.expected) << c.call;
}

TEST(Utilities, IsValidEmail) {
  const std::pair<const char*, int> cases[] = {
      {"op@example.org", 1},         {"first.last@mail.example.org", 1}, {"OP@EXAMPLE.ORG", 1},
      {"op@example.o", 0},           // one-letter last part
      {"op@10.0.0.1", 1},            // 1 to 3 digits pass
      {"op@host.1234", 0},           {"op @example.org", 0},             {"op@example", 0},
      {"op@@example.org", 0},        {"", 0},                            {"op@example.org\n", 0},
      {"a&cc=x@example.org", 0},     {"op@ex_ample.org", 0},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(IsValidEmail(address), expected) << address;
}

TEST(Utilities, DateMasks) {
  const int64_t d = MakeDate(2024, 3, 5, 14, 7, 9);
  struct Case {
    const char* mask;
    const char* text;
  } const cases[] = {
      {"%yyyy%mm%dd", "20240305"},
      {"%hh%ii%ss", "140709"},
      {"%yyyy-%mm-%dd %hh:%ii", "2024-03-05 14:07"},
      {"%YYYY/%MM/%DD %HH-%II-%SS", "2024/03/05 14-07-09"},
      {"%dd.%mm.%yy", "05.03.24"},
      {"no tokens", "no tokens"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(c.mask, d), c.text) << c.mask;

  EXPECT_EQ(MakeDate(1970, 1, 1), 0);
  EXPECT_EQ(MakeDate(2000, 3, 1), 951868800);
  EXPECT_EQ(FormatDate("%yyyy-%mm-%dd %hh:%ii:%ss", -1), "1969-12-31 23:59:59");
  EXPECT_EQ(FormatDate("%yyyy%mm%dd", MakeDate(2024, 2, 29)), "20240229");

  struct ParseCase {
    const char* mask;
    const char* text;
    int64_t expected;
  } const parse[] = {
      {"%yyyy%mm%dd", "20240305", MakeDate(2024, 3, 5)},
      {"%yyyy-%mm-%dd %hh:%ii", "2024-03-05 14:07", MakeDate(2024, 3, 5, 14, 7)},
      {"%hh%ii%ss", "235959", MakeDate(1970, 1, 1, 23, 59, 59)},
      {"%yyyy%mm%dd", "20240230", -1},   // no 30 February
      {"%yyyy%mm%dd", "20230229", -1},   // not a leap year
      {"%yyyy%mm%dd", "20241301", -1},
      {"%yyyy%mm%dd", "2024030", -1},    // too short
      {"%yyyy%mm%dd", "202403051", -1},  // trailing text
      {"%yyyy-%mm-%dd", "2024/03/05", -1},
      {"%yyyy%mm%dd", "2024 305", -1},
      {"%hh%ii%ss", "246000", -1},
      {"%yyyy%mm%dd", "", -1},
  };
  for (const auto& c : parse) EXPECT_EQ(ParseDate(c.mask, c.text), c.expected) << c.mask << " " << c.text;
}

TEST(Utilities, MonthNameDates) {
  const int64_t d = MakeDate(2024, 3, 5, 14, 7, 33);
  EXPECT_EQ(FormatDateText(d), "05 Mar 2024 14:07");
  EXPECT_EQ(ParseMonthNameDate(FormatDateText(d)), MakeDate(2024, 3, 5, 14, 7));
  for (int month = 1; month <= 12; ++month) {
    const int64_t m = MakeDate(2023, month, 28, 23, 59);
    EXPECT_EQ(ParseMonthNameDate(FormatDateText(m)), m) << month;
  }
  EXPECT_EQ(ParseMonthNameDate("  05 MAR 2024 14:07 "), MakeDate(2024, 3, 5, 14, 7));
  EXPECT_EQ(ParseMonthNameDate("05 mar 2024 14:07"), -1);
  EXPECT_EQ(ParseMonthNameDate(""), -1);

  EXPECT_EQ(FormatDashMonthDate("20240305"), "05-Mar-2024  ");
  EXPECT_EQ(FormatDashMonthDate("20241231"), "31-Dec-2024  ");
  EXPECT_EQ(FormatDashMonthDate(""), std::string(13, ' '));
  EXPECT_EQ(FormatDashMonthDate("20241305"), "05132024     ");  // month outside 01-12 stays digits
  EXPECT_EQ(FormatDashMonthDate("2024030\xC3\xA9"), "0\xC3\xA9-Mar-2024  ");  // characters, not bytes
  EXPECT_EQ(FormatDashMonthDate("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9     ");
}

TEST(Utilities, FormatElapsedTime) {
  std::unique_ptr<AppDictionaries> saved(Dictionaries);
  Dictionaries = CreateAppDictionaries();
  Dictionaries->LangTexts["[messages]_msgtime1"] = "days";
  const std::pair<int64_t, const char*> cases[] = {
      {1, "0 days 0:00:01"},   {60, "0 days 0:01:00"},    {86399, "0 days 23:59:59"},
      {93784, "1 days 2:03:04"}, {86400 * 400 + 36000, "400 days 10:00:00"},
      {0, ""},                 {-5, ""},
  };
  for (const auto& [seconds, expected] : cases) EXPECT_EQ(FormatElapsedTime(seconds), expected) << seconds;
  Dictionaries->LangTexts.clear();  // a missing key shows as an empty text
  EXPECT_EQ(FormatElapsedTime(61), "0  0:01:01");
  delete Dictionaries;
  Dictionaries = saved.release();
}

TEST(Utilities, PercentEncode) {
  EXPECT_EQ(PercentEncode("Q1ABC/P"), "Q1ABC%2FP");
  EXPECT_EQ(PercentEncode("a&b=c?d#e f+g"), "a%26b%3Dc%3Fd%23e%20f%2Bg");
  EXPECT_EQ(PercentEncode("-._~AZaz09"), "-._~AZaz09");
  EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9");
  EXPECT_EQ(PercentEncode(""), "");
}

TEST(Utilities, DateToBase64) {
  const std::string a = DateToBase64(MakeDate(2024, 3, 5, 10, 0));
  EXPECT_EQ(a.size(), 24u);
  EXPECT_EQ(a.substr(22), "==");
  EXPECT_EQ(a, DateToBase64(MakeDate(2024, 3, 5, 23, 59)));  // only the day counts
  EXPECT_NE(a, DateToBase64(MakeDate(2024, 3, 6)));
  EXPECT_EQ(a.substr(0, 10), Base64Encode("20240305").substr(0, 10));

  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode(std::string("\xff\xfe\x00", 3)), "//4A");
}

}  // namespace
