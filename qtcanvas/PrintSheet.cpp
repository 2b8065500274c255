#include "PrintSheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "PainterCanvas.h"

namespace {

// The layout places everything on the whole sheet of paper, margins and all.
QPageLayout A4(QPageLayout::Orientation orientation) {
  return {QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter};
}

enum class TPaper { PerPage, FirstPage };

bool PrintPages(QPagedPaintDevice &device, TPaper paper, const TRun &run, const TRunResult &result,
                const TSheetStamp &stamp) {
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  bool isFirst = true;
  TPainterCanvas canvas(painter, [&](double width, double height) {
    const bool isLandscape = width > height;
    if (!isFirst) {
      if (paper == TPaper::PerPage)
        device.setPageOrientation(isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
      device.newPage();
    }
    isFirst = false;
    painter.resetTransform();
    if (isLandscape && paper == TPaper::FirstPage) {
      painter.translate(0, device.height());
      painter.rotate(-90);
    }
    painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
  });
  LayOutSheet(canvas, run, result, stamp);
  return painter.end();
}

bool PrintOnA4(QPagedPaintDevice &device, TPaper paper, const TRun &run, const TRunResult &result,
               const TSheetStamp &stamp) {
  const QPageLayout given = device.pageLayout();
  device.setPageLayout(A4(QPageLayout::Portrait));
  const bool isPrinted = PrintPages(device, paper, run, result, stamp);
  device.setPageLayout(given);
  return isPrinted;
}

} // namespace

bool PrintSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                const TSheetStamp &stamp) {
  return PrintOnA4(device, TPaper::PerPage, run, result, stamp);
}

bool PreviewSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                  const TSheetStamp &stamp) {
  return PrintOnA4(device, TPaper::FirstPage, run, result, stamp);
}
