#pragma once
// Scrolling credits: a scroller owns one window timer and scroll areas, each a
// canvas whose text paragraph moves upward over a faint watermark.
#include <cstdint>
#include <string>
#include <vector>

struct ScrollArea;

struct Scroller {
  std::vector<ScrollArea*> Areas;  // areas live as long as the program
  int Timer = 0;
  uint8_t Running = 0;             // 1 while the timer is installed
  int Interval = 0;                // milliseconds
  int16_t Step = 0;                // pixels per tick
  int Window = 0;                  // owner of the timer
};

struct ScrollArea {
  Scroller* Owner = nullptr;
  int Canvas = 0;
  std::string Text;
  double X = 0, Y = 0;             // top-left of the paragraph, canvas pixels
  double TextHeight = 0;           // measured on every draw
  uint8_t Active = 0;              // 0 while paused
  uint32_t TextColor = 0, BackColor = 0;
  int Font = 0;
  int Image = 0;                   // watermark, 0 for none
  int ImageWidth = 0, ImageHeight = 0;
  double MarginLeft = 10, MarginRight = 10, MarginTop = 5, MarginBottom = 5;
};

// The About window's scroller and its only area (null until the window is first built).
extern Scroller* CreditsScroller;
extern ScrollArea* CreditsArea;

// speed: pixels per tick at scale 1 (the step grows with the square of the scale).
Scroller* Credits_Create(int window, int timer, int16_t speed, int interval);
// Sizes are logical and scaled; draws the first frame, which starts the timer.
ScrollArea* Credits_AddArea(Scroller* scroller, int x, int y, int width, int height, const std::string& text,
                            uint32_t backColor, uint32_t textColor, int font, int image, int imageHeight,
                            int imageWidth);
int Credits_DrawArea(ScrollArea* area);
int Credits_Tick(Scroller* scroller);
int Credits_Toggle(ScrollArea* area);
int Credits_GetCanvas(const ScrollArea* area);  // -1 without an area

// Timer handler of window 2 and left-click handler of the credits canvas.
void Credits_OnTimer();
void Credits_OnClick();
// Rebuilds Lists->CreditLines from the language texts, the built-in names and the donors.
int FillCreditsList();
