#include "ChartView.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// How near the pointer must come to a mark's point, in pixels.
constexpr double kReach = 7;

const QColor kHighlight(0, 0, 128);

} // namespace

TChartView::TChartView(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(kChartPage / 3);
}

void TChartView::SetChart(bool cpvc, std::vector<TChartMark> marks) {
  IsCPVC = cpvc;
  ChartMarks = std::move(marks);
  Points.Points.clear();
  for (std::size_t i = 0; i < ChartMarks.size(); ++i)
    Points.Points.push_back({i, ChartMarks[i].FlowRate, ChartMarks[i].PressureDrop, {}});
  Places = PlaceMarks(ChartMarks);
  ShownAxes = ChartAxes(ChartMarks);
  Highlighted.clear();
  Page = QPixmap();
  update();
}

// The page keeps its proportions, as printed: stretched, its lettering and
// the slopes of its lines would no longer read as on paper.
QTransform TChartView::PageToWidget() const {
  const double scale =
      std::min(width() / double(kChartPage.width()), height() / double(kChartPage.height()));
  QTransform transform;
  transform.translate((width() - scale * kChartPage.width()) / 2,
                      (height() - scale * kChartPage.height()) / 2);
  transform.scale(scale, scale);
  return transform;
}

TChartPointer TChartView::PointerAt(QPointF page) const {
  // A decade's length in pixels along each axis, from the page's own scale.
  const QTransform transform = PageToWidget();
  const TChartValue at = ShownAxes.ValueAt(page);
  const QPointF here = transform.map(ShownAxes.Position(at.FlowRate, at.PressureDrop));
  const QPointF nextQ = transform.map(ShownAxes.Position(at.FlowRate * 10, at.PressureDrop));
  const QPointF nextR = transform.map(ShownAxes.Position(at.FlowRate, at.PressureDrop * 10));
  return {at.FlowRate, at.PressureDrop, kReach / QLineF(here, nextQ).length(),
          kReach / QLineF(here, nextR).length()};
}

void TChartView::DrawPage() {
  const double ratio = devicePixelRatioF();
  Page = QPixmap(size() * ratio);
  Page.setDevicePixelRatio(ratio);
  Page.fill(palette().color(QPalette::Window));
  QPainter painter(&Page);
  painter.setTransform(PageToWidget());
  DrawChart(painter, IsCPVC, ChartMarks);
}

void TChartView::paintEvent(QPaintEvent *) {
  if (Page.isNull())
    DrawPage();
  QPainter painter(this);
  painter.drawPixmap(0, 0, Page);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kHighlight, 2));
  for (const std::size_t i : Highlighted)
    painter.drawEllipse(PageToWidget().map(Places[i].Point), kReach + 2, kReach + 2);
}

void TChartView::resizeEvent(QResizeEvent *) { Page = QPixmap(); }

void TChartView::mouseMoveEvent(QMouseEvent *event) {
  const QPointF page = PageToWidget().inverted().map(event->position());
  Highlight(MarksAt(page));
  emit PointerMoved(page);
}

void TChartView::leaveEvent(QEvent *) {
  Highlight({});
  emit PointerLeft();
}

void TChartView::Highlight(std::vector<std::size_t> marks) {
  if (marks == Highlighted)
    return;
  Highlighted = std::move(marks);
  update();
}
