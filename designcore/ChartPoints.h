#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChartLayout.h"
#include "PipeRun.h"

// The friction chart tab's content: each section's operating point on the
// chart of one pipe series, and what lies under the pointer, in words.

struct TChartPoint {
  std::size_t Section; // its index in the run
  double FlowRate, PressureDrop;
  std::string Caption; // the section's label, or its number
};

struct TChartPoints {
  std::vector<TChartPoint> Points;
  // "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“, 4", a clause per other
  // series, "; " between; empty when every section is of the chart's series.
  std::string OtherMaterial;
};

// The points of the sections of one series, by name.
TChartPoints ChartPointsOf(const TRun &run, const TRunResult &result, std::string_view series);

// The chart a series is drawn on in a run: the inch catalogue under the
// calculator's law has the calculator's chart (none here); any other under
// the run's law, a metric series under Colebrook–White, with the run's
// water, as pipecalc chart --series draws it. Nullopt too for a name no
// series of the run has.
std::optional<TSeriesChart> RunSeriesChart(const TRun &run, std::string_view series);

// Why a series cannot carry the run's water: "řada „PVC-U PN16“ snese
// nejvýše 45 °C, voda má 60 °C"; empty when it can.
std::string SeriesWaterProblem(const TSeriesChart &chart);

// The pointer on the log-log chart: where it is, and how far it reaches
// along each axis, in decades (a skin's few pixels, as its scale makes them).
struct TChartPointer {
  double FlowRate, PressureDrop;
  double ReachQ, ReachR;
};

// The points within the pointer's reach (an ellipse in decades), in the
// order of the points.
std::vector<std::size_t> PointsUnder(const TChartPoints &points, const TChartPointer &pointer);

// The Q and R at a point of the chart, to three significant digits, with
// what the calculate command finds for them: the diameter, the catalogue
// sizes around it and the velocity.
// "Q 1  l/s, R 500  Pa/mb: d 31.9  mm, v 1.251  m/s; nejbližší menší rozměr
// 1 \" (26.14 mm); nejbližší větší rozměr 1 1/4 \" (34.53 mm)". Outside the
// calculator's ranges only Q and R, and that it computes nothing there.
std::string ChartPointWords(bool cpvc, double flowRate, double pressureDrop);

// The same on a series' chart: the diameter the Q and R give, the velocity
// and the series' sizes around it, "Q 0.5 l/s, R 300 Pa/m: d 21.3 mm, v 1.4
// m/s; nejbližší menší rozměr 25x3.5 (18 mm); nejbližší větší rozměr 32x4.4
// (23.2 mm)"; where the flow turns laminar and no diameter gives that R, it
// says so. Throws EArithmeticError should the solver fault.
std::string SeriesPointWords(const TSeriesChart &chart, double flowRate, double pressureDrop);

// A section's operating point: its label, size, Q, R and v, and its marks.
// "úsek 2 „stoupačka“: 1 1/2 \", Q 1.5  l/s, R 885.4  Pa/mb, v 1.743  m/s  Tření!";
// the size of an "auto" section as the table shows it, "auto (2 \")".
std::string SectionPointWords(const TRun &run, const TRunResult &result, std::size_t index);

// The points under the pointer, "; " between them.
std::string PointsWords(const TRun &run, const TRunResult &result, const TChartPoints &points,
                        const std::vector<std::size_t> &under);

// What the line under the chart says while the pointer is elsewhere.
std::string_view ChartHintWords();
