#pragma once
// Canvas-drawn tree control of the statistics and my-awards windows: rows with
// up to two data columns, a header, a scroll bar, a close button and (awards
// mode) the completion filter toggle. Every open tree's record is in
// ProgramState->TVE_trees; each handler finds its tree there by the event's
// gadget or window. Sizes and positions are device pixels of the canvas.
#include "foundation/CrashRecovery.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TreeMode { TreeMode_Statistics = 0, TreeMode_Awards = 1 };
constexpr int64_t TreeFlag_FitColumns = 2;
// Row and cell colour codes (itemDataPtr).
enum RowColour { RowColour_Default = 0, RowColour_Worked = 1, RowColour_Applied = 2, RowColour_NotWorked = 3 };

struct ct_column {
  std::string text;
  int64_t imageId = 0;  // drawn over the cell instead of the text while it is a valid image
  std::string itemDataStr;
  int64_t itemDataPtr = 0;  // the cell's colour code
};

struct ct_entry {
  std::string text;
  int64_t status = 0;  // 1 expanded
  int64_t oddline = 0;
  int64_t imageId = 0;
  std::string itemDataStr;  // awards tree: completion "100.00" ...; class rows: "award|class|status"
  int64_t itemDataPtr = 0;  // colour code
  int64_t selected = 0;
  int64_t x = 0, y = 0;  // where the last drawing put it; -1, -1: not displayed
  int64_t fullfilled = 0;
  ct_entry* parent = nullptr;
  std::vector<ct_column> columns;
  std::vector<std::unique_ptr<ct_entry>> childs;
};
using TreeRows = std::vector<std::unique_ptr<ct_entry>>;

struct ct_header {
  std::string text;
  int64_t position = 0, width = 0, maxWidth = 0;  // maxWidth only grows
  std::string itemDataStr;
  int64_t itemDataPtr = 0;
};

// Colours 0x00BBGGRR.
struct ct_customizing {
  uint32_t foregroundColor, foregroundColorWorked, foregroundColorNotWorked, foregroundColorApplied,
      foregroundColorGradientStart, foregroundColorGradientEnd, backgroundColor, alternatebackgroundColor,
      backgroundColorLevel1, alternatebackgroundColorLevel1, selForegroundColor, selBackgroundColor, lineColor,
      headerForegroundColor, headerBackroundColor;
};

struct ct_main {
  int64_t x = 0, y = 0, width = 0, height = 0;
  int64_t image_collapsed = 0, image_expanded = 0;
  int64_t WindowID = 0, gadgetId = 0, ButtonId = 0, SwitchId = 0;
  int64_t btnWidth = 0, btnWidth1 = 0, vScrollId = 0;
  int64_t mode = 0, scbW = 0, scrollY = 0, flags = 0;
  int64_t treeHeight = 0, treeWidth = 0, lineHeight = 0, lineCount = 0, headerCount = 0;
  ct_customizing customization{};
  std::array<ct_header, 3> header{};
  TreeRows childs;
};

// ---------------------------------------------------------------- records, gadgets, handlers
// headerTexts: up to three captions separated by TAB.
ct_main* TreeViewEx_Create(int window, int x, int y, int width, int height, int64_t flags,
                           const std::string& headerTexts, int mode);
// Appends a row (parent nullptr: top level); text holds the data cells after TABs.
ct_entry* TreeViewEx_AddItem(ct_main* tree, ct_entry* parent, const std::string& text, const std::string& itemDataStr,
                             int64_t oddline, int64_t itemDataPtr, int64_t fullfilled, int64_t imageId);
void TreeViewEx_FreeImages(TreeRows& entries);
// The tree of an open window filled anew where it stands: its rows go (with
// the progress images of an awards tree), fill adds the new ones, the view goes
// to the top and the tree and its window fit the new rows. Without such a tree
// nothing happens.
void TreeViewEx_Refill(int window, const std::function<void(ct_main*)>& fill);
void TreeViewEx_ClearSelection(TreeRows& entries);
void TreeViewEx_ResetChildPositions(TreeRows& entries);
// The tree of a window, nullptr when it has none.
ct_main* TreeViewEx_OfWindow(int window);
// A device length or position of the canvas in gadget units.
int TreeViewEx_Logical(int64_t device);
void TreeViewEx_OnClose();          // close button
void TreeViewEx_OnGadgetEvent();    // scroll bar
void TreeViewEx_OnSizeWindow();     // size event of windows 5 and 9
void TreeViewEx_OnWindowClosed();   // close event of a tree's window: its record goes
// The record of a window's tree goes (the window is closed without its close
// event). A new tree on a window replaces the record of the one before.
void TreeViewEx_ForgetWindow(int window);
// A tree's window closes with the tree's record and its size handler.
void TreeViewEx_CloseWindow(int window);
void TreeViewEx_OnFilterButton();   // awards mode: the completion toggle
// The one tip shown for any tree: text, with title above it when not empty;
// once shown it stays TreeViewEx_TipLifetimeMs at the most.
constexpr int TreeViewEx_TipLifetimeMs = 5000;
void TreeViewEx_ShowTooltip(ct_main* tree, const std::string& text, const std::string& title, int icon);

// ---------------------------------------------------------------- drawing and lookups
// Full repaint; relayout 1 also resizes canvas, scroll bar, buttons and window (fit mode).
void TreeViewEx_Redraw(ct_main* tree, int relayout);
// A w x h progress picture (caller owns it); 0 when it cannot be made.
int TreeViewEx_MakeProgressImage(ct_main* tree, int w, int h, double percent, int64_t oddline);
ct_entry* TreeViewEx_WalkRows(ct_main* tree, TreeRows& entries, int64_t mouseX, int64_t mouseY);
ct_entry* TreeViewEx_FindRow(ct_main* tree, TreeRows& entries, int64_t mouseX, int64_t mouseY);
// When the canvas cannot be drawn on: the settings get "TVE" 1, the program starts
// anew through the platform's process layer and this process ends (tests replace the end).
extern void (*TreeViewEx_EndProcess)();

// ---------------------------------------------------------------- interaction
void TreeViewEx_OnCanvasEvent();

// Names the tree control as the running module while its code runs (a fault
// there turns the control off for later runs) and gives the name back after.
struct TreeFaultScope {
  const char* module = FaultContext.module.load();
  const char* file = FaultContext.file.load();
  int line = FaultContext.line.load();
  TreeFaultScope() { TC_FAULT_HERE("TreeViewEx"); }
  ~TreeFaultScope() { FaultContext_Set(module, file, line); }
};
