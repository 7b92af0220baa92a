/*
 * Thin helpers over the GUI layer for messages, progress, cursors, gadget sizes and web links.
 * Most translate their arguments and pass them on. ShowProgress alone keeps state, the last value
 * drawn, which ShowProgress_Reset clears.
 */
#include "core/gui/GuiUtilities.h"

#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "platform/Process.h"

#include <cmath>

namespace {
double LastProgressDone = 0.0;
}  // namespace

int ShowMessage(const std::string& title, const std::string& text, int style1, int style2, int style3) {
  return Gui_MessageBox(title, text, style1 | style2 | style3);
}

int ShowProgress(int gadget, double total, double done) {
  // Repeated values are skipped to save redraws, and a total of 0 or less never reaches the
  // division. After a reset a done value of 0 counts as already shown.
  if (done != LastProgressDone && total > 0.0) {
    PostEvent(Event_Pump);
    // Ties go to the even number: 1 of 200 is 0.5 and shows 0, 3 of 200 is 1.5 and shows 2.
    SetGadgetState(gadget, static_cast<int64_t>(std::nearbyint(done * 100.0 / total)));  // half to even
    LastProgressDone = done;
  }
  return 0;
}

void ShowProgress_Reset() { LastProgressDone = 0.0; }

int SetBusyCursor(int, int busy) {
  Gui_SetBusyCursor(busy == 1);
  return 0;
}

int SetClassCursor(int window, int cursor) {
  if (window < 0) return 0;
  int kind = Cursor_Default;
  switch (cursor) {
    case IDC_IBeam: kind = Cursor_IBeam; break;
    case IDC_Wait: kind = Cursor_Busy; break;
    case IDC_Hand: kind = Cursor_Hand; break;
    default: break;
  }
  SetWindowCursor(window, kind);
  return 0;
}

int SetEditorCaret(int gadget, int position) {
  SetActiveGadget(gadget);
  // Equal start and end select nothing and leave just the caret.
  SetEditorSelection(gadget, position, position);
  return 0;
}

int GetTextWidth(const std::string& text) { return Gui_TextWidth(text); }

int FitGadgetToContent(int gadget, int direction, int centringMode, int container) {
  const int w = GadgetWidth(gadget, GadgetSize_Required);
  const int h = GadgetHeight(gadget, GadgetSize_Required);
  // Used by direction 1 only; the other directions work from the gadget's own x.
  int centredX = 0;
  switch (centringMode) {
    case 0: centredX = GadgetX(gadget); break;
    case 1: centredX = (WindowWidth(container) - w) / 2; break;
    case 2: centredX = (GadgetWidth(container) - w) / 2; break;
    case 3: centredX = (static_cast<int>(GetGadgetAttribute(container, GadgetAttr_ItemWidth)) - w) / 2; break;
    default: centredX = 0; break;
  }
  // A growing gadget keeps its vertical centre. The top is read in window
  // coordinates and applied in the gadget's own container.
  const int top = GadgetY(gadget, GadgetPos_Window);
  const int currentHeight = GadgetHeight(gadget);
  // A gadget at top 50 that grows from 20 to 30 moves up to 45; one that shrinks keeps its top.
  const int y = currentHeight < h ? top - (h - currentHeight) / 2 : top;
  const int currentWidth = GadgetWidth(gadget);
  switch (direction) {
    // Direction 0 widens but never narrows, while the height is set to the required one either
    // way.
    case 0: ResizeGadget(gadget, Gui_Ignore, y, currentWidth < w ? w : currentWidth, h); break;
    case 1: ResizeGadget(gadget, centredX, y, w, h); break;
    // Direction 2 shifts the gadget left by its required width: x 200 and width 80 give 120.
    case 2: ResizeGadget(gadget, GadgetX(gadget) - w, y, w, h); break;
    // Any other direction only measures and leaves the gadget as it is.
    default: return w;
  }
  return GadgetWidth(gadget);
}

bool OpenWebAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  if (!(startsWith("https://") || startsWith("http://")) || url.find_first_of(" \t\r\n") != std::string::npos)
    return false;
  return OpenURL(url);
}
