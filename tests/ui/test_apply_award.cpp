// Applying for an award from the result area: the apply button's checks, the
// MMPA zone count, the question and thanks windows driven by their timers,
// the membership check and the recording of an accepted application.
#include "ResultPanelTestEnv.h"

#include "app/MainLoop.h"
#include "core/Utilities.h"
#include "net/AwardApplication.h"
#include "profile/Profile.h"
#include "profile/ProfileWindow.h"
#include "ui/ApplyAward.h"

#include "../net/Standin.h"

#include <filesystem>
#include <functional>

namespace {

// The page name and its query are appended directly, so the closing slash is needed.
constexpr const char* kZonePages = "https://zones.example.org/";

// One ADIF record with a locator and the ITU zone, which ends the record as in the check's own text.
std::string Qso(const std::string& call, const std::string& zone, const std::string& grid = "JO31") {
  // Builds one ADIF field with its length and a closing blank: CALL with DL1AA gives <CALL:5>DL1AA
  // and a blank. An empty value gives no field at all, which is how a test makes a contact without
  // a locator.
  auto f = [](const std::string& tag, const std::string& v) {
    return v.empty() ? std::string() : "<" + tag + ":" + std::to_string(v.size()) + ">" + v + " ";
  };
  std::string last = f("ITUZ", zone);
  // Drops the blank after the zone so that <EOR> follows it directly. The guard matters because
  // pop_back on an empty string is undefined.
  if (!last.empty()) last.pop_back();
  return f("CALL", call) + f("QSO_DATE", "20240305") + f("TIME_ON", "1200") + f("BAND", "20M") + f("MODE", "CW") +
         f("GRIDSQUARE", grid) + last + "<EOR>\n";
}

// An ADIF text of n records with different zones 1..n.
std::string ZonesAdif(int n) {
  std::string out = "header <EOH>\n";
  // The zones are written without a leading zero, so records 1 to 9 carry one digit and record 10
  // is the first with two.
  for (int i = 1; i <= n; ++i) out += Qso("DL" + std::to_string(i) + "AA", std::to_string(i));
  return out;
}

// Keeps only the message boxes, each as "title|text". Requester_Asked hands over its records and
// forgets them, so a second call sees only what was asked since; tests that look twice keep the
// result in a variable.
std::vector<std::string> MessageTexts() {
  std::vector<std::string> out;
  for (const RequesterRecord& r : Requester_Asked())
    if (r.kind == "message") out.push_back(r.title + "|" + r.text);
  return out;
}

// Turns the main loop until it has been idle for a while (the main window
// brings many events of its own).
void Turns(int quietTurns = 5) {
  // An event sets idle back to 0, so the loop ends only after quietTurns quiet turns in a row. The
  // limit of 2000 turns keeps a window that never falls quiet from hanging the test.
  for (int idle = 0, n = 0; idle < quietTurns && n < 2000; ++n) {
    MainLoop_Turn(2);
    idle = CurrentEvent == Event_None ? idle + 1 : 0;
  }
}

}  // namespace

// Adds to the filled award table what an application needs: texts, an operator profile on disk,
// the zone pages' link and a runner that records what would be opened. A test usually calls
// ShowApply, then OnApplyAward, then Tick or a click, and reads the messages last.
struct ApplyAwardTest : ResultPanelTest {
  void SetUp() override {
    ResultPanelTest::SetUp();
    SetTexts({"[buttons]_yes", "[buttons]_no", "[buttons]_close", "[messages]_msgawardcheck1",
              "[messages]_msgawardcheck2", "[messages]_msgtnxappl1", "[messages]_msgtnx", "[windows]_winerror",
              "[messages]_msgnomember", "[messages]_msgnomember1", "[messages]_msgzonecheck0",
              "[messages]_msgzonecheck1", "[messages]_msgzonecheck2", "[messages]_msgitu1", "[messages]_msgitu2",
              "[messages]_msgmmpa1", "[windows]_wininfo"});
    // These texts carry a placeholder, which the "T:" texts from SetTexts lack; without it the
    // award code or the zone count wouldn't show in the result.
    Dictionaries->LangTexts["[messages]_msgawardcheck0"] = "Apply for %s?";
    Dictionaries->LangTexts["[messages]_msgtnxappl"] = "Thanks for %s.";
    Dictionaries->LangTexts["[windows]_appcheck"] = "Check %s";
    Dictionaries->LangTexts["[messages]_msgnomember30mdg"] = "No 30MDG member (30MDG list)";
    Dictionaries->LangTexts["[messages]_msgzonecheck3"] = "Award %s";
    Dictionaries->LangTexts["[messages]_msgitu"] = "%d zones";
    Dictionaries->LangTexts["[messages]_msgitu3"] = "Only %d zones.";
    Dictionaries->LangTexts["[messages]_msgmmpa"] = "Only %d different zones.";
    // The last index of the table, which holds 2585 entries per club.
    ProgramState->award_max = 2584;
    // File names are appended to this folder as they are, so it ends with a slash.
    Paths->DataDir = (dir.root / "data/").string();
    std::filesystem::create_directories(Paths->DataDir);
    UserData->RazE = "DL1ABC";
    UserData->ZizIreri = "DL1ABC";
    ASSERT_EQ(WriteUserProfileFile(*UserData), 1);  // the operator's profile, as it was loaded
    Dictionaries->Links["checkzones"] = kZonePages;
    // The list is global and outlives a test, so it is emptied before the recorder goes in.
    g_openedTargets.clear();
    Process_SetRunner(RecordOpenedTarget);
    *PendingApplication = ApplicationDraft{};
    SetClockForTests(0);
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    SetClockForTests(0);
    // A test that stops at a failed ASSERT leaves its windows open; they are closed here, before
    // the base class resets the GUI.
    for (int w : {Window_AwardCheckQuestion, Window_Thanks, Window_UserData})
      if (IsWindow(w)) CloseWindow(w);
    ResultPanelTest::TearDown();
  }

  // The apply button as the result header leaves it for award k of club.
  void ShowApply(int club, int64_t k, const std::string& caption) {
    // The club comes from the user data and the award index from the gadget's data. The caption
    // picks the stage that OnApplyAward runs: "check" opens a zone page, "check II" counts MMPA
    // zones, and "apply" opens the question window. The button must also be visible and enabled,
    // since an earlier case may have left it otherwise.
    UserData->krvcdg = club;
    SetGadgetData(Gadget_Apply, k);
    SetGadgetText(Gadget_Apply, caption);
    HideGadget(Gadget_Apply, false);
    DisableGadget(Gadget_Apply, false);
  }

  // Fires the count-down timer of window and lets the main loop handle it.
  static void Tick(int window, int timer) {
    // Firing only queues the timer event; the turns that follow let the main loop take it and
    // whatever it posts in turn.
    Gui_FireTimerForTests(window, timer);
    Turns();
  }
};

// ---------------------------------------------------------------- question and thanks windows

TEST_F(ApplyAwardTest, QuestionWindowCountsDownAndPressesYesByItself) {
  // Club_FT4DMC is 9, so the award's code is 9-20, as the window title below shows.
  ShowApply(Club_FT4DMC, 20, "T:[buttons]_apply");
  OnApplyAward();
  ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
  EXPECT_TRUE(IsGadgetDisabled(Gadget_Apply));
  EXPECT_EQ(GetWindowTitle(Window_AwardCheckQuestion), "Check 9-20");
  EXPECT_EQ(GetGadgetText(Gadget_QuestionYes), "( 5 ) T:[buttons]_yes");
  // Throws away what was recorded so far, so that the empty checks in the loop speak of the
  // count-down alone.
  Requester_Asked();
  for (const char* caption : {"( 4 ) T:[buttons]_yes", "( 3 ) T:[buttons]_yes", "( 2 ) T:[buttons]_yes",
                              "( 1 ) T:[buttons]_yes"}) {
    Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
    EXPECT_EQ(GetGadgetText(Gadget_QuestionYes), caption);
    EXPECT_TRUE(Requester_Asked().empty()) << "Yes pressed early";
  }
  // The fifth tick presses Yes: FT4DMC needs no membership, and with no
  // manager for the award the application is refused before it is sent.
  Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
  // The last tick queues the press of Yes, so further turns make sure it has been handled before
  // the messages are read.
  Turns();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"T:[windows]_winerror|Invalid manager email"});
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
  // A refusal gives the button back and clears the draft, so the same award can be applied for
  // again.
  EXPECT_FALSE(IsGadgetDisabled(Gadget_Apply));
  EXPECT_EQ(PendingApplication->AwardIndex, 0);
}

// One press of Apply: one question, one refusal for a non-member, one answer;
// the focus that moves as the windows come and go starts nothing again.
TEST_F(ApplyAwardTest, OnePressAsksOnceWhateverTheFocusDoes) {
  // With neither a membership number nor a member list the operator can't be found, which brings
  // the one refusal this test counts.
  UserData->KRVNr.clear();
  Clubs->MembersKrv.clear();
  ShowApply(Club_KRV, 20, "T:[buttons]_apply");
  HideGadget(Gadget_SaveResults, false);
  SetActiveWindow(Window_Main);
  Turns();
  Requester_Asked();
  // A real click goes through the event loop, where focus events also arrive; calling OnApplyAward
  // directly would pass them by.
  Gui_ClickForTests(Gadget_Apply);
  Turns();
  ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
  EXPECT_EQ(GetActiveWindow(), Window_AwardCheckQuestion);
  // The answer has to be waiting before the ticks, because the refusal asks within the fifth one.
  Requester_PushAnswer("7");  // No: do not open the profile
  for (int i = 0; i < 5; ++i) Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
  Turns(50);
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
  // Coming back to the main window, followed by a long quiet stretch, gives a second question the
  // chance to appear if a focus change could start one.
  SetActiveWindow(Window_Main);
  Turns(50);
  // The kind is kept here, unlike in MessageTexts, so a requester of another kind would break the
  // comparison too.
  std::vector<std::string> asked;
  for (const RequesterRecord& r : Requester_Asked()) asked.push_back(r.kind + "|" + r.title + "|" + r.text);
  EXPECT_EQ(asked, std::vector<std::string>{
                       "message|T:[windows]_winerror|T:[messages]_msgnomember\nT:[messages]_msgnomember1"});
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
  EXPECT_FALSE(IsWindow(Window_UserData));
  EXPECT_FALSE(IsGadgetDisabled(Gadget_Apply));  // a refused application can be tried again
}

TEST_F(ApplyAwardTest, YesAtThreeStopsTheCountdown) {
  ShowApply(Club_FT4DMC, 20, "T:[buttons]_apply");
  OnApplyAward();
  // Two ticks bring the caption from 5 down to 3.
  Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
  Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
  ASSERT_EQ(GetGadgetText(Gadget_QuestionYes), "( 3 ) T:[buttons]_yes");
  Requester_Asked();
  Gui_ClickForTests(Gadget_QuestionYes);
  Turns();
  // The click must take the timer away. If it kept running, the count-down would reach its end and
  // press Yes a second time.
  EXPECT_FALSE(Gui_TimerSetForTests(Window_AwardCheckQuestion, Timer_QuestionCountdown));
  Turns(20);
  EXPECT_EQ(MessageTexts().size(), 1u);  // one Yes, none by the count-down
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
}

// Escape in the question is its No, the close box ends it on its own terms;
// neither lets a count-down's Yes through, even one its last tick queued just
// before. No turns Apply off; the close box leaves it as the award chosen
// meanwhile left it (FT4DMC: a Yes would be refused with a message).
TEST_F(ApplyAwardTest, EscapeSaysNoAndTheCloseBoxClosesTheQuestion) {
  struct Case {
    const char* what;
    bool escape;    // else the close box
    bool lastTick;  // the count-down's last tick comes just before
    bool applyDisabled;
  } const cases[] = {
      {"Escape", true, false, true},
      {"Escape with the last tick", true, true, true},
      {"close box", false, false, false},
      {"close box with the last tick", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowApply(Club_FT4DMC, 20, "T:[buttons]_apply");
    OnApplyAward();
    Turns();
    ASSERT_EQ(GetActiveWindow(), Window_AwardCheckQuestion);
    // OnApplyAward has disabled the button, so enabling it again here makes the two endings
    // differ: No disables it once more, the close box doesn't touch it.
    ShowApply(Club_FT4DMC, 20, "T:[buttons]_apply");  // the award chosen again in the main window
    // Four of the five ticks leave the count at 1, so one more would press Yes.
    for (int i = 0; i < 4; ++i) Tick(Window_AwardCheckQuestion, Timer_QuestionCountdown);
    ASSERT_EQ(CountdownSeconds, 1);
    Requester_Asked();
    // Fired without turning the loop, so the tick is still queued when the key or the close
    // request follows it.
    if (c.lastTick) Gui_FireTimerForTests(Window_AwardCheckQuestion, Timer_QuestionCountdown);
    if (c.escape) {
      Gui_KeyForTests(Key_Escape);
      Gui_Delay(20);  // the key is taken in behind the tick
    } else {
      Gui_CloseRequestForTests(Window_AwardCheckQuestion);
    }
    Turns(20);
    EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
    // A Yes that slipped through would leave the manager message here, so an empty list proves
    // that none did.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(IsGadgetDisabled(Gadget_Apply), c.applyDisabled);
    EXPECT_EQ(GetActiveWindow(), Window_Main);
  }
}

TEST_F(ApplyAwardTest, ThanksWindowClosesItselfAfterThreeTicks) {
  // Opened directly, without an application, since only the count-down from 3 and the closing at
  // the third tick matter here.
  BuildThanksWindow("WAZ");
  ASSERT_TRUE(IsWindow(Window_Thanks));
  EXPECT_EQ(GetWindowTitle(Window_Thanks), "T:[messages]_msgtnx");
  EXPECT_EQ(GetGadgetText(Gadget_ThanksClose), "( 3 ) T:[buttons]_close");
  Tick(Window_Thanks, Timer_ThanksCountdown);
  EXPECT_EQ(GetGadgetText(Gadget_ThanksClose), "( 2 ) T:[buttons]_close");
  Tick(Window_Thanks, Timer_ThanksCountdown);
  EXPECT_EQ(GetGadgetText(Gadget_ThanksClose), "( 1 ) T:[buttons]_close");
  EXPECT_TRUE(IsWindow(Window_Thanks));
  Tick(Window_Thanks, Timer_ThanksCountdown);
  Turns();
  EXPECT_FALSE(IsWindow(Window_Thanks));
}

// ---------------------------------------------------------------- checks before applying

TEST_F(ApplyAwardTest, AwardItemsAndTheirAncestorsAreRecordedByTheirBar) {
  // Chain 25 -> 40 -> 90 -> 380 for club 0.
  TabBar_AddItem(25, -1, "Top*", -40, 0);
  // A negative data value names the bar an item leads to. From bar 380 the way up is the item with
  // -380, "Low*" in bar 90, then the one with -90, "Mid*" in bar 40, then the one with -40, "Top*"
  // in bar 25.
  TabBar_AddItem(40, -1, "Mid*", -90, 0);
  TabBar_AddItem(90, -1, "Low*", -380, 0);
  struct Case {
    const char* name;
    int bar;
    const char* item, *parent, *parent2, *parent3;
  } const cases[] = {
      {"bar 34: no parent", 34, "0-1500", "", "", ""},
      {"bar 40: parent only", 40, "0-1501", "Top*", "", ""},
      {"bar 90: parent and grandparent", 90, "0-1502", "Mid*", "Top*", ""},
      {"bar 380: three ancestors", 380, "0-1503", "Low*", "Mid*", "Top*"},
  };
  // The index rises with each case, so award items left in the bars by earlier cases can't match.
  int64_t k = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Same index but another club, placed in front: a search that compared only the index would
    // stop at this item and record the wrong position and text.
    TabBar_AddItem(c.bar, -1, "other club", k, 1);
    // Counted after the other club's item and before the real one, so it is the position the real
    // one gets.
    const int64_t pos = TabBar_CountItems(c.bar);
    TabBar_AddItem(c.bar, -1, c.item, k, 0);
    ShowApply(Club_KRV, k, "T:[buttons]_apply");
    OnApplyAward();
    const ApplicationDraft& d = *PendingApplication;
    EXPECT_EQ(d.AwardIndex, k);
    EXPECT_EQ(d.ItemBar, c.bar);
    EXPECT_EQ(d.ItemPos, pos);
    EXPECT_EQ(d.ItemText, c.item);
    EXPECT_EQ(d.ParentText, c.parent);
    EXPECT_EQ(d.Parent2Text, c.parent2);
    EXPECT_EQ(d.Parent3Text, c.parent3);
    CloseWindow(Window_AwardCheckQuestion);
    ++k;
  }
}

TEST_F(ApplyAwardTest, ZoneCheckAwardsOpenTheirPageAndAsk) {
  // A newly reached award asks after opening its page: Yes enables the button for applying, No
  // leaves it visible but disabled. An award that isn't newly reached opens the page, asks nothing
  // and hides the button. Index 67 lies just past the range in use for this club and opens no
  // page.
  struct Case {
    const char* name;
    int club;
    int64_t index;
    bool newlyReached;
    const char* answer;  // "" : none pushed
    const char* page;    // the zone-check page opened, "" : none
    bool hidden, enabled;
    const char* caption;
  } const cases[] = {
      {"ft8dmc 56, newly reached, yes", Club_FT8DMC, 56, true, "6", "cq", false, true, "T:[buttons]_apply"},
      {"ft8dmc 66, newly reached, no", Club_FT8DMC, 66, true, "7", "cq", false, false, "T:[buttons]_apply"},
      {"ft8dmc 67 is no zone-check award", Club_FT8DMC, 67, true, "", "", false, false, "T:[buttons]_check"},
      {"krv 86, not newly reached", Club_KRV, 86, false, "", "itu", true, false, "T:[buttons]_check"},
      {"30mdg 41, newly reached, yes", Club_30MDG, 41, true, "6", "itu", false, true, "T:[buttons]_apply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_openedTargets.clear();
    // The report of the award: one contact, the locator at characters 55 to 60 and the zone at 63 and 64.
    At(c.club, static_cast<int>(c.index)).Text["0"] =
        "Zones\r\n\r\nDL1AA" + std::string(49, ' ') + "JO31" + std::string(4, ' ') + "28\r\n";
    // The blanks above put the fields in their columns: 5 characters of call and 49 blanks make
    // 54, so the locator starts at 55; its 4 characters and 4 more blanks end at 62, so the zone
    // starts at 63.
    const panel& p = At(c.club, static_cast<int>(c.index));
    // Removes the last case's item, so that the bar holds just the award under test.
    TabBar_ClearItems(30);
    // The item's text tells whether the award is newly reached: award1 with its "!" for new, the
    // plain code otherwise.
    TabBar_AddItem(30, -1, c.newlyReached ? p.award1 : p.award, c.index, c.club);
    ShowApply(c.club, c.index, "T:[buttons]_check");
    // Pushed only where a question is expected, because an unused answer would be taken by a later
    // case.
    if (*c.answer) Requester_PushAnswer(c.answer);
    Requester_Asked();
    OnApplyAward();
    const auto asked = MessageTexts();
    if (*c.answer) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], "Zone Check|T:[messages]_msgzonecheck0\n\nT:[messages]_msgzonecheck1\n"
                          "T:[messages]_msgzonecheck2\nAward " + p.award);
    } else {
      EXPECT_TRUE(asked.empty());
    }
    if (*c.page) {
      EXPECT_EQ(g_openedTargets,
                std::vector<std::string>{kZonePages + std::string(c.page) + ".php?qso=['DL1AA','JO31','28']"});
    } else {
      EXPECT_TRUE(g_openedTargets.empty());
    }
    EXPECT_EQ(IsGadgetHidden(Gadget_Apply), c.hidden);
    EXPECT_EQ(!IsGadgetDisabled(Gadget_Apply), c.enabled);
    EXPECT_EQ(GetGadgetText(Gadget_Apply), c.caption);
  }
}

TEST_F(ApplyAwardTest, MmpaNeedsTenRecordsForTheSecondStage) {
  // The two sides of the limit: 9 records hide the button, 10 move it on to the second stage.
  for (int n : {9, 10}) {
    SCOPED_TRACE(n);
    g_openedTargets.clear();
    SetGadgetText(Gadget_ResultEditor, ZonesAdif(n));
    ShowApply(Club_KRV, 10, "T:[buttons]_check");
    Requester_PushAnswer("6");
    OnApplyAward();
    // The editor's records go to the page; only zone 10 is written in two digits, as the page wants.
    EXPECT_EQ(g_openedTargets, std::vector<std::string>{kZonePages + std::string("mmpa.php?qso=") +
                                                        (n == 10 ? "['DL10AA','JO31','10']" : "")});
    EXPECT_EQ(IsGadgetHidden(Gadget_Apply), n < 10);
    if (n == 10) {
      EXPECT_EQ(GetGadgetText(Gadget_Apply), "T:[buttons]_check II");
      EXPECT_FALSE(IsGadgetDisabled(Gadget_Apply));
    }
  }
}

// Each class needs as many zones as its name says, and reaching one records the lower ones too: 39
// zones give 30, 20 and 10, and 40 add the top class. The result line names the highest class
// reached, or plain MMPA when there is none.
TEST_F(ApplyAwardTest, MmpaCountRecordsTheReachedClasses) {
  struct Case {
    int n;
    std::vector<std::string> classes;  // recorded, in this order
    const char* resultLine;
  } const cases[] = {
      {9, {}, "MMPA:               9 different ITU Zones"},
      {10, {"10"}, "MMPA-10:            10 different ITU Zones"},
      {39, {"30", "20", "10"}, "MMPA-30:            39 different ITU Zones"},
      {40, {"40", "30", "20", "10"}, "MMPA-40:            40 different ITU Zones"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Classes recorded by the former case would otherwise be counted again; with 40 zones every
    // class is filled.
    UserData->Awards.clear();
    panel& mmpa = At(Club_KRV, 10);
    mmpa.Status.clear();
    // Clears the marks of all four classes, so a class set by an earlier case can't be taken for
    // one reached now.
    for (const char* k : {"10", "20", "30", "40"}) mmpa.Status[k] = 0;
    mmpa.new_ = PanelNew_None;
    SetGadgetText(Gadget_ResultEditor, ZonesAdif(c.n));
    ShowApply(Club_KRV, 10, "T:[buttons]_check II");
    Requester_Asked();
    Requester_PushAnswer("6");
    OnApplyAward();
    const auto asked = MessageTexts();
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked[0], "MMPA|" + std::to_string(c.n) + " zones\nT:[messages]_msgitu1\n\nT:[messages]_msgitu2");
    if (c.n < 10) {
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(asked[1], "MMPA|Only 9 zones.");
    }
    std::vector<std::string> recorded;
    for (const auto& [key, entry] : UserData->Awards["KRV"].Award["MMPA"].Class)
      if (entry.status == AwardStatus_Worked) recorded.push_back(key);
    EXPECT_EQ(recorded, c.classes);
    // Text "1" is where the count puts its report. Searching from the end cuts off the heading and
    // the contact lines before the result.
    const std::string report = mmpa.Text["1"];
    EXPECT_EQ(report.substr(report.rfind("Result:")), "Result:\r\n\r\n" + std::string(c.resultLine) + "\r\n");
    EXPECT_EQ(mmpa.score, c.n);
    EXPECT_EQ(GetGadgetText(Gadget_Apply), "T:[buttons]_apply");
    // The caption moves on to "apply" in each case, but with 9 zones the button stays disabled, so
    // no application can follow.
    EXPECT_EQ(IsGadgetDisabled(Gadget_Apply), c.n < 10);
    EXPECT_TRUE(std::filesystem::exists(Paths->DataDir + "DL1ABC.json"));
  }
}

TEST_F(ApplyAwardTest, MmpaCountAndReport) {
  // The report's heading carries the current time; with a fixed clock the expected text, formatted
  // later, gets the same one.
  SetClockForTests(1710000000);
  // The zones are out of order, and the text after the last <EOR> belongs to no record, so the
  // count is 3.
  const std::string three = "<EOH>" + Qso("DL1AA", "27") + Qso("DL2AA", "05") + Qso("DL3AA", "14") + "trailing";
  EXPECT_EQ(CheckMmpaZones(three, 1), "3");
  // Records are looked for behind <EOH>; a text without it has none.
  EXPECT_EQ(CheckMmpaZones("no header", 1), "0");
  // Two records share zone 14, which leaves one different zone for two contacts. The count must
  // match the number of records, or a message is returned in place of the number.
  EXPECT_EQ(CheckMmpaZones("<EOH>" + Qso("A1", "14") + Qso("A2", "14"), 1),
            "Only 1 different zones.\r\nT:[messages]_msgmmpa1");
  // Zone 2 must not be taken for a part of zone 12: whole values are compared.
  EXPECT_EQ(CheckMmpaZones("<EOH>" + Qso("A1", "2") + Qso("A2", "12"), 1), "2");
  // The contact without a locator is no valid zone but still a record, so one zone stands against
  // two records.
  EXPECT_EQ(CheckMmpaZones("<EOH>" + Qso("A1", "2") + Qso("A2", "12", ""), 1),
            "Only 1 different zones.\r\nT:[messages]_msgmmpa1");
  // The report lists the contacts by zone, columns cut or padded.
  panel& mmpa = At(Club_KRV, 10);
  mmpa.Status.clear();
  // Set beforehand so that the check at the end shows the count taking it back: two zones are
  // fewer than the 10 this class needs.
  mmpa.Status["10"] = 1;
  // With 0 as the second argument the result is an empty string and the outcome goes into the
  // award's report and class marks.
  EXPECT_EQ(CheckMmpaZones("<EOH>" + Qso("DL1ABCDEFGHIJKLMNOPQRSTU", "27") + Qso("DL2AA", "05"), 0), "");
  const std::string report = mmpa.Text["1"];
  const std::string head = "\r\nResults for MMPA award checked for DL1ABC at " +
                           FormatDate("%yyyy-%mm-%dd %hh:%ii", DateNow()) + "\r\n\r\n";
  const std::string date = FormatDashMonthDate("20240305");
  // Zone 05 comes first although it was entered last. The call column is 20 wide: DL2AA gets 15
  // blanks, while the long call of 24 characters loses its last 4.
  EXPECT_EQ(report, head + "DL2AA               " + date + "1200   20M   CW       JO31    05\r\n" +
                        "DL1ABCDEFGHIJKLMNOPQ" + date + "1200   20M   CW       JO31    27\r\n" +
                        "\r\nResult:\r\n\r\nMMPA:               2 different ITU Zones\r\n");
  EXPECT_EQ(mmpa.Status["10"], 0);
}

// ---------------------------------------------------------------- membership

TEST_F(ApplyAwardTest, ClubMembershipRules) {
  // Now: 15 June 2026, noon local time.
  SetClockForTests(static_cast<int64_t>(MakeDate(2026, 6, 15, 12, 0, 0)) - (DateNow() - ClockNow()));
  // The key is the membership number and the call joined by a bar, so a record matches only when
  // both are the operator's.
  auto krv = [](const std::string& key, const std::string& end) {
    Member m;
    m.temp = key;
    m.enddate = end;
    return m;
  };
  auto krvP = [](const std::string& key, const std::string& end) {
    MemberP m;
    m.temp = key;
    m.enddate = end;
    return m;
  };
  // Serves the CDG, NDG and YB6DXC lists, which share this record type and hold number and call
  // apart, with no end date.
  auto cdgRec = [](const std::string& nr, const std::string& call) {
    cdg m;
    m.nr = nr;
    m.call = call;
    return m;
  };
  // The wanted value is the number of the club whose list proved the membership, or -1. A CDG
  // check that finds the operator only among the KRV members therefore gives 0. A KRV membership
  // must end after today: tomorrow passes, today fails, and so does an end date that is too short
  // to read.
  struct Case {
    const char* name;
    int club;
    std::function<void()> setUp;
    int want;
  } const cases[] = {
      {"krv current", Club_KRV, [&] { Clubs->MembersKrv = {krv("9|X", "20300101"), krv("1|DL1ABC", "20260616")}; }, 0},
      {"krv ends today", Club_KRV, [&] { Clubs->MembersKrv = {krv("1|DL1ABC", "20260615")}; }, -1},
      {"krv end date unreadable", Club_KRV, [&] { Clubs->MembersKrv = {krv("1|DL1ABC", "2026")}; }, -1},
      {"krv expired, current in the second list", Club_KRV,
       [&] {
         // An expired entry in the first list doesn't end the search; the second list is still
         // asked.
         Clubs->MembersKrv = {krv("1|DL1ABC", "20200101")};
         Clubs->MembersKrvP = {krvP("1|DL1ABC", "20270101")};
       },
       0},
      {"cdg own list", Club_CDG, [&] { Clubs->MembersCdg = {cdgRec("77", "DL1ABC")}; }, 1},
      {"cdg other call, krv current", Club_CDG,
       [&] {
         Clubs->MembersCdg = {cdgRec("77", "DL9ZZ")};
         Clubs->MembersKrv = {krv("1|DL1ABC", "20300101")};
       },
       0},
      {"cdg other call, no krv", Club_CDG, [&] { Clubs->MembersCdg = {cdgRec("77", "DL9ZZ")}; }, -1},
      {"ndg own list", Club_NDG, [&] { Clubs->MembersNdg = {cdgRec("5", "DL1ABC")}; }, 2},
      {"yb6dxc own list", Club_YB6DXC, [&] { Clubs->MembersYb6dxc = {cdgRec("3", "DL1ABC")}; }, 4},
      {"krv does not read the cdg list", Club_KRV, [&] { Clubs->MembersCdg = {cdgRec("77", "DL1ABC")}; }, -1},
      {"empty lists", Club_YB6DXC, [] {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are emptied and the numbers set before the case fills in its own, so a match can
    // come only from the list it names.
    Clubs->MembersKrv.clear();
    Clubs->MembersKrvP.clear();
    Clubs->MembersCdg.clear();
    Clubs->MembersNdg.clear();
    Clubs->MembersYb6dxc.clear();
    UserData->KRVNr = "1";
    UserData->CDGNr = "77";
    UserData->NDGNr = "5";
    UserData->YB6DXCNr = "3";
    c.setUp();
    EXPECT_EQ(CheckClubMembership(c.club), c.want);
  }
  // The searched list is left in key order.
  Clubs->MembersKrv = {krv("9|X", "1"), krv("1|DL1ABC", "1"), krv("5|Y", "1")};
  // The search sorts the list itself: 9, 1, 5 becomes 1, 5, 9. A position remembered from before
  // the call is no longer good afterwards.
  CheckClubMembership(Club_KRV);
  EXPECT_EQ(Clubs->MembersKrv[0].temp, "1|DL1ABC");
  EXPECT_EQ(Clubs->MembersKrv[2].temp, "9|X");
}

TEST_F(ApplyAwardTest, MembershipDecidesWhetherTheApplicationIsSent) {
  auto mdgRec = [](const std::string& nr, const std::string& call) {
    mdg m;
    m.nr = nr;
    m.call = call;
    return m;
  };
  const std::string sent = "T:[windows]_winerror|Invalid manager email";  // refused after the membership check
  // Two endings appear here. If membership holds or isn't needed, the application goes on and
  // stops at the missing manager. If it fails, either the refusal asks whether to open the
  // profile, or, for a number listed under another call, the profile opens without a message.
  struct Case {
    const char* name;
    int club;
    std::function<void()> setUp;
    const char* answer;
    std::string message;  // the one message shown
    bool profileOpened, questionOpen;
  } const cases[] = {
      {"ft8dmc needs no membership", Club_FT8DMC, [] {}, "", sent, false, false},
      {"bcs needs no membership", Club_BCS, [] {}, "", sent, false, false},
      {"30mdg not listed, no", Club_30MDG, [] {}, "7",
       "T:[windows]_winerror|No 30MDG member (30MDG list)\nT:[messages]_msgnomember1", false, false},
      {"30mdg listed under another call", Club_30MDG,
       [&] { Clubs->Members30Mdg = {mdgRec("30", "DL9ZZ")}; }, "", "", true, true},
      {"30mdg listed", Club_30MDG, [&] { Clubs->Members30Mdg = {mdgRec("30", "DL1ABC/P")}; }, "", sent, false, false},
      {"erc not listed", Club_ERC, [] {}, "7",
       "T:[windows]_winerror|No ERC member (ERC list)\nT:[messages]_msgnomember1", false, false},
      {"krv without membership, yes", Club_KRV, [] {}, "6",
       "T:[windows]_winerror|T:[messages]_msgnomember\nT:[messages]_msgnomember1", true, true},
      {"cdg with a current krv membership", Club_CDG,
       [] {
         Member m;
         m.temp = "1|DL1ABC";
         m.enddate = "29991231";
         Clubs->MembersKrv = {m};
       },
       "", sent, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clubs->Members30Mdg.clear();
    Clubs->MembersKrv.clear();
    UserData->KRVNr = "1";
    UserData->Nr30MDG = "30";
    // The 30MDG list is compared with this call and not with the general one, so a record for
    // DL1ABC/P matches.
    UserData->RazE30MDG = "DL1ABC/P";
    UserData->Email = "op@example.org";
    c.setUp();
    ShowApply(c.club, 20, "T:[buttons]_apply");
    OnApplyAward();
    ASSERT_TRUE(IsWindow(Window_AwardCheckQuestion));
    // Answers the refusal's offer to open the profile; the question window itself gets its Yes
    // from the click below.
    if (*c.answer) Requester_PushAnswer(c.answer);
    Requester_Asked();
    Gui_ClickForTests(Gadget_QuestionYes);
    Turns();
    const auto asked = MessageTexts();
    EXPECT_EQ(asked, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(IsWindow(Window_UserData), c.profileOpened);
    if (c.profileOpened) {
      EXPECT_EQ(GetGadgetState(Gadget_UserPanel), 1);
    }
    // The question stays open only beside the opened profile, so the operator can correct the
    // number and then go on.
    EXPECT_EQ(IsWindow(Window_AwardCheckQuestion), c.questionOpen);
    // The count-down must be stopped even when the question stays open, or it would press Yes
    // while the profile is being edited.
    EXPECT_FALSE(Gui_TimerSetForTests(Window_AwardCheckQuestion, Timer_QuestionCountdown));
    EXPECT_EQ(IsGadgetDisabled(Gadget_Apply), c.questionOpen);
    // Both windows may still be open, and the next case expects a new question window.
    for (int w : {Window_AwardCheckQuestion, Window_UserData})
      if (IsWindow(w)) CloseWindow(w);
  }
}

// ---------------------------------------------------------------- recording an accepted application

TEST_F(ApplyAwardTest, AcceptedApplicationMarksTheClassesOfItsRule) {
  // The item and parent texts choose the rule. The MMPA item and a plain award mark each class
  // that isn't requested yet. Under a parent with a star, only the class named after the award's
  // own code is marked, except for the whole KRVCZ award at 132. The WAZ parent counts as a family
  // for FT8DMC but not for KRV.
  struct Case {
    const char* name;
    int club;
    int64_t index;
    const char* itemText, *parentText;
    const char* award;                 // award entry whose classes are looked at
    // Marking adds 10: a class at 12 goes to 22, one left alone keeps 10 or 11.
    std::vector<int64_t> want;         // statuses of classes "A", "B" (10, 11) and "0-<index>" (12) after
  } const cases[] = {
      {"mmpa marks every class", Club_KRV, 10, "ADIF MMPA", "", "MMPA", {20, 21, 22}},
      {"family marks the class of the award", Club_KRV, 68, "0-68", "BQPA*", "BQPA", {10, 11, 22}},
      {"waz family for ft8dmc", Club_FT8DMC, 60, "6-60", "WAZ*", "WAZ", {10, 11, 22}},
      {"waz parent for another club: the award itself", Club_KRV, 60, "0-60", "WAZ*", "0-60", {20, 21, 22}},
      {"krvcz whole award", Club_KRV, 132, "0-132", "KRVCZ*", "KRVCZ", {20, 21, 22}},
      {"krvcz entry", Club_KRV, 140, "0-140", "KRVCZ*", "KRVCZ", {10, 11, 22}},
      {"parent without star: default", Club_KRV, 68, "0-68", "BQPA", "0-68", {20, 21, 22}},
      {"cdg: the award's key without the club", Club_CDG, 11, "1-11", "", "11", {20, 21, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData->Awards.clear();
    UserData->krvcdg = c.club;
    const std::string code = Clubs->ClubCodes[static_cast<size_t>(c.club)].code;
    // Looked up anew after each step: asking may add award entries and move the others.
    auto classesOf = [&]() -> auto& {
      // The entry is found under the club's code, but MMPA is kept under KRV.
      return UserData->Awards[std::string(c.award) == "MMPA" ? "KRV" : code].Award[c.award].Class;
    };
    const std::string own = std::to_string(c.club) + "-" + std::to_string(c.index);
    classesOf()["A"].status = 10;
    classesOf()["B"].status = 11;
    classesOf()[own].status = 12;
    // Already at 20, this class must keep its value whichever rule applies; it is checked after
    // the recording.
    classesOf()["done"].status = 20;
    TabBar_ClearItems(40);
    TabBar_AddItem(40, -1, std::string(c.itemText) + "*", c.index, c.club);
    *PendingApplication = ApplicationDraft{};
    // Filled by hand, where the other tests let OnApplyAward fill it, so that item and parent
    // texts can be combined freely.
    PendingApplication->AwardIndex = c.index;
    PendingApplication->ItemBar = 40;
    PendingApplication->ItemText = c.itemText;
    PendingApplication->ParentText = c.parentText;
    // Must come before the recording here, because the draft was written directly; the star test,
    // which goes through OnApplyAward, has no such call.
    KeepAskedApplication();
    RecordAcceptedApplication();
    auto& classes = classesOf();
    EXPECT_EQ((std::vector<int64_t>{classes["A"].status, classes["B"].status, classes[own].status}), c.want);
    EXPECT_EQ(classes["done"].status, 20);
    EXPECT_EQ(At(c.club, static_cast<int>(c.index)).new_, PanelNew_Applied);
    // The MMPA item keeps its text; every other item shows the award's code.
    EXPECT_EQ(TabBar_GetItemText(40, 0), std::string(c.itemText) == "ADIF MMPA" ? "ADIF MMPA*" : own);
  }
}

TEST_F(ApplyAwardTest, StarsGoUpTheChainOnlyWhileNoSiblingIsStarred) {
  UserData->krvcdg = Club_KRV;
  TabBar_AddItem(25, -1, "Top*", -40, 0);
  TabBar_AddItem(40, -1, "Mid*", -90, 0);
  // A second starred item in the middle bar. It leads to a bar without items and is there only to
  // hold the star of "Top".
  TabBar_AddItem(40, -1, "Aside*", -91, 0);
  TabBar_AddItem(90, -1, "Low*", -380, 0);
  TabBar_AddItem(380, -1, "0-2000!", 2000, 0);
  TabBar_AddItem(380, -1, "0-2001*", 2001, 0);
  // Lets OnApplyAward find the item and its ancestors, then records the acceptance directly, so no
  // application is sent.
  auto apply = [this](int64_t k) {
    ShowApply(Club_KRV, k, "T:[buttons]_apply");
    OnApplyAward();
    CloseWindow(Window_AwardCheckQuestion);
    RecordAcceptedApplication();
  };
  // Reads the chain from the top bar down, then both awards, so one string shows each star that
  // went or stayed.
  auto texts = [] {
    return TabBar_GetItemText(25, 0) + " " + TabBar_GetItemText(40, 0) + " " + TabBar_GetItemText(90, 0) + " " +
           TabBar_GetItemText(380, 0) + " " + TabBar_GetItemText(380, 1);
  };
  apply(2000);
  EXPECT_EQ(texts(), "Top* Mid* Low* 0-2000 0-2001*");  // a starred sibling keeps the parent's star
  // No star is left in bar 380, so "Low" loses its own; that empties bar 90 of stars, so "Mid"
  // follows; in bar 40 "Aside*" is still starred and the climb ends there.
  apply(2001);
  EXPECT_EQ(texts(), "Top* Mid Low 0-2000 0-2001");  // "Aside*" beside "Mid" keeps the star of the top item
  // Without the starred neighbour the whole chain loses its stars.
  TabBar_SetItemText(40, 0, "Mid*");
  // Now no neighbour holds a star, so the same application clears the chain up to "Top".
  TabBar_SetItemText(40, 1, "Aside");
  TabBar_SetItemText(380, 1, "0-2001*");
  TabBar_SetItemText(90, 0, "Low*");
  apply(2001);
  EXPECT_EQ(texts(), "Top Mid Low 0-2000 0-2001");
  // The profile was written with the requested classes.
  EXPECT_TRUE(std::filesystem::exists(Paths->DataDir + "DL1ABC.json"));
}

// The whole road against the stand-in application server: question, Yes,
// membership, the post, the thanks window and the recording.
TEST_F(ApplyAwardTest, AcceptedApplicationThroughTheStandIn) {
  ASSERT_FALSE(standin::CertDir().empty());
  standin::Server srv;
  ASSERT_TRUE(srv.Start({"--listeners", "6"}));
  nlohmann::json hosts = nlohmann::json::array();
  // The listeners are numbered from 1, and their order here is the order of the hosts in the
  // configuration.
  for (size_t k = 1; k <= 6; ++k) hosts.push_back(srv.ListenerHost(k));
  SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", hosts}}));
  UserData->krvcdg = Club_FT8DMC;
  UserData->Email = "op@example.org";
  man m;
  m.ID = 4;
  // The manager's club is a number as text, 6 for FT8DMC, and the award list has to name the code
  // 6-2100. Without a matching manager the application is refused before any post.
  m.krvcdg = "6";
  m.Awards = "6-2100";
  m.email = "mgr@example.org";
  Clubs->Managers = {m};
  auto& cls = UserData->Awards["FT8DMC"].Award["6-2100"].Class;
  cls["A"].status = 10;
  // Class B is already beyond requested, so it must be neither sent nor changed.
  cls["B"].status = 30;
  TabBar_AddItem(31, -1, "6-2100*", 2100, Club_FT8DMC);
  At(Club_FT8DMC, 2100).new_ = PanelNew_Reached;
  ShowApply(Club_FT8DMC, 2100, "T:[buttons]_apply");
  OnApplyAward();
  // FT8DMC needs no membership, so this Yes leads straight to the post.
  Gui_ClickForTests(Gadget_QuestionYes);
  Turns();
  EXPECT_TRUE(IsWindow(Window_Thanks));
  EXPECT_EQ(Gui_TransientParentForTests(Window_Thanks), Window_Main);  // a window manager keeps it above
  EXPECT_FALSE(IsWindow(Window_AwardCheckQuestion));
  // After an acceptance the button stays disabled, unlike after a refusal, so the same award isn't
  // applied for twice.
  EXPECT_TRUE(IsGadgetDisabled(Gadget_Apply));
  EXPECT_EQ(cls["A"].status, AwardStatus_Requested);
  EXPECT_EQ(cls["B"].status, 30);
  EXPECT_EQ(TabBar_GetItemText(31, 0), "6-2100");
  EXPECT_EQ(At(Club_FT8DMC, 2100).new_, PanelNew_Applied);
  const std::string profile = standin::ReadFile(Paths->DataDir + "DL1ABC.json");
  EXPECT_NE(profile.find(srv.ListenerHost(1)), std::string::npos);  // AppServer stored with the profile
  const auto posts = srv.Requests();
  // One post in all, taken by the first host: once it has accepted, the other five aren't tried.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["via"], "listener1");
  // The ampersands on both sides make sure that A is the whole value and that B wasn't sent along.
  EXPECT_NE(posts[0]["body"].get<std::string>().find("&CLASS=A&"), std::string::npos);
  // Puts an empty configuration back, so later tests don't turn to listeners that end with this
  // one.
  SiteConfig_Reload(dir.WriteConf("{}"));
}
