#pragma once
// The two global records that need the GUI toolkit: gadget sizes measured once
// at start-up and the program's fonts. Built by the start-up right before and
// after the data records (core/GlobalRecords.h).

// Required gadget sizes of the running system, in logical pixels.
struct GuiMetricsRecord {
  int ComboHeight = 0;
  int TextHeight = 0;
  int StringHeight = 0;
  int ButtonHeight = 0;
  int CheckBoxHeight = 0;
  int HyperLinkHeight = 0;
  int OptionHeight = 0;
  int ScrollBarWidth = 0;
  // Vertical shifts that put a label or field level with its neighbour.
  int CheckBoxTextOffset = 0;
  int ComboTextOffset = 0;
  int StringTextOffset = 0;
  int HyperLinkTextOffset = 0;
  int ButtonTextOffset = 0;
  int ButtonStringOffset = 0;
};

// Font numbers (0: not loaded). Missing faces are replaced by the platform's substitutes.
struct FontSet {
  int Small = 0;      // "Ubuntu" 8
  int Heading = 0;    // "Ubuntu" 18 bold: About and main window headings
  int Bold = 0;       // "Ubuntu" 10 bold: About and main window; the tree control's font
  int Regular = 0;    // "Ubuntu" 10: About window
  int Large = 0;      // "Ubuntu" 12 bold: About window
  int Bold2 = 0;      // "Ubuntu" 10 bold: About window
  int Mono = 0;       // "Ubuntu Mono" 11: the result editor
};

extern GuiMetricsRecord* GuiMetrics;
extern FontSet* Fonts;
// Display scale factor (horizontal logical DPI / 96), fixed at start-up.
extern float DisplayScale;

// Measures the metrics with a hidden sample window 0 (closed again afterwards).
GuiMetricsRecord* CreateGuiMetrics();
FontSet* CreateFontSet();
// ceil(difference / 2): 0.5 gives 1, -0.5 gives 0.
int HalfUp(int difference);
// The one way the program creates combo boxes.
int CreateComboBox(int gadget, int x, int y, int width, int height, int flags);
// Horizontal logical DPI / 96, 1.0 when the system reports nothing.
float GetDisplayScale();
