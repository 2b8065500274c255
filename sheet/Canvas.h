#pragma once

// What the sheet and the chart are drawn onto: pages of lines, rectangles
// and text already set. Lengths are page units, 1/96 inch, y downwards from
// a page's top left corner. A canvas draws what it is given where it is
// given and decides nothing of the layout.

#include <cstdint>
#include <vector>

#include "Font.h"

struct TColour {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  friend bool operator==(TColour, TColour) = default;
};

inline constexpr TColour kBlack{0, 0, 0};
inline constexpr TColour kWhite{255, 255, 255};

struct TPoint {
  double X = 0, Y = 0;
};

struct TRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;

  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  bool Contains(TPoint point) const {
    return point.X >= Left && point.X <= Right() && point.Y >= Top && point.Y <= Bottom();
  }
  bool Contains(const TRect &other) const {
    return other.Left >= Left && other.Right() <= Right() && other.Top >= Top &&
           other.Bottom() <= Bottom();
  }
  bool Intersects(const TRect &other) const {
    return Left < other.Right() && other.Left < Right() && Top < other.Bottom() &&
           other.Top < Bottom();
  }
};

struct TPen {
  TColour Colour;
  double Width = 1;
  bool IsDashed = false;
};

class ICanvas {
public:
  virtual ~ICanvas() = default;

  // Starts a page of this size; every drawing goes onto the last page begun.
  virtual void NewPage(double width, double height) = 0;
  // Text with its baseline's start at origin; upwards turns it a quarter
  // turn anticlockwise, reading from bottom to top.
  virtual void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards = false) = 0;
  virtual void Line(TPoint from, TPoint to, const TPen &pen) = 0;
  virtual void Polyline(const std::vector<TPoint> &points, const TPen &pen) = 0;
  virtual void Frame(const TRect &rect, const TPen &pen) = 0;
  virtual void Fill(const TRect &rect, TColour colour) = 0;
  virtual void FillCircle(TPoint centre, double radius, TColour colour) = 0;
  // Draws only inside the rectangle until the clip is ended; clips do not
  // nest.
  virtual void Clip(const TRect &rect) = 0;
  virtual void EndClip() = 0;
};
