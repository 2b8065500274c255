#pragma once

// The sheet's canvas on a GDI device context: a printer's, page by page, or
// a bitmap's. Text is drawn glyph by glyph where the layout put it, in the
// compiled-in faces; nothing is measured again here.

#include <windows.h>

#include "Canvas.h"

class TGdiCanvas : public ICanvas {
public:
  enum class TDevice { Printer, Bitmap };

  // Scale: device pixels to a page unit (1/96 inch).
  TGdiCanvas(HDC dc, double scale, TDevice device);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas &) = delete;
  TGdiCanvas &operator=(const TGdiCanvas &) = delete;

  void NewPage(double width, double height) override;
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override;
  void Line(TPoint from, TPoint to, const TPen &pen) override;
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override;
  void Frame(const TRect &rect, const TPen &pen) override;
  void Fill(const TRect &rect, TColour colour) override;
  void FillCircle(TPoint centre, double radius, TColour colour) override;
  void Clip(const TRect &rect) override;
  void EndClip() override;

private:
  POINT Device(TPoint point) const;
  RECT Device(const TRect &rect) const;
  void DrawLines(const std::vector<POINT> &points, const TPen &pen);

  HDC Dc;
  double Scale;
  TDevice Kind;
  bool IsPageOpen = false;
};
