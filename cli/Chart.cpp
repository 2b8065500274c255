#include "Chart.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Calculate.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "SolveFlow.h"

namespace {

// The page is A4 landscape in logical units of 1/96 inch.
constexpr QSize kPage(1123, 794);
constexpr QRectF kPlot(140, 120, 840, 580);
// Decades shown: Q from 0.01 to 1000 l/s, R from 1 to 100000 Pa/m.
constexpr std::pair<int, int> kQDecades{-2, 3}, kRDecades{0, 5};
constexpr double kMinQ = 0.01, kMaxQ = 1000, kMinR = 1, kMaxR = 100000;
constexpr double kVelocities[] = {0.5, 1, 1.5, 2, 2.5, 5};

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

QPointF Position(double q, double r) {
  const double x = std::log10(q / kMinQ) / std::log10(kMaxQ / kMinQ);
  const double y = std::log10(r / kMinR) / std::log10(kMaxR / kMinR);
  return {kPlot.left() + x * kPlot.width(), kPlot.bottom() - y * kPlot.height()};
}

// R along the flow rates of the plot, computed by the solver from Q and one
// other given quantity.
template <class TGiven> QPainterPath Curve(bool cpvc, TGiven given) {
  QPainterPath path;
  constexpr int kSteps = 240;
  for (int i = 0; i <= kSteps; ++i) {
    const double q = kMinQ * std::pow(kMaxQ / kMinQ, double(i) / kSteps);
    TFlowState &s = FlowState;
    s = TFlowState{};
    s.IsCPVC = cpvc;
    s.HasFlowRate = true;
    s.FlowRate = q;
    given(s);
    SolveFlow();
    const QPointF point = Position(q, s.PressureDrop);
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

void DrawGrid(QPainter &painter) {
  painter.setFont(Font(13));
  DrawDecades(
      painter, kQDecades.first, kQDecades.second,
      [&](double q) {
        const double x = Position(q, kMinR).x();
        painter.drawLine(QPointF(x, kPlot.top()), QPointF(x, kPlot.bottom()));
      },
      [&](double q, const QString &text) {
        const double x = Position(q, kMinR).x();
        painter.drawText(QRectF(x - 40, kPlot.bottom() + 6, 80, 20), Qt::AlignCenter, text);
      });
  DrawDecades(
      painter, kRDecades.first, kRDecades.second,
      [&](double r) {
        const double y = Position(kMinQ, r).y();
        painter.drawLine(QPointF(kPlot.left(), y), QPointF(kPlot.right(), y));
      },
      [&](double r, const QString &text) {
        const double y = Position(kMinQ, r).y();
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

void DrawCurves(QPainter &painter, bool cpvc) {
  painter.setFont(Font(12));
  for (double v : kVelocities) {
    const QPainterPath curve = Curve(cpvc, [v](TFlowState &s) {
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
    const QPainterPath curve = Curve(cpvc, [nominal](TFlowState &s) {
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

void DrawPoint(QPainter &painter, const TChartPoint &point) {
  const QPointF at = Position(point.FlowRate, point.PressureDrop);
  painter.setPen(QPen(kPointColour, 2));
  painter.setBrush(kPointColour);
  painter.drawEllipse(at, 5, 5);
  painter.setFont(Font(14, true));
  const QString caption = QString::fromStdString(point.Caption);
  const QRectF box =
      QRectF(at.x() + 10, at.y() - 26, 400, 20)
          .intersected(painter.boundingRect(QRectF(at.x() + 10, at.y() - 26, 400, 20),
                                            Qt::AlignLeft | Qt::AlignVCenter, caption))
          .adjusted(-3, -1, 3, 1);
  painter.fillRect(box, QColor(255, 255, 255, 220));
  painter.drawText(box, Qt::AlignCenter, caption);
}

void Draw(QPainter &painter, bool cpvc, const std::optional<TChartPoint> &point) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), kPage), Qt::white);
  DrawTitles(painter, cpvc);
  DrawGrid(painter);
  DrawCurves(painter, cpvc);
  if (point)
    DrawPoint(painter, *point);
}

} // namespace

std::string DrawChart(bool cpvc, const std::string &path, const std::optional<TChartPoint> &point) {
  const QString file = QString::fromStdString(path);
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix != "svg" && suffix != "png")
    return "the chart file must end in .svg or .png: " + path;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return "cannot write " + path + ": " + out.errorString().toStdString();
  if (suffix == "svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(kPage);
    svg.setViewBox(QRect(QPoint(0, 0), kPage));
    svg.setTitle(QString::fromUtf8("Pokles tlaku v důsledku tření"));
    QPainter painter(&svg);
    Draw(painter, cpvc, point);
  } else {
    // Twice the page's pixels, for print.
    QImage image(kPage * 2, QImage::Format_RGB32);
    image.setDotsPerMeterX(7559); // 192 dpi
    image.setDotsPerMeterY(7559);
    QPainter painter(&image);
    painter.scale(2, 2);
    Draw(painter, cpvc, point);
    painter.end();
    if (!image.save(&out, "PNG"))
      return "cannot write " + path;
  }
  if (!out.commit())
    return "cannot write " + path + ": " + out.errorString().toStdString();
  return "";
}
