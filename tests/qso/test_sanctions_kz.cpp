// Sanctions by date and the Kazakh station list.
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

#include "QsoTestDates.h"

#include <ctime>
#include <string>

namespace {


// Fills the global sanction and station lists by hand and checks what the look-ups make of them.
// Both tests begin with CreateDataRecords and query the empty lists first, which fixes the answer
// for "nothing found". End dates of sanctions are set relative to today through LocalDate, so the
// table does not age. The station test also calls QsoAnalysis_ReferenceDataChanged whenever it has
// replaced its list. In a sanc, the end date travels in new_.
sanc Sanction(std::string call, int64_t club, std::string award, std::string eff, std::string end) {
  sanc s;
  s.call = std::move(call);
  s.club = club;
  s.award = std::move(award);
  s.eff = std::move(eff);
  s.new_ = std::move(end);
  return s;
}

TEST(Sanctions, StatusAndDate) {
  CreateDataRecords();
  EXPECT_EQ(GetSanctionStatus("DL9QXZ", "CDG-ECA", 1), 1);
  EXPECT_EQ(GetSanctionDate("DL9QXZ", "CDG-ECA", 1), "");

  // Status and date are independent: the CDG-WAC entry ending today gives status 1, yet its start
  // 20230101 is still returned as the date. An empty end date or one that is no number, such as
  // "soon", behaves the same way.
  Lists->Sanctions = {
      Sanction("DL9QXZ", 1, "CDG-WAC", "20230101", LocalDate(0)),      // ends today: no longer in force
      Sanction("DL9QXZ", 1, "CDG-ECA", "20230202", LocalDate(1)),      // ends tomorrow
      Sanction("DL9QXZ", 1, "CDG-ECA", "20230303", LocalDate(30)),     // second match: eff of the first wins
      Sanction("DL1QXA", 2, "SUSPENSION", "20220101", LocalDate(10)),  // all awards of club 2
      Sanction("DL2QXB", 1, "CDG-DXCA", "20210101", ""),               // no end date
      Sanction("DL3QXC", 1, "CDG-DXCA", "20210202", "soon"),
  };
  struct Case {
    const char* call;
    const char* award;
    int64_t club;
    int64_t status;
    const char* date;
  } cases[] = {
      {"DL9QXZ", "CDG-WAC", 1, 1, "20230101"},
      {"DL9QXZ", "CDG-ECA", 1, 3, "20230202"},
      {"DL9QXZ", "CDG-ECA", 2, 1, ""},  // other club
      {"dl9qxz", "CDG-ECA", 1, 1, ""},  // letter case counts
      {"DL1QXA", "NDG-WAB", 2, 3, "20220101"},
      {"DL1QXA", "ANYTHING", 2, 3, "20220101"},
      {"DL1QXA", "NDG-WAB", 1, 1, ""},
      {"DL2QXB", "CDG-DXCA", 1, 1, "20210101"},
      {"DL3QXC", "CDG-DXCA", 1, 1, "20210202"},
      {"DL4QXD", "CDG-DXCA", 1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetSanctionStatus(c.call, c.award, c.club), c.status) << c.call << " " << c.award;
    EXPECT_EQ(GetSanctionDate(c.call, c.award, c.club), c.date) << c.call << " " << c.award;
  }
}

// The braces fill kz by position, so the arguments must stay in this order.
kz Station(std::string call, std::string oblast, std::string from, std::string to, std::string name) {
  return kz{std::move(call), std::move(oblast), std::move(from), std::move(to), std::move(name)};
}

TEST(KazakhRegion, PeriodsAndExactCalls) {
  CreateDataRecords();
  QsoAnalysis_ReferenceDataChanged();
  EXPECT_EQ(GetKazakhRegion("UN7ABC", "20150101"), "");  // empty list

  Clubs->KzStations = {
      Station("UN7ZZZ", "VKO", "", "", "East"),  // out of order: the look-up sorts first
      Station("UN1AAA", "AST", "", "", "Astana"),
      Station("UN7ABC", "ALM", "20000101", "20101231", "Almaty"),
      Station("UN7ABC", "KAR", "20110101", "", "Karaganda"),
      Station("UN5XYZ", "ATY", "20200101", "20201231", "Atyrau"),
      Station("UP2AAA", "MAN", "20000101", "20301231", "Mangystau"),
      Station("UP2AAA", "ZAP", "20050101", "20301231", "West"),  // overlaps: first in list order wins
  };
  // The look-up above already ran on the empty list, so the new content has to be announced before
  // the next query.
  QsoAnalysis_ReferenceDataChanged();
  // With several records for a call the date decides: for UN7ABC, 20150101 lies after the end of
  // ALM (20101231) and within the open period of KAR, while 19950101 precedes both and gives an
  // empty result.
  struct Case {
    const char* call;
    const char* date;
    const char* want;
  } cases[] = {
      {"UN7ABC", "20150101", "KAR|Karaganda"}, {"UN7ABC", "20050101", "ALM|Almaty"},
      {"UN7ABC", "19950101", ""},              {"UN5XYZ", "20240101", "ATY|Atyrau"},  // single record: date ignored
      {"UN1AAA", "20240101", "AST|Astana"},    {"UN7ZZZ", "20240101", "VKO|East"},    // first and last
      {"UN7ABC/P", "20150101", ""},            {"un7abc", "20150101", ""},
      {"UP2AAA", "20100101", "MAN|Mangystau"}, {"UN0NEW", "20150101", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetKazakhRegion(c.call, c.date), c.want) << c.call << " " << c.date;
  // Looks at the global list itself, which the look-up sorts in place. Only the call is compared
  // here; that records of one call keep their order shows in the UP2AAA case, where MAN must still
  // come before ZAP.
  EXPECT_TRUE(std::is_sorted(Clubs->KzStations.begin(), Clubs->KzStations.end(),
                             [](const kz& a, const kz& b) { return a.call < b.call; }));
}

}  // namespace
