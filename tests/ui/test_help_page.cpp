// The help page: the chosen topic's text, byte for byte, in a private file of
// the temporary folder, handed to the opener (recorded here instead of run).
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "platform/Process.h"
#include "ui/HelpPage.h"

#include "UiTestEnv.h"
#include "UiTestHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct HelpPageTest : ::testing::Test {
  UiTestHome home;
  void SetUp() override {
    home.StartUi();
    g_startedCommands.clear();
    Process_SetRunner(RecordCommand);
    Clubs->HelpMenu = {{Menu_HelpFirst, "First", "<h1>Grüße aus Wien</h1>\r\n<p>73</p>"},
                       {Menu_HelpFirst + 1, "Empty", ""}};
    OpenWindow(Window_Main, 0, 0, 300, 200, "main");
    CreatePopupMenu(PopupMenu_Help);
    MenuItem(Menu_HelpFirst, "First");
    MenuItem(Menu_HelpFirst + 1, "Empty");
    MenuItem(Menu_HelpFirst + 2, "Gone");  // no entry behind it
    for (int id = Menu_HelpFirst; id <= Menu_HelpFirst + 2; ++id) BindMenuEvent(PopupMenu_Help, id, ShowHelpPage);
  }
  void TearDown() override {
    Process_SetRunner(nullptr);
    home.StopUi();
  }
  // Chooses the item and returns the file the opener got.
  static std::string Choose(int id) {
    const size_t before = g_startedCommands.size();
    Gui_ChooseMenuItemForTests(PopupMenu_Help, id);
    Gui_PumpUntil([&] { return g_startedCommands.size() > before; });
    if (g_startedCommands.size() == before) return "";
    const std::vector<std::string>& argv = g_startedCommands.back();
    EXPECT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], "xdg-open");
    return argv.back();
  }
};

TEST_F(HelpPageTest, TopicTextsAsTheyStand) {
  struct Case {
    const char* name;
    int id;
    std::string bytes;
  } cases[] = {
      {"UTF-8 without a byte-order mark", Menu_HelpFirst, "<h1>Gr\xC3\xBC\xC3\x9F" "e aus Wien</h1>\r\n<p>73</p>"},
      {"an empty text gives an empty page", Menu_HelpFirst + 1, ""},
      {"an item without an entry gives an empty page", Menu_HelpFirst + 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Choose(c.id);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(ReadText(file), c.bytes);
  }
}

TEST_F(HelpPageTest, PrivateUniqueFileAndOnlyTheLastStays) {
  const std::string first = Choose(Menu_HelpFirst);
  ASSERT_FALSE(first.empty());
  const std::filesystem::path path(first);
  EXPECT_EQ(path.parent_path(), home.root / "temp");
  EXPECT_EQ(path.extension(), ".html");
  struct stat st {};
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A second topic: a new name, the first page's file is gone.
  const std::string second = Choose(Menu_HelpFirst + 1);
  EXPECT_NE(second, first);
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(LastHelpPageFile(), second);
}

// A file planted under the old fixed name is neither followed nor overwritten.
TEST_F(HelpPageTest, FixedNameIsNeverUsed) {
  const std::string planted = (home.root / "temp" / "temp_trck.html").string();
  WriteText(planted, "planted");
  const std::string file = Choose(Menu_HelpFirst);
  EXPECT_NE(file, planted);
  EXPECT_EQ(ReadText(planted), "planted");
}

// Without a temporary folder nothing is written and nothing is opened.
TEST_F(HelpPageTest, NoFileNoOpener) {
  Paths->TempDir = (home.root / "missing" / "").string();
  Gui_ChooseMenuItemForTests(PopupMenu_Help, Menu_HelpFirst);
  Gui_PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(g_startedCommands.empty());
}

}  // namespace
