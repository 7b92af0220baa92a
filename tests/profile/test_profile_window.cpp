#include "ProfileTestEnv.h"

#include "profile/ProfileWindow.h"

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

  OpenUserWindow();
  ASSERT_TRUE(IsWindow(Window_UserData));
  EXPECT_FALSE(IsWindowHidden(Window_UserData));
  EXPECT_EQ(GetGadgetState(Gadget_AppServer), 3);

  Type(Gadget_CallSign, "Q1");  // two characters: nothing yet
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "");
  Type(Gadget_CallSign, "Q1NEW");
  EXPECT_EQ(GetGadgetText(Gadget_FullName), "Nina New");
  EXPECT_EQ(GetGadgetText(Gadget_Email), "nina@example.org");
  EXPECT_EQ(GetGadgetText(Gadget_Grid), "JO40");
  EXPECT_EQ(GetGadgetText(Gadget_NumberKrv), "4711L");
  EXPECT_EQ(GetGadgetData(Gadget_NumberKrv), 1);
  EXPECT_EQ(GetGadgetText(Gadget_NumberCdg), "C-9");
  EXPECT_TRUE(IsGadgetDisabled(Gadget_JoinKrv));
  EXPECT_FALSE(IsGadgetDisabled(Gadget_JoinNdg));
  EXPECT_EQ(StandardLogSource->LogType, LogType_None);

  SetGadgetState(Gadget_UseProxy, 1);
  SetGadgetState(Gadget_ProxyAuth, 1);
  SetGadgetText(Gadget_ProxyUser, "me");
  SetGadgetText(Gadget_ProxyPassword, "proxy-pw");
  PostEvent(Event_Gadget, Window_UserData, Gadget_Save, EventType_LeftClick);
  EXPECT_EQ(Pump(), Gadget_Save);

  ASSERT_TRUE(Exists("Q1NEW.json"));
  auto doc = ReadJson("Q1NEW.json");
  EXPECT_EQ(doc["KRVNr"], "4711L");
  EXPECT_EQ(doc["SWL"][0], 1);
  EXPECT_EQ(doc["CDGNr"], "C-9");
  EXPECT_EQ(doc["FullName"], "Nina New");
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
