#pragma once

// A canvas that writes one page as SVG: text in DejaVu Sans with every
// character at the place the layout gave it, coordinates at a hundredth of
// a page unit.

#include <string>

#include "Canvas.h"

class TSvgCanvas final : public ICanvas {
public:
  // The first page is the picture; a later one is not drawn.
  void NewPage(double width, double height) override;
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override;
  void Line(TPoint from, TPoint to, const TPen &pen) override;
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override;
  void Frame(const TRect &rect, const TPen &pen) override;
  void Fill(const TRect &rect, TColour colour) override;
  void FillCircle(TPoint centre, double radius, TColour colour) override;
  void Clip(const TRect &rect) override;
  void EndClip() override;

  std::string Document(const std::string &title) const;

private:
  void Add(const std::string &element);

  double Width = 0, Height = 0;
  int PageCount = 0, ClipCount = 0;
  std::string Body;
};
