// The award request window: the unlock code's days of validity, what the
// request button does for each requested status and age, the mail it
// composes, and an accepted code putting the class back to "worked".
#include "UiTestEnv.h"

#include "core/Utilities.h"
#include "platform/Process.h"
#include "profile/Profile.h"
#include "ui/AwardActions.h"
#include "ui/AwardRequestWindow.h"

namespace {

constexpr int kCode = 509;
constexpr int64_t kDay = 86400;
const char* const kSecret = "test-secret-of-this-test";

std::string Day(int64_t date) { return FormatDate("%yyyy%mm%dd", date); }

struct AwardRequestTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    SiteConfig_Reload(dir.WriteConf(std::string("{\"UnlockCodeSecret\": \"") + kSecret +
                           "\", \"ManagerMailDomain\": \"mc.example.org\"}"));
    SetTexts({"[myawards]_requested", "[myawards]_reqtext", "[myawards]_restext", "[buttons]_apply",
              "[buttons]_activate", "[buttons]_pastecb", "[buttons]_cancel", "[windows]_winrequest",
              "[windows]_winerror", "[messages]_msguc2", "[messages]_msguc3", "[messages]_msguc4",
              "[messages]_msguc5", "[messages]_msguc6"});
    Dictionaries->LangTexts["[messages]_msguc1"] = "pending %s since %s";
    g_openedTargets.clear();
    Process_SetRunner(RecordOpenedTarget);
    UserData->RazE = "DL1ABC";
    UserData->ZizIreri = "DL1ABC";
    UserData->krvcdg = 0;
    Clubs->ClubCodes[0].code = "KRV";
    man m;
    m.cs = "OK1XYZ", m.mgr = "OK1XYZ Pavel (WAE, WAZ)";
    Clubs->Managers = {m};
    UserData->unAwd = "WAZ-40|T:[myawards]_requested";
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    Requester_Asked();
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    UiTest::TearDown();
  }
  _classes& Entry() { return UserData->Awards["KRV"].Award["WAZ"].Class["40"]; }
  std::vector<RequesterRecord> Press() {
    Gui_ClickForTests(Gadget_AwardRequestApply);
    Settle();
    return Requester_Asked();
  }
};

TEST_F(AwardRequestTest, ACodeHoldsOnItsDayAndThirteenDaysAfterOnly) {
  const int64_t today = DateNow();
  struct {
    const char* name;
    int issuedDaysAgo;
    const char* text;
    bool valid;
  } cases[] = {{"issued today", 0, "WAZ-40", true},
               {"issued 13 days ago", 13, "WAZ-40", true},
               {"issued 14 days ago", 14, "WAZ-40", false},
               {"issued tomorrow", -1, "WAZ-40", false},
               {"for another class", 0, "WAZ-80", false}};
  for (const auto& c : cases) {
    const std::string code = UnlockCode(kSecret, "WAZ-40", Day(today - c.issuedDaysAgo * kDay));
    EXPECT_EQ(UnlockCodeValid(code, c.text, today), c.valid) << c.name;
  }
  const std::string code = UnlockCode(kSecret, "WAZ-40", Day(today));
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char ch) { return std::isxdigit(ch) && !std::isupper(ch); }));
  EXPECT_EQ(code.size(), 40u);
  std::string upper = code;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
  EXPECT_FALSE(UnlockCodeValid(upper, "WAZ-40", today));
  EXPECT_NE(UnlockCode("another secret", "WAZ-40", Day(today)), code);
  // Without a configured secret no code is taken.
  SiteConfig_Reload(dir.WriteConf("{}"));
  EXPECT_FALSE(UnlockCodeValid(code, "WAZ-40", today));
}

TEST_F(AwardRequestTest, ModesShowTheirGadgets) {
  struct {
    int mode;
    bool codeShown;
    const char* caption;
  } cases[] = {{1, false, "T:[buttons]_apply"}, {0, true, "T:[buttons]_activate"}};
  for (const auto& c : cases) {
    BuildAwardRequestWindow(UserData->unAwd, c.mode);
    EXPECT_EQ(!IsGadgetHidden(kCode), c.codeShown);
    EXPECT_EQ(!IsGadgetHidden(Gadget_AwardRequestPaste), c.codeShown);
    EXPECT_EQ(GetGadgetText(Gadget_AwardRequestApply), c.caption);
    EXPECT_EQ(WindowHeight(Window_AwardRequest), c.mode == 1 ? 130 : 80);
    CloseWindow(Window_AwardRequest);
  }
}

// Status and age of the requested class decide between the pending message, the mail and the old-request message.
TEST_F(AwardRequestTest, RequestButtonByStatusAndAge) {
  const int64_t today = DateNow();
  struct {
    const char* name;
    int status;
    int daysAgo;  // -1: no date
    const char* message;  // "" none
    bool mail, windowStays;
  } cases[] = {
      {"20 old", 20, 40, "pending WAZ-40 since ", false, false},
      {"21 exactly 14 days", 21, 14, "pending WAZ-40 since ", false, false},
      {"21 15 days", 21, 15, "", true, false},
      {"21 no date", 21, -1, "", true, false},
      {"22 recent", 22, 3, "pending WAZ-40 since ", false, false},
      {"22 old", 22, 20, "T:[messages]_msguc5\nT:[messages]_msguc6", false, true},
      {"22 no date", 22, -1, "T:[messages]_msguc5\nT:[messages]_msguc6", false, true},
      {"worked", 11, 40, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_openedTargets.clear();
    Entry().status = c.status;
    Entry().datum = c.daysAgo < 0 ? "" : Day(today - c.daysAgo * kDay);
    BuildAwardRequestWindow(UserData->unAwd, 1);
    const auto asked = Press();
    if (*c.message) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text.rfind(c.message, 0), 0u) << asked[0].text;
    } else {
      EXPECT_TRUE(asked.empty());
    }
    EXPECT_EQ(g_openedTargets.size(), c.mail ? 1u : 0u);
    EXPECT_EQ(IsWindow(Window_AwardRequest), c.windowStays);
    EXPECT_EQ(Entry().status, c.status);
    CloseWindow(Window_AwardRequest);
  }
  // The pending message shows the date as year-month-day.
  Entry() = _classes{20, "20240305", 0};
  BuildAwardRequestWindow(UserData->unAwd, 1);
  EXPECT_EQ(Press().at(0).text, "pending WAZ-40 since 2024-03-05\n\nT:[messages]_msguc2");
}

TEST_F(AwardRequestTest, TheRequestMailLink) {
  EXPECT_EQ(UnlockCodeRequestMail("WAZ-40", "WAZ"),
            "mailto:ok1xyz@mc.example.org?subject=[KRV] Unlock code request for WAZ-40&body=Hello%20Pavel%2C%0A%0AMy"
            "%20last%20application%20must%20be%20lost%20somewhere%20in%20the%20internet%2C%20because%20the%20award"
            "%20isn%27t%20stored%20into%20the%20KRV-MC.%0A%0APlease%20be%20so%20kind%20and%20send%20my%20the%20unlock"
            "%20code%20for%20the%20WAZ-40%20award.%0A%0A73%20de%20DL1ABC");
  EXPECT_EQ(UnlockCodeRequestMail("QQQ-1", "QQQ").rfind("mailto:@mc.example.org?subject=", 0), 0u);
}

TEST_F(AwardRequestTest, AnAcceptedCodeMakesTheClassWorkedAndWritesTheProfile) {
  const int64_t today = DateNow();
  Entry() = _classes{22, "20200101", 3};
  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the operator's profile, as it was loaded
  BuildAwardRequestWindow(UserData->unAwd, 0);
  Gui_TypeForTests(kCode, "  not a code  ");
  Settle();
  auto asked = Press();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "T:[windows]_winerror");
  EXPECT_TRUE(IsWindow(Window_AwardRequest));
  SetClipboardText("  " + UnlockCode(kSecret, "WAZ-40", Day(today - 13 * kDay)) + " ");
  Gui_ClickForTests(Gadget_AwardRequestPaste);
  Settle();
  asked = Press();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "T:[messages]_msguc4");
  EXPECT_FALSE(IsWindow(Window_AwardRequest));
  EXPECT_EQ(Entry().status, 11);
  EXPECT_EQ(Entry().datum, Day(today));
  _userdata_ stored;
  ASSERT_EQ(ReadUserProfileFile("DL1ABC", stored), 1);
  EXPECT_EQ(stored.Awards["KRV"].Award["WAZ"].Class["40"].status, 11);
}

// A code copied from a mail comes with its line end, through the Paste button
// or Ctrl+V in the field; the field shows it as it is and the code is taken.
// The code is lower-case hex: in upper case it stays refused.
TEST_F(AwardRequestTest, ACodeCopiedWithItsLineEndIsTaken) {
  const std::string code = UnlockCode(kSecret, "WAZ-40", Day(DateNow()));
  std::string upper = code;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct {
    const char* name;
    bool ctrlV;
    std::string clipboard;
    bool taken;
  } cases[] = {
      {"Paste button, CR LF", false, code + "\r\n", true},
      {"Ctrl+V, CR LF", true, code + "\r\n", true},
      {"Ctrl+V, tab before, LF after", true, "\t" + code + " \n", true},
      {"Ctrl+V, line end before", true, "\r\n" + code, true},
      {"upper case with CR LF", false, upper + "\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entry() = _classes{20, Day(DateNow() - 3 * kDay), 1};
    BuildAwardRequestWindow(UserData->unAwd, 0);
    SetClipboardText(c.clipboard);
    if (c.ctrlV)
      Gui_GadgetKeyForTests(kCode, 'V', Modifier_Control);
    else
      Gui_ClickForTests(Gadget_AwardRequestPaste);
    Settle();
    EXPECT_EQ(GetGadgetText(kCode), c.clipboard);
    const auto asked = Press();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, c.taken ? "T:[messages]_msguc4" : "T:[messages]_msguc3");
    EXPECT_EQ(IsWindow(Window_AwardRequest), !c.taken);
    EXPECT_EQ(Entry().status, c.taken ? 11 : 20);
    CloseWindow(Window_AwardRequest);
  }
}

TEST_F(AwardRequestTest, PasteWithAnEmptyClipboardEmptiesTheField) {
  BuildAwardRequestWindow(UserData->unAwd, 0);
  SetGadgetText(kCode, "typed");
  SetClipboardText("");
  Gui_ClickForTests(Gadget_AwardRequestPaste);
  Settle();
  EXPECT_EQ(GetGadgetText(kCode), "");
}

}  // namespace
