#include "GdiCanvas.h"

#include <cmath>
#include <string>

#include "GdiObject.h"

namespace {

COLORREF Colour(TColour colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

// The compiled-in faces, made known to this process only, once.
void LoadFaces() {
  static const bool isLoaded = [] {
    for (TFace face : kFaces) {
      const auto file = FaceFile(face);
      DWORD count = 0;
      AddFontMemResourceEx(const_cast<unsigned char *>(file.data()),
                           static_cast<DWORD>(file.size()), nullptr, &count);
    }
    return true;
  }();
  (void)isLoaded;
}

// The face at an em of this many pixels, turned a quarter upwards or not.
TFont FaceFont(TFace face, int em, bool upwards) {
  const bool isCondensed = face == TFace::Condensed || face == TFace::CondensedBold;
  const bool isBold = face == TFace::SansBold || face == TFace::CondensedBold;
  LOGFONTW font{};
  font.lfHeight = -em; // negative: the em, not the cell
  font.lfWeight = isBold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = face == TFace::SansOblique;
  font.lfEscapement = font.lfOrientation = upwards ? 900 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring family = isCondensed ? L"DejaVu Sans Condensed" : L"DejaVu Sans";
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return TFont(CreateFontIndirectW(&font));
}

// Selects an object into the context while it lives.
class TSelected {
public:
  TSelected(HDC dc, HGDIOBJ object) : Dc(dc), Old(SelectObject(dc, object)) {}
  ~TSelected() { SelectObject(Dc, Old); }
  TSelected(const TSelected &) = delete;
  TSelected &operator=(const TSelected &) = delete;

private:
  HDC Dc;
  HGDIOBJ Old;
};

} // namespace

TGdiCanvas::TGdiCanvas(HDC dc, double scale, TDevice device) : Dc(dc), Scale(scale), Kind(device) {
  LoadFaces();
  SetGraphicsMode(Dc, GM_ADVANCED);
  SetBkMode(Dc, TRANSPARENT);
  SetTextAlign(Dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

TGdiCanvas::~TGdiCanvas() {
  if (IsPageOpen && Kind == TDevice::Printer)
    EndPage(Dc);
}

void TGdiCanvas::NewPage(double width, double height) {
  EndClip();
  if (Kind == TDevice::Printer) {
    if (IsPageOpen)
      EndPage(Dc);
    StartPage(Dc);
  }
  IsPageOpen = true;
  Fill({0, 0, width, height}, kWhite);
}

POINT TGdiCanvas::Device(TPoint point) const {
  return {std::lround(point.X * Scale), std::lround(point.Y * Scale)};
}

RECT TGdiCanvas::Device(const TRect &rect) const {
  const POINT topLeft = Device(TPoint{rect.Left, rect.Top});
  const POINT bottomRight = Device(TPoint{rect.Right(), rect.Bottom()});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TGdiCanvas::Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) {
  if (run.Glyphs.empty())
    return;
  const TFont font = FaceFont(run.Face, static_cast<int>(std::lround(run.Size * Scale)), upwards);
  const TSelected selected(Dc, font.Get());
  // Each glyph's place rounded from the run's start, so that rounding does
  // not add up along the line.
  std::vector<INT> steps(run.Glyphs.size());
  double along = 0;
  long placed = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    along += run.Advances[i] * Scale;
    steps[i] = static_cast<INT>(std::lround(along) - placed);
    placed += steps[i];
  }
  SetTextColor(Dc, Colour(colour));
  const POINT at = Device(origin);
  ExtTextOutW(Dc, at.x, at.y, ETO_GLYPH_INDEX, nullptr,
              reinterpret_cast<const WCHAR *>(run.Glyphs.data()),
              static_cast<UINT>(run.Glyphs.size()), steps.data());
}

void TGdiCanvas::DrawLines(const std::vector<POINT> &points, const TPen &pen) {
  LOGBRUSH brush{BS_SOLID, Colour(pen.Colour), 0};
  const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER |
                      static_cast<DWORD>(pen.IsDashed ? PS_DASH : PS_SOLID);
  const DWORD width = static_cast<DWORD>(std::max(1L, std::lround(pen.Width * Scale)));
  const TGdiObject<HPEN> gdiPen(ExtCreatePen(style, width, &brush, 0, nullptr));
  const TSelected selected(Dc, gdiPen.Get());
  ::Polyline(Dc, points.data(), static_cast<int>(points.size()));
}

void TGdiCanvas::Line(TPoint from, TPoint to, const TPen &pen) {
  DrawLines({Device(from), Device(to)}, pen);
}

void TGdiCanvas::Polyline(const std::vector<TPoint> &points, const TPen &pen) {
  std::vector<POINT> onDevice;
  onDevice.reserve(points.size());
  for (TPoint point : points)
    onDevice.push_back(Device(point));
  DrawLines(onDevice, pen);
}

void TGdiCanvas::Frame(const TRect &rect, const TPen &pen) {
  const RECT r = Device(rect);
  DrawLines(
      {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}},
      pen);
}

void TGdiCanvas::Fill(const TRect &rect, TColour colour) {
  const RECT r = Device(rect);
  const TBrush brush(CreateSolidBrush(Colour(colour)));
  FillRect(Dc, &r, brush.Get());
}

void TGdiCanvas::FillCircle(TPoint centre, double radius, TColour colour) {
  const RECT r = Device(TRect{centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius});
  const TBrush brush(CreateSolidBrush(Colour(colour)));
  const TSelected noPen(Dc, GetStockObject(NULL_PEN));
  const TSelected selected(Dc, brush.Get());
  Ellipse(Dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

void TGdiCanvas::Clip(const TRect &rect) {
  const RECT r = Device(rect);
  const TGdiObject<HRGN> region(CreateRectRgn(r.left, r.top, r.right, r.bottom));
  SelectClipRgn(Dc, region.Get());
}

void TGdiCanvas::EndClip() { SelectClipRgn(Dc, nullptr); }
