// Call-sign cutting, prefix derivation, DXCC resolution and deleted-entity look-ups
// against a small entity table filled in the test.
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

dxcc Entity(std::string pfx, std::string cq, std::string itu, std::string cont, std::string code,
            std::vector<add> patterns, std::string wae = "", std::string cb = "") {
  dxcc d;
  d.pfx = std::move(pfx);
  d.cq = std::move(cq);
  d.itu = std::move(itu);
  d.cont = std::move(cont);
  d.dxcc = std::move(code);
  d.sStr = std::move(patterns);
  d.wae = std::move(wae);
  d.cb = std::move(cb);
  return d;
}

ses Window(std::string from, std::string to, std::string pfx, std::string cq, std::string state) {
  ses s;
  s.from = std::move(from);
  s.To = std::move(to);
  s.pfx = std::move(pfx);
  s.cq = std::move(cq);
  s.itu = "2";
  s.cont = "NA";
  s.dxcc = "999";
  s.wae = pfx;
  s.state = std::move(state);
  s.addon = "add-on";
  return s;
}

class CallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDataRecords();
    // Sorted by pfx in descending order, as the import leaves the list.
    Clubs->DxccEntities = {
        Entity("VP2E", "08", "11", "NA", "12", {{"VP2E.*", "", ""}}),
        Entity("UA9", "17", "30", "AS", "15", {{"U[A-I]9.*", "", ""}, {"R[A-Z]9.*", "", ""}}),
        Entity("UA", "16", "29", "EU", "54", {{"U[A-I][1-7].*", "", ""}}),
        Entity("QQ", "14", "28", "EU", "230", {{"QQ[0-9].*", "", ""}}),
        Entity("KH6", "31", "61", "OC", "110", {{"KH6.*", "", ""}}),
        Entity("K", "05", "8", "NA", "291", {{"K[6-7].*", "3", "6"}, {"K[0-5].*", "5", ""}}),
        Entity("JW", "5", "18", "EU", "259", {}, "", "2"),
        Entity("IT9", "15", "28", "EU", "248", {{"IT9.*", "", ""}}, "IT9"),
        Entity("I", "15", "28", "EU", "248", {{"I[0-9].*", "", ""}}),
        Entity("G", "14", "27", "EU", "223", {{"G[0-9].*", "", ""}, {"M[0-9].*", "", ""}}),
        Entity("F", "14", "27", "EU", "227", {{"F[0-9].*", "", ""}}, "", "14"),
        Entity("EA8", "33", "36", "AF", "29", {{"EA8.*", "", ""}}),
        Entity("DL7", "14", "28", "EU", "230", {{"DL7.*", "", ""}}),
        Entity("DL", "14", "28", "EU", "230", {{"D[A-R][0-9].*", "", ""}}),
        Entity("4X", "20", "39", "AS", "336", {{"4[XZ].*", "", ""}}),
    };
    Clubs->DxccDeleted = {
        Entity("ZZ9", "31", "", "OC", "", {{"Z.*", "", ""}}),
        Entity("ZZ", "35", "", "AF", "", {{"ZZ[0-9].*", "99", ""}}),
        Entity("DL", "14", "", "EU", "", {}),
    };
    Dictionaries->SuffixWords = {{"P", 2}, {"QRP", 4}, {"M", 2}, {"ZERO", 0}};
    Dictionaries->BadSuffixWords = {{"LGT", 4}, {"AM", 3}};
    Dictionaries->DxccPrefixes["QQ9SPC"].sStr = {Window("20000101", "20101231", "ZZ1", "1", "AB"),
                                                 Window("20110101", "", "ZZ2", "12", "CD")};
    Dictionaries->DxccPrefixes["QQ8SPC"].sStr = {Window("20000101", "", "ZZ3", "3", "EF"),
                                                 Window("20000101", "", "ZZ4", "4", "GH")};
    QsoAnalysis_ReferenceDataChanged();
  }
};

TEST_F(CallsTest, CutAndStrip) {
  struct Case {
    const char* call;
    const char* cut;
    const char* stripped;
  } cases[] = {
      {"QQ1XYZ/P", "QQ1XYZ", "QQ1XYZ/P"},
      {"QQ1XYZ/P/QRP", "QQ1XYZ", "QQ1XYZ/P/QRP"},
      {"QQ1XYZ/12", "QQ1XYZ", "QQ1XYZ/12"},
      {"QQ1XYZ/4", "QQ1XYZ/4", "QQ1XYZ/4"},
      {"QQ1XYZ/05", "QQ1XYZ/05", "QQ1XYZ/05"},  // "05" is no plain integer
      {"QQ1XYZ", "QQ1XYZ", "QQ1XYZ"},
      {"EA8/QQ1XYZ/P", "EA8/QQ1XYZ", "EA8/QQ1XYZ/P"},
      {"QQ1XYZ/LGT", "QQ1XYZ", "QQ1XYZ"},
      {"QQ1XYZ/P/LGT", "QQ1XYZ/P", "QQ1XYZ/P"},  // suffix words first, then the bad words
      {"QQ1XYZ/12/P", "QQ1XYZ", "QQ1XYZ/12/P"},
      {"QQ1XYZ/P/12", "QQ1XYZ/P", "QQ1XYZ/P/12"},
      {"QQ1XYZ/P/P", "QQ1XYZ", "QQ1XYZ/P/P"},
      {"QQ1XYZ/A/ZERO", "QQ1XYZ/A/ZERO", "QQ1XYZ/A/ZERO"},  // a zero-length entry ends the pass
      {"P", "", "P"},  // the whole call is a key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutCallSign(c.call), c.cut) << c.call;
    EXPECT_EQ(StripSuffixWords(c.call), c.stripped) << c.call;
  }
}

TEST_F(CallsTest, PrefixPartSuffixAndMarkers) {
  struct Part {
    const char* cut;
    const char* dxccdmc;
    const char* want;
  } parts[] = {
      {"EA8/QQ1XYZ", "", "QQ1XYZ"}, {"QQ1XYZ/EA8", "", "QQ1XYZ"}, {"QQ1XYZ", "", "QQ1XYZ"},
      {"KH6/QQ1", "KH6", "QQ1"},    {"KH6/QQ1", "QQ", "KH6"},     {"EA8/QQ1XYZ/P", "", "QQ1XYZ"},
  };
  for (const auto& p : parts) {
    QsoRecord q;
    q.callsign_cut = p.cut;
    q.dxccdmc = p.dxccdmc;
    EXPECT_EQ(ChoosePrefixPart(q), p.want) << p.cut;
  }
  struct Sfx {
    const char* bare;
    const char* want;
  } sfx[] = {{"QQ1XYZ", "XYZ"}, {"QW1QZ", "QZ"}, {"QQXYZ", "QQXYZ"}, {"QQ1", ""}, {"", ""}, {"2E0ABC", "ABC"}};
  for (const auto& s : sfx) {
    QsoRecord q;
    q.callsign_bare = s.bare;
    EXPECT_EQ(DeriveSuffix(q), s.want) << s.bare;
  }
  struct Mark {
    const char* call;
    const char* marker;
    const char* want;
  } marks[] = {
      {"QQ1XYZ^", "^", "QQ1XYZ"},         {"QQ1XYZ^P", "^", "QQ1XYZ/P"},
      {"QQ1*XYZ", "*", "QQ1XYZ"},         {"DL/QQ1XYZ`P", "`", "QQ1XYZ/DL/P"},
      {"QQ1XYZ^P^2", "^", "QQ1XYZ/P^2"},  // only the first marker counts
      {"QQ1XYZ", "^", "QQ1XYZ"},          {"QQ1XYZ#P", "#", ""},
  };
  for (const auto& m : marks) EXPECT_EQ(RewriteMarkedCall(m.call, m.marker), m.want) << m.call;
}

TEST_F(CallsTest, DerivePrefixAndLicenceCheck) {
  struct Case {
    const char* call;
    const char* want;
    bool breach;
  } cases[] = {
      {"QQ1XYZ", "QQ1", false},       {"QQ10XYZ", "QQ10", false},     {"2E0XYZ", "2E0", false},
      {"RAEM", "RAEM", false},        {"ABCDEFGH", "ABCDEF", false},  {"14F1234", "", false},
      {"EA8/QQ1XYZ", "EA8", false},   {"F/QQ1XYZ", "F0", false},      {"OH/QQ1XYZ", "OH", false},
      {"M/QQ1XYZ", "M0", false},      {"G/QQ1XYZ", "G0", true},       {"QQ1XYZ/G", "G0", true},
      {"2E/QQ1XYZ", "2E0", true},     {"QQ1XYZ/4", "QQ4", false},     {"E71XYZ/3", "E73", false},
      {"A41XYZ/5", "A41", false},     {"QQ1XYZ/12", "QQ1", false},    {"QQ1XYZ/P", "QQ1", false},
      {"QQ1XYZ/QQ2XYZ", "QQ1", false},  // both resolve to the same entity
      {"ABCD/EFGH", "ABCD", false},     // both resolve to none
      {"QQ1XYZ-7", "QQ1", false},
      {"GM/QQ1XYZ", "GM0", true},
  };
  for (const auto& c : cases) {
    QsoRecord q;
    q.qsodateformatted = "2024-03-05";
    q.valid_cdg = q.valid_agb = q.valid_ft8dmc = 1;
    int64_t before = QsoErrorNumber.load();
    EXPECT_EQ(DeriveCallPrefix(c.call, q), c.want) << c.call;
    if (c.breach) {
      std::string cut = CutCallSign(c.call);
      EXPECT_EQ(q.error, ErrorLineNumber(before + 1) + " Error (breach of UK and CEPT Licence conditions):\t>" + cut +
                             "< - 2024-03-05\r\n")
          << c.call;
      EXPECT_EQ(IsNoAwardQso(q), 1) << c.call;
    } else {
      EXPECT_EQ(q.error, "") << c.call;
      EXPECT_EQ(QsoErrorNumber.load(), before) << c.call;
      EXPECT_EQ(q.valid_cdg, 1) << c.call;
    }
  }
}

struct DxccCase {
  const char* call;
  const char* date;
  int64_t found;
  const char* pfx;
  const char* cq;
  const char* itu;
  const char* dxcc;
  const char* wae;
  int64_t swl;
};

TEST_F(CallsTest, ResolveDxccTable) {
  const DxccCase cases[] = {
      {"QQ1XYZ", "20240101", 1, "QQ", "14", "28", "230", "", 0},
      {"DL7ABC", "20240101", 1, "DL7", "14", "28", "230", "", 0},  // greater pfx tried first
      {"DL1ABC", "20240101", 1, "DL", "14", "28", "230", "", 0},
      {"EA8/QQ1XYZ", "20240101", 1, "EA8", "33", "36", "29", "", 0},    // p1 shorter than 4
      {"VP2E/QQ1XYZ", "20240101", 1, "VP2E", "08", "11", "12", "", 0},  // special prefix
      {"QQ1XYZ/EA8", "20240101", 1, "EA8", "33", "36", "29", "", 0},    // p2 of 3 characters
      {"QQ1XYZ/DL1ABC", "20240101", 1, "QQ", "14", "28", "230", "", 0},  // both longer than 4
      {"EA8/QQ1XYZ/P", "20240101", 1, "EA8", "33", "36", "29", "", 0},
      {"K1ABC", "20240101", 1, "K", "05", "08", "291", "", 0},      // add cq 5 -> 05, empty itu -> entity 8 -> 08
      {"K1ABC/6", "20240101", 1, "K", "03", "06", "291", "", 0},    // call-area change inside K
      {"UA3ABC/9", "20240101", 1, "UA9", "17", "30", "15", "", 0},  // UA home call moved to area 9
      {"QQ1XYZ/3", "20240101", 1, "QQ", "14", "28", "230", "", 0},  // other entities keep their own
      {"KH6ABC/8", "20240101", 1, "KH6", "31", "61", "110", "", 0},  // K8 finds nothing: KH6 stands
      {"IT9ABC", "20240101", 1, "I", "15", "28", "248", "IT9", 0},   // WAE code mapped to its entity prefix
      {"JW", "20240101", 1, "JW", "05", "18", "259", "", 0},         // prefix as the whole pattern
      {"JW1ABC", "20240101", 0, "", "", "", "", "", 0},
      {"14F1234", "20240101", 1, "F", "14", "27", "227", "", 1},  // listener identifier via cb
      {"2AB12", "20240101", 1, "JW", "5", "18", "259", "", 1},    // listener zones as stored
      {"4X1234", "20240101", 0, "", "", "", "", "", 0},           // listener shape: only cb counts
      {"4X1ABC", "20240101", 1, "4X", "20", "39", "336", "", 0},
      {"QQ1XYZ-1/P", "20240101", 1, "QQ", "14", "28", "230", "", 0},  // "-" and "/": text before "/"
      {"XX1ABC", "20240101", 0, "", "", "", "", "", 0},
      {"", "20240101", 0, "", "", "", "", "", 0},
  };
  for (const auto& c : cases) {
    ses r;
    EXPECT_EQ(ResolveDxcc(r, c.call, c.date), c.found) << c.call;
    EXPECT_EQ(r.pfx, c.pfx) << c.call;
    EXPECT_EQ(r.cq, c.cq) << c.call;
    EXPECT_EQ(r.itu, c.itu) << c.call;
    EXPECT_EQ(r.dxcc, c.dxcc) << c.call;
    EXPECT_EQ(r.wae, c.wae) << c.call;
    EXPECT_EQ(r.swl, c.swl) << c.call;
    EXPECT_EQ(r.state, "") << c.call;
  }
}

TEST_F(CallsTest, DatedExceptions) {
  struct Case {
    const char* call;
    const char* date;
    const char* pfx;
    const char* cq;
    const char* state;
    const char* from;
  } cases[] = {
      {"QQ9SPC", "20050101", "ZZ1", "01", "AB", "20000101"},
      {"QQ9SPC", "20150101", "ZZ2", "12", "CD", "20110101"},
      {"QQ9SPC", "19950101", "QQ", "14", "", ""},  // outside every window: entity scan
      {"QQ8SPC", "20240101", "ZZ3", "03", "EF", "20000101"},  // first of two matching windows
  };
  for (const auto& c : cases) {
    ses r;
    EXPECT_EQ(ResolveDxcc(r, c.call, c.date), 1) << c.call << " " << c.date;
    EXPECT_EQ(r.pfx, c.pfx) << c.date;
    EXPECT_EQ(r.cq, c.cq) << c.date;
    EXPECT_EQ(r.state, c.state) << c.date;
    EXPECT_EQ(r.from, c.from) << c.date;
    if (*c.state) {
      EXPECT_EQ(r.addon, "add-on");
    }
  }
}

TEST_F(CallsTest, FailedResolutionLeavesRecordAndReloadTakesEffect) {
  ses r;
  r.pfx = "keep";
  r.cq = "99";
  EXPECT_EQ(ResolveDxcc(r, "XX1ABC", "20240101"), 0);
  EXPECT_EQ(r.pfx, "keep");
  EXPECT_EQ(r.cq, "99");

  // Cached results must not survive a reload of the reference data.
  ses before;
  ASSERT_EQ(ResolveDxcc(before, "QQ1XYZ", "20240101"), 1);
  Clubs->DxccEntities[3].cq = "40";
  QsoAnalysis_ReferenceDataChanged();
  ses after;
  ASSERT_EQ(ResolveDxcc(after, "QQ1XYZ", "20240101"), 1);
  EXPECT_EQ(after.cq, "40");

  Clubs->DxccEntities.clear();
  Dictionaries->DxccPrefixes.clear();
  QsoAnalysis_ReferenceDataChanged();
  ses none;
  EXPECT_EQ(ResolveDxcc(none, "QQ1XYZ", "20240101"), 0);
}

TEST_F(CallsTest, ConcurrentResolutionMatchesSerial) {
  const char* calls[] = {"QQ1XYZ", "DL7ABC", "EA8/QQ1XYZ", "K1ABC/6", "UA3ABC/9", "14F1234", "IT9ABC", "XX1ABC"};
  std::vector<std::string> expect;
  for (const char* c : calls) {
    ses r;
    ResolveDxcc(r, c, "20240101");
    expect.push_back(r.pfx + "|" + r.cq + "|" + r.itu);
  }
  QsoAnalysis_ReferenceDataChanged();  // start cold so that threads race on the first scans
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i)
        for (size_t k = 0; k < std::size(calls); ++k) {
          ses r;
          ResolveDxcc(r, calls[k], "20240101");
          if (r.pfx + "|" + r.cq + "|" + r.itu != expect[k]) ++wrong;
        }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(CallsTest, DeletedEntityLookups) {
  EXPECT_EQ(FindPatternEntryName("ZZ1AB"), "OC");  // the earlier entry wins over the more specific one
  EXPECT_EQ(FindPatternEntryKey("ZZ1AB"), "31");   // the entry's zone, not its pattern's
  EXPECT_EQ(FindPatternEntryName("DL"), "EU");
  EXPECT_EQ(FindPatternEntryKey("DL"), "14");
  EXPECT_EQ(FindPatternEntryName("DL1ABC"), "");  // a bare prefix must equal the whole text
  Clubs->DxccDeleted.clear();
  QsoAnalysis_ReferenceDataChanged();
  EXPECT_EQ(FindPatternEntryName("ZZ1AB"), "");
  EXPECT_EQ(FindPatternEntryKey("ZZ1AB"), "");
}

// Odd texts from damaged logs must give defined answers, not reads past the end.
TEST_F(CallsTest, OddInputs) {
  struct Case {
    const char* call;
    const char* cut;
    const char* prefix;
    int64_t found;
  } cases[] = {
      {"", "", "", 0},         {"/", "/", "", 0},          {"//", "//", "", 0},
      {"/P", "", "", 0},       {"QQ1XYZ/", "QQ1XYZ/", "", 0},  {"-", "-", "", 0},
      {"-/", "-/", "", 0},     {"P/P/P/P", "P", "P0", 0},  {"QQ1XYZ/P/P/P/P/P", "QQ1XYZ", "QQ1", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutCallSign(c.call), c.cut) << c.call;
    QsoRecord q;
    EXPECT_EQ(DeriveCallPrefix(c.call, q), c.prefix) << c.call;
    ses r;
    EXPECT_EQ(ResolveDxcc(r, c.call, "20240101"), c.found) << c.call;
  }
  std::string longCall = "QQ1" + std::string(5000, 'X') + "/P";
  EXPECT_EQ(CutCallSign(longCall), longCall.substr(0, 5003));
  ses r;
  EXPECT_EQ(ResolveDxcc(r, longCall, "20240101"), 1);
  EXPECT_EQ(r.pfx, "QQ");
  EXPECT_EQ(RewriteMarkedCall("^", "^"), "");
  EXPECT_EQ(RewriteMarkedCall("`", "`"), "/");
  EXPECT_EQ(RewriteMarkedCall("*", "*"), "");
}

// One entity per pattern, named E100, E101, ... in order (every third one
// with the pattern as its prefix when byPfx), made the reference data.
std::vector<dxcc> InstallPatternEntities(std::span<const char* const> patterns, bool byPfx) {
  std::vector<dxcc> ents;
  for (const char* p : patterns) {
    dxcc d;
    d.pfx = "E" + std::to_string(100 + ents.size());
    if (byPfx && (ents.size() + 1) % 3 == 0)
      d.pfx = p;  // the prefix itself as the pattern
    else
      d.sStr = {{p, "", ""}};
    d.cq = "1";
    d.itu = "1";
    ents.push_back(d);
  }
  Clubs->DxccEntities = ents;
  QsoAnalysis_ReferenceDataChanged();
  return ents;
}

// "literal.*" patterns are found by one walk along the call: the lowest
// entity among every literal the call starts with wins, whatever its length.
TEST(EntityIndex, PrefixLiteralsLowestIndexWins) {
  CreateDataRecords();
  const char* patterns[] = {"DL7AB.*", "DL.*", "DL7.*", "EA8.*", "EA.*", "DL.*", "VK9XY.*", "VK.*", "K.*", "KH6.*"};
  InstallPatternEntities(patterns, false);
  const std::pair<const char*, const char*> cases[] = {
      {"DL7ABC", "E100"},  // longest literal, lowest entity
      {"DL7AB", "E100"},   // the literal is the whole call
      {"DL7XYZ", "E101"},  // shorter literal of a lower entity beats DL7
      {"DL", "E101"},      // duplicate literal: the first entity keeps it
      {"D", ""},           // shorter than every literal
      {"EA8ABC", "E103"},
      {"EA9ABC", "E104"},
      {"VK9XY1", "E106"},
      {"VK9XZ1", "E107"},  // walk passes VK9X (no literal ends there) and falls back to VK
      {"VK9", "E107"},
      {"KH6ABC", "E108"},  // K comes before KH6
      {"D!L", ""},         // a character no literal holds ends the walk
      {"XDL", ""},
      {"", ""},
  };
  for (const auto& [call, pfx] : cases) {
    ses r;
    EXPECT_EQ(ResolveDxcc(r, call, "20240101"), *pfx ? 1 : 0) << call;
    EXPECT_EQ(r.pfx, pfx) << call;
  }
}

// The first-character index over the entity patterns must never hide a
// pattern that could match: compare with a plain walk over all patterns.
TEST(EntityIndex, AgreesWithPlainWalk) {
  CreateDataRecords();
  const char* patterns[] = {"A?B.*",      "[^X]Q.*",   ".Z.*",       "\\dA.*",   "(K|W)[0-9].*", "K{0,1}X.*",
                            "K+Y.*",      "[A-C]{2}9.*", "Q[0-9]{1,2}", "UR",       "GRID4",        "[\\d]K.*",
                            "Z[-]1.*",    "DL|F5.*",   "(?i)ab.*",   "E[A-H]8.*", "\\Qx\\E.*",    "[[:alpha:]]9.*",
                            "R[A-Z]*7.*", "T{2}.*",    "M\\-.*",     "[B-D]",     "W[",           "Y[0-9]Z.*",
                            "9[A-Z]",     "F",         "KX.*",      "KXA1",        "K.*",
                            "AB\\-C.*",   "QRA",       "ZZ1",        "\xc3\x84" "B.*", ".*",          "UN"};
  const std::vector<dxcc> ents = InstallPatternEntities(patterns, true);
  std::mt19937 rng(3);
  const std::vector<std::string> tokens = {"A", "B", "C", "D", "E", "F", "K", "L", "M", "Q", "R", "T", "U",
                                           "W", "X", "Y", "Z", "0", "1", "2", "5", "7", "8", "9", "-", "a",
                                           "b", "\n", "\xc3\x84", "\xff", "KX", "KXA1", "AB-C", "QRA"};
  int checked = 0, matched = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    for (int k = rng() % 6; k > 0; --k) t += tokens[rng() % tokens.size()];
    if (IsListenerIdShape(t)) continue;
    std::string want;
    for (const dxcc& d : ents) {
      bool hit = false;
      if (d.sStr.empty())
        hit = MatchNamedPattern(t, d.pfx, "") == 1;
      else
        for (const add& a : d.sStr) hit = hit || MatchNamedPattern(t, a.sStr, "") == 1;
      if (hit) {
        want = d.pfx;
        break;
      }
    }
    ses r;
    ResolveDxcc(r, t, "20240101");
    EXPECT_EQ(r.pfx, want) << t;
    ++checked;
    if (!want.empty()) ++matched;
  }
  EXPECT_GT(checked, 10000);
  EXPECT_GT(matched, 1000);
}

}  // namespace
