#pragma once
// Images and 2D drawing on canvases and images. Qt-free header.
//
// Colours are 0xAABBGGRR: red in the low byte, alpha in the high byte.
// Images may be created, decoded, drawn into and saved on any thread (the
// image table is locked); drawing on a canvas gadget happens on the GUI thread.
// A canvas keeps a persistent back buffer in device pixels: StartDrawing and
// StopDrawing may run anywhere on the GUI thread (handlers, timers), and
// StopDrawing schedules a repaint that only copies the buffer.
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t RGBA(int r, int g, int b, int a) {
  return uint32_t(r & 255) | uint32_t(g & 255) << 8 | uint32_t(b & 255) << 16 | uint32_t(a & 255) << 24;
}
constexpr uint32_t RGB(int r, int g, int b) { return RGBA(r, g, b, 0); }
constexpr int Red(uint32_t c) { return int(c & 255); }
constexpr int Green(uint32_t c) { return int(c >> 8 & 255); }
constexpr int Blue(uint32_t c) { return int(c >> 16 & 255); }
constexpr int Alpha(uint32_t c) { return int(c >> 24 & 255); }

// ---------------------------------------------------------------- images
constexpr int ImageDepth_24 = 24;             // opaque
constexpr int ImageDepth_32 = 32;             // with alpha
constexpr int ImageSave_Palette8 = 1;         // 8-bit palette PNG, composited on white first

int CreateImage(int image, int width, int height, int depth = ImageDepth_24, uint32_t background = 0);
int CatchImage(int image, const void* data, size_t size);  // PNG or JPEG from memory (libpng/libjpeg)
int LoadImage(int image, const std::string& path);
int CopyImage(int source, int image);          // image may be Gui_Any
bool ResizeImage(int image, int width, int height, bool smooth = true);
bool SaveImagePNG(int image, const std::string& path, int flags = 0);
// The image as PNG bytes with alpha at the fastest compression (CatchImage reads them back); empty on failure.
std::string EncodeImagePNG(int image);
int GrabImage(int source, int image, int x, int y, int width, int height);
void FreeImage(int image);
bool IsImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
int ImageDepth(int image);
// All pixels as 0xAABBGGRR, row by row; any thread, also while drawing is open elsewhere.
bool ReadImagePixels(int image, std::vector<uint32_t>& pixels, int& width, int& height);
bool WriteImagePixels(int image, const std::vector<uint32_t>& pixels);  // same size as the image

// ---------------------------------------------------------------- drawing
// An output is a canvas gadget or an image.
struct DrawingOutput {
  int kind;    // 0 none, 1 canvas, 2 image
  int number;
};
DrawingOutput CanvasOutput(int gadget);
int CanvasWidth(int gadget);                   // the back buffer's size in device pixels, 0 when missing
int CanvasHeight(int gadget);
DrawingOutput ImageOutput(int image);
// Returns false when drawing cannot start (missing output, or drawing already open on this thread).
bool StartDrawing(DrawingOutput output);
void StopDrawing();

// Modes combine as bits. Without AlphaBlend, pixels are replaced including their alpha.
constexpr int DrawingMode_Default = 0;         // replace pixels; text on an opaque background
constexpr int DrawingMode_Transparent = 0x1;   // text without background
constexpr int DrawingMode_XOr = 0x2;           // RGB of the destination XOR the colour
constexpr int DrawingMode_Outlined = 0x4;      // shapes as outlines
constexpr int DrawingMode_AlphaBlend = 0x8;    // blend by the colour's alpha
constexpr int DrawingMode_AllChannels = 0x10;  // replace all four channels (same as without AlphaBlend)
constexpr int DrawingMode_Gradient = 0x20;     // fill shapes with the current gradient
constexpr int DrawingMode_NativeText = 0x40;   // text at full opacity whatever the colour's alpha
void DrawingMode(int mode);
int GetDrawingMode();
void FrontColor(uint32_t color);
void BackColor(uint32_t color);
void DrawingFont(int font);                    // -1: default font

void Box(int x, int y, int w, int h, uint32_t color);
void Box(int x, int y, int w, int h);          // in FrontColor
void RoundBox(int x, int y, int w, int h, int rx, int ry, uint32_t color);
void Circle(int x, int y, int radius, uint32_t color);
void Ellipse(int x, int y, int rx, int ry, uint32_t color);
// Line from (x, y) with signed extent: ends at start + extent - 1 (or + 1 when negative).
void Line(int x, int y, int w, int h, uint32_t color);
void LineXY(int x1, int y1, int x2, int y2, uint32_t color);
void Plot(int x, int y, uint32_t color);
uint32_t Point(int x, int y);                  // 0xAABBGGRR
// Returns the x after the text.
int DrawText(int x, int y, const std::string& text, uint32_t front, uint32_t back);
int DrawText(int x, int y, const std::string& text, uint32_t front);
int DrawText(int x, int y, const std::string& text);
void DrawRotatedText(int x, int y, const std::string& text, double angle, uint32_t color);  // degrees, counter-clockwise
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);
void DrawImage(int image, int x, int y, int w = -1, int h = -1);  // stretched when w, h given
void DrawAlphaImage(int image, int x, int y, int alpha = 255);
int OutputWidth();
int OutputHeight();
void LinearGradient(int x1, int y1, int x2, int y2);
void ResetGradientColors();
void GradientColor(double position, uint32_t color);
void ClipOutput(int x, int y, int w, int h);
void UnclipOutput();

// Vector drawing: real coordinates, smoothed, on the same output.
void VectorBox(double x, double y, double w, double h, uint32_t color);        // filled, blended
void VectorImage(int image, double x, double y, int alpha);                    // placed once, alpha 0-255
void VectorClip(double x, double y, double w, double h);                       // until StopDrawing
// Paragraph with centred lines in a layout box of width w and height 10000 at (x, y); returns its height.
double VectorParagraph(const std::string& text, double x, double y, double w, uint32_t color);
double VectorParagraphHeight(const std::string& text, double w);
