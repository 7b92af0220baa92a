/*
 * Measures the toolkit's gadgets and loads the fonts into two heap records that other code reads
 * through global pointers. CreateGuiMetrics creates sample gadgets in an invisible window, asks
 * for their required sizes and derives the alignment offsets with HalfUp. The create functions
 * return their records without setting the globals.
 */
#include "core/gui/GuiRecords.h"

#include "platform/gui/Gui.h"
#include "core/Constants.h"

GuiMetricsRecord* GuiMetrics = nullptr;
FontSet* Fonts = nullptr;
float DisplayScale = 1.0f;

// Integer division drops the fraction, so the two signs need different forms to round up: 3 gives
// 2 and -3 gives -1.
int HalfUp(int difference) { return difference >= 0 ? (difference + 1) / 2 : -((-difference) / 2); }

int CreateComboBox(int gadget, int x, int y, int width, int height, int flags) {
  return ComboBoxGadget(gadget, x, y, width, height, flags);
}

float GetDisplayScale() {
  static float cache = 0.0f;
  if (cache == 0.0f) {
    // Set before asking, so a system that reports nothing is also remembered as 1.0 and not asked
    // again; 0 marks "not yet asked".
    cache = 1.0f;
    const double scale = DpiScale();
    if (scale > 0.0) cache = static_cast<float>(scale);
  }
  return cache;
}

GuiMetricsRecord* CreateGuiMetrics() {
  auto* m = new GuiMetricsRecord();
  // Without the window the record is still returned, with every size and offset 0.
  if (!OpenWindow(Window_Main, 0, 0, 100, 100, "", WindowFlag_Invisible)) return m;
  const char* sample = "\xC3\x9Cgel";
  // A gadget number of 0 means that creation failed, and its height then counts as 0.
  auto required = [](int gadget) { return gadget ? GadgetHeight(gadget, GadgetSize_Required) : 0; };
  m->ComboHeight = required(CreateComboBox(Gui_Any, 0, 0, 0, 0, 0));
  m->TextHeight = required(TextGadget(Gui_Any, 0, 0, 0, 0, sample));
  m->StringHeight = required(StringGadget(Gui_Any, 0, 0, 0, 0, sample));
  m->ButtonHeight = required(ButtonGadget(Gui_Any, 0, 0, 0, 0, sample));
  m->CheckBoxHeight = required(CheckBoxGadget(Gui_Any, 0, 0, 0, 0, sample));
  m->OptionHeight = required(OptionGadget(Gui_Any, 0, 0, 0, 0, sample));
  const int scrollBar = ScrollBarGadget(Gui_Any, 0, 0, 0, 0, 0, 100, 25, ScrollBarFlag_Vertical);
  m->ScrollBarWidth = scrollBar ? GadgetWidth(scrollBar, GadgetSize_Required) : 0;
  m->HyperLinkHeight = required(HyperLinkGadget(Gui_Any, 0, 0, 0, 0, sample, 0xFF000000));
  // The offsets need all heights measured first. A check box of 20 and a text of 17 give a shift
  // of 2; a taller text gives a shift of 0 or less.
  m->CheckBoxTextOffset = HalfUp(m->CheckBoxHeight - m->TextHeight);
  m->ComboTextOffset = HalfUp(m->ComboHeight - m->TextHeight);
  m->StringTextOffset = HalfUp(m->StringHeight - m->TextHeight);
  m->HyperLinkTextOffset = HalfUp(m->HyperLinkHeight - m->TextHeight);
  m->ButtonTextOffset = HalfUp(m->ButtonHeight - m->TextHeight);
  m->ButtonStringOffset = HalfUp(m->ButtonHeight - m->StringHeight);
  CloseWindow(Window_Main);  // number 0 is free again for the main window
  return m;
}

FontSet* CreateFontSet() {
  auto* f = new FontSet();
  f->Small = LoadFont(Gui_Any, "Ubuntu", 8);
  f->Heading = LoadFont(Gui_Any, "Ubuntu", 18, FontFlag_Bold);
  f->Bold = LoadFont(Gui_Any, "Ubuntu", 10, FontFlag_Bold);
  f->Regular = LoadFont(Gui_Any, "Ubuntu", 10);
  f->Large = LoadFont(Gui_Any, "Ubuntu", 12, FontFlag_Bold);
  f->Bold2 = LoadFont(Gui_Any, "Ubuntu", 10, FontFlag_Bold);
  f->Mono = LoadFont(Gui_Any, "Ubuntu Mono", 11);
  return f;
}
