/*
 * Converts between palette-indexed frames and PNG bytes held in memory, with libpng calling back
 * into small adapters for its input and output. Encoding gathers the whole file in a string before
 * writePng opens the target, so a frame that cannot be encoded leaves an existing file untouched.
 * Both directions handle libpng errors alike: onError stores the message in the caller's error
 * string and jumps back to the setjmp point of the running function, which frees the libpng
 * structs and returns false.
 */
#include "platform/png_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace pn {
namespace {

struct Writer {
  std::string* out;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* w = static_cast<Writer*>(png_get_io_ptr(png));
  w->out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// A libpng error handler must not return to its caller, so it leaves by the jump. The message is
// copied first, while it can still be read.
void onError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct Reader {
  std::string_view bytes;
  size_t at = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // The position never passes the end, so the subtraction cannot wrap, and no sum with a huge
  // length can overflow. With 10 bytes left, a request for 12 ends in onError.
  if (r->bytes.size() - r->at < length) png_error(png, "the file ends too early");
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
}

// Picks the smallest depth that can index the palette. PNG has no 3-bit depth, so 5 colours
// already take 4 bits, and 17 take 8.
int bitDepthFor(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

}  // namespace

bool encodePng(const PixelSurface& frame, std::string& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  // An empty palette would make the size - 1 below wrap, and a one-byte index reaches at most 256
  // colours.
  if (frame.width() == 0 || frame.height() == 0 || frame.palette().empty() || frame.palette().size() > 256) {
    error = "no frame to write";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) {
    error = "libpng cannot start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  Writer writer{&bytes};
  std::vector<png_color> palette;
  std::vector<png_byte> row(static_cast<size_t>(frame.width()));
  // A later libpng error resumes here with a nonzero result. The vectors are declared above so
  // that the jump does not skip their destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    bytes.clear();
    if (error.empty()) error = "libpng failed";
    return false;
  }
  png_set_write_fn(png, &writer, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width()), static_cast<png_uint_32>(frame.height()),
               bitDepthFor(frame.palette().size()), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  for (const Rgb& c : frame.palette()) palette.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_set_packing(png);  // one byte per pixel in, packed to the bit depth in the file
  const png_byte limit = static_cast<png_byte>(palette.size() - 1);
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) row[static_cast<size_t>(x)] = std::min<png_byte>(frame.at(x, y), limit);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writePng(const PixelSurface& frame, const std::string& path, std::string& error) {
  std::string bytes;
  if (!encodePng(frame, bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close stands on the left of && so that it happens even after a short write. It also
  // flushes the buffer, so a full disk may show only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) error = "cannot write all of it";
  return ok;
}

bool decodePng(std::string_view bytes, RgbImage& out, std::string& error) {
  error.clear();
  // The length is checked first because the comparison reads 8 bytes. They are not consumed: the
  // reader starts at 0 and libpng reads them again.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) {
    error = "libpng cannot start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  Reader reader{bytes};
  RgbImage image;
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (error.empty()) error = "libpng failed";
    return false;
  }
  png_set_read_fn(png, &reader, readBytes);
  png_read_info(png, info);
  // Whatever the file holds comes out as 8-bit red, green, blue.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // Makes the row size below count the converted pixels, 3 bytes each: a width of 5 gives 15.
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  row.resize(png_get_rowbytes(png, info));
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < image.width; ++x) {
      const png_byte* p = row.data() + 3 * static_cast<size_t>(x);
      image.pixels.push_back({p[0], p[1], p[2]});
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // Assigned only after a complete read, so a failed decode leaves the caller's picture as it was.
  out = std::move(image);
  return true;
}

RgbImage toRgb(const PixelSurface& frame) {
  RgbImage image;
  image.width = frame.width();
  image.height = frame.height();
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      uint8_t c = frame.at(x, y);
      image.pixels.push_back(c < frame.palette().size() ? frame.palette()[c] : Rgb{});
    }
  return image;
}

}  // namespace pn
