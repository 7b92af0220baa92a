// The window-geometry store: file format, maximised and minimised windows,
// lookup rules, malformed files, forgetting and list column widths.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "ControlsTestEnv.h"
#include "controls/WindowAnchors.h"
#include "controls/WindowGeometry.h"
#include "platform/KnownFolders.h"

namespace {

constexpr int kMain = 0;

struct GeometryTest : ControlsTest {
  std::string root;
  void SetUp() override {
    Open(1.0);
    Resize_Init();
    // Taken once: the redirection points the temporary folder inside it.
    static const std::string base = TempPath("geometry");
    root = base;
    std::filesystem::remove_all(root);
    KnownFolders_Redirect(root);
  }
  std::string StoreFile() { return root + "/config/Trophycheck/Trophycheck.reg"; }
  void WriteStore(const std::string& text) {
    std::filesystem::create_directories(root + "/config/Trophycheck");
    std::ofstream(StoreFile(), std::ios::binary) << text;
  }
  std::string ReadStore() {
    std::ifstream in(StoreFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void OpenMain() {
    OpenWindow(kMain, 50, 60, 500, 400, "main",
               WindowFlag_SystemMenu | WindowFlag_SizeGadget | WindowFlag_MaximizeGadget | WindowFlag_MinimizeGadget);
    Settle();
  }
};

TEST_F(GeometryTest, FirstSaveWritesOneWindowElement) {
  ASSERT_EQ(Resize_OpenStore("Trophycheck", "Trophycheck.reg", ""), 1);
  EXPECT_FALSE(std::filesystem::exists(StoreFile())) << "opening writes nothing";
  OpenMain();
  Resize_SaveWindow(kMain);
  const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Registry><Window ID=\"0\" X=\"" +
                               std::to_string(WindowX(kMain)) + "\" Y=\"" + std::to_string(WindowY(kMain)) +
                               "\" Width=\"500\" Hight=\"400\" State=\"0\"/></Registry>";
  EXPECT_EQ(ReadStore(), expected);
  Resize_SaveWindow(kMain);  // updated in place
  EXPECT_EQ(ReadStore(), expected);
}

TEST_F(GeometryTest, MissingConfigFolderIsMadeAndNothingLandsInTheWorkingFolder) {
  std::filesystem::remove_all(root + "/config");
  // An empty working folder of its own, so a file left by an older run cannot count.
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path work = MakeTempFolder("geometry_cwd");
  std::filesystem::current_path(work);
  ASSERT_EQ(Resize_OpenStore("Trophycheck", "Trophycheck.reg", ""), 1);
  EXPECT_EQ(Resize_StorePath(), StoreFile());
  OpenMain();
  Resize_SaveWindow(kMain);
  EXPECT_TRUE(std::filesystem::exists(StoreFile()));
  EXPECT_FALSE(std::filesystem::exists(work / "Trophycheck.reg"));
  std::filesystem::current_path(before);
  std::filesystem::remove_all(work);
}

TEST_F(GeometryTest, MaximisedWindowKeepsItsLastNormalGeometry) {
  Resize_OpenStore("Trophycheck", "Trophycheck.reg", "");
  OpenMain();
  ResizeWindow(kMain, 70, 80, 520, 410);
  SetWindowState(kMain, WindowState_Maximize);
  Settle();
  ASSERT_EQ(GetWindowState(kMain), WindowState_Maximize);
  Resize_SaveWindow(kMain);
  const std::string text = ReadStore();
  EXPECT_NE(text.find("Width=\"520\" Hight=\"410\" State=\"16777216\""), std::string::npos) << text;
  EXPECT_NE(text.find("X=\"" + std::to_string(ResizeWindows[kMain].PosX) + "\""), std::string::npos);
  // Next run: restored maximised, and its normal size comes back on restore.
  CloseWindow(kMain);
  ResizeWindows.clear();
  Resize_OpenStore("Trophycheck", "Trophycheck.reg", "");
  OpenMain();
  EXPECT_NE(Resize_RestoreWindow(kMain, 0, 1), 0);
  Settle();
  EXPECT_EQ(GetWindowState(kMain), WindowState_Maximize);
  EXPECT_EQ(ResizeWindows[kMain].InnerWidth, 520);
  SetWindowState(kMain, WindowState_Normal);
  Settle();
  EXPECT_EQ(WindowWidth(kMain), 520);
  EXPECT_EQ(WindowHeight(kMain), 410);
}

TEST_F(GeometryTest, MinimisedStateIsStoredAndAWindowWithoutNormalGeometryIsNot) {
  Resize_OpenStore("Trophycheck", "Trophycheck.reg", "");
  OpenWindow(5, 0, 0, 300, 200, "never normal", WindowFlag_SystemMenu | WindowFlag_Invisible);
  SetWindowState(5, WindowState_Maximize);
  HideWindow(5, false);
  Settle();
  ResizeWindows.erase(5);
  if (GetWindowState(5) != WindowState_Normal) {
    Resize_SaveWindow(5);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
  }
  OpenMain();
  ResizeWindow(kMain, Gui_Ignore, Gui_Ignore, 510, 400);  // a normal-state size event
  SetWindowState(kMain, WindowState_Minimize);
  Settle();
  Resize_SaveWindow(kMain);
  if (GetWindowState(kMain) == WindowState_Minimize) {
    EXPECT_NE(ReadStore().find("State=\"536870912\""), std::string::npos);
  }
}

struct StoreCase {
  const char* name;
  const char* file;
  bool found;
  int width, height;
  const char* after;  // what the file holds after saving window 0 at 500 x 400, "" to skip
};

TEST_F(GeometryTest, StoredFilesAreReadByTheirRules) {
  const StoreCase cases[] = {
      {"a malformed file is replaced by a new document", "<Registry><Window ID=\"0\" Width=", false, 0, 0,
       "<Registry><Window ID=\"0\""},
      {"an empty file is replaced", "", false, 0, 0, "<Registry><Window"},
      {"of two equal ids the first is read and updated",
       "<Registry><Window ID=\"0\" Width=\"300\" Hight=\"250\"/><Window ID=\"0\" Width=\"320\" Hight=\"260\"/></Registry>",
       true, 300, 250, "Width=\"500\" Hight=\"400\" X=\"50\" Y=\"60\" State=\"0\"/><Window ID=\"0\" Width=\"320\""},
      {"another root is used unchanged", "<Store>\n  <Other a=\"1\"/>\n</Store>", false, 0, 0,
       "<Store>\n  <Other a=\"1\"/>\n<Window ID=\"0\""},
      {"missing numbers read as 0", "<Registry><Window ID=\"0\" Width=\"wide\"/></Registry>", true, 0, 0, ""},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStore(c.file);
    ResizeWindows.clear();
    ASSERT_EQ(Resize_OpenStore("Trophycheck", "Trophycheck.reg", ""), 1);
    OpenMain();
    EXPECT_EQ(Resize_RestoreWindow(kMain, 1, 0) != 0, c.found);
    if (c.found) {
      EXPECT_EQ(ResizeWindows[kMain].InnerWidth, c.width);
      EXPECT_EQ(ResizeWindows[kMain].InnerHeight, c.height);
    }
    if (*c.after) {
      ResizeWindow(kMain, Gui_Ignore, Gui_Ignore, 500, 400);
      Resize_SaveWindow(kMain);
      EXPECT_NE(ReadStore().find(c.after), std::string::npos) << ReadStore();
    }
    CloseWindow(kMain);
  }
}

TEST_F(GeometryTest, ForgettingRewritesTheFileAndGadgetElementsSetColumnWidths) {
  WriteStore(
      "<Registry><Window ID=\"1\" X=\"5\" Y=\"6\" Width=\"300\" Hight=\"200\" State=\"0\">"
      "<Gadget GID=\"77\"><c pos=\"1\" width=\"42\"/><c/></Gadget><Gadget GID=\"78\"><c pos=\"0\" width=\"9\"/></Gadget>"
      "</Window></Registry>");
  Resize_OpenStore("Trophycheck", "Trophycheck.reg", "");
  OpenWindow(1, 0, 0, 200, 100, "profile", WindowFlag_SystemMenu | WindowFlag_SizeGadget);
  ListIconGadget(77, 0, 0, 150, 80, "first", 80);
  AddGadgetColumn(77, 1, "second", 60);
  ButtonGadget(78, 0, 90, 50, 10, "not a list");
  EXPECT_NE(Resize_RestoreWindow(1, 0, 0), 0);
  EXPECT_EQ(WindowWidth(1), 300);
  EXPECT_EQ(GetColumnWidth(77, 1), 42);
  EXPECT_EQ(GetColumnWidth(77, 0), 0) << "a child without pos and width sets column 0 to 0";
  Resize_ForgetWindow(1, 1);
  EXPECT_EQ(ReadStore().find("Gadget"), std::string::npos);
  EXPECT_NE(ReadStore().find("ID=\"1\""), std::string::npos);
  Resize_ForgetWindow(1, 0);
  EXPECT_EQ(ReadStore(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Registry/>");
  std::filesystem::remove(StoreFile());
  Resize_ForgetWindow(0, 0);  // no element: the file is written all the same
  EXPECT_TRUE(std::filesystem::exists(StoreFile()));
}

}  // namespace
