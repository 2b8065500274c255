#include "PlacedCanvas.h"

TPoint TPlacedCanvas::At(TPoint point) const {
  return {Origin.X + point.X * Scale, Origin.Y + point.Y * Scale};
}

TRect TPlacedCanvas::At(const TRect &rect) const {
  const TPoint corner = At(TPoint{rect.Left, rect.Top});
  return {corner.X, corner.Y, rect.Width * Scale, rect.Height * Scale};
}

TPen TPlacedCanvas::At(const TPen &pen) const {
  return {pen.Colour, pen.Width * Scale, pen.IsDashed};
}

void TPlacedCanvas::Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) {
  if (Scale == 1) {
    Target.Text(run, At(origin), colour, upwards);
    return;
  }
  TGlyphRun scaled = run;
  scaled.Size *= Scale;
  for (double &advance : scaled.Advances)
    advance *= Scale;
  Target.Text(scaled, At(origin), colour, upwards);
}

void TPlacedCanvas::Line(TPoint from, TPoint to, const TPen &pen) {
  Target.Line(At(from), At(to), At(pen));
}

void TPlacedCanvas::Polyline(const std::vector<TPoint> &points, const TPen &pen) {
  std::vector<TPoint> placed;
  placed.reserve(points.size());
  for (const TPoint &point : points)
    placed.push_back(At(point));
  Target.Polyline(placed, At(pen));
}

void TPlacedCanvas::Frame(const TRect &rect, const TPen &pen) { Target.Frame(At(rect), At(pen)); }

void TPlacedCanvas::Fill(const TRect &rect, TColour colour) { Target.Fill(At(rect), colour); }

void TPlacedCanvas::FillCircle(TPoint centre, double radius, TColour colour) {
  Target.FillCircle(At(centre), radius * Scale, colour);
}

void TPlacedCanvas::Clip(const TRect &rect) { Target.Clip(At(rect)); }
