// Value helpers, award-relevance gates and the named validation patterns.
#include "qso/QsoAnalysis.h"

#include <gtest/gtest.h>

#include "QsoTestDates.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {


// Checks the small value helpers, the award gates, the error line formats and the named patterns,
// mostly as tables of input and expected result. Nearly all of it works on local values. Two tests
// touch state of the whole process: the calendar test switches the time zone and puts it back, and
// the error line test advances the global QsoErrorNumber, so it compares with the value found at
// its start. The last two tests put the pattern matcher under load, first with costly patterns and
// then from several threads.
TEST(ValueHelpers, DateWindow) {
  // Empty bounds stand for 19900101 up to today, as the first four rows show. Bounds compare as
  // numbers, so the short "2024" is simply a small lower bound that 20240101 exceeds.
  struct Case {
    std::string date, from, to;
    int64_t want;
  } cases[] = {
      {"19891231", "", "", 0},
      {"19900101", "", "", 1},
      {LocalDate(0), "", "", 1},
      {LocalDate(1), "", "", 0},
      {"", "", "", 0},  // an empty date counts as 0
      {"20050615", "20000101", "20101231", 1},
      {"20101231", "20000101", "20101231", 1},  // both bounds inclusive
      {"20110101", "20000101", "20101231", 0},
      {"20240101x", "2024", "20250101", 1},  // leading numbers only
  };
  for (const auto& c : cases) EXPECT_EQ(IsDateInWindow(c.date, c.from, c.to), c.want) << c.date << " " << c.from;
}

// Tomorrow is the next calendar day, also in the hours around a daylight-saving change.
TEST(ValueHelpers, LocalDatesFollowTheCalendar) {
  const char* old = getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer that getenv returned; after that,
  // old only tells whether TZ was set.
  const std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  // timegm reads the fields as UTC, so the expected instants do not depend on the zone under test.
  // tm counts years from 1900 and months from 0.
  auto utc = [](int y, int mo, int d, int h, int mi) {
    struct tm t {};
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi;
    return timegm(&t);
  };
  // Adding 24 hours would fail both clock changes. 30 March 22:30 UTC is 23:30 local, and a day
  // later it is already 00:30 on 1 April. 26 October 22:30 UTC is 00:30 on the 27th, and a day
  // later it is 23:30, still the 27th.
  struct Case {
    const char* name;
    time_t at;
    int64_t today, tomorrow;
    time_t nextMidnight;
  } const cases[] = {
      {"hour before a 23-hour day", utc(2024, 3, 30, 22, 30), 20240330, 20240331, utc(2024, 3, 30, 23, 0)},
      {"first hour of a 25-hour day", utc(2024, 10, 26, 22, 30), 20241027, 20241028, utc(2024, 10, 27, 23, 0)},
      {"year end", utc(2024, 12, 31, 11, 0), 20241231, 20250101, utc(2024, 12, 31, 23, 0)},
      {"leap day next", utc(2024, 2, 28, 11, 0), 20240228, 20240229, utc(2024, 2, 28, 23, 0)},
  };
  for (const Case& c : cases) {
    const LocalDates d = LocalDatesAt(c.at);
    EXPECT_EQ(d.today, c.today) << c.name;
    EXPECT_EQ(d.tomorrow, c.tomorrow) << c.name;
    EXPECT_EQ(d.nextMidnight, c.nextMidnight) << c.name;
  }
  // Without this, later tests in the same process would run in the zone set above. The checks
  // before it are EXPECT, so a mismatch still reaches this point.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ValueHelpers, BetweenNumbersAndFileNames) {
  EXPECT_EQ(IsBetween(40000, 40000, 150000), 1);
  EXPECT_EQ(IsBetween(150001, 40000, 150000), 0);
  EXPECT_EQ(IsBetween(5, 10, 1), 0);  // reversed bounds hold nothing

  // A point ends the number but a comma stays in it. A minus counts only directly before a digit,
  // so "A-B7" gives 7 and "--4" gives -4. Text without digits gives "0", whereas ".5" gives an
  // empty string.
  struct Case {
    const char* text;
    const char* want;
  } numbers[] = {
      {"100W", "100"}, {"0.5", "0"}, {"1,5", "1,5"}, {"-3dB", "-3"}, {"QRP", "0"},
      {".5", ""},      {"PWR 5.5W", "5"}, {"A-B7", "7"}, {"--4", "-4"}, {"", "0"},
  };
  for (const auto& c : numbers) EXPECT_EQ(ExtractNumber(c.text), c.want) << c.text;

  EXPECT_EQ(CallToFileName("EA8/Q1AAA/P"), "EA8_Q1AAA_P");
  EXPECT_EQ(CallToFileName("DL1ABC"), "DL1ABC");
}

TEST(Gates, AwardRelevance) {
  QsoRecord q;
  EXPECT_EQ(IsNoAwardQso(q), 1);
  EXPECT_EQ(IsAgbOnlyOtherModeQso(q), 0);
  q.valid_agb = 1;
  q.mode = "FT8";
  EXPECT_EQ(IsNoAwardQso(q), 0);
  EXPECT_EQ(IsAgbOnlyOtherModeQso(q), 0);
  q.mode = "CW";
  EXPECT_EQ(IsAgbOnlyOtherModeQso(q), 1);
  q.mode = "FT";  // list entries match whole, not as substrings
  EXPECT_EQ(IsAgbOnlyOtherModeQso(q), 1);
  q.mode = "CW";
  // A second award flag is enough to end the "only" condition, although the mode still qualifies.
  q.valid_erc = 1;
  EXPECT_EQ(IsAgbOnlyOtherModeQso(q), 0);
  ClearAwardRelevance(q);
  EXPECT_EQ(IsNoAwardQso(q), 1);
}

TEST(ErrorLines, RunningAndPerLogForms) {
  EXPECT_EQ(ErrorLineNumber(7), "   7");
  EXPECT_EQ(ErrorLineNumber(1234), "1234");
  // The field is four characters wide and keeps the first four, so from 10000 on the last digits
  // are lost.
  EXPECT_EQ(ErrorLineNumber(10000), "1000");
  QsoRecord q;
  // The counter is shared by the whole process and other tests may have moved it, so only the
  // difference is checked.
  int64_t before = QsoErrorNumber.load();
  AppendRunningError(q, " Error (x):\tA");
  AppendRunningError(q, " Error (y):\tB");
  EXPECT_EQ(QsoErrorNumber.load(), before + 2);
  EXPECT_EQ(q.error, ErrorLineNumber(before + 1) + " Error (x):\tA\r\n" + ErrorLineNumber(before + 2) +
                         " Error (y):\tB\r\n");
  // Here the caller owns the counter, and CR LF stands between lines only; the running form above
  // ends every line with it.
  int64_t counter = 0;
  AppendLogError(q.error_state, counter, " Error (S):\t1");
  AppendLogError(q.error_state, counter, " Error (S):\t2");
  EXPECT_EQ(q.error_state, "   1 Error (S):\t1\r\n   2 Error (S):\t2");
}

struct PatternCase {
  std::string text, name, custom;
  int64_t want;
};

TEST(NamedPatterns, TableAndLiteralNames) {
  // A name found in the table selects its pattern; any other name is itself the pattern, set
  // between ^ and $. So "GRID5" matches only the text GRID5, and a trailing space or lower case
  // already misses the table. For UN the third column supplies the pattern, and an empty one
  // accepts any text.
  const PatternCase cases[] = {
      {"EU-015", "GIOPA", "", 1},
      {"EU-016", "GIOPA", "", 0},
      {"EU-0150", "GIOPA", "", 0},
      {"SV5/QQ1XYZ", "GIOPA1", "", 1},
      {"QQ1XYZ/9", "GIOPA1", "", 1},
      {"JO31", "GRID4", "", 1},
      {"JO31AB", "GRID4", "", 1},
      {"JO3", "GRID4", "", 0},
      {"jo31", "GRID4", "", 0},
      {"JO31AB12", "GRID6", "", 1},
      {"JO31AY", "GRID6", "", 0},
      {"JO31AB12", "GRID8", "", 1},
      {"JO31AB12CD", "GRID10", "", 1},
      {"EU-005", "IOTA", "", 1},
      {"EU005", "IOTA", "", 0},
      {"EU005", "IOTA5", "", 1},
      {"UR5F", "UR", "", 1},
      {"US-F-123", "URL", "", 1},
      {"F-12345", "FSWL", "", 1},
      {"F12345", "FSWL", "", 1},
      {"F--12345", "FSWL", "", 0},
      {"I1-123/MI", "ISWL", "", 1},
      {"I1-123/mi", "ISWL", "", 0},
      {"14F1234", "FSWL1", "", 1},
      {"ABC-123", "LH", "", 1},
      {"AB-123", "LH", "", 0},
      {"5", "CQ_ITU", "", 1},
      {"05", "CQ_ITU", "", 1},
      {"100", "CQ_ITU", "", 0},
      {"", "CQ_ITU", "", 0},
      {"QQ1XYZ/12", "Portable", "", 1},
      {"QQ1XYZ/P", "Portable", "", 0},
      {"QQ1XYZ/1", "Portable", "", 0},
      {"anything", "UN", "", 1},
      {"", "UN", "", 1},
      {"DL1ABC", "UN", "^DL", 1},
      {"F1ABC", "UN", "^DL", 0},
      {"QQ1XYZ", "QQ[0-9]XYZ", "", 1},
      {"XQQ1XYZ", "QQ[0-9]XYZ", "", 0},
      {"AXX", "A|B", "", 1},  // ^A|B$: the alternation is not grouped
      {"QQ1XYZ", "QQ[", "", 0},  // does not compile
      {"JO31", "grid4", "", 0},  // no table name: ^grid4$
      {"JO31", "GRID4 ", "", 0},
      {"JO31A", "GRID5", "", 0},
      {"GRID5", "GRID5", "", 1},
      {"DL1ABC", "D[A-R][0-9].*", "", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchNamedPattern(c.text, c.name, c.custom), c.want) << c.text << " ~ " << c.name << " " << c.custom;
}

TEST(NamedPatterns, BacktrackingLimitCountsAsNoMatch) {
  // Catastrophic backtracking from pack data must end quickly, as no match.
  std::string text(50, 'A');  // unlimited, this takes minutes
  // The final "!" rules out a match at the very end, which forces the matcher to try the many ways
  // of dividing the run of A.
  text += '!';
  const std::clock_t start = std::clock();  // processor time: a loaded machine does not count
  // Enough runs that the limits hold for the interpreted and the JIT-compiled form.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(MatchNamedPattern(text, "(A+)+B", ""), 0);
    EXPECT_EQ(MatchNamedPattern(text, "UN", "^(A|AA)+$"), 0);
  }
  // The loop makes 80 matches, so the bound allows a quarter of a second of processor time for
  // each on average.
  EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 20.0);
  // Invalid UTF-8 in the text is no match, not an error.
  EXPECT_EQ(MatchNamedPattern("DL\xff", "UN", "DL"), 0);
}

TEST(NamedPatterns, ConcurrentCallersAgree) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        // Each thread goes through the same 50 names 40 times, shifted by its number, so different
        // threads keep asking for the same patterns at nearly the same moment.
        std::string name = "K[0-9]X" + std::to_string((i + t) % 50);
        std::string hit = "K1X" + std::to_string((i + t) % 50);
        // K1X7 must match K[0-9]X7, and K1 can match none of the names because the X is missing.
        // Mismatches are counted in an atomic and checked once after the join.
        if (MatchNamedPattern(hit, name, "") != 1 || MatchNamedPattern("K1", name, "") != 0) ++wrong;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
