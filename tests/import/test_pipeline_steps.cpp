// The normalisation steps, each on its own record or through the whole pipeline.
#include "ImportTestEnv.h"

#include "core/Utilities.h"
#include "import/QsoPipelineInternal.h"

using namespace importtest;

namespace {

// One row of the mode table. mode and sub go into the step, taken says whether the contact is
// kept, and stored is the mode expected in the record. The six numbers are expected award flags in
// the order the test compares them. A dropped row expects an empty mode and zero flags, so
// dropping must leave these fields as they were.
struct ModeCase {
  std::string mode, sub;
  bool taken;
  std::string stored;
  int krv, ft4, ft8, erc, yb6, bcs;
};

// The call index of the member lists, sized up front (as built) or growing as
// calls arrive: every call finds its own entry, any other call none.
TEST(CallIndex, FindsEveryCallAndNoOther) {
  // The unsized run makes the table grow between insertions, so an entry lost or misplaced by
  // growth shows up only there.
  for (bool sized : {true, false}) {
    SCOPED_TRACE(sized);
    QsoPipelineIndex::CallTable t;
    EXPECT_EQ(t.Find("DL1ABC"), nullptr);
    if (sized) t.Reserve(3000);
    // The club slot varies with the call: DL17 gets club[7] = 17. An entry mixed up with a
    // neighbour's is therefore caught by its value as well as by its presence.
    for (int i = 0; i < 3000; ++i) t["DL" + std::to_string(i)].club[i % 10] = i;
    for (int i = 0; i < 3000; i += 2) t["DL" + std::to_string(i)].krv = i;  // a second insert is the same entry
    EXPECT_EQ(t.entries.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
      const QsoPipelineIndex::CallEntry* e = t.Find("DL" + std::to_string(i));
      ASSERT_NE(e, nullptr) << i;
      EXPECT_EQ(e->club[i % 10], i);
      // Odd calls were never given a krv, so they must still hold -1, the value a new entry starts
      // with.
      EXPECT_EQ(e->krv, i % 2 ? -1 : i);
    }
    // Near misses: an empty call, a bare prefix, the number after the last one, lower case and a
    // trailing blank. Matching is exact, so callers must bring a call into its stored form before
    // they look it up.
    for (const char* other : {"", "DL", "DL3000", "dl1", "DL1 "}) EXPECT_EQ(t.Find(other), nullptr) << other;
  }
}

TEST(ModeStep, TakesOrDropsAndNormalises) {
  // The spelling is compared as it stands: "psk" and " CW" are kept unchanged and earn no flags.
  // Speeds are mapped to the stored names, BPSK62 to PSK63. A PSK submode can supply the kind, so
  // PSK62 with QPSK becomes QPSK63, while an MFSK submode replaces the mode for FT4 but not for
  // OLIVIA. PSK250 keeps erc and yb6 but has no krv.
  const ModeCase cases[] = {
      {"USB", "", false, "", 0, 0, 0, 0, 0, 0},         {"SB", "", false, "", 0, 0, 0, 0, 0, 0},
      {"FM", "", false, "", 0, 0, 0, 0, 0, 0},          {"WSPR", "", false, "", 0, 0, 0, 0, 0, 0},
      {"", "", false, "", 0, 0, 0, 0, 0, 0},            {"PHONE", "", false, "", 0, 0, 0, 0, 0, 0},
      {"DIGITALVOICE", "DSTAR", false, "", 0, 0, 0, 0, 0, 0}, {"DIGITALVOICE", "FREEDV", false, "", 0, 0, 0, 0, 0, 0},
      {"PKT", "", false, "", 0, 0, 0, 0, 0, 0},         {"PACKET", "", false, "", 0, 0, 0, 0, 0, 0},
      {"FMHELL", "", true, "FMHELL", 0, 0, 0, 0, 0, 0}, {"B", "", true, "B", 0, 0, 0, 0, 0, 0},
      {" CW", "", true, " CW", 0, 0, 0, 0, 0, 0},       {"SSTV", "", true, "SSTV", 0, 0, 0, 0, 0, 1},
      {"PSK", "PSK63", true, "PSK63", 1, 0, 0, 1, 1, 0}, {"PSK", "", true, "PSK31", 1, 0, 0, 1, 1, 0},
      {"BPSK", "", true, "PSK31", 1, 0, 0, 1, 1, 0},    {"BPSK31", "", true, "PSK31", 1, 0, 0, 1, 1, 0},
      {"BPSK62", "", true, "PSK63", 1, 0, 0, 1, 1, 0},  {"BPSK250", "", true, "PSK250", 0, 0, 0, 1, 1, 0},
      {"QPSK62", "", true, "QPSK63", 1, 0, 0, 1, 1, 0}, {"QPSK", "", true, "QPSK", 0, 0, 0, 1, 1, 0},
      {"8PSK125", "", true, "8PSK125", 0, 0, 0, 1, 1, 0}, {"PSK62", "QPSK", true, "QPSK63", 1, 0, 0, 1, 1, 0},
      {"PSK125", "BPSK", true, "PSK125", 1, 0, 0, 1, 1, 0}, {"MFSK", "FT4", true, "FT4", 0, 1, 0, 1, 1, 0},
      {"MFSK", "OLIVIA 8/250", true, "MFSK", 0, 0, 0, 0, 0, 0}, {"FT8", "", true, "FT8", 0, 0, 1, 1, 1, 0},
      {"RTTY", "", true, "RTTY", 0, 0, 0, 1, 1, 0},     {"psk", "", true, "psk", 0, 0, 0, 0, 0, 0},
  };
  for (const ModeCase& c : cases) {
    QsoRecord q;
    q.valid_agb = 1;  // never cleared by the mode step
    // Starting at 5 instead of 0 tells counting up from setting: a dropped contact must give 6, a
    // kept one must leave 5.
    int64_t handled = 5;
    int taken = NormalizeQsoMode(c.mode, c.sub, q, handled);
    EXPECT_EQ(taken == 1, c.taken) << c.mode;
    EXPECT_EQ(handled, c.taken ? 5 : 6) << c.mode;
    EXPECT_EQ(q.mode, c.stored) << c.mode;
    // The order here must match the last six fields of ModeCase. Comparing the flags as one vector
    // prints the whole set when one of them differs.
    EXPECT_EQ(std::vector<int64_t>({q.valid_krv, q.valid_ft4dmc, q.valid_ft8dmc, q.valid_erc, q.valid_yb6dxc, q.valid_bcs}),
              std::vector<int64_t>({c.krv, c.ft4, c.ft8, c.erc, c.yb6, c.bcs}))
        << c.mode << "/" << c.sub;
    EXPECT_EQ(q.valid_agb, 1);
  }
}

// The mode step has to run first, because the date step works on flags it has set. RTTY leaves the
// mode step with erc 1, and the unreadable date "x" must bring that back to 0.
TEST(DateStep, SetsFormsAndDatedFlags) {
  // The seven numbers follow the order of the vector compared below, which is not the order used
  // in ModeCase. The two FT8 rows lie one day apart, on either side of the day from which agb
  // counts: 20170531 gives 0 and 20170601 gives 1.
  struct Case {
    std::string mode, date, formatted;
    int cdg, czkrv, ndg, erc, ft8, agb, ft4;
  } const cases[] = {
      {"CW", "20100101", "2010-01-01", 0, 0, 0, 0, 0, 1, 0},  {"FT8", "20170531", "2017-05-31", 1, 1, 1, 1, 1, 0, 0},
      {"FT8", "20170601", "2017-06-01", 1, 1, 1, 1, 1, 1, 0}, {"FT4", "20190410", "2019-04-10", 1, 1, 1, 1, 0, 1, 1},
      {"RTTY", "x", "0--0", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    QsoRecord q;
    int64_t h = 0;
    NormalizeQsoMode(c.mode, "", q, h);
    QsoStep_Date(q, c.date);
    EXPECT_EQ(q.qsodateformatted, c.formatted);
    EXPECT_EQ(std::vector<int64_t>({q.valid_cdg, q.valid_czkrv, q.valid_ndg, q.valid_erc, q.valid_ft8dmc, q.valid_agb,
                                    q.valid_ft4dmc}),
              std::vector<int64_t>({c.cdg, c.czkrv, c.ndg, c.erc, c.ft8, c.agb, c.ft4}))
        << c.mode << " " << c.date;
  }
  QsoRecord q;
  int64_t h = 0;
  NormalizeQsoMode("FT4", "", q, h);
  // One day before the FT4 row of the table. The early date denies agb but does not take back
  // ft4dmc.
  QsoStep_Date(q, "20190409");
  EXPECT_EQ(q.valid_ft4dmc, 1);  // from the mode step
  EXPECT_EQ(q.valid_agb, 0);
}

TEST_F(ImportTest, BandStepFromBandOrFrequency) {
  // kept is the step's result, want the band, and satname what remains of the preset "before".
  // flagsKept tells whether valid_cdg survives. Without a band field the unit must be worked out
  // from the number: 10136.5 is taken as kHz and gives 30M, although as MHz it would lie in the 3
  // cm band, whereas 10368.1 is taken as MHz. A number that fits no band drops the contact at 200
  // but not at 0.5 or 0.
  struct Case {
    const char* name;
    std::string band, freq;
    int64_t logType;
    bool kept;
    std::string want, satname;
    bool flagsKept;
  } const cases[] = {
      {"band field", "20M", "", 1, true, "20M", "before", true},
      {"band outside the award bands", "630M", "", 1, true, "630M", "before", false},
      {"630 m in MHz", "", "0.475", 1, true, "630M", "before", true},
      {"2190 m in MHz", "", "0.137", 1, true, "2190M", "before", true},
      {"MHz", "", "14.074", 1, true, "20M", "before", true},
      {"kHz", "", "14074", 1, true, "20M", "before", true},
      {"Hz", "", "14074000", 1, true, "20M", "before", true},
      {"kHz with a fraction", "", "14074.5", 1, true, "20M", "before", true},
      {"decimal comma", "", "14,074", 1, true, "20M", "before", true},
      {"30 m in kHz stays kHz", "", "10136.5", 1, true, "30M", "before", true},
      {"80 m band edge in kHz", "", "3500.0", 1, true, "80M", "before", true},
      {"kHz in no band, MHz neither", "", "1100.5", 1, true, "160M", "before", true},
      {"23 cm in MHz", "", "1296.2", 1, true, "23CM", "before", true},
      {"3 cm in MHz", "", "10368.1", 1, true, "3CM", "before", true},
      {"3 cm in MHz, upper part", "", "10489.5", 1, true, "3CM", "before", true},
      {"1.25 cm in MHz", "", "24048.1", 1, true, "1.25CM", "before", true},
      {"9 cm in MHz", "", "3400.1", 1, true, "9CM", "before", true},
      {"QO-100 without a band field", "", "2400.050", 1, true, "13CM", "QO-100", true},
      {"13 cm beside the satellite", "", "2320.2", 1, true, "13CM", "before", true},
      {"2 m", "", "146.5", 1, true, "2M", "before", true},
      {"MHz in no band", "", "200", 1, false, "", "", true},
      {"3 cm in Hz", "", "10489500000", 1, true, "3CM", "before", true},
      {"below 1 MHz outside the bands: no band, kept", "", "0.5", 1, true, "", "before", true},
      {"not a number: value 0, kept", "", "ABC", 1, true, "", "before", true},
      {"zero: kept", "", "0", 1, true, "", "before", true},
      {"negative MHz in no band", "", "-14.074", 1, false, "", "", true},
      {"neither band nor frequency", "", "", 1, true, "", "before", true},
      {"VQLog writes MHz without a point", "", "1296", LogType_VqLog, true, "23CM", "before", true},
      {"QO-100 in MHz", "13CM", "2400.050", 1, true, "13CM", "QO-100", true},
      {"13 cm outside the satellite", "13CM", "2400.5", 1, true, "13CM", "", true},
      {"QO-100 in kHz", "13CM", "2400050.0", 1, true, "13CM", "QO-100", true},
  };
  for (const auto& c : cases) {
    QsoRecord q;
    q.valid_cdg = 1;
    q.qsodate = 20240301;
    // The preset tells three outcomes apart: left alone, overwritten with QO-100, or cleared. A
    // 13CM band field with a frequency off the satellite clears it, while 13 cm derived from the
    // frequency alone leaves it.
    q.satname = "before";
    q.qrg = c.freq;
    // The error counter is shared by the whole run and not reset for each row, so a drop is
    // measured against the value just before the call.
    const int64_t errors = QsoErrorNumber;
    EXPECT_EQ(QsoStep_Band(q, c.band, c.logType) == 1, c.kept) << c.name;
    if (!c.kept) {
      EXPECT_EQ(QsoErrorNumber, errors + 1) << c.name;
      // After a drop the remaining fields of the record are not checked, which is why such rows
      // leave want and satname empty.
      continue;
    }
    EXPECT_EQ(q.band, c.want) << c.name;
    EXPECT_EQ(q.satname, c.satname) << c.name;
    EXPECT_EQ(q.valid_cdg == 1, c.flagsKept) << c.name;
    // The record starts without this flag, so the band step itself must set it for 30M and leave
    // it unset for the other bands.
    EXPECT_EQ(q.valid_30mdg == 1, c.want == "30M") << c.name;
  }
}

TEST_F(ImportTest, OperatingTimeAddsTheDurationOfKrvContacts) {
  // add is in seconds. 1200 to 1215 gives 15 * 60 = 900, and six-digit times count to the second,
  // here 30. A missing end, or one equal to the start, counts as 180.
  struct Case {
    std::string on, off;
    int64_t add;
  } const cases[] = {{"1200", "1215", 900}, {"1200", "", 180}, {"120000", "120030", 30}, {"1200", "1200", 180}};
  for (const auto& c : cases) {
    QsoRecord q;
    q.valid_krv = 1;
    q.qsodateformatted = "2024-03-01";
    QsoStep_Time(q, c.on, c.off);
    // Clearing the sum between the two steps shows that the band step does the adding. It uses the
    // times stored by the time step, so their order matters.
    CurrentLogSource->OperatingSeconds = 0;
    QsoStep_Band(q, "20M", 1);
    EXPECT_EQ(CurrentLogSource->OperatingSeconds, c.add) << c.on << "-" << c.off;
  }
  QsoRecord q;
  QsoStep_Time(q, "", "");
  EXPECT_NE(q.error.find("QSO time is incorrect"), std::string::npos);
}

// ---------------------------------------------------------------- call step

// The local calendar date plusDays from today (naive local seconds have no daylight-saving jumps).
std::string Today(int plusDays) { return FormatDate("%yyyy%mm%dd", DateNow() + plusDays * 86400LL); }

// Fills the fields a test leaves empty, so that each test sets just what it is about. The inputs
// are taken by value, so the caller's copy stays unfilled. BAND gets its default only when FREQ is
// empty too, otherwise the band would not be derived from the frequency. The outcome of the
// pipeline is discarded, so a test for a dropped contact must call QsoPipeline_Normalize itself.
QsoRecord Normalized(QsoPipeline& pl, QsoInputs in) {
  if (in.MODE.empty()) in.MODE = "PSK";
  if (in.QSO_DATE.empty()) in.QSO_DATE = "20240301";
  if (in.TIME_ON.empty()) in.TIME_ON = "1200";
  if (in.BAND.empty() && in.FREQ.empty()) in.BAND = "20M";
  QsoPipeline_Normalize(pl, in);
  return pl.q;
}

TEST_F(ImportTest, CallStepFormsEntityAndFaults) {
  QsoPipeline pl;
  QsoInputs in;
  // This call is emptied and counts for no award, but that is not reported as an error.
  in.CALL = "QQ0FAK";
  QsoRecord q = Normalized(pl, in);
  EXPECT_EQ(q.callsign, "");
  EXPECT_TRUE(IsNoAwardQso(q));
  EXPECT_EQ(q.error, "");

  // A maritime mobile station belongs to no entity. The empty dxcc is intended here and must not
  // raise the error for an unidentifiable one.
  in.CALL = "DL1QXA/MM";
  q = Normalized(pl, in);
  EXPECT_EQ(q.mm, 1);
  EXPECT_EQ(q.dxcc, "");
  EXPECT_EQ(q.error.find("unidentifiable"), std::string::npos);

  // The prefix before the slash decides the entity, F instead of DL, and the contact is marked
  // portable. In the next case "/12" does neither. The same pipeline is used throughout, so p must
  // also fall back to 0 from one contact to the next.
  in.CALL = "F/DL1QXA";
  q = Normalized(pl, in);
  EXPECT_EQ(q.callsign_portable, "F/DL1QXA");
  EXPECT_EQ(q.p, 1);
  EXPECT_EQ(q.dxcc, "F");

  in.CALL = "DL1QXA/12";
  q = Normalized(pl, in);
  EXPECT_EQ(q.p, 0);
  EXPECT_EQ(q.dxcc, "DL");

  // The numeric suffix after the hyphen marks a listener's call and stays part of the cut call.
  in.CALL = "DL1QXA-1";
  q = Normalized(pl, in);
  EXPECT_EQ(q.callsign_cut, "DL1QXA-1");
  EXPECT_EQ(q.swl, 1);

  in.CALL = "ZZ9ZZZ";
  q = Normalized(pl, in);
  EXPECT_NE(q.error.find("Error (unidentifiable DXCC):\t>ZZ9ZZZ< - 2024-03-01"), std::string::npos);
  EXPECT_TRUE(IsNoAwardQso(q));

  // The rows sit on both sides of each limit: tomorrow passes and the day after fails, 19450101
  // passes and the day before fails. 29 February depends on the year, so the day is checked
  // against the real length of the month.
  struct DateCase {
    const char* name;
    std::string date;
    bool bad;
  } const dates[] = {
      {"tomorrow", Today(1), false},           {"day after tomorrow", Today(2), true},
      {"before 1945", "19441231", true},       {"first day", "19450101", false},
      {"month 13", "20231301", true},          {"month 0", "20230001", true},
      {"31 February", "20230231", true},       {"29 February, no leap year", "20230229", true},
      {"29 February, leap year", "20240229", false}, {"day 0", "20230100", true},
      {"31 April", "20230431", true},          {"ten digits", "2023010101", true},
  };
  for (const DateCase& c : dates) {
    in.CALL = "DL1QXA";
    in.QSO_DATE = c.date;
    q = Normalized(pl, in);
    EXPECT_EQ(q.error.find("QSO date is faulty") != std::string::npos, c.bad) << c.name;
  }

  // The log type decides what a leading "!" means. For DxKeeper the contact is dropped, for ADIF
  // the same call is kept with an error line.
  pl.logType = LogType_DxKeeper;
  in.CALL = "!DL1QXA";
  in.MODE = "CW";
  EXPECT_EQ(QsoPipeline_Normalize(pl, in), Qso_DroppedCall);
  pl.logType = LogType_Adif;
  q = Normalized(pl, in);
  EXPECT_NE(q.error.find("not allowed signs in CALL"), std::string::npos);
}

// The member lists are filled by hand, then calls are matched in full, in cut form and on an early
// date. The BCS member's region code R02 is turned into AN through RegionCodes and ends up as
// BEAN.
TEST_F(ImportTest, CallStepFindsClubMembers) {
  Member krv;
  krv.krv = "1234";
  krv.call = "DL1QXA";
  krv.area = "DL-01";
  krv.grid = "jo62";
  krv.startdate = "20000101";
  Clubs->MembersKrv = {krv};
  Clubs->MembersCdg = {{"77", "DL1QXA", "", "", "", "", "", ""}};
  Clubs->MembersBcs = {{"R5", "ON4QXB", "", "", "ON", "EU", "R02", ""}};
  Dictionaries->RegionCodes = {{"R02", "AN"}};
  QsoPipeline pl;
  QsoInputs in;
  in.CALL = "DL1QXA";
  QsoRecord q = Normalized(pl, in);
  EXPECT_EQ(q.krvno, "1234");
  EXPECT_EQ(q.grid, "JO62");
  EXPECT_EQ(q.area, "DL-01");
  in.CALL = "DL1QXA/P";
  q = Normalized(pl, in);
  EXPECT_EQ(q.krvno, "1234");
  EXPECT_EQ(q.grid, "");     // the member's locator comes only with the full call
  EXPECT_EQ(q.cdgno, "77");  // by the cut call
  EXPECT_EQ(q.ndgno, "99999");
  // The member's start date is in 2000, yet a contact of 2006 gets 99999, the number that stands
  // for no member. The start date alone therefore does not decide.
  in.QSO_DATE = "20060609";
  EXPECT_EQ(Normalized(pl, in).krvno, "99999");
  in.QSO_DATE = "20240301";
  in.CALL = "ON4QXB";
  q = Normalized(pl, in);
  EXPECT_EQ(q.bcsno, "R5");
  EXPECT_EQ(q.region, "BEAN");
  EXPECT_EQ(q.swl, 1);
}

// ---------------------------------------------------------------- grid, zones, IOTA, continent, power

TEST_F(ImportTest, GridStepsValidateAndStore) {
  QsoPipeline pl;
  // Locators of 4 and 10 characters are stored, those of 3, 5 and 7 are reported. JJ00AA is a
  // special case: it is left out without an error line.
  struct Case {
    std::string grid, want;
    bool error;
  } const cases[] = {{"JO62", "JO62", false}, {"JO6", "", true},    {"JO62Q", "", true},
                     {"JO62QM1", "", true},   {"JJ00AA", "", false}, {"JO62QM48AB", "JO62QM48AB", false}};
  for (const auto& c : cases) {
    QsoInputs in;
    in.CALL = "DL1QXA";
    in.GRIDSQUARE = c.grid;
    QsoRecord q = Normalized(pl, in);
    EXPECT_EQ(q.grid, c.want) << c.grid;
    EXPECT_EQ(q.error.find("GRID malformed") != std::string::npos, c.error) << c.grid << ": " << q.error;
  }
  QsoInputs in;
  in.CALL = "DL1QXA";
  // The own locator is cut to six characters. When the contact brings none, the user's setting
  // takes its place, put into capitals and checked in the same way, so a faulty setting is
  // reported with the contact.
  in.MY_GRIDSQUARE = "JO62QM48";
  EXPECT_EQ(Normalized(pl, in).mygrid, "JO62QM");
  UserData->Grid = "jo62qm";
  in.MY_GRIDSQUARE = "";
  EXPECT_EQ(Normalized(pl, in).mygrid, "JO62QM");
  UserData->Grid = "jo6";
  EXPECT_NE(Normalized(pl, in).error.find("MY_GRID malformed"), std::string::npos);
  in.MODE = "CW";
  in.QSO_DATE = "19920101";  // counts for no award: nothing stored, nothing reported
  // The user's locator is still "jo6" from above, so both locators are malformed here and neither
  // may raise an error.
  in.GRIDSQUARE = "JO6";
  QsoRecord q = Normalized(pl, in);
  EXPECT_EQ(q.error.find("GRID"), std::string::npos);
  EXPECT_EQ(q.mygrid, "");
}

TEST_F(ImportTest, ZonesIotaContinentPowerSwl) {
  // Each row starts from zone 14. A number out of range, such as 45, leaves it alone, an
  // unreadable one clears it with an error line, and an empty value clears it silently.
  struct ZoneCase {
    std::string value, want;
    bool error;
  } const cq[] = {{"5", "05", false}, {"00", "14", false}, {"45", "14", false}, {"5A", "", true}, {"", "", false}};
  for (const auto& c : cq) {
    QsoRecord q;
    q.valid_cdg = 1;
    q.cq = "14";
    QsoStep_CqZone(q, c.value);
    EXPECT_EQ(q.cq, c.want) << c.value;
    EXPECT_EQ(q.error.find("CQZ malformed") != std::string::npos, c.error) << c.value;
  }
  QsoRecord z;
  z.itu = "28";
  // 90 is accepted and 91 is ignored, so the second call must leave the first value in place.
  QsoStep_ItuZone(z, "90");
  EXPECT_EQ(z.itu, "90");
  QsoStep_ItuZone(z, "91");
  EXPECT_EQ(z.itu, "90");

  Dictionaries->YbIota = {{"OC-021", ""}};
  // The missing hyphen is put in before the look-up, so OC021 also finds OC-021 in YbIota. The
  // spellings of "none" clear the old value, while a malformed reference keeps it and reports the
  // error.
  struct IotaCase {
    std::string value, want;
    bool error;
    int64_t yb;
  } const iota[] = {{"EU-005", "EU-005", false, 0}, {"EU005", "EU-005", false, 0}, {"-NONE-", "", false, 0},
                    {"- NONE -", "", false, 0},     {"XX-001", "OLD", true, 0},     {"EU-05", "OLD", true, 0},
                    {"OC021", "OC-021", false, 1}};
  for (const auto& c : iota) {
    QsoRecord q;
    q.valid_cdg = 1;
    q.iota = "OLD";
    QsoStep_Iota(q, c.value);
    EXPECT_EQ(q.iota, c.want) << c.value;
    EXPECT_EQ(q.error.find("IOTA malformed") != std::string::npos, c.error) << c.value;
    EXPECT_EQ(q.ybiota, c.yb) << c.value;
  }

  // The contact starts as EU in ITU zone 28. A logged AS changes only contdmc, and AN changes
  // neither. KR05 covers 20 to 22 degrees east and 85 to 86 north: such a square sets ITU zone 75
  // and marks the contact maritime mobile. MR01, at 81 to 82 north, gets the zone but not the
  // mark.
  struct ContCase {
    std::string grid, value, cont, contdmc, itu;
    int64_t mm;
  } const cont[] = {{"JO62", "AN", "EU", "EU", "28", 0}, {"JO62", "AS", "EU", "AS", "28", 0},
                    {"KR05", "NA", "EU", "EU", "75", 1}, {"MR55", "", "AS", "AS", "75", 1},
                    {"MR01", "", "EU", "EU", "75", 0}};
  for (const auto& c : cont) {
    QsoRecord q;
    q.grid = c.grid;
    q.cont = "EU";
    q.contdmc = "EU";
    q.itu = "28";
    QsoStep_Continent(q, c.value);
    EXPECT_EQ(std::vector<std::string>({q.cont, q.contdmc, q.itu}), std::vector<std::string>({c.cont, c.contdmc, c.itu}))
        << c.grid << " " << c.value;
    EXPECT_EQ(q.mm, c.mm) << c.grid;
  }

  // One record goes through three calls, so the last also shows that empty inputs clear an earlier
  // power. The unit and the fraction are cut off: 100W becomes 100, and 5.5 becomes 5.
  QsoRecord p;
  QsoStep_Power(p, "100W", "", "");
  EXPECT_EQ(p.tx_pwr, "100");
  EXPECT_EQ(p.rx_pwr, "0");
  QsoStep_Power(p, "", "5.5", "");
  EXPECT_EQ(p.tx_pwr, "5");
  QsoStep_Power(p, "", "", "");
  EXPECT_EQ(p.tx_pwr, "");

  // Only "1" among these values marks a listener; "Y" does not. The mark takes away valid_ft8dmc,
  // hence the expected 1 - swl.
  for (auto [value, swl] : {std::pair{"1", 1}, {"Y", 0}, {"", 0}}) {
    QsoRecord q;
    q.valid_30mdg = q.valid_ft8dmc = 1;
    QsoStep_Swl(q, value);
    EXPECT_EQ(q.swl, swl) << value;
    EXPECT_EQ(q.valid_ft8dmc, 1 - swl) << value;
  }
}

TEST_F(ImportTest, CountyStepFormsAndLookUps) {
  // The string literal is split after \x91 because a hex escape takes in as many hex digits as
  // follow, and the A of the name would become part of it. GA,LEE is listed twice with different
  // codes to make it ambiguous.
  Clubs->Counties = {{"NY,KINGS", "US-NY-047"}, {"NM,DO\xC3\x91" "A ANA", "US-NM-013"}, {"GA,LEE", "US-GA-1"},
                     {"GA,LEE", "US-GA-2"}};
  QsoPipeline pl;
  // A county without a state takes the record's own, so KINGS becomes NY,KINGS. A repeated state
  // is accepted, two different ones are not, and text before "//" is ignored. DONA also finds the
  // spelling with a tilde. An ambiguous name stores nothing and names both codes in the error.
  struct Case {
    std::string value, cnty, euarea, error;
  } const cases[] = {
      {"KINGS", "NY,KINGS", "US-NY-047", ""},
      {"NM-DONA ANA", "NM,DO\xC3\x91" "A ANA", "US-NM-013", ""},
      {"NY,NY,KINGS", "NY,KINGS", "US-NY-047", ""},
      {"NJ,NY,KINGS", "", "", "COUNTY not found"},
      {"USA // NY,KINGS", "NY,KINGS", "US-NY-047", ""},
      {"GA,LEE", "", "", "COUNTY not unique):\t -  - >GA,LEE< could be US-GA-1 or US-GA-2"},
      {"NY,NOWHERE", "", "", "COUNTY not found"},
  };
  for (const auto& c : cases) {
    pl.q = QsoRecord{};
    pl.q.dxcc = "K";
    pl.q.state = "NY";
    pl.q.valid_krv = 1;
    QsoStep_County(pl, c.value);
    EXPECT_EQ(pl.q.cnty, c.cnty) << c.value;
    EXPECT_EQ(pl.q.euarea, c.euarea) << c.value;
    if (c.error.empty()) EXPECT_EQ(pl.q.error, "") << c.value;
    else EXPECT_NE(pl.q.error.find(c.error), std::string::npos) << pl.q.error;
  }
  // For an entity like DL the step clears the county, including one that was there before, and
  // does not look it up.
  pl.q = QsoRecord{};
  pl.q.dxcc = "DL";
  pl.q.cnty = "X";
  QsoStep_County(pl, "KINGS");
  EXPECT_EQ(pl.q.cnty, "");
}

// ---------------------------------------------------------------- comment keywords, state step

TEST_F(ImportTest, CommentKeywords) {
  Clubs->EuAreas = {{"DL-01", "OLD1", "DXDA1", ""}};
  QsoPipeline pl;
  // The member pointer names the field a row checks, so one comment can have several rows. "#ITU
  // 28" sets the zone and also leaves "ITU " in ft8area. The order of keywords matters: "#SWL
  // #ITRM" ends without an area, "#ITRM #SWL" keeps it. One blank separates keyword and value, so
  // two blanks after #WAB give an empty value.
  struct Case {
    std::string comment;
    std::string QsoRecord::*field;
    std::string want;
  } const cases[] = {
      {"YL", &QsoRecord::comment, ""},
      {"TNX #YL", &QsoRecord::comment, " YL"},
      {"#WAB TQ12", &QsoRecord::wab, "TQ12"},
      {"#WAB  TQ12", &QsoRecord::wab, ""},
      {"#WAB TQ12 XX", &QsoRecord::wab, "TQ12"},
      {"#STATE", &QsoRecord::state, ""},
      {"#CQ 5", &QsoRecord::cq, "05"},
      {"#CQ 41", &QsoRecord::cq, "14"},
      {"#CQ 0", &QsoRecord::cq, "14"},
      {"#ITU 28", &QsoRecord::itu, "28"},
      {"#ITU 28", &QsoRecord::ft8area, "ITU "},
      {"#LWRA 7", &QsoRecord::lwra, "007"},
      {"#LWRA 181", &QsoRecord::lwra, ""},
      {"#PWR 100W", &QsoRecord::tx_pwr, "100"},
      {"#DX 0", &QsoRecord::dxda, ""},
      {"#DXDA 123", &QsoRecord::dxda, "123"},
      {"#CNTY \"LAKE\"", &QsoRecord::cnty, "LAKE"},
      {"#CNTY LAKE", &QsoRecord::cnty, ""},
      {"#IOTA EU005", &QsoRecord::iota, "EU-005"},
      {"#WWFF DLFF-0001", &QsoRecord::wwff, "DLFF-0001"},
      {"#WWFF KFF-1234", &QsoRecord::wwff, " KFF-1234"},
      {"#WWFF DL-0001", &QsoRecord::wwff, ""},
      {"#CNAN", &QsoRecord::ft8area, "CNAN"},
      {"#CNAN", &QsoRecord::state, "AN"},
      {"#CNXX", &QsoRecord::ft8area, ""},
      {"#ARDF", &QsoRecord::state, "C"},
      {"#ARAN", &QsoRecord::state, "*"},
      {"#IDJK", &QsoRecord::ft8area, "IDJK"},
      {"#IDZZ", &QsoRecord::ft8area, ""},
      {"#IDJ", &QsoRecord::ft8area, ""},
      {"#SWL #ITRM", &QsoRecord::ft8area, ""},
      {"#ITRM #SWL", &QsoRecord::ft8area, "ITRM"},
      {"#AREA DL-01", &QsoRecord::dxda, "DXDA1"},
      {"#AREA DL-01", &QsoRecord::area, "OLD1"},
  };
  for (const auto& c : cases) {
    pl.q = QsoRecord{};
    pl.q.valid_krv = pl.q.valid_ft8dmc = 1;
    // A preset zone makes refused values visible: "#CQ 41" and "#CQ 0" must leave 14 standing.
    pl.q.cq = "14";
    QsoStep_Comment(pl, c.comment);
    EXPECT_EQ(pl.q.*(c.field), c.want) << c.comment;
  }
  pl.q = QsoRecord{};
  pl.q.valid_krv = 1;
  // The first malformed keyword must not end the scan, so both errors are expected from one
  // comment.
  QsoStep_Comment(pl, "#WWFF DL-0001 #IOTA EU05");
  EXPECT_NE(pl.q.error.find("WWFF malformed):\t -  - >DL-0001<"), std::string::npos) << pl.q.error;
  EXPECT_NE(pl.q.error.find("IOTA malformed"), std::string::npos);

  // An area keyword withdraws a county error of a US contact.
  pl.q = QsoRecord{};
  pl.q.dxcc = "K";
  AppendRunningError(pl.q, " Error (COUNTY not found):\tX");
  // Taken after the county error has been added, so the counter must fall by one when the line is
  // withdrawn.
  const int64_t n = QsoErrorNumber;
  QsoStep_Comment(pl, "#AREA US-1");
  EXPECT_EQ(pl.q.error, "");
  EXPECT_EQ(QsoErrorNumber, n - 1);

  // Beside another error line the county line stays, and so do the numbers.
  pl.q = QsoRecord{};
  pl.q.dxcc = "K";
  AppendRunningError(pl.q, " Error (COUNTY not found):\tX");
  AppendRunningError(pl.q, " Error (GRID malformed):\tY");
  const std::string both = pl.q.error;
  const int64_t m = QsoErrorNumber;
  QsoStep_Comment(pl, "#AREA US-1");
  EXPECT_EQ(pl.q.error, both);
  EXPECT_EQ(QsoErrorNumber, m);
}

TEST_F(ImportTest, StateStepAreasOfCountries) {
  Clubs->EuAreas = {{"AR.BA.01", "BA-OLD", "AR-DX", ""}, {"IT.RM.00", "", "IT-DX", ""}};
  Clubs->Counties = {{"NY,KINGS", "US-NY-047"}};
  QsoPipeline pl;
  // The area code is translated, not copied: AR.CD.02 becomes ARCB with state X, and IT.VA.01
  // becomes ITAO. IT.DX.01 yields no area, and IT.RM.00 yields IT00 instead of an area made from
  // RM. The old area name comes from EuAreas, so codes missing there leave area empty.
  struct Case {
    std::string dxcc, euarea, ft8area, state, region, area;
    int64_t bcs;
  } const cases[] = {
      {"LU", "AR.BA.01", "ARBA", "B", "", "BA-OLD", 0}, {"LU", "AR.CD.02", "ARCB", "X", "", "", 0},
      {"LU", "AR.AN.03", "ARAN", "*", "", "", 0},      {"I", "IT.VA.01", "ITAO", "", "", "", 0},
      {"I", "IT.DX.01", "", "", "", "", 0},            {"I", "IT.RM.00", "IT00", "", "", "", 0},
      {"ON", "BE.AN.1", "", "AN", "BEAN", "", 1},
  };
  for (const auto& c : cases) {
    pl.q = QsoRecord{};
    pl.q.qsodate = 20240301;
    pl.q.dxcc = c.dxcc;
    pl.q.euarea = c.euarea;
    pl.q.valid_bcs = c.bcs;
    QsoStep_State(pl);
    EXPECT_EQ(std::vector<std::string>({pl.q.ft8area, pl.q.state, pl.q.region, pl.q.area}),
              std::vector<std::string>({c.ft8area, c.state, c.region, c.area}))
        << c.euarea;
  }
  pl.q = QsoRecord{};
  pl.q.dxcc = "K";
  // The county table is used in the reverse direction here: the code is given and the name
  // NY,KINGS is found from it.
  pl.q.euarea = "US-NY-047";
  pl.q.qsodate = 20050101;
  QsoStep_State(pl);
  EXPECT_EQ(pl.q.cnty, "NY,KINGS");
  EXPECT_EQ(pl.q.dxda, "");
}

// ---------------------------------------------------------------- country rules, zone checks

TEST_F(ImportTest, CountryRulesFromCallSigns) {
  // With this list empty, the Akmola expected for UN7EX cannot come from a listed station and must
  // follow from the call.
  Clubs->KzStations = {};
  QsoPipeline pl;
  // state0 is the state already known, p the portable mark. A known state normally wins: PY2ABC
  // gives SP, but RJ stays RJ. For LU1DA with p set, the call overrides Q. LU1ZA moves to CE9 only
  // while no state is known.
  struct Case {
    std::string dxcc, call, state0;
    int64_t p;
    std::string state, ft8area, dxccAfter;
  } const cases[] = {
      {"BY", "BA1AB", "", 0, "BE", "CNBE", "BY"},     {"BY", "BD7YA", "", 0, "HI", "CNHI", "BY"},
      {"BY", "BA1ABCD", "", 0, "", "", "BY"},          {"LU", "LU1DZ", "", 0, "B", "ARBA", "LU"},
      {"LU", "LU1ZA", "", 0, "*", "ARAN", "CE9"},      {"LU", "LU1ZA", "Q", 0, "Q", "", "LU"},
      {"LU", "LU1AA/P", "", 0, "J", "ARSJ", "LU"},     {"LU", "LU1DA", "Q", 1, "B", "ARBA", "LU"},
      {"PY", "PY2ABC", "", 0, "SP", "", "PY"},         {"PY", "PY2ABC", "RJ", 0, "RJ", "", "PY"},
      {"PY", "PY0AA", "PY0A", 0, "PY0A", "", "PY"},    {"YB", "YB0ABC", "", 0, "JK", "INJK", "YB"},
      {"YB", "YB0ABC", "JB", 0, "JB", "", "YB"},       {"UN", "UN7EX", "", 0, "Akmola", "", "UN"},
      {"TK", "TK5AA", "X", 0, "X", "", "TK"},
  };
  for (const auto& c : cases) {
    pl.q = QsoRecord{};
    pl.q.dxcc = c.dxcc;
    pl.q.callsign = pl.q.callsign_cut = c.call;
    pl.q.state = c.state0;
    pl.q.p = c.p;
    // The calls in the table have a prefix of three characters, so the suffix starts at index 3:
    // BA1AB gives AB. A call with another prefix length would need its own suffix.
    pl.q.sfx = c.call.substr(3);
    QsoStep_CountryRules(pl);
    EXPECT_EQ(std::vector<std::string>({pl.q.state, pl.q.ft8area, pl.q.dxcc}),
              std::vector<std::string>({c.state, c.ft8area, c.dxccAfter}))
        << c.call << " " << c.state0;
  }
  pl.q = QsoRecord{};
  pl.q.dxcc = "UA";
  pl.q.valid_agb = 1;
  pl.q.pfx = "UA2";
  pl.q.sfx = "FAB";
  QsoStep_CountryRules(pl);
  EXPECT_EQ(pl.q.cnty, "UA2");
  EXPECT_EQ(pl.q.ft8area, "");
}

TEST_F(ImportTest, ZoneChecksWithoutLocator) {
  QsoPipeline pl;
  pl.q = QsoRecord{};
  pl.q.dxcc = "DL";
  pl.q.cq = "14";
  pl.q.valid_cdg = 1;
  QsoStep_ZoneChecks(pl);
  EXPECT_EQ(pl.q.error, "");
  EXPECT_EQ(pl.q.cq_calc, "");
  // Zone 05 does not fit DL. Without a locator there is no calculated zone, so the check rests on
  // the entity and the logged zone alone, and it also withdraws the award flags.
  pl.q.cq = "05";
  pl.q.callsign = "DL1QXA";
  pl.q.qsodateformatted = "2024-03-01";
  QsoStep_ZoneChecks(pl);
  EXPECT_NE(pl.q.error.find("Error (DXCC not in CQ):\tDL1QXA - 2024-03-01 -  - >DL-05<"), std::string::npos)
      << pl.q.error;
  EXPECT_TRUE(IsNoAwardQso(pl.q));
  pl.q.mm = 1;  // maritime mobile: no entity check
  pl.q.error.clear();
  // The previous call took this flag away, so it is set again. The zone is still 05, which leaves
  // mm as the reason that nothing is reported now.
  pl.q.valid_cdg = 1;
  QsoStep_ZoneChecks(pl);
  EXPECT_EQ(pl.q.error, "");
  EXPECT_EQ(pl.q.valid_cdg, 1);
}

TEST_F(ImportTest, PerLogErrorLinesAreSeparated) {
  Dictionaries->VeLocators = {{"ON", "VE3,VA3"}};
  QsoPipeline pl;
  pl.q = QsoRecord{};
  pl.q.dxcc = "VE";
  pl.q.state = "ON";
  pl.q.pfx = "VE7";
  pl.q.callsign = "VE7QXA";
  pl.q.valid_cdg = 1;
  QsoStep_CountryRules(pl);  // no locator: only the prefix check
  EXPECT_EQ(pl.q.error_state, "   1 Error (Pfx-Prov/Terr mismatch):\tVE7QXA -  - >VE7-ON<");
  pl.q.p = 1;
  pl.q.callsign_portable = "VE7QXA/3";
  QsoStep_CountryRules(pl);  // the portable district digit is in the list
  EXPECT_EQ(pl.q.error_state.find("\r\n"), std::string::npos);
  pl.q.callsign_portable = "VE7QXA/5";
  QsoStep_CountryRules(pl);
  EXPECT_NE(pl.q.error_state.find("<\r\n   2 Error (Pfx-Prov/Terr mismatch)"), std::string::npos) << pl.q.error_state;
}

}  // namespace

namespace {

// Builds a zone as a closed ring of longitude and latitude pairs: four corners, with the first
// repeated at the end.
zones Rect(double lon0, double lon1, double lat0, double lat1) {
  zones z;
  z.poly = {{lon0, lat0}, {lon1, lat0}, {lon1, lat1}, {lon0, lat1}, {lon0, lat0}};
  return z;
}

// The zone look-ups skip zones whose box the square misses; the answers are
// those of the square tests themselves.
TEST_F(ImportTest, ZoneChecksAgreeWithTheSquareTests) {
  Dictionaries->CqZones = {{"14", Rect(0, 20, 40, 60)}, {"15", Rect(20, 40, 30, 60)}, {"05", Rect(-80, -60, 35, 50)}};
  Dictionaries->CqDx = {{"14", "DL*F*"}, {"15", "DL*I*"}, {"05", "K*"}};
  // The zones were replaced directly in the dictionaries, so the analysis has to be told before
  // the first look-up.
  QsoAnalysis_ReferenceDataChanged();
  // Squares inside, on the edge of and far from the zones. JN39 starts at 6 east, 49 north, inside
  // zone 14. KN09 starts at 20 east, the border with zone 15. IN99 ends at 0 degrees, the western
  // edge of zone 14. AA00 and RR99 are the corners of the world. FN42 lies in zone 05, whose list
  // does not name DL.
  const char* grids[] = {"JN39", "JO62QM", "JN99", "KN09", "IN99", "FN42", "FN42AA", "JO62QM48", "AA00", "RR99"};
  for (const char* g : grids) {
    QsoPipeline pl;
    pl.q.dxcc = "DL";
    pl.q.grid = g;
    QsoStep_ZoneChecks(pl);
    std::string want;
    // Works out the answer the plain way: the first zone in the order of CqDx that lists DL and
    // holds the square. If there is none, the zone derived from the grid is used.
    for (const auto& [key, text] : Dictionaries->CqDx)
      if (text.find("DL*") != std::string::npos && IsGridInCqZone(g, key)) {
        want = key;
        break;
      }
    if (want.empty()) want = DeriveCqZoneFromGrid(g, "DL");
    EXPECT_EQ(pl.q.cq_calc, want) << g;
    EXPECT_EQ(pl.q.cq, want) << g;
    // Two squares are also held to fixed zones, so that a fault common to both ways of working it
    // out cannot pass unseen. For the other squares this compares want with itself.
    const std::string expected = std::string(g) == "JN39" ? "14" : std::string(g) == "KN09" ? "15" : want;
    EXPECT_EQ(want, expected) << g;
  }
}

}  // namespace
