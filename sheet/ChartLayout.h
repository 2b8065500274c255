#pragma once

// The friction chart of a material laid out onto a canvas: pressure drop
// against flow rate, log-log, a line per catalogue size, lines of equal
// velocity, and the operating points with their captions.

#include <string>
#include <vector>

#include "Canvas.h"
#include "PipeSeries.h"
#include "SolveFlow.h"
#include "Texts.h"

// The chart's page: A4 landscape in page units.
inline constexpr double kChartWidth = 1123, kChartHeight = 794;

// A point to mark, with its caption.
struct TOperatingPoint {
  double FlowRate, PressureDrop;
  std::string Caption;
};

// Where a point and its caption lie; a point whose caption found no free
// place around it is numbered instead (Number > 0) and its caption listed
// under the chart.
struct TPointPlace {
  TPoint Point;
  TRect Caption;
  int Number = 0;
};

// The decades the chart shows: Q from 10^FirstQ to 10^LastQ l/s, R from
// 10^FirstR to 10^LastR Pa/m, by default 0.01 to 1000 l/s and 1 to 100000
// Pa/m, widened by whole decades to hold every point.
struct TChartDecades {
  int FirstQ = -2, LastQ = 3, FirstR = 0, LastR = 5;
  TPoint Position(double flowRate, double pressureDrop) const;
};
TChartDecades ChartDecades(const std::vector<TOperatingPoint> &points);

// Each caption tries eight places around its point in a fixed order and
// takes the first that lies inside the plot, clear of every point and of the
// captions placed before it.
std::vector<TPointPlace> PlacePoints(const std::vector<TOperatingPoint> &points);

// Draws the chart onto the canvas's current page, its top left corner at the
// page's. The solver's flow state is left as it was. The numbered points'
// captions are listed under the plot in as many lines as the page holds
// there, the last ending in "…" where the list goes on.
// Its texts are the interface's unless others are given (the sheet's).
void LayOutChart(ICanvas &canvas, bool cpvc, const std::vector<TOperatingPoint> &points,
                 const TTexts &texts = UiTexts());

// The same chart for a document that goes on to further pages: only the
// captions that whole lines under the plot hold are listed there, and
// ChartListRest gives the others, "31 byt 31: Q …", for the pages after it.
void LayOutChartPage(ICanvas &canvas, bool cpvc, const std::vector<TOperatingPoint> &points,
                     const TTexts &texts = UiTexts());
std::vector<std::string> ChartListRest(const std::vector<TOperatingPoint> &points);

// A point captioned with the diameter the solver finds: "Q 1 l/s, R 500
// Pa/m: d 31.9 mm". Throws EArithmeticError should the solver fault.
TOperatingPoint OperatingPoint(bool cpvc, double flowRate, double pressureDrop,
                               const TTexts &texts = UiTexts());

// The chart of a pipe series under a law with water of a temperature: a
// line per size and lines of equal velocity, each broken where the flow
// turns laminar, since the pressure drop jumps there.
struct TSeriesChart {
  TPipeSeries Series;
  TFrictionLaw Law = TFrictionLaw::Colebrook;
  TWater Water;
};
void LayOutSeriesChart(ICanvas &canvas, const TSeriesChart &chart,
                       const std::vector<TOperatingPoint> &points, const TTexts &texts = UiTexts());

// A point on a series' chart captioned with the diameter its Q and R give,
// or that they give none: "Q 0.05 l/s, R 400 Pa/m: žádný průměr (skok na mezi
// laminárního proudění)". Throws EArithmeticError should the solver fault.
TOperatingPoint SeriesOperatingPoint(const TSeriesChart &chart, double flowRate,
                                     double pressureDrop, const TTexts &texts = UiTexts());
