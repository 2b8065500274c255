#pragma once

#include <QRawFont>
#include <array>
#include <functional>

#include "Canvas.h"

class QPainter;

// The sheet's canvas on a QPainter, in page units: each glyph drawn where the
// layout put it, from the font bytes the layout measured (QRawFont, no
// hinting), so screen, printout and PDF agree and no hinted width overflows
// a cell. NewPage calls the given function, which starts a page of the
// painter's device (a printer's newPage) and sets the painter's transform.
class TPainterCanvas final : public ICanvas {
public:
  TPainterCanvas(QPainter &painter, std::function<void(double, double)> newPage);

  void NewPage(double width, double height) override { StartPage(width, height); }
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override;
  void Line(TPoint from, TPoint to, const TPen &pen) override;
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override;
  void Frame(const TRect &rect, const TPen &pen) override;
  void Fill(const TRect &rect, TColour colour) override;
  void FillCircle(TPoint centre, double radius, TColour colour) override;
  void Clip(const TRect &rect) override;
  void EndClip() override;

private:
  void SetPen(const TPen &pen);

  QPainter &Painter;
  std::function<void(double, double)> StartPage;
  std::array<QRawFont, std::size(kFaces)> Fonts;
};
