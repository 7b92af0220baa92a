// The scroller: one timer per scroller, every active area moves by Step per tick.
#include "ui/Credits.h"

#include <cmath>

#include "core/Constants.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"
#include "ui/Images.h"

Scroller* CreditsScroller = nullptr;
ScrollArea* CreditsArea = nullptr;

namespace {

void InstallTimer(Scroller* s) {
  AddWindowTimer(s->Window, s->Timer, s->Interval);
  s->Running = 1;
}

void RemoveTimer(Scroller* s) {
  RemoveWindowTimer(s->Window, s->Timer);
  s->Running = 0;
}

}  // namespace

Scroller* Credits_Create(int window, int timer, int16_t speed, int interval) {
  auto* s = new Scroller();
  s->Window = window;
  s->Timer = timer;
  s->Interval = interval;
  // Ties to even: speed 1 gives 2 at scale 1.25 and 1.5, 3 at 1.75.
  const double scale = DpiScale();
  s->Step = static_cast<int16_t>(std::nearbyint(speed * scale * scale));
  return s;
}

ScrollArea* Credits_AddArea(Scroller* scroller, int x, int y, int width, int height, const std::string& text,
                            uint32_t backColor, uint32_t textColor, int font, int image, int imageHeight,
                            int imageWidth) {
  auto* a = new ScrollArea();
  scroller->Areas.push_back(a);
  a->Owner = scroller;
  a->Text = text;
  // The canvas's back buffer holds the scaled size in device pixels.
  a->Canvas = CanvasGadget(Gui_Any, x, y, width, height);
  a->BackColor = backColor;
  a->TextColor = textColor;
  a->Font = font;
  a->ImageHeight = ScaledSize(imageHeight);
  a->ImageWidth = ScaledSize(imageWidth);
  a->X = a->MarginLeft;
  a->Y = height - a->MarginBottom;
  // The catalogue's picture itself is resized: it serves only here.
  if (image && ResizeImage(image, a->ImageWidth, a->ImageHeight, true)) a->Image = image;
  Credits_DrawArea(a);
  return a;
}

int Credits_DrawArea(ScrollArea* a) {
  if (!StartDrawing(CanvasOutput(a->Canvas))) return 0;
  DrawingFont(a->Font);
  const double width = CanvasWidth(a->Canvas), height = CanvasHeight(a->Canvas);
  const double boxWidth = width - a->MarginLeft - a->MarginRight;
  const double boxHeight = height - a->MarginTop - a->MarginBottom;
  a->TextHeight = VectorParagraphHeight(a->Text, boxWidth);
  a->Active = 1;
  if (!a->Owner->Running) InstallTimer(a->Owner);
  VectorBox(0, 0, width, height, a->BackColor);
  if (a->Image) VectorImage(a->Image, (width - a->ImageWidth) / 2, (height - a->ImageHeight) / 2, 62);
  if (a->MarginLeft || a->MarginRight || a->MarginTop || a->MarginBottom) {
    VectorClip(a->MarginLeft, a->MarginTop, boxWidth, boxHeight);
    a->X = a->MarginLeft;
  }
  VectorParagraph(a->Text, a->X, a->Y, boxWidth, a->TextColor);
  StopDrawing();
  return 0;
}

int Credits_Tick(Scroller* s) {
  bool any = false;
  for (ScrollArea* a : s->Areas) {
    if (!a->Active) continue;
    any = true;
    // Restart below once the paragraph's bottom edge has reached the canvas's top edge.
    if (a->Y + a->TextHeight + a->MarginTop <= a->MarginTop)
      a->Y = CanvasHeight(a->Canvas) - a->MarginBottom;
    else
      a->Y -= s->Step;
    Credits_DrawArea(a);
  }
  if (!any) RemoveTimer(s);
  return 0;
}

int Credits_Toggle(ScrollArea* a) {
  a->Active = !a->Active;
  if (a->Active)
    InstallTimer(a->Owner);
  else
    RemoveTimer(a->Owner);
  return 0;
}

int Credits_GetCanvas(const ScrollArea* a) { return a ? a->Canvas : -1; }

void Credits_OnTimer() {
  if (EventTimer() == Timer_Credits && CreditsScroller) Credits_Tick(CreditsScroller);
}

void Credits_OnClick() {
  if (CreditsArea) Credits_Toggle(CreditsArea);
}
