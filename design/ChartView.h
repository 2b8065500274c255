#pragma once

#include <QPixmap>
#include <QTransform>
#include <QWidget>
#include <vector>

#include "Chart.h"
#include "ChartPoints.h"

// The friction chart of one material with its marks, drawn as the printed
// page is, scaled to the widget. Tells where the pointer is on the page.
class TChartView : public QWidget {
  Q_OBJECT

public:
  explicit TChartView(QWidget *parent = nullptr);

  void SetChart(bool cpvc, std::vector<TChartMark> marks);

  const std::vector<TChartMark> &Marks() const { return ChartMarks; }
  const TChartAxes &Axes() const { return ShownAxes; }
  // The page's units to the widget's pixels.
  QTransform PageToWidget() const;
  // The pointer at a page position, reaching a few pixels.
  TChartPointer PointerAt(QPointF page) const;
  // The marks whose point lies within the pointer's reach there.
  std::vector<std::size_t> MarksAt(QPointF page) const {
    return PointsUnder(Points, PointerAt(page));
  }

signals:
  // The pointer is at a position of the page; Left: it has left the widget.
  void PointerMoved(QPointF page);
  void PointerLeft();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void DrawPage();
  void Highlight(std::vector<std::size_t> marks);

  bool IsCPVC = false;
  std::vector<TChartMark> ChartMarks;
  TChartPoints Points; // the marks in the core's terms, for its hit test
  std::vector<TMarkPlace> Places;
  TChartAxes ShownAxes;
  std::vector<std::size_t> Highlighted;
  // The chart drawn for the widget's size: the solver's curves are too many
  // to draw at every move of the pointer.
  QPixmap Page;
};
