#include "ProfileTestEnv.h"

#include "controls/WindowAnchors.h"
#include "foundation/Format.h"
#include "platform/Process.h"
#include "profile/ProfileWindow.h"
#include "qso/QsoAnalysis.h"

#include <vector>

namespace {

class WindowTest : public GuiProfileTest {
 protected:
  // The main loop's part: hand pending gadget events of window 1 to the
  // profile handlers; returns the object of a close event of window 1, or -1.
  int Pump() {
    int closedBy = -1;
    for (int i = 0; i < 200; ++i) {
      int kind = WindowEvent();
      if (kind == Event_None) {
        if (i > 20) break;
        Gui_Delay(1);
        continue;
      }
      if (kind == Event_Gadget) HandleUserWindowEvent(EventWindow(), EventGadget(), EventType());
      if (kind == Event_CloseWindow && EventWindow() == Window_UserData) closedBy = EventGadget();
    }
    return closedBy;
  }

  void Type(int gadget, const std::string& text) {
    SetGadgetText(gadget, text);
    PostEvent(Event_Gadget, Window_UserData, gadget, EventType_Change);
    Pump();
  }
};

Member KrvMember(const std::string& call, const std::string& nr, const std::string& end) {
  Member m;
  m.call = call;
  m.krv = nr;
  m.name = "Nina New";
  m.email = "nina@example.org";
  m.grid = "JO40";
  m.enddate = end;
  return m;
}

}  // namespace

TEST_F(WindowTest, NewCallFillsFromMemberListsSavesAndAppliesAtNextStart) {
  Clubs->MembersKrv = {KrvMember("Q1NEW", "4711L", Day(200)), KrvMember("Q1OLD", "12", Day(-3))};
  cdg c;
  c.call = "Q1NEW";
  c.nr = "C-9";
  c.name = "Other Name";
  Clubs->MembersCdg = {c};
  // The call's continent as the reference data gives it.
  dxcc entity;
  entity.pfx = entity.dxcc = "Q1";
  entity.cont = "OC";
  entity.sStr = {{"Q1.*", "", ""}};
  Clubs->DxccDeleted = {entity};
  QsoAnalysis_ReferenceDataChanged();

  OpenUserWindow();
  ASSERT_TRUE(IsWindow(Window_UserData));
  EXPECT_FALSE(IsWindowHidden(Window_UserData));
  EXPECT_EQ(GetGadgetState(Gadget_AppServer), 3);

  // Typed as a user would, into the upper-case call-sign field.
  Gui_TypeForTests(Gadget_CallSign, "q1");  // two characters: nothing yet
  Pump();
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "");
  Gui_TypeForTests(Gadget_CallSign, "q1new");
  Pump();
  EXPECT_EQ(GetGadgetText(Gadget_CallSign), "Q1NEW");
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Nina New");
  EXPECT_EQ(GetGadgetText(Gadget_Email), "nina@example.org");
  EXPECT_EQ(GetGadgetText(Gadget_Grid), "JO40");
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "4711L");
  EXPECT_EQ(GetGadgetData(Gadget_NumberKrv), 1);
  EXPECT_EQ(GetGadgetText(Gadget_NumberCdg), "C-9");
  EXPECT_TRUE(IsGadgetDisabled(Gadget_JoinKrv));
  EXPECT_FALSE(IsGadgetDisabled(Gadget_JoinNdg));
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);

  SetActiveGadget(Gadget_FullName);  // leaving the call-sign field runs the full check
  Pump();
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "4711L");
  Gui_ClickForTests(Gadget_UseProxy);
  Pump();  // enables the authentication box
  Gui_ClickForTests(Gadget_ProxyAuth);
  Pump();
  EXPECT_FALSE(IsGadgetDisabled(Gadget_ProxyPassword));
  Gui_TypeForTests(Gadget_ProxyUser, "me");
  Gui_TypeForTests(Gadget_ProxyPassword, "proxy-pw");
  Gui_ClickForTests(Gadget_Save);
  EXPECT_EQ(Pump(), Gadget_Save);

  ASSERT_TRUE(Exists("Q1NEW.json"));
  auto doc = ReadJson("Q1NEW.json");
  EXPECT_EQ(doc["KRVNr"], "4711L");
  EXPECT_EQ(doc["SWL"][0], 1);
  EXPECT_EQ(doc["CDGNr"], "C-9");
  EXPECT_EQ(doc["FullName"], "Nina New");
  EXPECT_EQ(doc["Cont"], "OC");
  EXPECT_EQ(doc["Error"]["Error Log CQ"]["GadgetID"], 420);
  EXPECT_EQ(ReadText("Q1NEW.json").find("proxy-pw"), std::string::npos);
  nlohmann::ordered_json settings;
  ASSERT_TRUE(Settings_Load(settings));
  EXPECT_EQ(settings["User"], "Q1NEW");

  // Next start: fresh records, the same folders.
  Gui_ResetForTests();
  CreateDataRecords();
  ApplyUserProfile();
  EXPECT_FALSE(IsWindow(Window_UserData));
  EXPECT_EQ(UserData->RazE, "Q1NEW");
  EXPECT_EQ(UserData->KRVNr, "4711L");
  EXPECT_EQ(UserData->ProxyPass, "proxy-pw");
  EXPECT_EQ(UserData->UseProxy, 1);
}

TEST_F(WindowTest, OpeningListsProfilesAndLoadsTheLastUser) {
  _userdata_ u;
  u.RazE = "Q2ABC/P";
  u.FullName = "Paul";
  u.Email = "paul@example.org";
  u.KRVNr = "55";
  u.SWL[Club_KRV] = 1;
  u.ProxyAuth = 1;
  u.UseProxy = 0;
  u.ProxyPass = "sealed-pw";
  u.ProxyType = 7;
  u.PrefDB = "/logs/log.MDB";
  u.logprogramid = 7;
  u.UID = "mdbuser";
  u.PWD = "mdbpw";
  u.AppServer = "";
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  WriteText("Q3XYZ.json", R"({"RazE":"Q3XYZ"})");
  WriteText(".json", "{}");
  ASSERT_TRUE(Settings_SetMember("User", "Q2ABC/P"));

  OpenUserWindow();
  EXPECT_FALSE(Exists(".json"));
  std::vector<std::string> items;
  for (int i = 0; i < CountGadgetItems(Gadget_CallSign); ++i) items.push_back(GetGadgetItemText(Gadget_CallSign, i));
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"Q2ABC/P", "Q3XYZ"}));

  Pump();  // the posted change of the call-sign field loads the last user
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Paul");
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "55");
  EXPECT_EQ(GetGadgetData(Gadget_NumberKrv), 1);
  EXPECT_EQ(GetGadgetText(Gadget_ProxyPassword), "sealed-pw");
  EXPECT_EQ(GetGadgetState(Gadget_ProxySocks5), 1);
  // Authentication set, proxy off: the box is disabled, the credentials follow the box alone.
  EXPECT_TRUE(IsGadgetDisabled(Gadget_ProxyAuth));
  EXPECT_FALSE(IsGadgetDisabled(Gadget_ProxyPassword));
  // A capital extension keeps the standard-log credentials disabled.
  EXPECT_EQ(GetGadgetText(Gadget_StandardLogUser), "mdbuser");
  EXPECT_TRUE(IsGadgetDisabled(Gadget_StandardLogUser));
  EXPECT_EQ(StandardLogSource->Password, "mdbpw");
  EXPECT_EQ(StandardLogSource->LogType, 7);
}

TEST_F(WindowTest, RejectedCallSignEmptiesTheFieldWithAMessage) {
  OpenUserWindow();
  Pump();
  Requester_Asked();
  Type(Gadget_CallSign, "Q1#X");
  EXPECT_EQ(GetGadgetText(Gadget_CallSign), "");
  auto asked = Requester_Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].style, MB_IconError | MB_DefButton2);
}

// A club's join button opens the club's join page in the browser.
TEST_F(WindowTest, JoinButtonOpensTheClubsJoinPage) {
  static std::vector<std::string> opened;
  opened.clear();
  Process_SetRunner([](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  Dictionaries->Links["btnOptNDG"] = "https://ndg.example.org/join";
  OpenUserWindow();
  ASSERT_FALSE(IsGadgetDisabled(Gadget_JoinNdg));
  Gui_ClickForTests(Gadget_JoinNdg);
  Pump();
  Process_SetRunner(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://ndg.example.org/join"});
}

TEST_F(WindowTest, SaveRefusesMissingEntriesAndBadAddresses) {
  OpenUserWindow();
  Pump();
  Type(Gadget_CallSign, "Q4ABC");
  SetGadgetText(Gadget_FullName, "X");
  SetGadgetText(Gadget_Email, "not an address");
  Requester_Asked();
  SaveUserWindow();
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_FALSE(Exists("Q4ABC.json"));
  SetGadgetText(Gadget_Email, "");
  SaveUserWindow();
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_FALSE(Exists("Q4ABC.json"));
}

TEST_F(WindowTest, DeleteRemovesOnlyTheShownProfile) {
  WriteText("Q5AAA.json", R"({"RazE":"Q5AAA"})");
  WriteText("Q5BBB.json", R"({"RazE":"Q5BBB"})");
  OpenUserWindow();
  Pump();
  SetGadgetText(Gadget_CallSign, "Q5AAA");
  SetGadgetData(Gadget_NumberKrv, 1);
  DeleteUserProfile();
  EXPECT_FALSE(Exists("Q5AAA.json"));
  EXPECT_TRUE(Exists("Q5BBB.json"));
  EXPECT_EQ(CountGadgetItems(Gadget_CallSign), 1);
  EXPECT_EQ(GetGadgetText(Gadget_CallSign), "Q5BBB");
  EXPECT_EQ(GetGadgetData(Gadget_NumberKrv), 0);
  nlohmann::ordered_json settings;
  ASSERT_TRUE(Settings_Load(settings));
  EXPECT_EQ(settings["User"], "Q5BBB");
}

TEST_F(WindowTest, PrefillPrefersRunningKrvRecordsAndKrvNames) {
  Clubs->MembersKrv = {KrvMember("Q1DUP", "1", Day(-40)), KrvMember("Q1DUP", "2", Day(90)),
                       KrvMember("Q1END", "3", Day(0)), KrvMember("Q1OUT", "4", Day(-5)),
                       KrvMember("Q1OUT", "5", Day(-900))};
  auto club = [](const char* call, const char* nr, const char* name) {
    cdg c;
    c.call = call;
    c.nr = nr;
    c.name = name;
    c.email = std::string(name) + "@example.org";
    return c;
  };
  Clubs->MembersCdg = {club("Q1END", "77L", "Cdg"), club("Q1DUP", "8", "Cdg")};
  Clubs->MembersNdg = {club("Q1END", "5L", "Ndg")};
  OpenUserWindow();
  Pump();

  SetGadgetText(Gadget_Grid, "AA00");
  ASSERT_EQ(FillFormFromMemberLists("Q1DUP"), 1);
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "2");  // the running one of two records
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Nina New");  // KRV wins over CDG
  EXPECT_EQ(GetGadgetText(Gadget_NumberCdg), "8");

  SetGadgetText(Gadget_Grid, "AA00");
  ASSERT_EQ(FillFormFromMemberLists("Q1END"), 1);
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "");  // ended today
  EXPECT_EQ(GetGadgetText(Gadget_Grid), "AA00");   // kept: no KRV record
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Cdg");  // first other list that knows the call
  EXPECT_EQ(GetGadgetText(Gadget_Email), "Cdg@example.org");
  EXPECT_EQ(GetGadgetText(Gadget_NumberNdg), "5L");
  EXPECT_EQ(GetGadgetData(Gadget_NumberNdg), 1);
  EXPECT_EQ(GetGadgetData(Gadget_NumberCdg), 0);  // "L" marks listeners only for KRV and NDG

  ASSERT_EQ(FillFormFromMemberLists("Q1OUT"), 1);
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "");  // both records ended
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "");
  EXPECT_EQ(GetGadgetData(Gadget_NumberNdg), 1);  // flags of an earlier call stay
  EXPECT_EQ(GetGadgetState(Gadget_AutoExclude), 1);
  EXPECT_EQ(GetGadgetText(Gadget_MySqlPort), "3306");
  EXPECT_EQ(FillFormFromMemberLists(""), 0);
}

TEST_F(WindowTest, LoadingAppliesErrorAndDataSourceRules) {
  WriteText("Q6NOERR.json", R"({"RazE":"Q6NOERR","FullName":"No Error","logprogramid":8,"PrefDB":"MyDsn","UID":"du"})");
  WriteText("Q6ERR.json",
            R"({"RazE":"Q6ERR","Error":{"Error Log CQ":{"GadgetID":420,"Status":1,"AwdsIndex":3},"Error Log ITU":{}}})");
  Lists->DsnList = {{"Other", "x", "y"}, {"MyDsn", "dsnuser", "dsnpw"}};
  OpenUserWindow();
  Pump();

  SetGadgetState(Gadget_ErrorLogCq, 1);
  Type(Gadget_CallSign, "Q6NOERR");
  EXPECT_EQ(GetGadgetState(Gadget_ErrorLogCq), 0);
  EXPECT_EQ(UserData->Error["Error Log CQ"].GadgetID, 420);
  EXPECT_EQ(UserData->Error["Error Log States"].AwdsIndex, 5);
  EXPECT_EQ(GetGadgetText(Gadget_Dsn), "MyDsn");
  EXPECT_EQ(GetGadgetText(Gadget_DsnUser), "du");
  EXPECT_EQ(StandardLogSource->LogType, LogType_HrdDsn);

  UserData->Error["Error Log ITU"].Status = 1;
  SetGadgetState(Gadget_ErrorLogItu, 1);
  Type(Gadget_CallSign, "Q6ERR");
  EXPECT_EQ(GetGadgetState(Gadget_ErrorLogCq), 1);
  EXPECT_EQ(GetGadgetState(Gadget_ErrorLogItu), 1);  // entry without "Status": box kept ...
  EXPECT_EQ(UserData->Error["Error Log ITU"].Status, 0);  // ... record entry reset

  // Choosing the empty first data source changes nothing.
  SetGadgetState(Gadget_Dsn, 0);
  OnDsnSelected();
  EXPECT_EQ(GetGadgetText(Gadget_DsnUser), "du");
  SetGadgetState(Gadget_Dsn, 1);
  OnDsnSelected();
  EXPECT_EQ(GetGadgetText(Gadget_DsnUser), "x");
}

TEST_F(WindowTest, ErrorLogBoxesAndCancelFollowTheCurrentProfile) {
  UserData->RazE = "Q7ABC";
  UserData->Error["Error Log CQ"] = {420, 0, 3};
  OpenUserWindow();
  Pump();
  // No file yet: the toggle stays in memory.
  EXPECT_TRUE(HandleUserWindowEvent(Window_UserData, Gadget_ErrorLogCq, EventType_LeftClick));
  EXPECT_EQ(UserData->Error["Error Log CQ"].Status, 1);
  EXPECT_FALSE(Exists("Q7ABC.json"));
  ASSERT_EQ(WriteUserProfileFile(*UserData), 1);
  HandleUserWindowEvent(Window_UserData, Gadget_ErrorLogCq, EventType_LeftClick);
  EXPECT_EQ(ReadJson("Q7ABC.json")["Error"]["Error Log CQ"]["Status"], 0);

  StandardLogSource->LogType = 5;
  SetGadgetText(Gadget_CallSign, "Q7ABC");
  HandleUserWindowEvent(Window_UserData, Gadget_Cancel, EventType_LeftClick);
  EXPECT_EQ(Pump(), Gadget_Cancel);
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);

  SetGadgetText(Gadget_CallSign, "");
  Requester_Asked();
  HandleUserWindowEvent(Window_UserData, Gadget_Cancel, EventType_LeftClick);
  EXPECT_EQ(Pump(), -1);  // stays open
  EXPECT_EQ(Requester_Asked().size(), 1u);
  EXPECT_FALSE(HandleUserWindowEvent(Window_UserData, 9999, EventType_LeftClick));
}

TEST_F(WindowTest, SavingAnExistingProfileKeepsWhatTheFormDoesNotShow) {
  _userdata_ u;
  u.RazE = "Q9ABC";
  u.FullName = "Old Name";
  u.Email = "old@example.org";
  u.Language = "Deutsch";
  u.LanguageID = "de";
  u.Nr30MDG = "M1";
  u.SWL[Club_30MDG] = 1;
  u.Awards["KRV"].Award["DXCC"].Class["100"] = {30, "20240101", 1};
  u.Status["0"].ex["DXCC"] = {600, 1, 12};
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  OpenUserWindow();
  Pump();
  Type(Gadget_CallSign, "Q9ABC");
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Old Name");
  SetGadgetText(Gadget_FullName, "New Name");
  // A standard log chosen in the window goes into the profile.
  StandardLogSource->LogType = LogType_MySqlHrd;
  StandardLogSource->ProgramName = "HRD-MySQL";
  StandardLogSource->Server = "127.0.0.1";
  StandardLogSource->Port = 3307;
  StandardLogSource->User = "hrd";
  StandardLogSource->Password = "hrd-pw";
  SetGadgetText(Gadget_PrefDb, "HRD-MySQL");
  PostEvent(Event_Gadget, Window_UserData, Gadget_Save, EventType_LeftClick);
  EXPECT_EQ(Pump(), Gadget_Save);

  _userdata_ back;
  ASSERT_EQ(ReadUserProfileFile("Q9ABC", back), 1);
  EXPECT_EQ(back.FullName, "New Name");
  EXPECT_EQ(back.Language, "Deutsch");
  EXPECT_EQ(back.Nr30MDG, "M1");
  EXPECT_EQ(back.SWL[Club_30MDG], 1);
  EXPECT_EQ(back.Awards["KRV"].Award["DXCC"].Class["100"].status, 30);
  EXPECT_EQ(back.Status["0"].ex["DXCC"].Status, 1);
  EXPECT_EQ(back.logprogramid, LogType_MySqlHrd);
  EXPECT_EQ(back.ServerPort, 3307);
  EXPECT_EQ(back.PWD, "hrd-pw");
  EXPECT_EQ(back.krvcdg, -1);
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);
}

TEST_F(WindowTest, SavingOverABrokenFileKeepsItAside) {
  WriteText("Q9BAD.json", "{\"RazE\":");
  OpenUserWindow();
  Pump();
  Type(Gadget_CallSign, "Q9BAD");
  SetGadgetText(Gadget_FullName, "Fresh");
  SetGadgetText(Gadget_Email, "fresh@example.org");
  Requester_Asked();
  SaveUserWindow();
  EXPECT_EQ(ReadText("Q9BAD.json.bad"), "{\"RazE\":");
  EXPECT_EQ(ReadJson("Q9BAD.json")["FullName"], "Fresh");
  EXPECT_EQ(Requester_Asked().size(), 1u);
}

// Club numbers tab: each label is as wide as its text and ends before its
// number field, for the long club names and for a longer translation alike;
// join buttons stay inside the tab, and the window stays centred over the main window.
TEST_F(WindowTest, ClubNumberLabelsHaveTheWidthTheirTextsNeed) {
  Gui_PinLookForTests();
  ASSERT_TRUE(OpenWindow(0, 100, 80, 900, 700, "main"));
  for (const char* text : {"Membership number in the %s", "Mitgliedsnummer im Verband der Funkamateure %s"}) {
    SCOPED_TRACE(text);
    Dictionaries->LangTexts["[user]_lblopt2"] = text;
    OpenUserWindow();
    ASSERT_TRUE(IsWindow(Window_UserData));
    const int tabWidth = static_cast<int>(GetGadgetAttribute(Gadget_UserPanel, GadgetAttr_ItemWidth));
    for (const ClubNumberRow& r : kClubNumberRows) {
      const std::string wanted = sprintf_Format(text, std::string(r.label)) + ":";
      int label = -1;
      for (int g : Gui_GadgetsOfWindowForTests(Window_UserData))
        if (GadgetType(g) == GadgetType_Text && GetGadgetText(g) == wanted) label = g;
      ASSERT_NE(label, -1) << r.label;
      SCOPED_TRACE(wanted);
      EXPECT_GE(GadgetWidth(label), GadgetWidth(label, GadgetSize_Required));
      EXPECT_LT(GadgetX(label) + GadgetWidth(label), GadgetX(r.number));
      EXPECT_LE(GadgetX(r.number) + GadgetWidth(r.number), GadgetX(r.join));
      EXPECT_LE(GadgetX(r.join) + GadgetWidth(r.join), tabWidth);
    }
    // The bottom row keeps its places: Save at the right, Delete in the middle.
    EXPECT_LE(GadgetX(Gadget_Save) + GadgetWidth(Gadget_Save), WindowWidth(Window_UserData));
    EXPECT_NEAR(GadgetX(Gadget_DeleteCall) + GadgetWidth(Gadget_DeleteCall) / 2, WindowWidth(Window_UserData) / 2, 2);
    EXPECT_NEAR(WindowX(Window_UserData) + WindowWidth(Window_UserData) / 2, WindowX(0) + WindowWidth(0) / 2, 2);
    CloseWindow(Window_UserData);
  }
}

// Log-book tab: every gadget of the three inner tabs, the MySQL tab's Select
// button last, lies wholly inside the inner panel's page, and the other tabs'
// bottom rows inside theirs: the window is tall enough for the tab strips of
// two nested panels on this platform. The window stays centred over the main
// window, and its bottom row keeps its distance to the bottom.
TEST_F(WindowTest, InnerLogTabsFitTheirPanel) {
  ASSERT_TRUE(OpenWindow(0, 100, 80, 900, 700, "main"));
  OpenUserWindow();
  ASSERT_TRUE(IsWindow(Window_UserData));
  ASSERT_TRUE(IsGadget(Gadget_SelectMySql));
  const auto item = [](int panel, int attribute) { return static_cast<int>(GetGadgetAttribute(panel, attribute)); };
  const int pageW = item(Gadget_LogPanel, GadgetAttr_ItemWidth), pageH = item(Gadget_LogPanel, GadgetAttr_ItemHeight);
  std::vector<int> inner = {Gadget_SelectStandardLog, Gadget_StationIds};
  for (int g = Gadget_StandardLogFrame; g <= Gadget_StandardLogOptional; ++g) inner.push_back(g);
  for (int g = Gadget_Dsn; g <= Gadget_SelectMySql; ++g) inner.push_back(g);
  for (int g : inner) {
    SCOPED_TRACE(g);
    EXPECT_GE(GadgetY(g), 0);
    EXPECT_LE(GadgetY(g) + GadgetHeight(g), pageH);
    EXPECT_LE(GadgetX(g) + GadgetWidth(g), pageW);
  }
  EXPECT_LE(GadgetY(Gadget_LogPanel) + GadgetHeight(Gadget_LogPanel), item(Gadget_UserPanel, GadgetAttr_ItemHeight));
  EXPECT_LE(GadgetY(Gadget_PrevCalls) + GadgetHeight(Gadget_PrevCalls), item(Gadget_UserPanel, GadgetAttr_ItemHeight));
  EXPECT_LE(GadgetY(Gadget_UserPanel) + GadgetHeight(Gadget_UserPanel), GadgetY(Gadget_Save));
  for (int g : {int(Gadget_Cancel), int(Gadget_DeleteCall), Gadget_Save})
    EXPECT_EQ(GadgetY(g) + GadgetHeight(g) + 7, WindowHeight(Window_UserData)) << g;
  EXPECT_NEAR(WindowY(Window_UserData) + WindowHeight(Window_UserData) / 2, WindowY(0) + WindowHeight(0) / 2, 2);
}

// The window keeps its buttons at the bottom edge and its panel filling it
// when the user makes it larger.
TEST_F(WindowTest, ButtonsAndPanelFollowTheWindowsSize) {
  Resize_Init();  // as at start-up: the size handler bound
  OpenUserWindow();
  ASSERT_TRUE(IsWindow(Window_UserData));
  const int w = WindowWidth(Window_UserData), h = WindowHeight(Window_UserData);
  const int saveX = GadgetX(Gadget_Save), saveY = GadgetY(Gadget_Save), cancelX = GadgetX(Gadget_Cancel);
  const int panelW = GadgetWidth(Gadget_UserPanel), panelH = GadgetHeight(Gadget_UserPanel);
  ResizeWindow(Window_UserData, Gui_Ignore, Gui_Ignore, w + 100, h + 60);
  Pump();
  EXPECT_EQ(GadgetX(Gadget_Save), saveX + 100);
  EXPECT_EQ(GadgetY(Gadget_Save), saveY + 60);
  EXPECT_EQ(GadgetX(Gadget_Cancel), cancelX);
  EXPECT_EQ(GadgetY(Gadget_Cancel), saveY + 60);
  EXPECT_EQ(GadgetWidth(Gadget_UserPanel), panelW + 100);
  EXPECT_EQ(GadgetHeight(Gadget_UserPanel), panelH + 60);
}
