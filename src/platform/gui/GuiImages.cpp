// Image table (thread-safe), PNG/JPEG decoding with libpng/libjpeg, PNG saving.
#include <QPainter>

#include <png.h>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include "platform/gui/GuiInternal.h"

namespace {

// Keeps images in a table under integer numbers and moves their pixels to and from encoded bytes,
// files and plain pixel arrays. New pictures reach the table through Store, whether created,
// decoded, copied or cut out; the other functions start from FindImage. Two levels of locks apply:
// g_imagesLock covers the map alone, and the lock in each ImageRec covers its pixels. The code
// here lets go of one before it takes the other, so the two cannot deadlock.
std::mutex g_imagesLock;
std::map<int, std::shared_ptr<ImageRec>> g_images;

// Returns 0 on failure, the chosen number for Gui_Any and otherwise 1: storing under 7 gives 1,
// while Gui_Any that lands on 12 gives 12. A null image is refused before the table is touched, so
// callers can pass a decoder's result unchecked and a failed decode leaves the old entry in place.
int Store(int image, QImage img, int depth) {
  if (img.isNull()) return 0;
  std::lock_guard lock(g_imagesLock);
  const bool any = image == Gui_Any;
  // Choosing the number and inserting under it happen in one hold of the lock, else two threads
  // could get the same number. The lambda must not lock again, as std::mutex is not recursive.
  if (any) image = NextAutoNumber([](int n) { return g_images.count(n) > 0; });
  if (image < 0) return 0;
  auto rec = std::make_shared<ImageRec>();
  rec->image = std::move(img);
  rec->depth = depth;
  // Puts a new record in place of the old one instead of changing it; whoever still holds the old
  // record goes on with the old pixels.
  g_images[image] = rec;
  return any ? image : 1;
}

QImage DecodePNG(const void* data, size_t size) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return QImage();
  png.format = PNG_FORMAT_BGRA;  // the byte order of QImage::Format_ARGB32 on little-endian
  QImage img(int(png.width), int(png.height), QImage::Format_ARGB32);
  if (img.isNull() ||
      !png_image_finish_read(&png, nullptr, img.bits(), png_int_32(img.bytesPerLine()), nullptr)) {
    // Needed when the QImage could not be allocated: the read was begun but never finished, so
    // libpng still holds its state.
    png_image_free(&png);
    return QImage();
  }
  return img;
}

// mgr must stay the first member: libjpeg hands back a pointer to it, which JpegFail casts to the
// whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process; the jump
// makes a broken picture an empty QImage instead.
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

QImage DecodeJPEG(const void* data, size_t size) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  QImage img;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return QImage();
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Must stand between reading the header, which sets the default colour space, and starting the
  // decompression. The fourth byte comes out as 0xFF, as Format_RGB32 expects.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  img = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
  // If the allocation failed no row is read; jpeg_finish_decompress then reports missing rows as
  // an error, and the jump above returns an empty image.
  while (!img.isNull() && info.output_scanline < info.output_height) {
    JSAMPROW row = img.scanLine(int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return img;
}

bool WritePNG(const QImage& source, const std::string& path, bool palette) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(source.width());
  png.height = png_uint_32(source.height());
  if (!palette) {
    QImage img = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    png.format = source.hasAlphaChannel() ? PNG_FORMAT_BGRA : PNG_FORMAT_RGB;
    // The stride is passed because QImage pads rows to 4 bytes: an RGB888 row of 5 pixels has 15
    // bytes of data but takes 16.
    return png_image_write_to_file(&png, path.c_str(), 0, img.constBits(), png_int_32(img.bytesPerLine()),
                                   nullptr) != 0;
  }
  // Composite on white, then reduce to at most 256 colours.
  QImage flat(source.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with flat before flat is
    // converted.
    QPainter p(&flat);
    p.drawImage(0, 0, source);
  }
  QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  // Always 8 bits per index, also for a palette of a few colours.
  std::vector<png_color> colours;
  // Keeps the order of the colour table, since the pixels written below are indexes into it.
  for (QRgb c : indexed.colorTable())
    colours.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp out = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = out ? png_create_info_struct(out) : nullptr;
  // setjmp runs only once both structs exist. The vector and the images are built before it, so a
  // jump back skips no destructor.
  if (!info || setjmp(png_jmpbuf(out))) {
    png_destroy_write_struct(&out, info ? &info : nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(out, file);
  png_set_IHDR(out, info, png_uint_32(indexed.width()), png_uint_32(indexed.height()), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(out, info, colours.data(), int(colours.size()));
  png_write_info(out, info);
  for (int y = 0; y < indexed.height(); ++y) png_write_row(out, indexed.constScanLine(y));
  png_write_end(out, nullptr);
  png_destroy_write_struct(&out, &info);
  // fclose writes out what is still buffered, so a full disk may show only here.
  return std::fclose(file) == 0;
}

}  // namespace

// The returned pointer keeps the record alive even if the number is freed or replaced meanwhile.
// Lock the record before touching its image.
std::shared_ptr<ImageRec> FindImage(int image) {
  std::lock_guard lock(g_imagesLock);
  auto it = g_images.find(image);
  return it == g_images.end() ? nullptr : it->second;
}

QImage ImageCopy(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return QImage();
  std::lock_guard lock(rec->lock);
  return rec->image.copy();
}

// Holds the lock only to take a reference. A later write such as WriteImagePixels detaches the
// record's image first, so the result keeps its pixels.
QImage ImageShared(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return QImage();
  std::lock_guard lock(rec->lock);
  return rec->image;
}

// Any depth other than ImageDepth_32 is recorded as 24 and gets an opaque background.
int CreateImage(int image, int width, int height, int depth, uint32_t background) {
  if (width <= 0 || height <= 0) return 0;
  QImage img(width, height, depth == ImageDepth_32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (img.isNull()) return 0;
  img.fill(depth == ImageDepth_32 ? ToQColor(background) : ToQColorOpaque(background));
  return Store(image, std::move(img), depth == ImageDepth_32 ? 32 : 24);
}

int CatchImage(int image, const void* data, size_t size) {
  if (!data || size < 4) return 0;
  const auto* b = static_cast<const unsigned char*>(data);
  // The type is told by the leading bytes, not by a file name. A PNG is recorded with depth 32
  // even if it has no transparency.
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return Store(image, DecodePNG(data, size), 32);
  if (b[0] == 0xFF && b[1] == 0xD8) return Store(image, DecodeJPEG(data, size), 24);
  return 0;
}

int LoadImage(int image, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file ends here as 0, through the size check in CatchImage.
  return CatchImage(image, bytes.data(), bytes.size());
}

int CopyImage(int source, int image) {
  std::shared_ptr<ImageRec> rec = FindImage(source);
  if (!rec) return 0;
  QImage copy;
  int depth;
  {
    std::lock_guard lock(rec->lock);
    copy = rec->image.copy();
    depth = rec->depth;
  }
  return Store(image, std::move(copy), depth);
}

int GrabImage(int source, int image, int x, int y, int width, int height) {
  std::shared_ptr<ImageRec> rec = FindImage(source);
  if (!rec || width <= 0 || height <= 0) return 0;
  QImage part;
  int depth;
  {
    std::lock_guard lock(rec->lock);
    // An area reaching past the source is filled with zero pixels: 20 columns from x = 90 of an
    // image 100 wide give 10 real and 10 zero ones.
    part = rec->image.copy(x, y, width, height);
    depth = rec->depth;
  }
  return Store(image, std::move(part), depth);
}

bool ResizeImage(int image, int width, int height, bool smooth) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec || width <= 0 || height <= 0) return false;
  std::lock_guard lock(rec->lock);
  // Changes the record in place, so its other holders see the new size. Smooth scaling may return
  // a premultiplied format, one reason why later readers and writers check the format.
  rec->image = rec->image.scaled(width, height, Qt::IgnoreAspectRatio,
                                 smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  return true;
}

std::string EncodeImagePNG(int image) {
  const QImage shared = ImageShared(image);
  if (shared.isNull()) return {};
  // Rows go to libpng straight from the image (no converted copy) at the fastest compression.
  const QImage img = shared.format() == QImage::Format_ARGB32 || shared.format() == QImage::Format_RGB32
                         ? shared
                         : shared.convertToFormat(QImage::Format_ARGB32);
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_compression_level(png, 1);
  // One fixed filter, the difference to the pixel on the left, spares libpng trying several on
  // each row.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  // RGB32 images are written with alpha too, so their fourth byte has to be 0xFF.
  png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // ARGB32 lies in memory as B, G, R, A on little-endian
  for (int y = 0; y < img.height(); ++y) png_write_row(png, const_cast<png_bytep>(img.constScanLine(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Works on a deep copy, so no lock is held during the slow file writing.
bool SaveImagePNG(int image, const std::string& path, int flags) {
  QImage copy = ImageCopy(image);
  return !copy.isNull() && WritePNG(copy, path, flags & ImageSave_Palette8);
}

void FreeImage(int image) {
  std::lock_guard lock(g_imagesLock);
  g_images.erase(image);
}

bool IsImage(int image) { return FindImage(image) != nullptr; }

int ImageWidth(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return 0;
  std::lock_guard lock(rec->lock);
  return rec->image.width();
}
int ImageHeight(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return 0;
  std::lock_guard lock(rec->lock);
  return rec->image.height();
}
int ImageDepth(int image) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  return rec ? rec->depth : 0;
}

// Fills pixels row by row without padding: at width 4, the pixel x = 1, y = 2 is at 2 * 4 + 1 = 9.
// For a missing image the outputs stay untouched.
bool ReadImagePixels(int image, std::vector<uint32_t>& pixels, int& width, int& height) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return false;
  std::lock_guard lock(rec->lock);
  QImage img = rec->image.convertToFormat(QImage::Format_ARGB32);
  width = img.width();
  height = img.height();
  pixels.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    for (int x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = FromQColor(QColor::fromRgba(line[x]));
  }
  return true;
}

bool WriteImagePixels(int image, const std::vector<uint32_t>& pixels) {
  std::shared_ptr<ImageRec> rec = FindImage(image);
  if (!rec) return false;
  std::lock_guard lock(rec->lock);
  QImage& img = rec->image;
  // The array must match the current size, so a resize since the pixels were read can make this
  // fail.
  if (pixels.size() != size_t(img.width()) * size_t(img.height())) return false;
  // Asked before the conversion, as it picks the target format and decides below whether the given
  // alpha counts.
  const bool alpha = img.hasAlphaChannel();
  if (img.format() != QImage::Format_ARGB32 && img.format() != QImage::Format_RGB32)
    img = img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      uint32_t c = pixels[size_t(y) * size_t(img.width()) + size_t(x)];
      QColor q = ToQColor(c);
      // Without an alpha channel the alpha passed in is dropped and the pixel is stored opaque.
      line[x] = alpha ? q.rgba() : (q.rgb() | 0xFF000000u);
    }
  }
  return true;
}
