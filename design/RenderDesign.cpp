// Renders the design window with a run open to a PNG file:
//   QT_QPA_PLATFORM=offscreen RenderDesign docs/worked-run.json docs/design.png

#include <QApplication>
#include <QTableView>
#include <cstdio>

#include "DesignWindow.h"
#include "Fonts.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunTableView.h"

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: RenderDesign RUN.json FILE.png\n");
    return 2;
  }
  QApplication::setOrganizationName(QStringLiteral("ARVEQ"));
  QApplication::setApplicationName(QStringLiteral("arveq-pipe-design"));
  InstallWindowFonts();
  TDesignWindow window;
  // Opened by the document, so that the recent files stay as they were.
  QString error;
  if (!window.Document().Open(QString::fromLocal8Bit(argv[1]), error)) {
    std::fprintf(stderr, "RenderDesign: %s\n", error.toLocal8Bit().constData());
    return 1;
  }
  window.resize(1280, 720);
  window.show();
  TRunTableView *table = window.Editor()->Table();
  table->setCurrentIndex(table->model()->index(2, static_cast<int>(TRunColumn::Length)));
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "RenderDesign: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
