#include "ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ChartPage.h"
#include "PainterCanvas.h"

namespace {

// The ring around a point under the pointer, in pixels.
constexpr double kRing = 9;

const QColor kHighlight(0, 0, 128);

} // namespace

TChartView::TChartView(const TChartPage &page, QWidget *parent) : QWidget(parent), Page(page) {
  setMouseTracking(true);
  setMinimumSize(static_cast<int>(kChartWidth / 3), static_cast<int>(kChartHeight / 3));
}

void TChartView::PageChanged() {
  Highlighted.clear();
  Drawn = QPixmap();
  update();
}

double TChartView::PixelsPerUnit() const {
  return std::min(width() / kChartWidth, height() / kChartHeight);
}

// The page keeps its proportions, as printed: stretched, its lettering and
// the slopes of its lines would no longer read as on paper.
QTransform TChartView::PageToWidget() const {
  const double scale = PixelsPerUnit();
  QTransform transform;
  transform.translate((width() - scale * kChartWidth) / 2, (height() - scale * kChartHeight) / 2);
  transform.scale(scale, scale);
  return transform;
}

void TChartView::DrawPage() {
  const double ratio = devicePixelRatioF();
  Drawn = QPixmap(size() * ratio);
  Drawn.setDevicePixelRatio(ratio);
  Drawn.fill(palette().color(QPalette::Window));
  QPainter painter(&Drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(PageToWidget());
  TPainterCanvas canvas(painter, [](double, double) {});
  Page.LayOut(canvas);
}

void TChartView::paintEvent(QPaintEvent *) {
  if (Drawn.isNull())
    DrawPage();
  QPainter painter(this);
  painter.drawPixmap(0, 0, Drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kHighlight, 2));
  for (const std::size_t i : Highlighted) {
    const TPoint at = Page.MarkPosition(i);
    painter.drawEllipse(PageToWidget().map(QPointF(at.X, at.Y)), kRing, kRing);
  }
}

void TChartView::resizeEvent(QResizeEvent *) { Drawn = QPixmap(); }

void TChartView::mouseMoveEvent(QMouseEvent *event) {
  const QPointF page = PageToWidget().inverted().map(event->position());
  Highlight(Page.MarksAt({page.x(), page.y()}, PixelsPerUnit()));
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
