#include "ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Calculate.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "SolveFlow.h"
#include "TextBox.h"
#include "TextLines.h"
#include "Texts.h"

namespace {

constexpr TRect kPlot{140, 120, 840, 580};
constexpr double kVelocities[] = {0.5, 1, 1.5, 2, 2.5, 5};
// A point keeps this part of a decade from the frame.
constexpr double kPointMargin = 0.15;
constexpr double kCaptionSize = 14, kCaptionHeight = 22, kPointRadius = 5;
// The numbered points' captions, listed in lines under the axis's title.
constexpr TTextStyle kListStyle{TFace::Sans, 11};
constexpr double kListLeft = 40, kListTop = 760, kListLine = 16;
constexpr std::size_t kListLines = 2;

constexpr TColour kSizeColour{0, 0, 128};       // navy, as the window's results
constexpr TColour kVelocityColour{0, 128, 128}; // teal
constexpr TColour kGridColour{200, 200, 200};
constexpr TColour kPointColour{200, 0, 0};

// Widens [first, last] by whole decades until a value's logarithm lies
// inside with a margin.
void Hold(int &first, int &last, double value) {
  const double decade = std::log10(value);
  first = std::min(first, static_cast<int>(std::floor(decade - kPointMargin)));
  last = std::max(last, static_cast<int>(std::ceil(decade + kPointMargin)));
}

// The curves use the module's flow state as their scratch pad; whoever else
// uses it finds it as it was.
class TKeepFlowState {
public:
  TKeepFlowState() : Saved(FlowState) {}
  ~TKeepFlowState() { FlowState = Saved; }
  TKeepFlowState(const TKeepFlowState &) = delete;
  TKeepFlowState &operator=(const TKeepFlowState &) = delete;

private:
  TFlowState Saved;
};

// R along the flow rates of the plot, computed by the solver from Q and one
// other given quantity.
template <class TGiven>
std::vector<TPoint> Curve(const TChartDecades &decades, bool cpvc, TGiven given) {
  std::vector<TPoint> curve;
  const int steps = 48 * (decades.LastQ - decades.FirstQ);
  for (int i = 0; i <= steps; ++i) {
    const double q = std::pow(10.0, decades.FirstQ + (decades.LastQ - decades.FirstQ) *
                                                         static_cast<double>(i) / steps);
    TFlowState &s = FlowState;
    s = TFlowState{};
    s.IsCPVC = cpvc;
    s.HasFlowRate = true;
    s.FlowRate = q;
    given(s);
    SolveFlow();
    curve.push_back(decades.Position(q, s.PressureDrop));
  }
  return curve;
}

std::string Decade(int power) { return FormatQuantity(std::pow(10.0, power)); }

void DrawGrid(ICanvas &canvas, const TChartDecades &d) {
  for (int decade = d.FirstQ; decade <= d.LastQ; ++decade) {
    for (int minor = 1; minor < (decade < d.LastQ ? 10 : 2); ++minor) {
      const double x = d.Position(std::pow(10.0, decade) * minor, 1).X;
      canvas.Line({x, kPlot.Top}, {x, kPlot.Bottom()}, {kGridColour, minor == 1 ? 1.2 : 0.5});
    }
    const double x = d.Position(std::pow(10.0, decade), 1).X;
    TextIn(canvas, {x - 40, kPlot.Bottom() + 6, 80, 20}, Decade(decade), {TFace::Sans, 13}, kBlack,
           TAlign::Centre);
  }
  for (int decade = d.FirstR; decade <= d.LastR; ++decade) {
    for (int minor = 1; minor < (decade < d.LastR ? 10 : 2); ++minor) {
      const double y = d.Position(1, std::pow(10.0, decade) * minor).Y;
      canvas.Line({kPlot.Left, y}, {kPlot.Right(), y}, {kGridColour, minor == 1 ? 1.2 : 0.5});
    }
    const double y = d.Position(1, std::pow(10.0, decade)).Y;
    TextIn(canvas, {kPlot.Left - 96, y - 10, 88, 20}, Decade(decade), {TFace::Sans, 13}, kBlack,
           TAlign::Right);
  }
  canvas.Frame(kPlot, {kBlack, 1.5});
}

void DrawTitles(ICanvas &canvas, bool cpvc, const TTexts &texts) {
  TextIn(canvas, {0, 16, kChartWidth, 30},
         FormatText(texts.Tr("Pokles tlaku v důsledku tření, {0}"), {cpvc ? "CPVC" : "PVC"}),
         {TFace::SansBold, 22}, kBlack, TAlign::Centre);
  // The legend of the lines, on a second line should it not fit on one.
  const TTextStyle legendStyle{TFace::Sans, 14};
  const TTextLines legend(
      std::string(texts.Tr("plné čáry: jmenovité rozměry; čárkovaně: rychlost proudění")),
      legendStyle, kChartWidth - 2 * kListLeft, 2, TCut::End);
  const double legendTop = 52 - (static_cast<double>(legend.Count()) - 1) * 9;
  for (std::size_t i = 0; i < legend.Count(); ++i)
    TextIn(canvas, {0, legendTop + static_cast<double>(i) * 18, kChartWidth, 22}, legend.Text(i),
           legendStyle, kBlack, TAlign::Centre);
  TextIn(canvas, {kPlot.Left, kPlot.Bottom() + 34, kPlot.Width, 24},
         std::string(texts.Tr("intenzita průtoku Q [l/s]")), {TFace::SansBold, 15}, kBlack,
         TAlign::Centre);
  const TGlyphRun axis = SetText(texts.Tr("pokles tlaku R [Pa/m]"), TFace::SansBold, 15);
  const double middle = kPlot.Top + kPlot.Height / 2;
  canvas.Text(axis, {34 + AscentOf(TFace::SansBold, 15) / 2, middle + axis.Width() / 2}, kBlack,
              true);
}

// The last point of a curve inside the plot, scanning from its start or end.
std::optional<TPoint> LastInside(const std::vector<TPoint> &curve, bool fromStart) {
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const TPoint point = curve[fromStart ? i : curve.size() - 1 - i];
    if (kPlot.Contains(point))
      return point;
  }
  return std::nullopt;
}

// A size's label outside the plot, where its line leaves it at the top or
// the right; neighbours at the top are staggered.
void LabelSize(ICanvas &canvas, const std::vector<TPoint> &curve, const std::string &label,
               int index) {
  const std::optional<TPoint> at = LastInside(curve, false);
  if (!at)
    return;
  const TTextStyle style{TFace::SansBold, 13};
  if (curve.back().Y < kPlot.Top)
    TextIn(canvas, {at->X - 40, kPlot.Top - (index % 2 != 0 ? 36 : 20), 80, 16}, label, style,
           kSizeColour, TAlign::Centre);
  else
    TextIn(canvas, {kPlot.Right() + 6, at->Y - 8, 120, 16}, label, style, kSizeColour,
           TAlign::Left);
}

void DrawCurves(ICanvas &canvas, const TChartDecades &decades, bool cpvc) {
  for (double v : kVelocities) {
    const std::vector<TPoint> curve = Curve(decades, cpvc, [v](TFlowState &s) {
      s.HasVelocity = true;
      s.Velocity = v;
    });
    canvas.Clip(kPlot);
    canvas.Polyline(curve, {kVelocityColour, v == 5 ? 1.6 : 1, true});
    canvas.EndClip();
    if (const std::optional<TPoint> at = LastInside(curve, true))
      TextIn(canvas, {at->X + 8, at->Y + 2, 100, 16}, FormatQuantity(v) + " m/s", {TFace::Sans, 12},
             kVelocityColour, TAlign::Left);
  }
  const TSizeTable &table = SizesOf(cpvc);
  for (int i = 0; i < RowsInUse(cpvc); ++i) {
    const double nominal = table[i].Nominal;
    const std::vector<TPoint> curve = Curve(decades, cpvc, [nominal](TFlowState &s) {
      s.HasNominalSize = true;
      s.NominalSize = nominal;
    });
    canvas.Clip(kPlot);
    canvas.Polyline(curve, {kSizeColour, 2});
    canvas.EndClip();
    LabelSize(canvas, curve, NominalCaption(nominal) + " \"", i);
  }
}

// R along the flow rates of the plot for a series, each sample solved from
// Q and one other given quantity; a new piece starts where the flow turns
// laminar or back.
template <class TGiven>
std::vector<std::vector<TPoint>> SeriesCurve(const TChartDecades &decades,
                                             const TSeriesChart &chart, TGiven given) {
  std::vector<std::vector<TPoint>> pieces(1);
  const int steps = 48 * (decades.LastQ - decades.FirstQ);
  bool wasLaminar = false;
  for (int i = 0; i <= steps; ++i) {
    const double q = std::pow(10.0, decades.FirstQ + (decades.LastQ - decades.FirstQ) *
                                                         static_cast<double>(i) / steps);
    TFlowGiven flow;
    flow.HasFlowRate = true;
    flow.Values.FlowRate = q;
    given(flow);
    const TFlowQuantities f =
        SolveFlow({chart.Law, chart.Series.Roughness}, chart.Water, flow).Flow;
    const bool isLaminar = chart.Law == TFrictionLaw::Colebrook &&
                           f.Velocity * f.Diameter / 1000 / chart.Water.Viscosity < 2320;
    if (i > 0 && isLaminar != wasLaminar)
      pieces.emplace_back();
    wasLaminar = isLaminar;
    pieces.back().push_back(decades.Position(q, f.PressureDrop));
  }
  return pieces;
}

void DrawPieces(ICanvas &canvas, const std::vector<std::vector<TPoint>> &pieces,
                const TPen &stroke) {
  canvas.Clip(kPlot);
  for (const std::vector<TPoint> &piece : pieces)
    if (piece.size() > 1)
      canvas.Polyline(piece, stroke);
  canvas.EndClip();
}

void DrawSeriesCurves(ICanvas &canvas, const TChartDecades &decades, const TSeriesChart &chart) {
  for (double v : kVelocities) {
    const auto pieces = SeriesCurve(decades, chart, [v](TFlowGiven &g) {
      g.HasVelocity = true;
      g.Values.Velocity = v;
    });
    DrawPieces(canvas, pieces, {kVelocityColour, v == 5 ? 1.6 : 1, true});
    if (const std::optional<TPoint> at = LastInside(pieces.front(), true))
      TextIn(canvas, {at->X + 8, at->Y + 2, 100, 16}, FormatQuantity(v) + " m/s", {TFace::Sans, 12},
             kVelocityColour, TAlign::Left);
  }
  for (std::size_t i = 0; i < chart.Series.Sizes.size(); ++i) {
    const double d = chart.Series.Sizes[i].InnerDiameter;
    const auto pieces = SeriesCurve(decades, chart, [d](TFlowGiven &g) {
      g.HasDiameter = true;
      g.Values.Diameter = d;
    });
    DrawPieces(canvas, pieces, {kSizeColour, 2});
    LabelSize(canvas, pieces.back(), chart.Series.Sizes[i].Key, static_cast<int>(i));
  }
}

std::string NumberText(int number) { return std::to_string(number); }

void DrawPoint(ICanvas &canvas, const TOperatingPoint &point, const TPointPlace &place) {
  canvas.FillCircle(place.Point, kPointRadius, kPointColour);
  canvas.Fill(place.Caption, kWhite);
  TextIn(canvas, place.Caption, place.Number > 0 ? NumberText(place.Number) : point.Caption,
         {TFace::SansBold, kCaptionSize}, kPointColour, TAlign::Centre);
}

// The captions of numbered points, "7 byt 7: Q …", in their numbers' order.
std::vector<std::string> NumberedCaptions(const std::vector<TOperatingPoint> &points,
                                          const std::vector<TPointPlace> &places) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (places[i].Number > 0)
      captions.push_back(NumberText(places[i].Number) + " " + points[i].Caption);
  return captions;
}

// As many of the captions as whole lines under the chart hold.
TPackedItems ListUnderChart(const std::vector<std::string> &captions) {
  return PackItems(captions, kListStyle, kChartWidth - 2 * kListLeft, kListLines);
}

void DrawList(ICanvas &canvas, const std::vector<std::string> &lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    TextIn(canvas,
           {kListLeft, kListTop + static_cast<double>(i) * kListLine, kChartWidth - 2 * kListLeft,
            kListLine},
           lines[i], kListStyle, kPointColour, TAlign::Left);
}

bool IsFree(const TRect &caption, const std::vector<TPointPlace> &places,
            const std::vector<TPoint> &points) {
  return kPlot.Contains(caption) &&
         std::none_of(
             places.begin(), places.end(),
             [&](const TPointPlace &place) { return place.Caption.Intersects(caption); }) &&
         std::none_of(points.begin(), points.end(), [&](TPoint point) {
           const TRect mark{point.X - kPointRadius, point.Y - kPointRadius, 2 * kPointRadius,
                            2 * kPointRadius};
           return mark.Intersects(caption);
         });
}

// The eight places around a point, in the order they are tried: above
// right, above left, below right, below left, right, left, above, below.
std::vector<TRect> CaptionPlaces(TPoint at, double width) {
  const double gap = kPointRadius + 3, h = kCaptionHeight;
  const double right = at.X + gap, left = at.X - gap - width, centre = at.X - width / 2;
  const double above = at.Y - gap - h, below = at.Y + gap, middle = at.Y - h / 2;
  return {{right, above, width, h},  {left, above, width, h},   {right, below, width, h},
          {left, below, width, h},   {right, middle, width, h}, {left, middle, width, h},
          {centre, above, width, h}, {centre, below, width, h}};
}

} // namespace

TPoint TChartDecades::Position(double flowRate, double pressureDrop) const {
  const double x = (std::log10(flowRate) - FirstQ) / (LastQ - FirstQ);
  const double y = (std::log10(pressureDrop) - FirstR) / (LastR - FirstR);
  return {kPlot.Left + x * kPlot.Width, kPlot.Bottom() - y * kPlot.Height};
}

TChartDecades ChartDecades(const std::vector<TOperatingPoint> &points) {
  TChartDecades decades;
  for (const TOperatingPoint &point : points) {
    Hold(decades.FirstQ, decades.LastQ, point.FlowRate);
    Hold(decades.FirstR, decades.LastR, point.PressureDrop);
  }
  return decades;
}

std::vector<TPointPlace> PlacePoints(const std::vector<TOperatingPoint> &points) {
  const TChartDecades decades = ChartDecades(points);
  std::vector<TPoint> at;
  at.reserve(points.size());
  for (const TOperatingPoint &point : points)
    at.push_back(decades.Position(point.FlowRate, point.PressureDrop));
  std::vector<TPointPlace> places;
  int numbered = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double width = std::min(
        SetText(points[i].Caption, TFace::SansBold, kCaptionSize).Width() + 6, kPlot.Width - 30);
    std::optional<TPointPlace> place;
    for (const TRect &caption : CaptionPlaces(at[i], width))
      if (!place && IsFree(caption, places, at))
        place = TPointPlace{at[i], caption};
    if (!place) {
      const std::string number = NumberText(++numbered);
      const double narrow = SetText(number, TFace::SansBold, kCaptionSize).Width() + 6;
      const std::vector<TRect> around = CaptionPlaces(at[i], narrow);
      const auto free = std::find_if(around.begin(), around.end(), [&](const TRect &caption) {
        return IsFree(caption, places, at);
      });
      place = TPointPlace{at[i], free != around.end() ? *free : around[0], numbered};
    }
    places.push_back(*place);
  }
  return places;
}

// The chart with its points; returns the captions of the numbered ones.
std::vector<std::string> DrawChart(ICanvas &canvas, bool cpvc,
                                   const std::vector<TOperatingPoint> &points,
                                   const TTexts &texts) {
  const TKeepFlowState keep;
  const TChartDecades decades = ChartDecades(points);
  canvas.Fill({0, 0, kChartWidth, kChartHeight}, kWhite);
  DrawTitles(canvas, cpvc, texts);
  DrawGrid(canvas, decades);
  DrawCurves(canvas, decades, cpvc);
  const std::vector<TPointPlace> places = PlacePoints(points);
  for (std::size_t i = 0; i < points.size(); ++i)
    DrawPoint(canvas, points[i], places[i]);
  return NumberedCaptions(points, places);
}

// The numbered points' captions under the plot, the last line ending in "…"
// where the list goes on.
void ListCaptions(ICanvas &canvas, const std::vector<std::string> &captions) {
  TPackedItems list = ListUnderChart(captions);
  // A list that goes on ends in "…".
  if (list.Count < captions.size())
    list.Lines.back() = TTextLines(list.Lines.back() + ";  " + captions[list.Count], kListStyle,
                                   kChartWidth - 2 * kListLeft, 1, TCut::End)
                            .Text(0);
  DrawList(canvas, list.Lines);
}

void LayOutChart(ICanvas &canvas, bool cpvc, const std::vector<TOperatingPoint> &points,
                 const TTexts &texts) {
  ListCaptions(canvas, DrawChart(canvas, cpvc, points, texts));
}

void LayOutChartPage(ICanvas &canvas, bool cpvc, const std::vector<TOperatingPoint> &points,
                     const TTexts &texts) {
  DrawList(canvas, ListUnderChart(DrawChart(canvas, cpvc, points, texts)).Lines);
}

std::vector<std::string> ChartListRest(const std::vector<TOperatingPoint> &points) {
  std::vector<std::string> captions = NumberedCaptions(points, PlacePoints(points));
  const std::size_t listed = ListUnderChart(captions).Count;
  captions.erase(captions.begin(), captions.begin() + static_cast<std::ptrdiff_t>(listed));
  return captions;
}

void LayOutSeriesChart(ICanvas &canvas, const TSeriesChart &chart,
                       const std::vector<TOperatingPoint> &points, const TTexts &texts) {
  const TChartDecades decades = ChartDecades(points);
  canvas.Fill({0, 0, kChartWidth, kChartHeight}, kWhite);
  DrawTitles(canvas, false, texts);
  // The calculator's title names its material; a series' names the series,
  // the law and the water over it.
  canvas.Fill({0, 10, kChartWidth, 40}, kWhite);
  TextIn(canvas, {0, 16, kChartWidth, 30},
         FormatText(texts.Tr("Pokles tlaku v důsledku tření, {0}, {1}, {2} °C"),
                    {chart.Series.Name,
                     chart.Law == TFrictionLaw::Colebrook ? texts.Tr("Colebrook–White")
                                                          : texts.Tr("zákon kalkulátoru"),
                     FormatQuantity(chart.Water.Temperature)}),
         {TFace::SansBold, 22}, kBlack, TAlign::Centre);
  DrawGrid(canvas, decades);
  DrawSeriesCurves(canvas, decades, chart);
  const std::vector<TPointPlace> places = PlacePoints(points);
  for (std::size_t i = 0; i < points.size(); ++i)
    DrawPoint(canvas, points[i], places[i]);
  ListCaptions(canvas, NumberedCaptions(points, places));
}

TOperatingPoint SeriesOperatingPoint(const TSeriesChart &chart, double flowRate,
                                     double pressureDrop, const TTexts &texts) {
  TFlowGiven given;
  given.HasFlowRate = given.HasPressureDrop = true;
  given.Values.FlowRate = flowRate;
  given.Values.PressureDrop = pressureDrop;
  const TFlowResult result = SolveFlow({chart.Law, chart.Series.Roughness}, chart.Water, given);
  const std::string q = FormatQuantity(flowRate), r = FormatQuantity(pressureDrop);
  return {flowRate, pressureDrop,
          result.Outcome == TFlowOutcome::Solved
              ? FormatText(texts.Tr("Q {0} l/s, R {1} Pa/m: d {2} mm"),
                           {q, r, FormatQuantity(result.Flow.Diameter)})
              : FormatText(texts.Tr("Q {0} l/s, R {1} Pa/m: žádný průměr (skok na mezi "
                                    "laminárního proudění)"),
                           {q, r})};
}

TOperatingPoint OperatingPoint(bool cpvc, double flowRate, double pressureDrop,
                               const TTexts &texts) {
  const TKeepFlowState keep;
  TFlowState &s = FlowState;
  s = TFlowState{};
  s.IsCPVC = cpvc;
  s.HasFlowRate = s.HasPressureDrop = true;
  s.FlowRate = flowRate;
  s.PressureDrop = pressureDrop;
  SolveFlow();
  return {flowRate, pressureDrop,
          FormatText(texts.Tr("Q {0} l/s, R {1} Pa/m: d {2} mm"),
                     {FormatQuantity(flowRate), FormatQuantity(pressureDrop),
                      FormatQuantity(s.InnerDiameter)})};
}
