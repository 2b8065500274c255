#pragma once

// A canvas seen through a shift and a scale: a block of the sheet, or the
// chart on a sheet's page, draws in its own coordinates.

#include "Canvas.h"

class TPlacedCanvas final : public ICanvas {
public:
  TPlacedCanvas(ICanvas &target, TPoint origin, double scale = 1)
      : Target(target), Origin(origin), Scale(scale) {}

  void NewPage(double width, double height) override { Target.NewPage(width, height); }
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override;
  void Line(TPoint from, TPoint to, const TPen &pen) override;
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override;
  void Frame(const TRect &rect, const TPen &pen) override;
  void Fill(const TRect &rect, TColour colour) override;
  void FillCircle(TPoint centre, double radius, TColour colour) override;
  void Clip(const TRect &rect) override;
  void EndClip() override { Target.EndClip(); }

private:
  TPoint At(TPoint point) const;
  TRect At(const TRect &rect) const;
  TPen At(const TPen &pen) const;

  ICanvas &Target;
  TPoint Origin;
  double Scale;
};
