#include "Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Calculate.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "SolveFlow.h"

namespace {

constexpr QSize kPage = kChartPage;
constexpr QRectF kPlot(140, 120, 840, 580);
constexpr double kVelocities[] = {0.5, 1, 1.5, 2, 2.5, 5};
// A mark keeps this part of a decade from the frame.
constexpr double kMarkMargin = 0.15;

// The decades shown on each axis, as powers of ten: by default Q from 0.01 to
// 1000 l/s and R from 1 to 100000 Pa/m, widened to hold every mark.
struct TAxes {
  int FirstQ = -2, LastQ = 3, FirstR = 0, LastR = 5;

  double MinQ() const { return std::pow(10.0, FirstQ); }
  double MaxQ() const { return std::pow(10.0, LastQ); }
  double MinR() const { return std::pow(10.0, FirstR); }
  double MaxR() const { return std::pow(10.0, LastR); }

  QPointF Position(double q, double r) const {
    const double x = (std::log10(q) - FirstQ) / (LastQ - FirstQ);
    const double y = (std::log10(r) - FirstR) / (LastR - FirstR);
    return {kPlot.left() + x * kPlot.width(), kPlot.bottom() - y * kPlot.height()};
  }
};

// Widens [first, last] by whole decades until a value's logarithm lies
// inside with a margin.
void Hold(int &first, int &last, double value) {
  const double decade = std::log10(value);
  first = std::min(first, static_cast<int>(std::floor(decade - kMarkMargin)));
  last = std::max(last, static_cast<int>(std::ceil(decade + kMarkMargin)));
}

TAxes AxesFor(const std::vector<TChartMark> &marks) {
  TAxes axes;
  for (const TChartMark &mark : marks) {
    Hold(axes.FirstQ, axes.LastQ, mark.FlowRate);
    Hold(axes.FirstR, axes.LastR, mark.PressureDrop);
  }
  return axes;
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

const QColor kSizeColour(0, 0, 128);       // navy, as the window's results
const QColor kVelocityColour(0, 128, 128); // teal
const QColor kGridColour(200, 200, 200);
const QColor kPointColour(200, 0, 0);

// Fonts in page units, whatever the device's resolution.
QFont Font(int pixels, bool bold = false) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// R along the flow rates of the plot, computed by the solver from Q and one
// other given quantity.
template <class TGiven> QPainterPath Curve(const TAxes &axes, bool cpvc, TGiven given) {
  QPainterPath path;
  const int steps = 48 * (axes.LastQ - axes.FirstQ);
  for (int i = 0; i <= steps; ++i) {
    const double q = axes.MinQ() * std::pow(axes.MaxQ() / axes.MinQ(), double(i) / steps);
    TFlowState &s = FlowState;
    s = TFlowState{};
    s.IsCPVC = cpvc;
    s.HasFlowRate = true;
    s.FlowRate = q;
    given(s);
    SolveFlow();
    const QPointF point = axes.Position(q, s.PressureDrop);
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  return path;
}

// The decades of an axis from 10^first to 10^last, with their minor lines.
template <class TLine, class TLabel>
void DrawDecades(QPainter &painter, int first, int last, TLine line, TLabel label) {
  for (int decade = first; decade <= last; ++decade) {
    const double power = std::pow(10.0, decade);
    for (int minor = 1; minor < (decade < last ? 10 : 2); ++minor) {
      painter.setPen(QPen(kGridColour, minor == 1 ? 1.2 : 0.5));
      line(power * minor);
    }
    painter.setPen(Qt::black);
    label(power, QString::fromStdString(FormatQuantity(power)));
  }
}

void DrawGrid(QPainter &painter, const TAxes &axes) {
  painter.setFont(Font(13));
  DrawDecades(
      painter, axes.FirstQ, axes.LastQ,
      [&](double q) {
        const double x = axes.Position(q, axes.MinR()).x();
        painter.drawLine(QPointF(x, kPlot.top()), QPointF(x, kPlot.bottom()));
      },
      [&](double q, const QString &text) {
        const double x = axes.Position(q, axes.MinR()).x();
        painter.drawText(QRectF(x - 40, kPlot.bottom() + 6, 80, 20), Qt::AlignCenter, text);
      });
  DrawDecades(
      painter, axes.FirstR, axes.LastR,
      [&](double r) {
        const double y = axes.Position(axes.MinQ(), r).y();
        painter.drawLine(QPointF(kPlot.left(), y), QPointF(kPlot.right(), y));
      },
      [&](double r, const QString &text) {
        const double y = axes.Position(axes.MinQ(), r).y();
        painter.drawText(QRectF(kPlot.left() - 96, y - 10, 88, 20),
                         Qt::AlignRight | Qt::AlignVCenter, text);
      });
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawRect(kPlot);
}

void DrawTitles(QPainter &painter, bool cpvc) {
  painter.setPen(Qt::black);
  painter.setFont(Font(22, true));
  painter.drawText(
      QRectF(0, 16, kPage.width(), 30), Qt::AlignCenter,
      QString::fromUtf8("Pokles tlaku v důsledku tření, %1").arg(cpvc ? "CPVC" : "PVC"));
  painter.setFont(Font(14));
  painter.drawText(QRectF(0, 52, kPage.width(), 22), Qt::AlignCenter,
                   QString::fromUtf8("plné čáry: jmenovité rozměry; čárkovaně: rychlost proudění"));
  painter.setFont(Font(15, true));
  painter.drawText(QRectF(kPlot.left(), kPlot.bottom() + 34, kPlot.width(), 24), Qt::AlignCenter,
                   QString::fromUtf8("intenzita průtoku Q [l/s]"));
  painter.save();
  painter.translate(34, kPlot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-kPlot.height() / 2, -12, kPlot.height(), 24), Qt::AlignCenter,
                   QString::fromUtf8("pokles tlaku R [Pa/m]"));
  painter.restore();
}

// The last point of a curve inside the plot, scanning from its start or end.
std::optional<QPointF> LastInside(const QPainterPath &curve, bool fromStart) {
  for (int i = 0; i < curve.elementCount(); ++i) {
    const QPointF point = curve.elementAt(fromStart ? i : curve.elementCount() - 1 - i);
    if (kPlot.contains(point))
      return point;
  }
  return std::nullopt;
}

// A size's label outside the plot, where its line leaves it at the top or
// the right; neighbours at the top are staggered.
void LabelSize(QPainter &painter, const QPainterPath &curve, const QString &label, int index) {
  const std::optional<QPointF> at = LastInside(curve, false);
  if (!at)
    return;
  const QPointF end = curve.elementAt(curve.elementCount() - 1);
  if (end.y() < kPlot.top()) {
    const double y = kPlot.top() - (index % 2 ? 36 : 20);
    painter.drawText(QRectF(at->x() - 40, y, 80, 16), Qt::AlignCenter, label);
  } else {
    painter.drawText(QRectF(kPlot.right() + 6, at->y() - 8, 120, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

// A velocity's label just inside the plot where its line enters it.
void LabelVelocity(QPainter &painter, const QPainterPath &curve, const QString &label) {
  if (const std::optional<QPointF> at = LastInside(curve, true))
    painter.drawText(QRectF(at->x() + 8, at->y() + 2, 100, 16), Qt::AlignLeft | Qt::AlignTop,
                     label);
}

void DrawCurves(QPainter &painter, const TAxes &axes, bool cpvc) {
  painter.setFont(Font(12));
  for (double v : kVelocities) {
    const QPainterPath curve = Curve(axes, cpvc, [v](TFlowState &s) {
      s.HasVelocity = true;
      s.Velocity = v;
    });
    painter.setPen(QPen(kVelocityColour, v == 5 ? 1.6 : 1, Qt::DashLine));
    painter.save();
    painter.setClipRect(kPlot);
    painter.drawPath(curve);
    painter.restore();
    LabelVelocity(painter, curve, QString::fromStdString(FormatQuantity(v) + " m/s"));
  }
  const TSizeTable &table = SizesOf(cpvc);
  painter.setFont(Font(13, true));
  for (int i = 0; i < RowsInUse(cpvc); ++i) {
    const double nominal = table[i].Nominal;
    const QPainterPath curve = Curve(axes, cpvc, [nominal](TFlowState &s) {
      s.HasNominalSize = true;
      s.NominalSize = nominal;
    });
    painter.setPen(QPen(kSizeColour, 2));
    painter.save();
    painter.setClipRect(kPlot);
    painter.drawPath(curve);
    painter.restore();
    LabelSize(painter, curve, QString::fromStdString(NominalCaption(nominal) + " \""), i);
  }
}

QFont CaptionFont() { return Font(14, true); }

void DrawMark(QPainter &painter, const TChartMark &mark, const TMarkPlace &place) {
  // A caption moved away from its point, clear of others, is led to it.
  const QRectF &caption = place.Caption;
  const QPointF nearest(std::clamp(place.Point.x(), caption.left(), caption.right()),
                        std::clamp(place.Point.y(), caption.top(), caption.bottom()));
  if (QLineF(place.Point, nearest).length() > 12) {
    painter.setPen(QPen(kPointColour, 0.8));
    painter.drawLine(place.Point, nearest);
  }
  painter.setPen(QPen(kPointColour, 2));
  painter.setBrush(kPointColour);
  painter.drawEllipse(place.Point, 5, 5);
  painter.setFont(CaptionFont());
  painter.fillRect(place.Caption, QColor(255, 255, 255, 220));
  painter.drawText(place.Caption, Qt::AlignCenter, QString::fromStdString(mark.Caption));
}

} // namespace

void DrawChart(QPainter &painter, bool cpvc, const std::vector<TChartMark> &marks) {
  const TKeepFlowState keep;
  const TAxes axes = AxesFor(marks);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), kPage), Qt::white);
  DrawTitles(painter, cpvc);
  DrawGrid(painter, axes);
  DrawCurves(painter, axes, cpvc);
  const std::vector<TMarkPlace> places = PlaceMarks(marks);
  for (std::size_t i = 0; i < marks.size(); ++i)
    DrawMark(painter, marks[i], places[i]);
  painter.restore();
}

QRectF ChartPlot() { return kPlot; }

namespace {

bool IsFree(const QRectF &caption, const std::vector<TMarkPlace> &places) {
  return kPlot.contains(caption) &&
         std::none_of(places.begin(), places.end(), [&](const TMarkPlace &place) {
           return place.Caption.intersects(caption) || caption.contains(place.Point);
         });
}

// A caption beside its point, above and to the right where that fits in the
// plot, else on another side; clear of the captions and points placed
// before it where one of the sides, or a place a few lines further up or
// down, is.
QRectF PlaceCaption(QPointF at, double width, const std::vector<TMarkPlace> &places) {
  constexpr double kHeight = 22;
  const double right = at.x() + 8, left = at.x() - 8 - width;
  const double above = at.y() - 28, below = at.y() + 6;
  const QRectF preferred(right + width <= kPlot.right() ? right : left,
                         above >= kPlot.top() ? above : below, width, kHeight);
  for (int shift = 0; shift <= 6; ++shift)
    for (double x : {right, left})
      for (double y : {above - shift * kHeight, below + shift * kHeight})
        if (const QRectF caption(x, y, width, kHeight); IsFree(caption, places))
          return caption;
  return preferred;
}

} // namespace

std::vector<TMarkPlace> PlaceMarks(const std::vector<TChartMark> &marks) {
  const TAxes axes = AxesFor(marks);
  const QFontMetricsF metrics(CaptionFont());
  std::vector<TMarkPlace> places;
  for (const TChartMark &mark : marks) {
    const QPointF at = axes.Position(mark.FlowRate, mark.PressureDrop);
    const double width = std::min(
        metrics.horizontalAdvance(QString::fromStdString(mark.Caption)) + 6, kPlot.width() - 30);
    places.push_back({at, PlaceCaption(at, width, places)});
  }
  return places;
}

TChartMark MarkOf(bool cpvc, double flowRate, double pressureDrop) {
  const TKeepFlowState keep;
  TFlowState &s = FlowState;
  s = TFlowState{};
  s.IsCPVC = cpvc;
  s.HasFlowRate = s.HasPressureDrop = true;
  s.FlowRate = flowRate;
  s.PressureDrop = pressureDrop;
  SolveFlow();
  return {flowRate, pressureDrop,
          "Q " + FormatQuantity(flowRate) + " l/s, R " + FormatQuantity(pressureDrop) +
              " Pa/m: d " + FormatQuantity(s.InnerDiameter) + " mm"};
}
