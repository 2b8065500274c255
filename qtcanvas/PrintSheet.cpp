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

bool PrintPages(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                const TSheetStamp &stamp) {
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  bool isFirst = true;
  TPainterCanvas canvas(painter, [&](double width, double height) {
    const auto orientation = width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!isFirst) {
      device.setPageOrientation(orientation);
      device.newPage();
    }
    isFirst = false;
    painter.resetTransform();
    painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
  });
  LayOutSheet(canvas, run, result, stamp);
  return painter.end();
}

} // namespace

bool PrintSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                const TSheetStamp &stamp) {
  const QPageLayout given = device.pageLayout();
  device.setPageLayout(A4(QPageLayout::Portrait));
  const bool isPrinted = PrintPages(device, run, result, stamp);
  device.setPageLayout(given);
  return isPrinted;
}
