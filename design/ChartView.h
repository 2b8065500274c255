#pragma once

#include <QPixmap>
#include <QTransform>
#include <QWidget>
#include <vector>

class TChartPage;

// The friction chart page drawn by the shared chart layout through the
// QPainter canvas, with the compiled-in fonts, as the printed sheet and
// pipecalc chart draw it, scaled to the widget. Tells where the pointer is
// on the page.
class TChartView : public QWidget {
  Q_OBJECT

public:
  TChartView(const TChartPage &page, QWidget *parent = nullptr);

  // The page's series or points changed: drawn again.
  void PageChanged();
  // The page's units to the widget's pixels.
  QTransform PageToWidget() const;
  double PixelsPerUnit() const;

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

  const TChartPage &Page;
  std::vector<std::size_t> Highlighted;
  // The chart drawn for the widget's size: the solver's curves are too many
  // to draw at every move of the pointer.
  QPixmap Drawn;
};
