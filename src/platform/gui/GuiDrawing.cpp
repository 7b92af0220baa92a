// 2D drawing on canvas back buffers and images; one open output per thread.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

#include "platform/gui/GuiInternal.h"

namespace {

// One thread's drawing session: StartDrawing fills it, the drawing calls read it and StopDrawing
// takes it down. At thread exit members go in reverse order, so painter ends before imageLock is
// released and image is dropped, the same order StopDrawing uses.
struct DrawState {
  bool open = false;
  // Not owned: points into a canvas's buffer or into the ImageRec that image holds.
  QImage* target = nullptr;
  std::shared_ptr<ImageRec> image;     // keeps a freed image alive while drawing
  std::unique_lock<std::mutex> imageLock;
  int canvas = -1;
  std::unique_ptr<QPainter> painter;
  int mode = DrawingMode_Default;
  uint32_t front = 0xFF000000u;
  uint32_t back = 0xFFFFFFFFu;
  int font = -1;
  // The gradient line: colour position 0 lies at g1 and 1 at g2.
  QPointF g1, g2{1, 0};
  // Kept in call order; SortedStops orders a copy when a gradient is needed.
  std::vector<std::pair<double, uint32_t>> stops;
  bool clipped = false;
  // Counts only while clipped is true. ClipOutput sets it beside the painter's clip because
  // SolidRect and Plot write pixels directly, past the painter.
  QRect clip;
};
thread_local DrawState t_draw;

bool Blend() { return t_draw.mode & DrawingMode_AlphaBlend; }

// The colour as it goes into the target: replacing on an opaque target cannot write alpha.
QColor Col(uint32_t c) {
  if (Blend() || t_draw.target->hasAlphaChannel()) return ToQColor(c);
  return ToQColorOpaque(c);
}

// For example 0x80112233 becomes 0x80332211: red and blue change places, green and alpha stay. A
// target without an alpha channel gets 0xFF332211.
uint32_t Pixel(uint32_t c) {  // 0xAABBGGRR -> the target's 0xAARRGGBB
  uint32_t argb = (c & 0xFF00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
  return t_draw.target->hasAlphaChannel() ? argb : (argb | 0xFF000000u);
}

// Negative sizes extend to the left and up: x 10 with w -4 covers columns 6 to 9. The result is
// cut to the target and the clip, and the direct pixel writers depend on that for their bounds.
QRect Area(int x, int y, int w, int h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  QRect r = QRect(x, y, w, h) & t_draw.target->rect();
  return t_draw.clipped ? r & t_draw.clip : r;
}

void Composition() {
  QPainter& p = *t_draw.painter;
  // XOR is tested first and so wins over blending. The painter keeps its last composition mode, so
  // the shapes set it again before they paint.
  if (t_draw.mode & DrawingMode_XOr) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  else if (Blend()) p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  else p.setCompositionMode(QPainter::CompositionMode_Source);
}

using Stops = std::vector<std::pair<double, uint32_t>>;

// The sort is stable so that two stops at one position keep their call order and form a hard edge:
// the first colour ends there and the second begins just after.
Stops SortedStops() {
  Stops stops = t_draw.stops;
  // The front and back colours serve only when no stop was added; a single added stop replaces
  // both.
  if (stops.empty()) stops = {{0.0, t_draw.front}, {1.0, t_draw.back}};
  std::stable_sort(stops.begin(), stops.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return stops;
}

// Colour at parameter t of the line: all four channels interpolated linearly between stops.
uint32_t GradientAt(const Stops& stops, double t) {
  // These two tests also bound the loop below: past them t lies between the first and last stops,
  // so some stop reaches t before i runs off the end.
  if (t <= stops.front().first) return stops.front().second;
  if (t >= stops.back().first) return stops.back().second;
  size_t i = 1;
  while (stops[i].first < t) ++i;
  auto [p0, c0] = stops[i - 1];
  auto [p1, c1] = stops[i];
  double f = p1 > p0 ? (t - p0) / (p1 - p0) : 1;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double a = c0 >> shift & 255, b = c1 >> shift & 255;
    // Adding 0.5 rounds to nearest: from 0 to 255 at f 0.25 gives 63.75, stored as 64.
    out |= uint32_t(a + (b - a) * f + 0.5) << shift;
  }
  return out;
}

// A texture holding the gradient over an area, so any shape can be filled with it exactly.
QBrush GradientBrush(const QRect& area) {
  QRect r = area.normalized();
  if (r.isEmpty()) return QBrush();
  QImage tex(r.size(), QImage::Format_ARGB32);
  const bool opaque = !Blend() && !t_draw.target->hasAlphaChannel();
  const Stops stops = SortedStops();
  // len is the squared length, so the projection in colour() needs no square root: with g1 (0,0)
  // and g2 (100,0), x 25 gives 2500 / 10000 = 0.25. When both points coincide, len is 0 and each
  // pixel takes position 0.
  const double dx = t_draw.g2.x() - t_draw.g1.x(), dy = t_draw.g2.y() - t_draw.g1.y(), len = dx * dx + dy * dy;
  auto colour = [&](double x, double y) {
    uint32_t c = GradientAt(stops, len > 0 ? ((x - t_draw.g1.x()) * dx + (y - t_draw.g1.y()) * dy) / len : 0);
    if (opaque) c |= 0xFF000000u;
    // Pixel() would not do here: it forces full alpha on an opaque target even when blending, and
    // then the gradient's alpha would be lost.
    return (c & 0xFF00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
  };
  // Lines along an axis change colour in one direction only: one value per row or column.
  std::vector<uint32_t> across;
  // Coinciding points land here too, as dx is 0 for them.
  if (dx == 0)
    for (int y = 0; y < r.height(); ++y) across.push_back(colour(r.x(), r.y() + y));
  else if (dy == 0)
    for (int x = 0; x < r.width(); ++x) across.push_back(colour(r.x() + x, r.y()));
  for (int y = 0; y < r.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(tex.scanLine(y));
    for (int x = 0; x < r.width(); ++x)
      line[x] = dx == 0 ? across[size_t(y)] : dy == 0 ? across[size_t(x)] : colour(r.x() + x, r.y() + y);
  }
  QBrush b(tex);
  // A texture brush tiles from the painter's origin; the shift puts the texture's first pixel on
  // the area's corner.
  b.setTransform(QTransform::fromTranslate(r.x(), r.y()));
  return b;
}

// In gradient mode the colour argument is ignored.
QBrush Fill(uint32_t color, const QRect& area) {
  return t_draw.mode & DrawingMode_Gradient ? GradientBrush(area) : QBrush(Col(color));
}

// Exact per-pixel work where painting would round: replace and XOR of solid boxes and points.
void SolidRect(const QRect& r, uint32_t color) {
  QImage& img = *t_draw.target;
  uint32_t px = Pixel(color);
  bool xr = t_draw.mode & DrawingMode_XOr;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
    // The mask leaves the target's alpha byte alone under XOR: 0xFF112233 with white gives
    // 0xFFEEDDCC, and a second pass restores it.
    for (int x = r.left(); x <= r.right(); ++x) line[x] = xr ? line[x] ^ (px & 0xFFFFFFu) : px;
  }
}

bool Ready() { return t_draw.open && t_draw.target; }

// Fonts are measured for the output: a canvas buffer has the display's resolution.
QFontMetrics Metrics(const QFont& f) { return Ready() ? QFontMetrics(f, t_draw.target) : QFontMetrics(f); }

}  // namespace

DrawingOutput CanvasOutput(int gadget) { return DrawingOutput{1, gadget}; }
DrawingOutput ImageOutput(int image) { return DrawingOutput{2, image}; }

// After true the caller must end with StopDrawing on the same thread. A second call while an
// output is open returns false and leaves that output as it was.
bool StartDrawing(DrawingOutput output) {
  if (t_draw.open) return false;
  DrawState& d = t_draw;
  if (output.kind == 1) {
    // Canvas buffers belong to the GUI thread, where the gadget table is read without a lock here;
    // images may be drawn from other threads under their own mutex.
    if (!Gui_IsGuiThread()) return false;
    GadgetRec* g = FindGadget(output.number);
    if (!g || g->kind != GadgetType_Canvas || g->buffer.isNull()) return false;
    d.target = &g->buffer;
    d.canvas = output.number;
  } else if (output.kind == 2) {
    d.image = FindImage(output.number);
    if (!d.image) return false;
    // Held until StopDrawing, so another thread starting on the same image waits here.
    d.imageLock = std::unique_lock(d.image->lock);
    d.target = &d.image->image;
    d.canvas = -1;
  } else {
    return false;
  }
  d.painter = std::make_unique<QPainter>(d.target);
  d.painter->setRenderHint(QPainter::Antialiasing, false);
  d.painter->setRenderHint(QPainter::TextAntialiasing, true);
  d.open = true;
  // Modes, colours, font, gradient and clip start afresh, so settings made before StartDrawing are
  // lost.
  d.mode = DrawingMode_Default;
  d.front = 0xFF000000u;
  d.back = 0xFFFFFFFFu;
  d.font = -1;
  d.stops.clear();
  d.g1 = QPointF(0, 0);
  d.g2 = QPointF(1, 0);
  d.clipped = false;
  return true;
}

void StopDrawing() {
  DrawState& d = t_draw;
  if (!d.open) return;
  // The painter must end first, while its target still exists and the image is still locked.
  d.painter.reset();
  if (d.canvas >= 0)
    if (GadgetRec* g = FindGadget(d.canvas)) g->widget->update();  // the paint event only copies
  // Unlock before dropping image: this may be the last reference, and the mutex lives inside that
  // record.
  if (d.imageLock.owns_lock()) d.imageLock.unlock();
  d.image.reset();
  d.target = nullptr;
  d.canvas = -1;
  d.open = false;
}

// Must run before a canvas record is erased or its buffer replaced, or target and painter would
// point at freed pixels. Afterwards drawing calls do nothing until the next StartDrawing.
void Drawing_ReleaseCanvas(int gadget) {
  if (t_draw.open && t_draw.canvas == gadget) StopDrawing();
}

// Only stored: the drawing calls read the mode when they paint, so a change affects later shapes
// alone.
void DrawingMode(int mode) { t_draw.mode = mode; }
int GetDrawingMode() { return t_draw.mode; }
void FrontColor(uint32_t color) { t_draw.front = color; }
void BackColor(uint32_t color) { t_draw.back = color; }
void DrawingFont(int font) { t_draw.font = font; }

void Box(int x, int y, int w, int h, uint32_t color) {
  if (!Ready()) return;
  QPainter& p = *t_draw.painter;
  if (t_draw.mode & DrawingMode_Outlined) {
    if (w == 0 || h == 0) return;
    QRect r = QRect(x, y, w, h).normalized();
    Composition();
    p.setPen(QPen(Fill(color, r), 0));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one column and row more than the rectangle's size, so a 10 by 5 box
    // is drawn as 9 by 4 to fill exactly 10 by 5 pixels.
    p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    return;
  }
  // Clipping first keeps the gradient texture small. Its colours do not shift, since they are
  // computed from absolute coordinates.
  QRect r = Area(x, y, w, h);
  if (r.isEmpty()) return;
  // Plain replacing and XOR go straight to the pixels; gradients and alpha blending need the
  // painter.
  if (!(t_draw.mode & DrawingMode_Gradient) && (!Blend() || (t_draw.mode & DrawingMode_XOr))) {
    SolidRect(r, color);
    return;
  }
  Composition();
  p.fillRect(r, Fill(color, r));
}
void Box(int x, int y, int w, int h) { Box(x, y, w, h, t_draw.front); }

void RoundBox(int x, int y, int w, int h, int rx, int ry, uint32_t color) {
  if (!Ready() || w == 0 || h == 0) return;
  QPainter& p = *t_draw.painter;
  QRect r = QRect(x, y, w, h).normalized();
  Composition();
  if (t_draw.mode & DrawingMode_Outlined) {
    p.setPen(QPen(Fill(color, r), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), rx, ry);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(Fill(color, r));
    p.drawRoundedRect(QRectF(r), rx, ry);
  }
}

void Ellipse(int x, int y, int rx, int ry, uint32_t color) {
  if (!Ready()) return;
  QPainter& p = *t_draw.painter;
  Composition();
  // The radii leave out the centre pixel: rx 3 spans 7 columns, x - 3 to x + 3.
  QRect r(x - rx, y - ry, 2 * rx + 1, 2 * ry + 1);
  if (t_draw.mode & DrawingMode_Outlined) {
    p.setPen(QPen(Fill(color, r), 0));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(Fill(color, r));
  }
  p.drawEllipse(QPoint(x, y), rx, ry);
}
void Circle(int x, int y, int radius, uint32_t color) { Ellipse(x, y, radius, radius, color); }

void LineXY(int x1, int y1, int x2, int y2, uint32_t color) {
  if (!Ready()) return;
  // A line of no length is one exact pixel, which Plot sets; Plot takes the given colour even in
  // gradient mode.
  if (x1 == x2 && y1 == y2) {
    Plot(x1, y1, color);
    return;
  }
  QPainter& p = *t_draw.painter;
  Composition();
  p.setPen(QPen(Fill(color, QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized()), 0));
  p.drawLine(x1, y1, x2, y2);
}

void Line(int x, int y, int w, int h, uint32_t color) {
  // Turns an extent into an inclusive end point: from 10, an extent of 5 ends at 14, -5 ends at 6
  // and 0 stays at 10.
  auto end = [](int start, int extent) { return extent > 0 ? start + extent - 1 : extent < 0 ? start + extent + 1 : start; };
  LineXY(x, y, end(x, w), end(y, h), color);
}

void Plot(int x, int y, uint32_t color) {
  if (!Ready()) return;
  // An empty result means the point is off the target or clipped away, so the raw pixel access
  // below stays in bounds.
  QRect r = Area(x, y, 1, 1);
  if (r.isEmpty()) return;
  if (!Blend() || (t_draw.mode & DrawingMode_XOr)) {
    SolidRect(r, color);
    return;
  }
  QImage& img = *t_draw.target;
  auto* px = reinterpret_cast<uint32_t*>(img.scanLine(y)) + x;
  QColor d = img.hasAlphaChannel() ? QColor::fromRgba(*px) : QColor::fromRgb(*px);
  // Source-over worked by hand on colours that are not premultiplied, hence the division by the
  // resulting alpha oa. Red 255 at alpha 128 over opaque black gives 128. Clear over clear has oa
  // 0 and would divide by zero without the guard.
  double a = Alpha(color) / 255.0, da = d.alphaF(), oa = a + da * (1 - a);
  auto mix = [&](int s, int t) { return oa <= 0 ? 0 : int((s * a + t * da * (1 - a)) / oa + 0.5); };
  QColor out(mix(Red(color), d.red()), mix(Green(color), d.green()), mix(Blue(color), d.blue()),
             int(oa * 255 + 0.5));
  *px = img.hasAlphaChannel() ? out.rgba() : (out.rgb() | 0xFF000000u);
}

uint32_t Point(int x, int y) {
  // Only the target's bounds count here; a clip does not hide pixels from reading.
  if (!Ready() || !t_draw.target->rect().contains(x, y)) return 0;
  QRgb px = t_draw.target->pixel(x, y);
  return FromQColor(t_draw.target->hasAlphaChannel() ? QColor::fromRgba(px) : QColor::fromRgb(px));
}

int TextWidth(const std::string& text) {
  return Metrics(FontOf(t_draw.font)).horizontalAdvance(QString::fromStdString(text));
}
// The font's line height whatever the text, so line breaks add nothing.
int TextHeight(const std::string&) { return Metrics(FontOf(t_draw.font)).height(); }

// y is the top of the line, not the baseline. The result is the x just after the text, so that
// another piece can follow on.
int DrawText(int x, int y, const std::string& text, uint32_t front, uint32_t back) {
  if (!Ready()) return x;
  QPainter& p = *t_draw.painter;
  QString t = QString::fromStdString(text);
  QFont f = FontOf(t_draw.font);
  QFontMetrics fm = Metrics(f);
  int w = fm.horizontalAdvance(t);
  if (!(t_draw.mode & DrawingMode_Transparent)) {
    int saved = t_draw.mode;
    // The background must be a solid filled box, so gradient and outline are switched off for it;
    // blending and XOR still apply.
    t_draw.mode &= ~(DrawingMode_Gradient | DrawingMode_Outlined);
    Box(x, y, w, fm.height(), back);
    t_draw.mode = saved;
  }
  // Text is always laid over what is there; native text ignores the colour's alpha.
  bool ownAlpha = Blend() && !(t_draw.mode & DrawingMode_NativeText);
  p.setCompositionMode(t_draw.mode & DrawingMode_XOr ? QPainter::RasterOp_SourceXorDestination
                                                      : QPainter::CompositionMode_SourceOver);
  p.setFont(f);
  p.setPen(ownAlpha ? ToQColor(front) : ToQColorOpaque(front));
  p.drawText(x, y + fm.ascent(), t);
  return x + w;
}
int DrawText(int x, int y, const std::string& text, uint32_t front) { return DrawText(x, y, text, front, t_draw.back); }
int DrawText(int x, int y, const std::string& text) { return DrawText(x, y, text, t_draw.front, t_draw.back); }

void DrawRotatedText(int x, int y, const std::string& text, double angle, uint32_t color) {
  if (!Ready()) return;
  QPainter& p = *t_draw.painter;
  QFont f = FontOf(t_draw.font);
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.translate(x, y);
  // QPainter turns clockwise for positive angles; the minus makes positive angles turn
  // counter-clockwise around (x, y), the text's top left corner.
  p.rotate(-angle);
  p.setFont(f);
  bool ownAlpha = Blend() && !(t_draw.mode & DrawingMode_NativeText);
  p.setPen(ownAlpha ? ToQColor(color) : ToQColorOpaque(color));
  p.drawText(0, Metrics(f).ascent(), QString::fromStdString(text));
  p.restore();
}

namespace {
QImage SourceImage(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  // This thread already holds that image's mutex and paints on its pixels, so it reads from a deep
  // copy.
  if (rec && rec == t_draw.image) return t_draw.target->copy();  // drawing an image into itself
  return ImageShared(image);  // the pixels are copied only if the source changes meanwhile
}
}  // namespace

void DrawImage(int image, int x, int y, int w, int h) {
  if (!Ready()) return;
  QImage src = SourceImage(image);
  if (src.isNull()) return;
  QPainter& p = *t_draw.painter;
  p.setCompositionMode(Blend() ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // A negative width or height stands for the source's own size, each on its own.
  p.drawImage(QRect(x, y, w < 0 ? src.width() : w, h < 0 ? src.height() : h), src);
}

void DrawAlphaImage(int image, int x, int y, int alpha) {
  if (!Ready()) return;
  QImage src = SourceImage(image);
  if (src.isNull()) return;
  QPainter& p = *t_draw.painter;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
  p.drawImage(x, y, src);
  // The painter is shared by later calls, which would otherwise stay translucent.
  p.setOpacity(1);
}

int OutputWidth() { return Ready() ? t_draw.target->width() : 0; }
int OutputHeight() { return Ready() ? t_draw.target->height() : 0; }

void LinearGradient(int x1, int y1, int x2, int y2) {
  t_draw.g1 = QPointF(x1, y1);
  t_draw.g2 = QPointF(x2, y2);
}
void ResetGradientColors() { t_draw.stops.clear(); }
void GradientColor(double position, uint32_t color) { t_draw.stops.emplace_back(position, color); }

void ClipOutput(int x, int y, int w, int h) {
  if (!Ready()) return;
  t_draw.clipped = true;
  t_draw.clip = QRect(x, y, w, h).normalized();
  t_draw.painter->setClipRect(t_draw.clip);
}
void UnclipOutput() {
  if (!Ready()) return;
  t_draw.clipped = false;
  t_draw.painter->setClipping(false);
}

// ---------------------------------------------------------------- vector drawing
void VectorBox(double x, double y, double w, double h, uint32_t color) {
  if (!Ready()) return;
  QPainter& p = *t_draw.painter;
  // The vector calls ignore the drawing mode and blend with smooth edges; save and restore keep
  // those settings from the pixel-exact calls.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRectF(x, y, w, h), ToQColor(color));
  p.restore();
}

void VectorImage(int image, double x, double y, int alpha) {
  if (!Ready()) return;
  QImage src = SourceImage(image);
  if (src.isNull()) return;
  QPainter& p = *t_draw.painter;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
  p.drawImage(QPointF(x, y), src);
  p.restore();
}

void VectorClip(double x, double y, double w, double h) {
  if (!Ready()) return;
  // This replaces the painter's clip rather than narrowing it.
  t_draw.painter->setClipRect(QRectF(x, y, w, h));
}

double VectorParagraphHeight(const std::string& text, double w) {
  QFontMetricsF fm = Ready() ? QFontMetricsF(FontOf(t_draw.font), t_draw.target) : QFontMetricsF(FontOf(t_draw.font));
  // Same box and flags as VectorParagraph, so a height measured here while the output is open
  // matches the drawn one.
  QRectF box(0, 0, w, 10000);
  return fm.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, QString::fromStdString(text)).intersected(box).height();
}

double VectorParagraph(const std::string& text, double x, double y, double w, uint32_t color) {
  if (!Ready()) return 0;
  QPainter& p = *t_draw.painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(FontOf(t_draw.font));
  // A colour with alpha 0 is taken as opaque: 0x00112233 becomes 0xFF112233, while 0x80112233
  // keeps its alpha.
  p.setPen(ToQColor(color | (Alpha(color) ? 0 : 0xFF000000u)));
  QRectF used;
  QRectF box(x, y, w, 10000);  // taller paragraphs are cut here
  p.drawText(box, Qt::AlignHCenter | Qt::TextWordWrap, QString::fromStdString(text), &used);
  p.restore();
  return used.intersected(box).height();
}

// Counted in buffer pixels, which differ from the widget's logical width on a scaled display.
int CanvasWidth(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g && g->kind == GadgetType_Canvas ? g->buffer.width() : 0;
}
int CanvasHeight(int gadget) {
  GadgetRec* g = FindGadget(gadget);
  return g && g->kind == GadgetType_Canvas ? g->buffer.height() : 0;
}
