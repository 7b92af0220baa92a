// Window 11: the program update record with its download and close buttons.
// The installer is made for another system: a verified download is kept and
// named, never started, and the program goes on.
#include "net/ServerDownloads.h"

#include "controls/WindowAnchors.h"
#include "platform/gui/Gui.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <cstdio>

namespace {

// "0", "n Byte", or the count in KiB .. TiB with the given decimals.
std::string ByteSizeText(double count, int decimals) {
  if (count <= 0) return "0";
  if (count < 1024) return std::to_string(static_cast<int64_t>(count)) + " Byte";
  static const char units[] = "KMGT";
  int n = 0;
  do {
    count /= 1024;
    ++n;
  } while (count > 1024 && n < 4);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f %ciB", decimals, count, units[n - 1]);
  return buf;
}

// Texts of the labels, in row order.
const char* const kLabelKeys[3] = {"[update]_lblver", "[update]_lbldate", "[update]_lblfile"};
// The row over the release notes spans the window. This text and the download's
// are plain English: the server's language files have no text for them, and a
// missing key reads as "".
const char* const kNewerRelease = "A newer release is available. What it brings";
const char* const kInstallerKept = "The installer has been downloaded and checked. It is kept here:";
const char* const kInstallerSystem =
    "It installs on the system it was made for. On Linux, install the new release the way you installed this one.";

void AddToResize(int gadget, int anchors) {
  Resize_AddGadget(Window_Update, gadget, anchors);
}

}  // namespace

int SetEditorRichText(int gadget, const std::string& block, int /*format*/) {
  // The editor has no rich-text mode here: RTF release notes show as their text.
  SetEditorRichText(gadget, block);
  return 0;
}

int OpenUpdateWindow(int parentWindow) {
  const _VERSION_INFO_& vi = ProgramState->VI;
  _HELPER_GLOBALS_& h = ProgramState->VI_HELP;
  const int SH = GuiMetrics->StringHeight, TH = GuiMetrics->TextHeight, BH = GuiMetrics->ButtonHeight;
  const int TO = HalfUp(SH - TH);
  const std::string sizeText = ByteSizeText(static_cast<double>(vi.FileSize), 2);
  const std::string dateText = FormatDate("%dd.%mm.%yyyy %hh:%ii", vi.ReleaseDate);
  // The widest of the three labels: in English "Version:" and "File size:" are
  // longer than the date's label, whose width alone would cut them.
  int LW = 0;
  for (const char* key : kLabelKeys) LW = std::max(LW, GetTextWidth(" " + LangText(key) + ": "));
  const int BW = GetTextWidth(" " + LangText("[buttons]_download") + " (exe) ");
  const int W = std::max(2 * BW + 15, 350);
  const int H = 4 * (SH + 5) + BH + 205;
  auto Y = [SH](int row) { return 5 + row * (SH + 5); };

  if (!IsWindow(Window_Update)) {
    bool owned = parentWindow != -65535 && IsWindow(parentWindow);
    int flags = WindowFlag_SystemMenu | WindowFlag_MinimizeGadget | WindowFlag_SizeGadget | WindowFlag_Invisible;
    if (owned) flags |= WindowFlag_WindowCentered;
    OpenWindow(Window_Update, 0, 0, W, H, LangText("[windows]_win14title"), flags, owned ? parentWindow : -1);
    WindowBounds(Window_Update, 350, 327, Gui_Ignore, Gui_Ignore);
    h.WindowID = Window_Update;
    for (int i = 0; i < 4; ++i)
      h.Gadget[i] = TextGadget(Gui_Any, 5, Y(i) + TO, i < 3 ? LW : W - 10, TH,
                               std::string(i < 3 ? LangText(kLabelKeys[i]) : kNewerRelease) + ":");
    const std::string values[3] = {vi.Version, dateText, sizeText};
    for (int i = 0; i < 3; ++i)
      h.Gadget[4 + i] = StringGadget(Gui_Any, LW + 10, Y(i), W - LW - 15, SH, values[i], StringFlag_ReadOnly);
    h.Gadget[7] = EditorGadget(Gui_Any, 5, Y(4), W - 10, 165, EditorFlag_ReadOnly | EditorFlag_WordWrap);
    if (!vi.Description.empty()) SetEditorRichText(static_cast<int>(h.Gadget[7]), vi.Description, 2);
    h.ProgressBar = ProgressBarGadget(Gui_Any, 5, 4 * (SH + 5) + 180, W - 10, 10, 0, 100);
    h.Button_Load = ButtonGadget(Gui_Any, 5, 4 * (SH + 5) + 200, BW, BH, LangText("[buttons]_download"));
    h.Button_Close = ButtonGadget(Gui_Any, W - BW - 5, H - BH - 5, BW, BH, LangText("[buttons]_close"));
    BindGadgetEvent(static_cast<int>(h.Button_Load), [] { OnUpdateWindowButton(); }, EventType_LeftClick);
    BindGadgetEvent(static_cast<int>(h.Button_Close), [] { OnUpdateWindowButton(); }, EventType_LeftClick);
    for (int i = 0; i < 3; ++i) AddToResize(static_cast<int>(h.Gadget[i]), 3);
    AddToResize(static_cast<int>(h.Gadget[3]), 7);
    for (int i = 4; i < 7; ++i) AddToResize(static_cast<int>(h.Gadget[i]), 7);
    AddToResize(static_cast<int>(h.Gadget[7]), 15);
    AddToResize(static_cast<int>(h.ProgressBar), 13);
    AddToResize(static_cast<int>(h.Button_Load), 9);
    AddToResize(static_cast<int>(h.Button_Close), 12);
  } else {
    DisableGadget(static_cast<int>(h.Button_Load), false);
    if (GetWindowTitle(Window_Update) != LangText("[windows]_win14title")) {
      SetWindowTitle(Window_Update, LangText("[windows]_win14title"));
      for (int i = 0; i < 3; ++i) SetGadgetText(static_cast<int>(h.Gadget[i]), LangText(kLabelKeys[i]) + ":");
      SetGadgetText(static_cast<int>(h.Button_Close), LangText("[buttons]_close"));
      FitGadgetToContent(static_cast<int>(h.Button_Close), 0, 1, Window_Update);
      SetGadgetText(static_cast<int>(h.Button_Load), LangText("[buttons]_download"));
    }
    SetGadgetText(static_cast<int>(h.Gadget[4]), vi.Version);
    SetGadgetText(static_cast<int>(h.Gadget[5]), dateText);
    SetGadgetText(static_cast<int>(h.Gadget[6]), sizeText);
    if (!vi.Description.empty()) SetEditorRichText(static_cast<int>(h.Gadget[7]), vi.Description, 2);
  }
  if (IsWindow(Window_Main)) HideWindow(Window_Update, false);
  return 0;
}

int OnUpdateWindowButton() {
  _HELPER_GLOBALS_& h = ProgramState->VI_HELP;
  const _VERSION_INFO_& vi = ProgramState->VI;
  const int gadget = EventGadget();
  if (gadget == h.Button_Load) {
    DisableGadget(gadget, true);
    if (DownloadAndVerify(vi.URL, vi.ServerFileName, vi.MD5, gadget) == 1) {
      ShowMessage(LangText("[windows]_wininfo"),
                  std::string(kInstallerKept) + "\n" + VerifiedDownloadPath(vi.ServerFileName) + "\n" + kInstallerSystem,
                  64, 0, 0);
      PostEvent(Event_CloseWindow, Window_Update, gadget);  // closed as by its Close button
    }
  } else if (gadget == h.Button_Close) {
    PostEvent(Event_CloseWindow, Window_Update, gadget);
  }
  return 0;
}
