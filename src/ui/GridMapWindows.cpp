// The grid map windows: window 23 shows a world map at two zoom levels with
// panning and saving, window 20 a regional map at the image's own size. They
// only show images that the grid statistics worker finished. GUI thread only.
#include "controls/WindowAnchors.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiRecords.h"
#include "core/gui/GuiUtilities.h"
#include "core/gui/Workers.h"
#include "foundation/Format.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "ui/GridMaps.h"

#include <cmath>

namespace {

constexpr int kLargeWidth = 998, kLargeHeight = 535;
constexpr int kHalfMapWidth = 2493, kHalfMapHeight = 1247;  // the half-size map at scale 1
constexpr int kSaveRight = 988;
constexpr int kPendingTimer = 1;  // window 23: looks for the map the worker is still drawing

// The club whose award page opened the map windows: its results, not another club's.
int64_t g_mapClub = -1;

// Drag state of the map canvas.
int GridMapDragging = 0;
int GridMapMouseX = 0, GridMapMouseY = 0;

std::string MapTitle(std::string_view code) { return sprintf_Format(LangText("[buttons]_map"), std::string(code)); }

int Units(int pixels) { return DeviceToLogical(pixels); }

// The map index of the award shown: the even k with k <= Zoomfaktor <= k + 1.
int ShownMapIndex() {
  const int64_t zoom = UserData->Zoomfaktor;
  for (int k = 0; k <= 16; k += 2)
    if (zoom >= k && zoom <= k + 1) return k;
  return 0;
}

void OnMapPending();

void FitViewToMap(int image) {
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_InnerWidth, Units(ImageWidth(image)));
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_InnerHeight, Units(ImageHeight(image)));
}

// The map of the zoom level shown on the canvas; without the picture the
// canvas says why, and while the worker still draws it the window looks again
// until it can show it. True when the map is shown.
bool ShowZoomLevel() {
  const int shown = int(UserData->Zoomfaktor);
  if (GridMapImageReady(shown)) {
    DrawGridMapImage(Gadget_GridMapCanvas, shown, 0, 0);
    return true;
  }
  const bool drawing = Worker_IsAlive(Worker_GridStatistics);
  if (StartDrawing(CanvasOutput(Gadget_GridMapCanvas))) {
    Box(0, 0, OutputWidth(), OutputHeight(), RGB(255, 255, 255));
    DrawText(DesktopScaled(20), DesktopScaled(20),
             drawing ? "The map is still being drawn; it appears here when it is done."
                     : "There is no map: the check kept no worked grid square of this award.",
             RGB(0, 0, 0), RGB(255, 255, 255));
    StopDrawing();
  }
  if (drawing) {
    BindEvent(Event_Timer, OnMapPending, Window_GridMapLarge, kPendingTimer);
    AddWindowTimer(Window_GridMapLarge, kPendingTimer, 250);
  }
  return false;
}

void OnMapPending() {
  if (Worker_IsAlive(Worker_GridStatistics)) return;
  RemoveWindowTimer(Window_GridMapLarge, kPendingTimer);
  if (IsWindow(Window_GridMapLarge) && ShowZoomLevel()) FitViewToMap(int(UserData->Zoomfaktor));
}

void SetZoomButtons(int k) {
  DisableGadget(Gadget_GridMapZoomIn, UserData->Zoomfaktor == k);
  DisableGadget(Gadget_GridMapZoomOut, UserData->Zoomfaktor == k + 1);
}

void Zoom(bool in) {
  const int old = int(UserData->Zoomfaktor);
  const int k = ShownMapIndex();
  if (in && UserData->Zoomfaktor > k) --UserData->Zoomfaktor;
  if (!in && UserData->Zoomfaktor < k + 1) ++UserData->Zoomfaktor;
  SetZoomButtons(k);
  const int shown = int(UserData->Zoomfaktor);
  int oldWidth = 0, oldHeight = 0, width = 0, height = 0;
  GridMapImageSize(old, oldWidth, oldHeight);
  GridMapImageSize(shown, width, height);
  // Without the old image (the worker replaced it) the view goes back to the corner.
  const float ratio = oldWidth > 0 ? float(width) / float(oldWidth) : 0.0f;
  const int newX = ZoomedScroll(int(GetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX)), ratio);
  const int newY = ZoomedScroll(int(GetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY)), ratio);
  // Without the picture the view keeps its size and says why.
  if (!ShowZoomLevel()) return;
  FitViewToMap(shown);
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX, newX);
  SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY, newY);
}

}  // namespace

int ZoomedScroll(int scroll, float ratio) { return int(std::nearbyint(float(scroll) * ratio)); }

int DrawGridMapImage(int canvas, int image, int x, int y) {
  ResizeGadget(canvas, 0, 0, Units(ImageWidth(image)), Units(ImageHeight(image)));
  if (!StartDrawing(CanvasOutput(canvas))) return 0;
  Box(0, 0, OutputWidth(), OutputHeight(), RGB(255, 255, 255));
  DrawingMode(DrawingMode_AlphaBlend);
  DrawImage(image, x, y);
  StopDrawing();
  return 0;
}

int OpenGridMapLargeWindow(int k) {
  const std::string_view code = GridMapCodeOfIndex(k);
  UserData->Zoomfaktor = k + 1;
  if (IsWindow(Window_GridMapLarge)) {
    Resize_RemoveWindow(Window_GridMapLarge);
    CloseWindow(Window_GridMapLarge);
  }
  if (!OpenWindow(Window_GridMapLarge, 0, 0, kLargeWidth, kLargeHeight, MapTitle(code),
                  WindowFlag_SystemMenu | WindowFlag_MinimizeGadget | WindowFlag_MaximizeGadget |
                      WindowFlag_SizeGadget | WindowFlag_ScreenCentered | WindowFlag_Invisible))
    return 0;
  SetBusyCursor(0, 1);
  const int buttonHeight = GuiMetrics->ButtonHeight;
  UseGadgetList(Window_GridMapLarge);
  ButtonGadget(Gadget_GridMapZoomIn, 5, 5, 100, buttonHeight, LangText("[buttons]_up"));
  ButtonGadget(Gadget_GridMapZoomOut, 110, 5, 100, buttonHeight, LangText("[buttons]_down"));
  ButtonGadget(Gadget_GridMapSaveImage, kSaveRight, 5, 0, buttonHeight, LangText("[buttons]_saveimage"));
  FitGadgetToContent(Gadget_GridMapSaveImage, 2, 0, 0);
  ScrollAreaGadget(Gadget_GridMapScrollArea, 0, buttonHeight + 10, kLargeWidth, kLargeHeight - (buttonHeight + 10),
                   kHalfMapWidth, kHalfMapHeight, 5, ScrollAreaFlag_BorderLess | ScrollAreaFlag_Center);
  CanvasGadget(Gadget_GridMapCanvas, 0, 0, kHalfMapWidth, kHalfMapHeight);
  CloseGadgetList();
  for (int g : {Gadget_GridMapZoomIn, Gadget_GridMapZoomOut, Gadget_GridMapSaveImage}) DisableGadget(g, true);
  BindGadgetEvent(Gadget_GridMapZoomIn, OnGridMapZoomIn);
  BindGadgetEvent(Gadget_GridMapZoomOut, OnGridMapZoomOut);
  BindGadgetEvent(Gadget_GridMapSaveImage, SaveGridMapImage);
  BindGadgetEvent(Gadget_GridMapCanvas, OnGridMapCanvas);
  Resize_AddGadget(Window_GridMapLarge, Gadget_GridMapScrollArea,
                   Resize_Left | Resize_Top | Resize_Right | Resize_Bottom);
  Resize_AddGadget(Window_GridMapLarge, Gadget_GridMapSaveImage, Resize_Top | Resize_Right);
  ShowZoomLevel();
  DisableGadget(Gadget_GridMapSaveImage, false);
  SetZoomButtons(k);
  SetBusyCursor(0, 0);
  HideWindow(Window_GridMapLarge, false);
  return 0;
}

int OpenGridMapWindow() {
  const bool us = GetGadgetData(Gadget_GridMap) == 278;
  const std::string code = us ? "WUGSA" : "RGSPA";
  const int image = us ? GridImage_Wugsa : GridImage_Rgspa;
  const int width = us ? 800 : 870, height = us ? 600 : 420;
  if (!IsWindow(Window_GridMap) &&
      OpenWindow(Window_GridMap, 0, 0, width, height, MapTitle(code),
                 WindowFlag_SystemMenu | WindowFlag_Invisible | WindowFlag_WindowCentered, Window_Main)) {
    UseGadgetList(Window_GridMap);
    ImageGadget(Gadget_GridMapImage, 0, 0, width, height, -1);
    CloseGadgetList();
  }
  if (!IsWindow(Window_GridMap)) return 0;
  SetGadgetState(Gadget_GridMapImage, -1);
  SetWindowTitle(Window_GridMap, MapTitle(code));
  const int w = Units(ImageWidth(image)), h = Units(ImageHeight(image));
  ResizeWindow(Window_GridMap, Gui_Ignore, Gui_Ignore, w, h);
  ResizeGadget(Gadget_GridMapImage, 0, 0, w, h);
  if (IsImage(image)) SetGadgetState(Gadget_GridMapImage, image);
  HideWindow(Window_GridMap, false);
  return 0;
}

void OpenGridMapForAward() {
  g_mapClub = UserData->krvcdg;
  switch (GetGadgetData(Gadget_GridMap)) {
    case 24: OpenGridMapLargeWindow(0); break;
    case 25: OpenGridMapLargeWindow(6); break;
    case 26: OpenGridMapLargeWindow(10); break;
    case 83: OpenGridMapLargeWindow(8); break;
    case 88: OpenGridMapLargeWindow(4); break;
    case 34: OpenGridMapLargeWindow(14); break;
    case 35: OpenGridMapLargeWindow(16); break;
    case 38: OpenGridMapLargeWindow(12); break;
    default: OpenGridMapWindow(); break;
  }
}

void CloseGridMapWindows() {
  for (int window : {Window_GridMapLarge, Window_GridMap})
    if (IsWindow(window) && !IsWindowHidden(window)) PostEvent(Event_CloseWindow, window);
}

void CloseGridMapWindowsOfOtherClub() {
  if (g_mapClub != UserData->krvcdg) CloseGridMapWindows();
}

void OnGridMapZoomIn() { Zoom(true); }
void OnGridMapZoomOut() { Zoom(false); }

void OnGridMapCanvas() {
  if (EventGadget() != Gadget_GridMapCanvas) return;
  // The pointer in window 23's client area: the canvas moves with the scrolled view.
  auto position = [](int attribute, int scroll, int areaOffset) {
    return Units(int(GetGadgetAttribute(Gadget_GridMapCanvas, attribute))) -
           int(GetGadgetAttribute(Gadget_GridMapScrollArea, scroll)) + areaOffset;
  };
  const int x = position(GadgetAttr_MouseX, GadgetAttr_ScrollX, GadgetX(Gadget_GridMapScrollArea));
  const int y = position(GadgetAttr_MouseY, GadgetAttr_ScrollY, GadgetY(Gadget_GridMapScrollArea));
  switch (EventType()) {
    case EventType_LeftButtonDown:
      GridMapMouseX = x;
      GridMapMouseY = y;
      GridMapDragging = 1;
      break;
    case EventType_LeftButtonUp: GridMapDragging = 0; break;
    case EventType_MouseMove: {
      if (GridMapDragging != 1) break;
      const int dx = GridMapMouseX - x, dy = GridMapMouseY - y;
      GridMapMouseX = x;
      GridMapMouseY = y;
      SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX,
                         GetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollX) + dx);
      SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY,
                         GetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY) + dy);
      break;
    }
    case EventType_MouseWheel:
      SetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY,
                         GetGadgetAttribute(Gadget_GridMapScrollArea, GadgetAttr_ScrollY) -
                             GetGadgetAttribute(Gadget_GridMapCanvas, GadgetAttr_WheelDelta) * 10);
      break;
    default: break;
  }
}

void SaveGridMapImage() {
  const int shown = int(UserData->Zoomfaktor);
  if (!GridMapImageReady(shown)) {
    ShowMessage("Save", "There is no map to save yet.", MB_IconInformation, MB_Ok, 0);
    return;
  }
  const std::string path = SaveFileRequester("Save", "grid.png", "PNG (*.png)|*.png", 0);
  if (path.empty()) return;
  if (!SaveImagePNG(shown, path, ImageSave_Palette8))
    ShowMessage("Save", "The map could not be saved as " + path + ".", MB_IconError, MB_Ok, 0);
}
