// Version record, update record, update window and the verified installer download.
#include "NetFixture.h"
#include "UpdateRecordBytes.h"

#include "controls/WindowAnchors.h"
#include "foundation/DataPackFormat.h"
#include "platform/Process.h"
#include "core/gui/GuiRecords.h"
#include "core/Utilities.h"

#include <cstring>

namespace {

using updaterecord::Bytes;
using updaterecord::Record;

// The texts with multi-byte characters come first, so a reader that counted characters instead of
// bytes would shift the fields behind them.
TEST(UpdateRecord, ReadsEveryFieldAfterNonAsciiTexts) {
  Record r;
  r.name = "Trophäencheck ✓";
  r.version = "2.7.40-ß";
  r.url = "https://example.invalid/setup.exe";
  r.md5 = "0123456789abcdef0123456789abcdef";
  // The length 14 takes in the zero byte at the end: the description is not cut at it but kept as
  // it stands.
  r.description = std::string("{\\rtf1 notes}\0", 14);
  _VERSION_INFO_ vi;
  ASSERT_TRUE(ParseUpdateRecord(Bytes(r), &vi));
  EXPECT_EQ(vi.name, r.name);
  EXPECT_EQ(vi.Version, r.version);
  EXPECT_EQ(vi.URL, r.url);
  EXPECT_EQ(vi.FileSize, r.size);
  EXPECT_EQ(vi.ReleaseDate, r.date);
  EXPECT_EQ(vi.MD5, r.md5);
  EXPECT_EQ(vi.ServerFileName, r.file);
  EXPECT_EQ(vi.InfoLink, "i");
  EXPECT_EQ(vi.Text[2], "c");
  EXPECT_EQ(vi.Number[1], -2);
  EXPECT_EQ(vi.Description, r.description);
}

TEST(UpdateRecord, EndingAfterTheNumbersHasNoDescription) {
  _VERSION_INFO_ vi;
  // Filled beforehand, since a missing description has to clear the old one; Number[2] then shows
  // that reading got as far as the numbers.
  vi.Description = "old";
  ASSERT_TRUE(ParseUpdateRecord(Bytes(Record{}), &vi));
  EXPECT_TRUE(vi.Description.empty());
  EXPECT_EQ(vi.Number[2], 3);
}

TEST(UpdateRecord, HostileBytesAreRefusedAndLeaveTheRecord) {
  const std::string full = Bytes(Record{});
  _VERSION_INFO_ vi;
  vi.Version = "kept";
  // A Record without description ends right behind its numbers, so each shorter prefix, from 0
  // bytes to one less than the whole, lacks part of a required field.
  for (size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(ParseUpdateRecord(full.substr(0, n), &vi)) << n;
  EXPECT_FALSE(ParseUpdateRecord(Bytes(Record{}, 0x6F3BC31B), &vi));
  EXPECT_FALSE(ParseUpdateRecord("<html><body>404</body></html>", &vi));
  // A right start followed by 5000 bytes with no zero byte: the search for the end of a text has
  // to stop at the end of the data.
  std::string noTerminators(4, '\0');
  uint32_t magic = UpdateRecordMagic;
  std::memcpy(noTerminators.data(), &magic, 4);
  EXPECT_FALSE(ParseUpdateRecord(noTerminators + std::string(5000, 'A'), &vi));
  // Every refusal above leaves vi alone, so a bad answer cannot wipe or half fill the values in
  // use.
  EXPECT_EQ(vi.Version, "kept");
}

// Adds a process runner that records command lines instead of starting anything, so the tests can
// show that an update starts no program. The window's buttons are driven through the event queue
// by Click.
class Versions : public NetTest {
 protected:
  std::vector<std::vector<std::string>> started;
  // The runner lambda captures nothing and reaches the current test through this pointer, which is
  // set before the runner.
  static Versions* self;

  void SetUp() override {
    NetTest::SetUp();
    if (!GuiMetrics) GuiMetrics = CreateGuiMetrics();
    self = this;
    Process_SetRunner([](const std::vector<std::string>& argv) {
      self->started.push_back(argv);
      return true;
    });
    // Quit is shared through Paths, so it is reset for the tests which check that an installer
    // download leaves it at 0.
    Paths->Quit = 0;
  }
  void TearDown() override {
    // Taken out first, since the lambda writes into started, which ends with the test.
    Process_SetRunner(nullptr);
    NetTest::TearDown();
  }

  void PutVersionRecord(const nlohmann::json& doc) const { srv.Put("/download/reri.json", doc.dump()); }
  int CountRequests(const std::string& line) const {
    auto r = Requests();
    return static_cast<int>(std::count(r.begin(), r.end(), line));
  }
  // Clicks a gadget of the update window and handles every event that follows.
  static void Click(int64_t gadget, std::vector<int>* kinds = nullptr) {
    PostEvent(Event_Gadget, Window_Update, static_cast<int>(gadget), EventType_LeftClick);
    // Runs until the queue is empty; the cap of 100 keeps events that post new events from looping
    // without end.
    for (int i = 0, kind; i < 100 && (kind = WindowEvent()) != Event_None; ++i)
      if (kinds) kinds->push_back(kind);
  }
  // An installer on the stand-in and a record that names it.
  Record Installer(const std::string& bytes = std::string(5000, 'I')) const {
    srv.Put("/files/tc-setup-2.7.40.exe", bytes);
    Record r;
    r.url = srv.Url("/files/tc-setup-2.7.40.exe");
    // The digest is worked out from the bytes that are served, so the check succeeds unless a rule
    // changes the answer or a test changes the digest.
    r.md5 = zBin_MemoryMD5(bytes.data(), bytes.size());
    r.size = static_cast<int64_t>(bytes.size());
    return r;
  }
};
Versions* Versions::self = nullptr;

TEST_F(Versions, RecordDecidesWhetherTheUpdateStepRuns) {
  srv.Put("/download/trck64.dat", Bytes(Installer()));
  // The running version is 2.7.32, and a difference in either direction counts: 2.7.31 gives 2 as
  // 2.7.40 does. A manVer of -1 switches the step off even for a newer version. Values of the
  // wrong type count as absent: awdnInt 19 without quotes gives an empty text, and manVer in
  // quotes gives 0.
  struct Case {
    const char* name;
    nlohmann::json doc;
    int result;
    bool updateFetched;
    const char* manVerInt;
    const char* awardInt;
  } cases[] = {
      {"switched off", {{"manVer", -1}, {"trckSWV_win", "2.7.40"}, {"awdnInt", "17"}}, 0, false, "-1", "17"},
      {"same version", {{"manVer", 3}, {"trckSWV_win", "2.7.32"}, {"awdnInt", "18"}}, 0, false, "3", "18"},
      {"pack version as a number", {{"manVer", -1}, {"awdnInt", 19}}, 0, false, "-1", ""},
      {"manVer of the wrong type", {{"manVer", "-1"}, {"trckSWV_win", "2.7.32"}}, 0, false, "0", ""},
      {"older version offered", {{"manVer", 0}, {"trckSWV_win", "2.7.31"}}, 2, true, "0", ""},
      {"no manVer", {{"trckSWV_win", "2.7.40"}, {"awdnInt", "20"}}, 2, true, "0", "20"},
  };
  for (const auto& c : cases) {
    if (IsWindow(Window_Update)) CloseWindow(Window_Update);
    srv.ClearRequests();
    PutVersionRecord(c.doc);
    EXPECT_EQ(CheckServerVersions(), c.result) << c.name;
    EXPECT_EQ(CountRequests("GET /download/trck64.dat"), c.updateFetched ? 1 : 0) << c.name;
    EXPECT_EQ(ProgramState->manVerInt, c.manVerInt) << c.name;
    EXPECT_EQ(ProgramState->AwardInt, c.awardInt) << c.name;
    EXPECT_EQ(GetGadgetText(Gadget_SplashText), "") << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
  EXPECT_EQ(ProgramState->VI.Version, "2.7.40");
  EXPECT_EQ(ProgramState->SWVInt, "2.7.40");
}

TEST_F(Versions, UnusableRecordShowsTheFailureAndKeepsTheValues) {
  const std::string failure = "winerror|msgnoinet\nmsgnoserver\nmsgcrc322|48";
  struct Case {
    const char* name;
    // The second body is valid JSON, yet the html tag in it is enough to refuse it.
    nlohmann::json rule;
  } cases[] = {{"html page", {{"html", true}}},
               {"html with status 200 in a JSON-looking body", {{"body", "{\"x\":\"<html\"}"}}},
               {"not JSON", {{"body", "manVer=1"}}},
               {"JSON but no object", {{"body", "[1,2]"}}},
               {"missing", {{"status", 404}, {"body", "Not Found"}}},
               {"truncated", {{"truncate", 5}}}};
  // A usable record lies under the rules: its 1 in AwardInt would show that a faulty answer had
  // been taken over.
  PutVersionRecord({{"manVer", -1}, {"awdnInt", "1"}});
  for (const auto& c : cases) {
    ProgramState->AwardInt = "keep";
    ProgramState->manVerInt = "-1";
    srv.Script({{"/download/reri.json", c.rule}});
    EXPECT_EQ(CheckServerVersions(), 0) << c.name;
    EXPECT_EQ(ProgramState->AwardInt, "keep") << c.name;
    // One message for each case: Messages() gives those added since it was last called.
    EXPECT_EQ(Messages(), std::vector<std::string>{failure}) << c.name;
  }
  // No server at all: the transfer fails, the body is empty and the same message follows.
  SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", {"127.0.0.1:1"}}}));
  EXPECT_EQ(CheckServerVersions(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{failure});
}

TEST_F(Versions, UpdateRecordProblemsShowTheInfoMessage) {
  const std::string info = "wininfo|msgupok|64";
  // DownloadProgramUpdate is called directly here, so the test sets the values that
  // CheckServerVersions would have left behind.
  ProgramState->manVerInt = "0";
  ProgramState->SWVInt = "2.7.40";
  Record same = Installer();
  same.version = "2.7.32";
  struct Case {
    const char* name;
    std::string body;
    nlohmann::json rule;
    // A record that parses but names the running version empties VI; an answer that cannot be read
    // leaves VI as it was.
    const char* viVersion;
  } cases[] = {{"names the running version", Bytes(same), nullptr, ""},
               {"error page", Bytes(Installer()), {{"html", true}}, "previous"},
               {"missing", "", {{"status", 404}}, "previous"},
               {"cut inside a field", Bytes(Installer()).substr(0, 30), nullptr, "previous"}};
  for (const auto& c : cases) {
    ProgramState->VI = _VERSION_INFO_{};
    ProgramState->VI.Version = "previous";
    srv.Put("/download/trck64.dat", c.body);
    // A null rule stands for none; the empty object then clears the rule of the case before.
    srv.Script(c.rule.is_null() ? nlohmann::json::object() : nlohmann::json{{"/download/trck64.dat", c.rule}});
    EXPECT_EQ(DownloadProgramUpdate(), 0) << c.name;
    EXPECT_EQ(ProgramState->VI.Version, c.viVersion) << c.name;
    EXPECT_FALSE(IsWindow(Window_Update)) << c.name;
    EXPECT_EQ(Messages(), std::vector<std::string>{info}) << c.name;
  }
}

TEST_F(Versions, UpdateWindowShowsTheRecordAndIsReusedOnRefresh) {
  CloseWindow(Window_Main);  // start-up: no main window yet
  Record r = Installer();
  // 1536 / 1024 = 1.5, shown below as 1.50 KiB; a size of 0 is shown as a bare 0.
  r.size = 1536;
  r.date = 1733000000;
  r.description = std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b New:\\b0\\par fixed caf\\'e9}") + '\0';
  ASSERT_TRUE(ParseUpdateRecord(Bytes(r), &ProgramState->VI));
  OpenUpdateWindow(Window_Main);
  // A copy, not a reference, so the ids of the first opening can be compared with those after the
  // second.
  const _HELPER_GLOBALS_ first = ProgramState->VI_HELP;
  ASSERT_TRUE(IsWindow(Window_Update));
  // With no main window the update window is built but stays hidden; once the main window exists,
  // the second call shows it.
  EXPECT_TRUE(IsWindowHidden(Window_Update));
  EXPECT_EQ(WindowWidth(Window_Update), 350);
  EXPECT_EQ(first.WindowID, Window_Update);
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[4])), "2.7.40");
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[5])), FormatDate("%dd.%mm.%yyyy %hh:%ii", 1733000000));
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[6])), "1.50 KiB");
  // RTF becomes plain text: the font table and \b are dropped, \par turns into a line break and
  // \'e9 into é.
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[7])), "New:\nfixed café");

  // A second update command: same gadgets, new values, shown over the main window.
  OpenWindow(Window_Main, 0, 0, 600, 400, "main");
  ProgramState->VI.Version = "2.7.41";
  ProgramState->VI.FileSize = 0;
  DisableGadget(static_cast<int>(first.Button_Load), true);
  OpenUpdateWindow(Window_Main);
  EXPECT_EQ(ProgramState->VI_HELP.Gadget, first.Gadget);
  EXPECT_EQ(ProgramState->VI_HELP.Button_Load, first.Button_Load);
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[4])), "2.7.41");
  EXPECT_EQ(GetGadgetText(static_cast<int>(first.Gadget[6])), "0");
  EXPECT_FALSE(IsGadgetDisabled(static_cast<int>(first.Button_Load)));
  EXPECT_FALSE(IsWindowHidden(Window_Update));
}

// Each label's text fits its width, whichever label is the longest in the language.
TEST_F(Versions, EveryLabelOfTheWindowShowsItsWholeText) {
  ASSERT_TRUE(ParseUpdateRecord(Bytes(Installer()), &ProgramState->VI));
  // File size is the longest of these three, so a width taken from the first label would cut it.
  Dictionaries->LangTexts["[update]_lblver"] = "Version";
  Dictionaries->LangTexts["[update]_lbldate"] = "Date";
  Dictionaries->LangTexts["[update]_lblfile"] = "File size";
  OpenUpdateWindow(Window_Main);
  const _HELPER_GLOBALS_& h = ProgramState->VI_HELP;
  for (int i = 0; i < 4; ++i) {
    const int label = static_cast<int>(h.Gadget[i]);
    EXPECT_LE(GadgetWidth(label, GadgetSize_Required), GadgetWidth(label)) << GetGadgetText(label);
  }
  // The value fields start right of the labels.
  for (int i = 0; i < 3; ++i)
    EXPECT_GE(GadgetX(static_cast<int>(h.Gadget[4 + i])), GadgetX(static_cast<int>(h.Gadget[i])) + GadgetWidth(static_cast<int>(h.Gadget[i])));
}

TEST_F(Versions, LanguageChangeRelabelsTheWindow) {
  ASSERT_TRUE(ParseUpdateRecord(Bytes(Installer()), &ProgramState->VI));
  Dictionaries->LangTexts["[windows]_win14title"] = "Update";
  Dictionaries->LangTexts["[update]_lblver"] = "Version";
  OpenUpdateWindow(Window_Main);
  EXPECT_EQ(GetWindowTitle(Window_Update), "Update");
  // The next OpenUpdateWindow has to read the texts again for a window that is already open,
  // title, labels and buttons alike.
  Dictionaries->LangTexts["[windows]_win14title"] = "Aktualisierung";
  Dictionaries->LangTexts["[update]_lblver"] = "Fassung";
  Dictionaries->LangTexts["[buttons]_close"] = "Schließen";
  OpenUpdateWindow(Window_Main);
  EXPECT_EQ(GetWindowTitle(Window_Update), "Aktualisierung");
  // The window adds the colon to the label; the text in the dictionary and the button go without.
  EXPECT_EQ(GetGadgetText(static_cast<int>(ProgramState->VI_HELP.Gadget[0])), "Fassung:");
  EXPECT_EQ(GetGadgetText(static_cast<int>(ProgramState->VI_HELP.Button_Close)), "Schließen");
}

// Made larger, the window keeps its buttons at the bottom corners and lets the
// release notes take the room.
TEST_F(Versions, UpdateWindowFollowsItsSize) {
  Resize_Init();  // as at start-up: the size handler bound
  ASSERT_TRUE(ParseUpdateRecord(Bytes(Installer()), &ProgramState->VI));
  OpenUpdateWindow(Window_Main);
  const _HELPER_GLOBALS_& h = ProgramState->VI_HELP;
  const int load = static_cast<int>(h.Button_Load), close = static_cast<int>(h.Button_Close),
            notes = static_cast<int>(h.Gadget[7]);
  const int w = WindowWidth(Window_Update), hgt = WindowHeight(Window_Update);
  const int loadX = GadgetX(load), closeX = GadgetX(close), buttonY = GadgetY(close);
  const int notesW = GadgetWidth(notes), notesH = GadgetHeight(notes);
  ResizeWindow(Window_Update, Gui_Ignore, Gui_Ignore, w + 120, hgt + 80);
  // The queue has to be emptied before measuring, since the gadgets move when the size event is
  // handled.
  for (int i = 0; i < 50 && WindowEvent() != Event_None; ++i) {
  }
  EXPECT_EQ(GadgetX(load), loadX);
  EXPECT_EQ(GadgetX(close), closeX + 120);
  EXPECT_EQ(GadgetY(load), buttonY + 80);
  EXPECT_EQ(GadgetY(close), buttonY + 80);
  EXPECT_EQ(GadgetWidth(notes), notesW + 120);
  EXPECT_EQ(GadgetHeight(notes), notesH + 80);
}

TEST_F(Versions, VerifiedInstallerIsKeptAndNamedButNeverStarted) {
  const std::string bytes(70000, 'S');
  Record r = Installer(bytes);
  r.file = "../../outside/tc-setup.exe";  // only the base name may count
  ASSERT_TRUE(ParseUpdateRecord(Bytes(r), &ProgramState->VI));
  OpenUpdateWindow(Window_Main);
  std::vector<int> kinds;
  // The download runs while Click works off the events, so the result is there when it returns.
  Click(ProgramState->VI_HELP.Button_Load, &kinds);
  const std::string path = VerifiedDownloadPath(r.file);
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "tc-setup.exe");
  // rfind from position 0 tests for a prefix: the file has to lie in TempDir.
  EXPECT_EQ(path.rfind(Paths->TempDir, 0), 0u);
  EXPECT_EQ(standin::ReadFile(path), bytes);
  EXPECT_EQ(Messages(), std::vector<std::string>{"wininfo|The installer has been downloaded and checked. It is kept here:\n" + path +
                                                 "\nIt installs on the system it was made for. On Linux, install the new "
                                                 "release the way you installed this one.|64"});
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(Paths->Quit, 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Event_CloseWindow), 1);  // closed as by its Close button
  // TempDir joined with the folders from the record is resolved as text, to show that nothing was
  // created outside.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Paths->TempDir + "../../outside").lexically_normal()));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"HEAD /files/tc-setup-2.7.40.exe", "GET /files/tc-setup-2.7.40.exe"}));
}

TEST_F(Versions, InstallerThatFailsItsCheckIsNeverStarted) {
  struct Case {
    const char* name;
    nlohmann::json rule;
    // The digest is compared letter for letter: right bytes with the same digest in upper case are
    // refused too.
    bool upperCaseDigest;
  } cases[] = {{"wrong content", {{"body", "tampered"}}, false},
               {"error page", {{"status", 404}}, false},
               {"cut transfer", {{"truncate", 100}}, false},
               {"digest in upper case", nullptr, true}};
  for (const auto& c : cases) {
    Record r = Installer();
    if (c.upperCaseDigest)
      for (char& ch : r.md5) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(ParseUpdateRecord(Bytes(r), &ProgramState->VI));
    srv.Script(c.rule.is_null() ? nlohmann::json::object() : nlohmann::json{{"/files/tc-setup-2.7.40.exe", c.rule}});
    OpenUpdateWindow(Window_Main);
    const int load = static_cast<int>(ProgramState->VI_HELP.Button_Load);
    Click(load);
    EXPECT_TRUE(started.empty()) << c.name;
    EXPECT_EQ(Paths->Quit, 0) << c.name;
    // A failed check leaves the window ready for another try: button enabled, progress at 0 and no
    // file at the final path.
    EXPECT_TRUE(IsWindow(Window_Update)) << c.name;
    EXPECT_FALSE(IsGadgetDisabled(load)) << c.name;
    EXPECT_EQ(GetGadgetState(static_cast<int>(ProgramState->VI_HELP.ProgressBar)), 0) << c.name;
    EXPECT_FALSE(std::filesystem::exists(VerifiedDownloadPath(r.file))) << c.name;
    EXPECT_EQ(Messages(), std::vector<std::string>{"winerror|msgcrc32\nmsgcrc322|304"}) << c.name;
  }
}

TEST_F(Versions, CloseButtonPostsTheWindowsCloseEvent) {
  ASSERT_TRUE(ParseUpdateRecord(Bytes(Installer()), &ProgramState->VI));
  OpenUpdateWindow(Window_Main);
  const int close = static_cast<int>(ProgramState->VI_HELP.Button_Close);
  // This handler runs inside Click. Its checks would be skipped without a word if no event came,
  // which is why the close events are counted as well.
  BindEvent(Event_CloseWindow, [] {
    EXPECT_EQ(EventWindow(), Window_Update);
    EXPECT_EQ(EventGadget(), static_cast<int>(ProgramState->VI_HELP.Button_Close));
  });
  std::vector<int> kinds;
  Click(close, &kinds);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Event_CloseWindow), 1);
  EXPECT_TRUE(started.empty());
}

}  // namespace
