#include "foundation/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/CrashRecovery.h"

namespace {

TEST(Sprintf, DirectivesAndValues) {
  struct Case {
    const char* format;
    std::vector<FormatArg> values;
    const char* want;
  };
  const Case cases[] = {
      {"100% sure", {}, "100% sure"},
      {"ends in %", {}, "ends in "},
      {"%5s|%-5s|%'*5s", {"AB", "AB", "AB"}, "   AB|AB   |***AB"},
      {"%.2s", {"ABCDE"}, "AB"},
      {"%+l %+l", {int32_t(5), int32_t(-5)}, "+5 -5"},
      {"%'05l", {int32_t(-5)}, "000-5"},
      {"%05l", {int32_t(-5)}, "   -5"},
      {"%.2f", {3.14159f}, "3.14"},
      {"%f", {2.5f}, "2"},
      {"%.3d", {-0.0}, "0.000"},
      {"%d %d %d", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")},
       "+Infinity -Infinity NaN"},
      {"%04X", {uint16_t(42)}, "002A"},
      {"%2x", {uint8_t(255)}, "ff"},
      {"%3X", {uint16_t(4660)}, "123"},
      {"%X", {uint8_t(7)}, ""},
      {"%.8X", {int32_t(-1)}, "FFFFFFFF"},
      {"%s", {nullptr}, "?"},
      {"%5s", {}, "    ?"},
      {"\\'quoted\\' \\n\\t\\z\\\\", {}, "\"quoted\" \n\t\\"},
      {"%a %b %u %w %q %i", {300, 200, 70000, 40000, int64_t(1) << 40, -3}, "44 -56 4464 -25536 1099511627776 -3"},
      {"%c%c", {65, 0x20AC}, "A\xe2\x82\xac"},
      {"%z %s", {1, "x"}, "? x"},
      {"%%%s", {"v"}, "%v"},
      {"%'\xc3\xa4" "3s", {"x"}, "\xc3\xa4\xc3\xa4x"},
      {"%s and %s", {"only"}, "only and ?"},
      // Values of another kind than the directive asks for show "?".
      {"%s %l %c", {42, "text", 1.5}, "? ? ?"},
      {"%.1f", {7}, "7.0"},
      {"w\xc3\xa4hrend %s", {"\xc3\xbc"}, "w\xc3\xa4hrend \xc3\xbc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sprintf_FormatArgs(c.format, c.values.data(), c.values.size()), c.want) << c.format;
}

TEST(Sprintf, ElevenValuesAtMost) {
  EXPECT_EQ(sprintf_Format("%l%l%l%l%l%l%l%l%l%l%l%l", 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1), "12345678901?");
}

TEST(Sprintf, HugeWidthsAreBounded) {
  std::string out = sprintf_Format("%99999999999999999999s|%.99999999999f", "x", 1.0);
  EXPECT_EQ(out.size(), 1024u + 1 + 2 + 512);
}

TEST(Sprintf, MarksTheCrashRecoveryCodeWhileRunning) {
  CrashRecoveryCode = 0;
  std::string seen = sprintf_Format("%s", "x");
  EXPECT_EQ(seen, "x");
  EXPECT_EQ(CrashRecoveryCode.load(), 0);
  EXPECT_EQ(static_cast<unsigned>(CrashRecovery_Format), 0xC000001Du);
}

}  // namespace
