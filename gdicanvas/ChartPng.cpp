#include "ChartPng.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "GdiCanvas.h"
#include "GdiObject.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// Two pixels to a page unit: 192 dpi, as the Linux drawer's picture.
constexpr int kScale = 2;

// The picture's rows top down, three bytes a pixel, from GDI's blue, green,
// red and unused.
std::vector<unsigned char> Rgb(const std::uint8_t *bgrx, int width, int height) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
    rgb[3 * pixel] = bgrx[4 * pixel + 2];
    rgb[3 * pixel + 1] = bgrx[4 * pixel + 1];
    rgb[3 * pixel + 2] = bgrx[4 * pixel];
  }
  return rgb;
}

void Append(void *context, void *data, int size) {
  static_cast<std::string *>(context)->append(static_cast<const char *>(data),
                                              static_cast<std::size_t>(size));
}

} // namespace

std::string ChartPng(const std::function<void(ICanvas &)> &layOut) {
  const int width = static_cast<int>(std::lround(kChartWidth * kScale));
  const int height = static_cast<int>(std::lround(kChartHeight * kScale));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height; // top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  const TGdiObject<HBITMAP> bitmap(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const TMemoryDc dc;
  if (!bitmap.Get() || !dc.Get())
    return {};
  const HGDIOBJ old = SelectObject(dc.Get(), bitmap.Get());
  {
    TGdiCanvas canvas(dc.Get(), kScale, TGdiCanvas::TDevice::Bitmap);
    canvas.NewPage(kChartWidth, kChartHeight);
    layOut(canvas);
  }
  GdiFlush();
  SelectObject(dc.Get(), old);
  const std::vector<unsigned char> rgb =
      Rgb(static_cast<const std::uint8_t *>(bits), width, height);
  std::string png;
  if (stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) == 0)
    return {};
  return png;
}
