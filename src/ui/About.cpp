// The About window 2: title and version, two language texts, the author, the
// support mail link and the scrolling credits. Built once, then shown and hidden.
#include <string>

#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "foundation/SiteConfig.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "ui/Credits.h"
#include "ui/Images.h"
#include "ui/Windows.h"

namespace {

constexpr const char* kAuthorLine = "Martin Kessler, DL3KM";
constexpr const char* kContributors[] = {"Jana, OK1JN", "Pieter, PA3PVD"};
// One translator per language of the language menu, in the order of the credits.
constexpr const char* kTranslators[] = {
    "Budi, YB1BDI (Bahasa Indonesia)", "Georgi, LZ1GEO (Български)", "Petr, OK2PTR (Čeština)",
    "Søren, OZ1SRN (Dansk)",           "Kalev, ES1KLV (Eesti)",     "Javier, EA4JVR (Español)",
    "Luc, F5LUC (Français)",           "Nikos, SV1NKS (Ελληνικά)",  "Marco, IZ2MRC (Italiano)",
    "Joost, PA1JST (Nederlands)",      "Tomasz, SP5TMS (Polski)",   "João, CT1JAO (Português)",
    "Sergey, RA3SRG (Русский)",        "Andrei, YO3AND (Română)",   "Mikko, OH2MKK (Suomi)",
    "Oleh, UR5OLH (Українська)",
};

void AddLine(const std::string& text) { Lists->CreditLines.push_back({text}); }

std::string SupportAddress() { return SiteConfig_String("SupportMailAddress"); }

// Width the mail link needs in the link font, measured in a throw-away window.
int MailLinkWidth(const std::string& address) {
  // The window stays invisible and is closed again below, which also disposes of the link, so
  // measuring leaves nothing behind.
  const int window = OpenWindow(Gui_Any, 0, 0, 1, 1, "", WindowFlag_Invisible);
  if (!window) return 0;
  const int link = HyperLinkGadget(Gui_Any, 0, 0, 10, 10, address, 0);
  SetGadgetFont(link, Fonts->Bold);
  // Asks for the size the text needs, not the 10 by 10 the link was created with; the font must be
  // set before this, since bold text has its own width.
  const int width = GadgetWidth(link, GadgetSize_Required);
  CloseWindow(window);
  return width;
}

// Each label spans the full 400 of the window width, so centring its text centres it in the
// window.
void Label(int gadget, int y, int height, const std::string& text, int font) {
  const int g = TextGadget(gadget, 0, y, 400, height, text, TextFlag_Center);
  // With Gui_Any the gadget's number is known only from the return value; a fixed number is used
  // as passed in.
  SetGadgetFont(gadget == Gui_Any ? g : gadget, font);
}

}  // namespace

// Rebuilds the list from the start, so a repeated call doesn't double the lines. The language
// texts and Lists->Donators must be loaded before it runs, because their current contents are
// copied.
int FillCreditsList() {
  Lists->CreditLines.clear();
  AddLine(LangText("[about]_txt3"));
  AddLine("");
  AddLine(kContributors[0]);
  AddLine(LangText("[about]_txt4"));
  AddLine("");
  AddLine(kContributors[1]);
  AddLine(LangText("[about]_txt5"));
  AddLine("");
  AddLine(LangText("[about]_txt6"));
  for (const char* t : kTranslators) AddLine(t);
  AddLine("");
  AddLine(LangText("[about]_txt7"));
  for (const std::string& d : Lists->Donators) AddLine(d);
  AddLine("");
  AddLine(LangText("[about]_txt8"));
  AddLine(LangText("[about]_txt9"));
  AddLine(LangText("[about]_txt10"));
  AddLine("");
  return 0;
}

// The credits text is handed over only while the window is being created, so FillCreditsList must
// have run before the first call. Later calls keep the existing gadgets and just bind the events
// and show the window. The result is 0 on either path, so it doesn't tell a caller whether the
// window opened.
int BuildAboutWindow() {
  std::string credits;
  for (const CreditLine& line : Lists->CreditLines) credits += line.Text + "\r\n";
  if (!IsWindow(Window_About)) {
    const std::string address = SupportAddress();
    const int linkWidth = MailLinkWidth(address);
    if (!OpenWindow(Window_About, 0, 0, 400, 400, LangText("[start]_tbbtnabout"),
                    WindowFlag_SystemMenu | WindowFlag_Invisible | WindowFlag_WindowCentered, Window_Main))
      return 0;
    Label(Gui_Any, 10, 30, ProgramState->title + ProgramState->SWV, Fonts->Heading);
    Label(Gadget_AboutText2, 40, 20, LangText("[about]_txt2"), Fonts->Regular);
    Label(Gui_Any, 58, 20, kAuthorLine, Fonts->Large);
    Label(Gadget_AboutText1, 80, 20, LangText("[about]_txt1"), Fonts->Regular);
    // Centred by its measured width: a link 120 wide starts at 200 - 60 = 140 and ends at 260.
    HyperLinkGadget(Gadget_AboutMail, 200 - linkWidth / 2, 100, linkWidth, GuiMetrics->HyperLinkHeight, address,
                    Gui_SystemColor(SysColor_ButtonText));
    SetGadgetFont(Gadget_AboutMail, Fonts->Bold);
    SetGadgetColor(Gadget_AboutMail, GadgetColor_Front, Gui_SystemColor(SysColor_WindowText));
    CreditsScroller = Credits_Create(Window_About, Timer_Credits, 1, 20);
    // The left edge of 7 plus the width of 386 leaves 7 free on the right. The top follows the
    // link height: at 20 the area runs from 130 to 400, the window's lower edge.
    CreditsArea = Credits_AddArea(CreditsScroller, 7, GuiMetrics->HyperLinkHeight + 110, 386, 270, credits,
                                  Gui_SystemColor(SysColor_ButtonFace) | 0xFF000000u,
                                  Gui_SystemColor(SysColor_ButtonText) | 0xFF000000u, Fonts->Bold2,
                                  int(ImageByName("Trophycheck").Image), 260, 260);
  }
  // Outside the creation block, so the bindings are made at each showing; CreditsArea still holds
  // the area from the first build.
  BindEvent(Event_Timer, Credits_OnTimer, Window_About);
  BindGadgetEvent(Credits_GetCanvas(CreditsArea), Credits_OnClick, EventType_LeftClick);
  HideWindow(Window_About, false);
  return 0;
}
