// Renders the design window with a run open to a PNG file, on its first tab,
// with "chart" on the chart tab with the pointer on a section's point, or
// with "table" on the size-table tab:
//   QT_QPA_PLATFORM=offscreen RenderDesign docs/worked-run.json docs/design.png
//   QT_QPA_PLATFORM=offscreen RenderDesign docs/worked-run.json docs/design-chart.png chart

#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <cstring>

#include "ChartTab.h"
#include "ChartView.h"
#include "DesignWindow.h"
#include "Fonts.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunTableView.h"

namespace {

// The pointer on the chart's first mark, as a person would hold it there.
void PointAtFirstMark(TDesignWindow &window) {
  window.Tabs()->setCurrentWidget(window.Chart());
  QApplication::processEvents();
  TChartView *view = window.Chart()->View();
  const TPoint mark = window.Chart()->Page().MarkPosition(0);
  const QPointF at = view->PageToWidget().map(QPointF(mark.X, mark.Y));
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &move);
}

} // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  const bool chart = argc == 4 && std::strcmp(argv[3], "chart") == 0;
  const bool sizes = argc == 4 && std::strcmp(argv[3], "table") == 0;
  if (argc != 3 && !chart && !sizes) {
    std::fprintf(stderr, "usage: RenderDesign RUN.json FILE.png [chart|table]\n");
    return 2;
  }
  QApplication::setOrganizationName(QStringLiteral("ARVEQ"));
  QApplication::setApplicationName(QStringLiteral("arveq-pipe-design"));
  InstallWindowFonts();
  TDesignWindow window;
  // Opened by the document, so that the recent files stay as they were.
  std::string error;
  if (!window.App().Document().Open(argv[1], error)) {
    std::fprintf(stderr, "RenderDesign: %s\n", error.c_str());
    return 1;
  }
  window.show();
  // The picture's size whatever the screen it is made on, which a shown
  // window is kept within.
  QApplication::processEvents();
  window.resize(1280, 720);
  TRunTableView *table = window.Editor()->Table();
  table->setCurrentIndex(table->model()->index(2, static_cast<int>(TRunColumn::Length)));
  if (chart)
    PointAtFirstMark(window);
  if (sizes)
    window.Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "RenderDesign: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
