#pragma once

#include <string>
#include <vector>

#include "PipeRun.h"

// The friction chart tab's content: each section's operating point on the
// chart of one material, and what lies under the pointer, in words.

struct TChartPoint {
  std::size_t Section; // its index in the run
  double FlowRate, PressureDrop;
  std::string Caption; // the section's label, or its number
};

struct TChartPoints {
  std::vector<TChartPoint> Points;
  // "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“, 4"; empty when every
  // section is of the chart's material.
  std::string OtherMaterial;
};

// The points of the sections of one material.
TChartPoints ChartPointsOf(const TRun &run, const TRunResult &result, TPipeType type);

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

// A section's operating point: its label, size, Q, R and v, and its marks.
// "úsek 2 „stoupačka“: 1 1/2 \", Q 1.5  l/s, R 885.4  Pa/mb, v 1.743  m/s  Tření!";
// the size of an "auto" section as the table shows it, "auto (2 \")".
std::string SectionPointWords(const TRun &run, const TRunResult &result, std::size_t index);

// The points under the pointer, "; " between them.
std::string PointsWords(const TRun &run, const TRunResult &result, const TChartPoints &points,
                        const std::vector<std::size_t> &under);

// What the line under the chart says while the pointer is elsewhere.
std::string_view ChartHintWords();
