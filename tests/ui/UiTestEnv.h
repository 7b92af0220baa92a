#pragma once
// Shared set-up of the main-window tests: a private data folder with fresh
// records, the GUI at scale 1 with pinned fonts and palette, language texts
// named after their keys, and a picture of its own colour for every name the
// main window asks for.
#include "TempDataDir.h"

#include "controls/ItemBar.h"
#include "controls/TabBar.h"
#include "controls/WindowAnchors.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/gui/GuiRecords.h"
#include "platform/Process.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "ui/MainWindow.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Language texts every test can rely on: the text of a key is "T:" + key.
inline void SetTexts(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) Dictionaries->LangTexts[k] = "T:" + k;
}

// A 16 x 16 picture filled with one colour, filed under name.
inline int FilePicture(const std::string& name, uint32_t color, int size = 16) {
  const int image = CreateImage(Gui_Any, size, size, ImageDepth_24, color);
  Dictionaries->ImageNumbers[name] = ImageNumber{image, image};
  return image;
}

inline void Settle(int quietMs = 30) {
  for (int idle = 0; idle < quietMs / 5;) idle = WaitWindowEvent(5) == Event_None ? idle + 1 : 0;
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Process runners that start nothing: what the code under test asked to start.
inline std::vector<std::vector<std::string>> g_startedCommands;  // each whole command line
inline bool RecordCommand(const std::vector<std::string>& argv) {
  g_startedCommands.push_back(argv);
  return true;
}
inline std::vector<std::string> g_openedTargets;  // the last argument of each: the file or link to open
inline bool RecordOpenedTarget(const std::vector<std::string>& argv) {
  g_openedTargets.push_back(argv.back());
  return true;
}

struct UiTest : ::testing::Test {
  TempDataDir dir;

  void SetUp() override {
    Gui_ResetForTests();
    Requester_Script(true);
    SetDpiScale(1.0);
    Gui_PinLookForTests();
    dir.Create("ui");
    setenv("XDG_DATA_HOME", (dir.root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.root / "config").c_str(), 1);
    dir.Load(dir.WriteConf("{}"));
    delete GuiMetrics;
    GuiMetrics = CreateGuiMetrics();
    delete Fonts;
    Fonts = CreateFontSet();
    TabBar_Initialize();
    Resize_Init();
    Ui_Hooks = {};
    ProgramState->title = "Trophycheck (64) V";
    ProgramState->SWV = "2.7.32";
    ProgramState->UED = "1700000000";
    UserData->RazE = "DL1ABC";
  }
  void TearDown() override {
    Gui_SpyOnPostedEvents(false);
    Resize_RemoveWindow(Window_Main);
    Ui_Hooks = {};
    Requester_Script(false);
    Gui_ResetForTests();
    SetDpiScale(0);
    dir.Stop();
  }

  // Pictures for every toolbar button, the club logos and the tiles.
  void FilePictures() {
    uint32_t shade = 0x10;
    for (const ToolbarItem& item : ToolbarItems())
      if (item.kind == Toolbar_Button) FilePicture(item.image, RGBA(shade, 0x40, 0x80, 255)), shade += 8;
    for (const char* code : {"krv", "cdg", "ndg", "bcs", "yb6dxc", "30mdg", "ft8dmc", "erc", "agb", "ft4dmc"})
      FilePicture(std::string(code) + "24", RGBA(0x20, 0x90, 0x20, 255), 24);
    for (int club = 0; club < ClubCount; ++club) FilePicture(std::to_string(club), RGBA(0, 0, 10 * club + 100, 255), 150);
    for (int g = Gadget_ClubTileFirst; g < Gadget_ClubTileFirst + ClubCount; ++g) {
      FilePicture("g" + std::to_string(g), RGBA(200, 40, g, 255), 150);
      FilePicture("g" + std::to_string(g) + "grey", RGBA(128, 128, 128, 255), 150);
    }
    for (const char* name : {"Star", "krv16", "cdg16", "ndg16", "bcs16", "yb6dxc16", "ft8dmc16", "erc16", "agb16",
                             "ft4dmc16", "bdm16", "sim3116"})
      FilePicture(name, RGBA(0x30, 0x30, 0xC0, 255));
  }

  // Every club's code, as the member pack gives them.
  static void NameEveryClub() {
    const char* codes[ClubCount] = {"KRV", "CDG", "NDG", "BCS", "YB6DXC", "30MDG", "FT8DMC", "ERC", "AGB", "FT4DMC"};
    for (int c = 0; c < ClubCount; ++c) Clubs->ClubCodes[static_cast<size_t>(c)].code = codes[c];
  }

  int64_t Bar() const { return ProgramState->hTb; }
  ItemBar* BarRecord() const { return IBG_Of(ProgramState->hTb); }
  // A click in the middle of the toolbar button that posts menu id.
  void ClickButton(int menuId) {
    const int number = ToolbarButtonNumber(menuId);
    ASSERT_GE(number, 0);
    int n = 0;
    for (const ItemBarItem& item : BarRecord()->items) {
      if (item.kind != IBG_Button || n++ != number) continue;
      const int canvas = static_cast<int>(IBG_GetAttribute(Bar(), IBG_Canvas));
      const int x = static_cast<int>(item.itemX + item.itemWidth / 2), y = static_cast<int>(item.itemY + item.itemHeight / 2);
      for (int type : {EventType_MouseMove, EventType_LeftButtonDown, EventType_LeftButtonUp})
        Gui_CanvasMouseForTests(canvas, type, x, y);
      return;
    }
  }
  // Button numbers that are disabled now.
  std::vector<int> DisabledButtons() const {
    std::vector<int> out;
    int number = 0;
    for (const ItemBarItem& item : BarRecord()->items) {
      if (item.kind != IBG_Button) continue;
      if (item.itemState & IBG_ItemDisabled) out.push_back(number);
      ++number;
    }
    return out;
  }
};
