#pragma once

#include <QRectF>
#include <QSize>
#include <string>
#include <vector>

class QPainter;

// A point to mark on the chart, with its caption.
struct TChartMark {
  double FlowRate, PressureDrop;
  std::string Caption;
};

// The chart's page: A4 landscape in logical units of 1/96 inch.
inline constexpr QSize kChartPage(1123, 794);

// Draws the friction chart of a material (pressure drop against flow rate,
// log-log, a line per catalogue size and lines of equal velocity) and its
// marks onto a painter whose page is kChartPage. The axes widen by whole
// decades to hold every mark, and each caption stays inside the plot. The
// module's FlowState is left as it was.
void DrawChart(QPainter &painter, bool cpvc, const std::vector<TChartMark> &marks);

// Where a mark's point and its caption's box lie on the page.
struct TMarkPlace {
  QPointF Point;
  QRectF Caption;
};

// The frame of the plot on the page.
QRectF ChartPlot();

// A flow rate and a pressure drop, l/s and Pa/m.
struct TChartValue {
  double FlowRate, PressureDrop;
};

// The decades the chart shows on each axis, as powers of ten: Q from
// 10^FirstQ to 10^LastQ l/s, R from 10^FirstR to 10^LastR Pa/m.
struct TChartAxes {
  int FirstQ = -2, LastQ = 3, FirstR = 0, LastR = 5;

  // Where a Q and R lie on the page, and the Q and R at a page position;
  // outside the plot too.
  QPointF Position(double flowRate, double pressureDrop) const;
  TChartValue ValueAt(QPointF position) const;
};

// The axes DrawChart draws for these marks: by default Q from 0.01 to
// 1000 l/s and R from 1 to 100000 Pa/m, widened by whole decades to hold
// every mark.
TChartAxes ChartAxes(const std::vector<TChartMark> &marks);

// Where DrawChart puts each mark, on axes widened to hold them all. Needs a
// QGuiApplication, for the caption's font.
std::vector<TMarkPlace> PlaceMarks(const std::vector<TChartMark> &marks);

// The mark of a flow rate and pressure drop, captioned with the diameter that
// the solver finds: "Q 1 l/s, R 500 Pa/m: d 31.9 mm". Throws
// EArithmeticError should the solver fault.
TChartMark MarkOf(bool cpvc, double flowRate, double pressureDrop);
