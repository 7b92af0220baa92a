/*
 * Checks what happens to a stored profile when it is applied: old award statuses move on,
 * restricted awards are dropped, and the user's data reaches the global records. The first two are
 * tested on plain maps and user records; the rest go through ApplyUserProfile, which takes the
 * user from the settings file and the profile from the data folder. A user that cannot be applied
 * leads to the user data window instead.
 */
#include "ProfileTestEnv.h"

#include "foundation/SiteConfig.h"

namespace {

class ApplyTest : public GuiProfileTest {
 protected:
  // A failed ASSERT in this helper only leaves the helper; the calling test is marked as failed
  // but goes on.
  void SetUser(const std::string& call) { ASSERT_TRUE(Settings_SetMember("User", call)); }
};

}  // namespace

TEST(AwardAgeing, StatusesAgeByTheFourteenDayCutoff) {
  CreateDataRecords();
  const std::string today = Day(0), cutoff = Day(-14);
  struct Case {
    int64_t status;
    std::string datum;
    int64_t status2;
    std::string datum2;
  };
  // Status and date before, then after. Statuses 12 and 10 fall back to 0 and lose their date
  // whatever its age, while 22 and 30 stay even after 300 days.
  const Case cases[] = {
      {20, Day(-14), 20, Day(-14)},  // exactly 14 days: not yet
      {20, Day(-15), 11, today},     // older: worked again, dated today
      {20, "", 11, today},           // no date: at once
      {21, Day(-30), 12, Day(-30)},  // keeps its date
      {22, Day(-300), 22, Day(-300)},
      {30, Day(-300), 30, Day(-300)},
      {12, Day(-1), 0, ""},
      {10, today, 0, ""},
  };
  for (const Case& c : cases) {
    std::map<std::string, _Awards> awards;
    // The 5 is the position, which ageing must carry through unchanged.
    awards["CDG"].Award["A"].Class["1"] = {c.status, c.datum, 5};
    AgeAwardStatuses(awards, cutoff, today);
    const _classes& r = awards["CDG"].Award["A"].Class["1"];
    EXPECT_EQ(r.status, c.status2) << c.status << " " << c.datum;
    EXPECT_EQ(r.datum, c.datum2) << c.status << " " << c.datum;
    EXPECT_EQ(r.pos, 5);
    EXPECT_EQ(awards.size(), static_cast<size_t>(ClubCount));  // every club gets an entry
  }
}

TEST(AwardAgeing, RestrictedAwardsNeedTheCallInTheirList) {
  CreateDataRecords();
  char path[] = "/tmp/tc-conf-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // One list has a blank after its comma, which must not become part of the call. The other list
  // is empty, which takes that award from everybody. DXCC is not listed and so is open to all.
  const std::string conf = R"({"RestrictedAwardCallSigns":{"PSKFA":"Q1AB, Q2XYZ","LVRPA":""}})";
  ASSERT_EQ(write(fd, conf.data(), conf.size()), static_cast<ssize_t>(conf.size()));
  close(fd);
  ASSERT_TRUE(SiteConfig_Reload(path));
  struct Case {
    const char* call;
    bool keepsPskfa;
  };
  // Q1A is the beginning of the listed Q1AB and must still be refused: calls are compared whole,
  // not as a piece of the text.
  for (const Case& c : {Case{"Q2XYZ", true}, Case{"Q1AB", true}, Case{"Q1A", false}, Case{"Q9ZZZ", false}}) {
    _userdata_ u;
    u.RazE = c.call;
    u.Awards["KRV"].Award["PSKFA"];
    u.Awards["KRV"].Award["LVRPA"];
    u.Awards["KRV"].Award["DXCC"];
    RemoveRestrictedAwards(u);
    EXPECT_EQ(u.Awards["KRV"].Award.count("PSKFA"), c.keepsPskfa ? 1u : 0u) << c.call;
    EXPECT_EQ(u.Awards["KRV"].Award.count("LVRPA"), 0u);
    EXPECT_EQ(u.Awards["KRV"].Award.count("DXCC"), 1u);
  }
  unlink(path);
  SiteConfig_Reload("/nonexistent");
}

TEST_F(ApplyTest, AppliesTheLastUsersProfile) {
  _userdata_ u;
  u.RazE = "Q1ABC";
  u.FullName = "Ann";
  u.logprogramid = 1;
  u.PrefDB = "/logs/a.adi";
  u.PWD = "pw";
  // Values other than -1 and 0, so that the checks below prove both counters are reset and not
  // read back from the file.
  u.krvcdg = 4;
  u.AwdsCount = 9;
  // Twenty days old and so past the cutoff: applying the profile must also age it, from 20 to 11.
  u.Awards["KRV"].Award["DXCC"].Class["100"] = {20, Day(-20), 1};
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  SetUser("Q1ABC");
  // The entry for the other call must not be shown. The two for this user share one box, and the
  // degree sign turns into a line break there.
  Lists->BadNews = {{"Q9OTHER", "x"}, {"Q1ABC", "line1°line2"}, {"Q1ABC", "second"}};
  Dictionaries->LangTexts["[messages]_email"] = "Note:";

  ApplyUserProfile();

  EXPECT_EQ(UserData->RazE, "Q1ABC");
  EXPECT_EQ(UserData->FullName, "Ann");
  EXPECT_EQ(UserData->krvcdg, -1);
  EXPECT_EQ(UserData->AwdsCount, 0);
  EXPECT_EQ(UserData->Zoomfaktor, 1);
  EXPECT_EQ(UserData->Awards["KRV"].Award["DXCC"].Class["100"].status, 11);
  EXPECT_EQ(CurrentLogSource->File, "/logs/a.adi");
  EXPECT_EQ(CurrentLogSource->Password, "pw");
  EXPECT_EQ(ProgramState->StandardGroup, "Q1ABC");
  EXPECT_EQ(UserData->BadNews, 1);
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);  // one box for two entries
  EXPECT_NE(asked[0].text.find("line1\nline2"), std::string::npos);
  EXPECT_FALSE(IsWindow(Window_UserData));
}

TEST_F(ApplyTest, InvalidUserIsClearedWithoutLeavingTheDataFolder) {
  WriteText("q1abc.json", R"({"RazE":"q1abc"})");
  std::ofstream(root_ + "/data/outside.json") << "{}";
  // A "User" naming the settings file itself must not delete it.
  const std::string settingsName = std::filesystem::path(Paths->SettingsFile).stem().string();
  // Three names that are no valid call: a lower-case one whose file lies in the data folder and is
  // deleted, one that climbs out of the folder, and one that would lead to the settings file. The
  // last two files must survive.
  for (const std::string& user : {std::string("q1abc"), std::string("../outside"), settingsName}) {
    SetUser(user);
    ApplyUserProfile();
    nlohmann::ordered_json s;
    // Read again from disk, to show that the cleared user was saved and not only changed in
    // memory.
    ASSERT_TRUE(Settings_Load(s));
    EXPECT_EQ(s["User"], "");
    EXPECT_TRUE(IsWindow(Window_UserData));
    // Closed so that the next turn proves a window was opened anew.
    CloseWindow(Window_UserData);
  }
  EXPECT_FALSE(Exists("q1abc.json"));
  EXPECT_TRUE(std::filesystem::exists(root_ + "/data/outside.json"));
  EXPECT_TRUE(std::filesystem::exists(Paths->SettingsFile));
}

TEST_F(ApplyTest, BrokenProfileIsSetAsideWithAMessage) {
  // The JSON breaks off inside a string, like a file cut short while being written.
  WriteText("Q1ABC.json", R"({"RazE":"Q1ABC","FullName":"tru)");
  WriteText("Q2KEEP.json", R"({"RazE":"Q2KEEP"})");
  SetUser("Q1ABC");
  UserData->FullName = "before";
  ApplyUserProfile();
  // Nothing of a broken profile may reach the records, so the earlier name stays.
  EXPECT_EQ(UserData->FullName, "before");
  EXPECT_FALSE(Exists("Q1ABC.json"));
  // The set-aside copy keeps the exact bytes, and the other user's profile is left alone.
  EXPECT_EQ(ReadText("Q1ABC.json.bad"), R"({"RazE":"Q1ABC","FullName":"tru)");
  EXPECT_EQ(ReadText("Q2KEEP.json"), R"({"RazE":"Q2KEEP"})");
  auto asked = Requester_Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked[0].text.find("Q1ABC.json.bad"), std::string::npos);
  EXPECT_TRUE(IsWindow(Window_UserData));
}
