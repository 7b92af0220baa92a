// The result area's save and rules buttons and the managers' mail: proposed
// file names and contents, the rules links of every club, the mail link.
#include "UiTestEnv.h"

#include "core/AwardLinks.h"
#include "platform/Process.h"
#include "ui/AwardActions.h"

#include <regex>

namespace {

namespace fs = std::filesystem;

// Builds only the gadgets that the handlers read, in a bare window, instead of the whole result
// panel.
struct ResultFileTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    // The list is global, so targets recorded by an earlier test have to go first.
    g_openedTargets.clear();
    // Links are recorded instead of being opened in a browser or mail program.
    Process_SetRunner(RecordOpenedTarget);
    OpenWindow(Window_Main, 0, 0, 400, 300, "main");
    EditorGadget(Gadget_ResultEditor, 0, 0, 100, 100);
    for (int g : {Gadget_SaveResults, Gadget_AwardRules, Gadget_SaveResultList}) ButtonGadget(g, 0, 0, 10, 10, "");
    // Indexes run from 0 to 139 for all clubs; a test that uses a higher one needs a larger table.
    Clubs->AwardPanels.assign(ClubCount, std::vector<panel>(140));
    for (int club = 0; club < ClubCount; ++club) {
      // Made-up codes show which parts a file name was put together from: "C8-AW57" can only come
      // from club 8 and award 57.
      Clubs->ClubCodes[club].code = "C" + std::to_string(club);
      for (int i = 0; i < 140; ++i) Clubs->AwardPanels[club][i].award = "AW" + std::to_string(i);
    }
  }
  void TearDown() override {
    // Takes the recorder out again, as the runner is set for the whole process and would outlive
    // this test.
    Process_SetRunner(nullptr);
    UiTest::TearDown();
  }
};

struct SaveCase {
  // Used only for the failure trace, so spaces and commas are allowed here.
  const char* name;
  int button;
  int club, award;
  const char* call;
  const char* nameForm;  // regex of the proposed name; S is the 14-digit stamp
  const char* filter;
  // True where the file must hold what the user typed in the editor instead of the stored report.
  bool fromEditor;
};
// A slash in the call becomes an underscore, as "G4/DL1ABC/P" gives "G4_DL1ABC_P". Index 2 is the
// error list, whose name carries neither club nor award code. The ADIF rows all belong to club 0:
// index 10 of club 1 and index 131 of club 7 show that the same numbers elsewhere are saved as
// text.
const SaveCase kSaves[] = {
    {"list, MMPA of KRV", Gadget_SaveResultList, 0, 10, "DL1ABC/P", "DL1ABC_P-MMPA-S\\.adi", "ADIF (*.adi)|*.adi", true},
    {"list, MMPA index of CDG", Gadget_SaveResultList, 1, 10, "DL1ABC", "DL1ABC-C1-AW10-S\\.txt", "Text (*.txt)|*.txt", false},
    {"list, error list", Gadget_SaveResultList, 7, 2, "DL1ABC", "DL1ABC-Error-S\\.txt", "Text (*.txt)|*.txt", false},
    {"list, ordinary award", Gadget_SaveResultList, 8, 57, "G4/DL1ABC/P", "G4_DL1ABC_P-C8-AW57-S\\.txt", "Text (*.txt)|*.txt", false},
    {"results, error list", Gadget_SaveResults, 0, 2, "DL1ABC", "DL1ABC-Error-S\\.txt", "Text (*.txt)|*.txt", false},
    {"results, KRV upload 131", Gadget_SaveResults, 0, 131, "DL1ABC", "DL1ABC-AW131-S\\.adi", "ADIF (*.adi)|*.adi", false},
    {"results, KRV upload 124", Gadget_SaveResults, 0, 124, "DL1ABC", "DL1ABC-AW124-S\\.adi", "ADIF (*.adi)|*.adi", false},
    {"results, 131 of ERC", Gadget_SaveResults, 7, 131, "DL1ABC", "DL1ABC-C7-AW131-S\\.txt", "Text (*.txt)|*.txt", false},
    {"results, club summary", Gadget_SaveResults, 3, 0, "DL1ABC", "DL1ABC-C3-AW0-S\\.txt", "Text (*.txt)|*.txt", false},
};

TEST_F(ResultFileTest, EachButtonProposesItsNameAndWritesItsText) {
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    UserData->RazE = c.call;
    UserData->krvcdg = c.club;
    SetGadgetData(c.button, c.award);
    // The mixed content guards the bytes: both line ends must arrive in the file as CR and LF,
    // neither doubled nor stripped.
    Clubs->AwardPanels[c.club][c.award].Text["0"] = "report\r\nline 2\r\n";
    // A second order of the report, which must not get into the file.
    Clubs->AwardPanels[c.club][c.award].Text["1"] = "grid order";
    SetGadgetText(Gadget_ResultEditor, "edited\nrecords");
    const fs::path file = dir.root / "saved";
    // Longer than any text saved over it, so a handler that failed to truncate would leave a
    // visible tail. The stream is a temporary and is closed at the end of the statement, before
    // the handler opens the file.
    std::ofstream(file) << "an older and much longer content than any of the texts";
    // The answer has to be queued before the handler runs, since the dialog takes it at once.
    Requester_PushFileAnswer(file.string(), 0);
    (c.button == Gadget_SaveResultList ? OnSaveResultList : OnSaveResults)();
    const auto asked = Requester_Asked();
    // Holds on all passes of the loop, so the list may contain only what was asked since the
    // previous pass.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "");
    // Replaces all capital S in the form, so a new row must not use that letter for anything but
    // the stamp.
    const std::string form = std::regex_replace(c.nameForm, std::regex("S"), "[0-9]{14}");
    EXPECT_TRUE(std::regex_match(asked[0].text, std::regex(form))) << asked[0].text;
    EXPECT_EQ(Slurp(file), c.fromEditor ? GetGadgetText(Gadget_ResultEditor) : "report\r\nline 2\r\n");
    // The slash is replaced for the file name only; the user's call has to stay as entered.
    EXPECT_EQ(UserData->RazE, c.call);
  }
}

TEST_F(ResultFileTest, NoClubNoDialogAndAnEmptyReportAnEmptyFile) {
  // No club is chosen: both handlers must return before they index the award table with -1.
  UserData->krvcdg = -1;
  OnSaveResultList();
  OnSaveResults();
  EXPECT_TRUE(Requester_Asked().empty());
  UserData->krvcdg = 2;
  SetGadgetData(Gadget_SaveResultList, 40);
  const fs::path file = dir.root / "empty.txt";
  Requester_PushFileAnswer(file.string(), 0);
  OnSaveResultList();
  // A report without text still creates the file the user asked for.
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(ResultFileTest, AFileThatCannotBeWrittenIsNamedInAMessage) {
  UserData->krvcdg = 0;
  SetGadgetData(Gadget_SaveResults, 40);
  // The parent folder is never created, so opening the file for writing fails.
  const fs::path file = dir.root / "missing-folder" / "x.txt";
  Requester_PushFileAnswer(file.string(), 0);
  OnSaveResults();
  const auto asked = Requester_Asked();
  // First the file dialog, then the message; the assert also protects the access to the second
  // element below.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].kind, "message");
  EXPECT_NE(asked[1].text.find(file.string()), std::string::npos);
}

struct RulesCase {
  const char* name;
  int club;
  const char* language;
  // Link bases by dictionary key, and below them the award's own fragments by language.
  std::vector<std::pair<std::string, std::string>> links;
  std::vector<std::pair<std::string, std::string>> rules;
  const char* link;
};
const RulesCase kRules[] = {
    {"KRV de", 0, "de", {{"ruleskrvde", "https://k/de?a="}, {"ruleskrven", "https://k/en?a="}}, {{"de", "X"}, {"en", "E"}},
     "https://k/de?a=X&lang=de"},
    {"KRV de without fragment", 0, "de", {{"ruleskrven", "https://k/en?a="}}, {{"en", "E"}}, "https://k/en?a=&lang=de"},
    {"KRV ru", 0, "ru", {{"ruleskrvru", "https://k/ru?a="}}, {{"ru", "R"}, {"en", "E"}}, "https://k/ru?a=R"},
    {"KRV fr falls back", 0, "fr", {{"ruleskrven", "https://k/en?a="}}, {{"fr", "F"}, {"en", "E"}}, "https://k/en?a=E"},
    {"CDG de fragment", 1, "de", {{"rulescdg", "https://c/"}}, {{"de", "d.html"}, {"en", "e.html"}}, "https://c/d.html"},
    {"CDG de missing", 1, "de", {{"rulescdg", "https://c/"}}, {{"en", "e.html"}}, "https://c/e.html"},
    {"CDG without link", 1, "en", {}, {{"en", "https://c/e.html"}}, "https://c/e.html"},
    {"NDG always en", 2, "de", {{"rulesndg", "https://n/"}}, {{"de", "d"}, {"en", "e"}}, "https://n/e"},
    {"BCS none", 3, "en", {{"rulesbcs", "https://b/"}}, {{"en", "e"}}, ""},
    {"30MDG always en", 5, "de", {{"rules30mdg", "https://t/"}}, {{"de", "d"}, {"en", "e"}}, "https://t/e"},
    {"FT8DMC blank", 6, "en", {{"rulesft8dmc", "https://ft8dmc.example/rules"}}, {{"en", " "}}, "https://ft8dmc.example/rules"},
    {"FT8DMC cut to 18", 6, "en", {{"rulesft8dmc", "https://ft8dmc.example/rules"}}, {{"en", "x.html"}}, "https://ft8dmc.exax.html"},
    {"FT8DMC no fragment", 6, "en", {{"rulesft8dmc", "https://ft8dmc.example/rules"}}, {}, "https://ft8dmc.exa"},
    {"FT8DMC short link", 6, "en", {{"rulesft8dmc", "https://f/"}}, {{"en", "x"}}, "https://f/x"},
    {"ERC language", 7, "ru", {{"ruleserc", "https://e/"}}, {{"ru", "r"}, {"en", "e"}}, "https://e/r"},
    {"FT4DMC language", 9, "de", {{"rulesft4dmc", "https://4/"}}, {{"en", "e"}}, "https://4/e"},
};

TEST_F(ResultFileTest, RulesLinkOfEveryClub) {
  for (const RulesCase& c : kRules) {
    SCOPED_TRACE(c.name);
    // Rows differ in the links they lack, so one left over from the previous row would hide a
    // fallback.
    Dictionaries->Links.clear();
    for (const auto& [k, v] : c.links) Dictionaries->Links[k] = v;
    panel award;
    for (const auto& [k, v] : c.rules) award.Rules[k] = v;
    EXPECT_EQ(AwardRulesLink(c.club, award, c.language), c.link);
  }
}

TEST_F(ResultFileTest, RulesButtonOpensTheShownAwardsPageAndNothingWithoutALink) {
  Dictionaries->Links["rulescdg"] = "https://c/";
  UserData->krvcdg = 1;
  UserData->LanguageID = "en";
  Clubs->AwardPanels[1][33].Rules["en"] = "a33.html";
  // The rules handler takes the award index from the list button, not from its own.
  SetGadgetData(Gadget_SaveResultList, 33);
  OnOpenAwardRules();
  // Club 3 yields an empty link, so the second call must add nothing to the recorded targets.
  UserData->krvcdg = 3;
  OnOpenAwardRules();
  EXPECT_EQ(g_openedTargets, std::vector<std::string>{"https://c/a33.html"});
}

TEST_F(ResultFileTest, AManagerItemOpensTheExactMailLink) {
  Clubs->ClubCodes[7].code = "ERC";
  // The club is stored as the text of its index, "7" for ERC, and supplies the code in the mail's
  // subject.
  auto manager = [](int64_t id, std::string email, std::string club) {
    man m;
    m.mID = id, m.email = std::move(email), m.krvcdg = std::move(club);
    return m;
  };
  // Two managers share id 300 and the first one gets the mail. Id 301 has no address but still
  // opens a mail link, while 302 has no manager and opens nothing: three choices, two targets.
  Clubs->Managers = {manager(300, "first@example.org", "7"), manager(300, "second@example.org", "7"),
                     manager(301, "", "0")};
  Clubs->ClubCodes[0].code = "KRV";
  CreatePopupMenu(PopupMenu_Managers);
  MenuItem(300, "a");
  MenuItem(301, "b");
  MenuItem(302, "c");
  for (int id : {300, 301, 302}) {
    BindMenuEvent(PopupMenu_Managers, id, MailAwardQuestion);
    Gui_ChooseMenuItemForTests(PopupMenu_Managers, id);
  }
  // The chosen items are handled only when the posted events run.
  Settle();
  EXPECT_EQ(g_openedTargets, (std::vector<std::string>{"mailto:first@example.org?subject=[ERC] Award question&body=",
                                                 "mailto:?subject=[KRV] Award question&body="}));
}

}  // namespace
