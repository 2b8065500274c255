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

// Where DrawChart puts each mark, on axes widened to hold them all. Needs a
// QGuiApplication, for the caption's font.
std::vector<TMarkPlace> PlaceMarks(const std::vector<TChartMark> &marks);

// The mark of a flow rate and pressure drop, captioned with the diameter that
// the solver finds: "Q 1 l/s, R 500 Pa/m: d 31.9 mm". Throws
// EArithmeticError should the solver fault.
TChartMark MarkOf(bool cpvc, double flowRate, double pressureDrop);
