#pragma once

#include "PipeRun.h"
#include "SheetLayout.h"

class QPagedPaintDevice;

// Prints the sheet's layout onto a paged device (a printer, a preview) on A4
// pages, the charts' pages in landscape, leaving the device's page layout as
// it was. False when the device cannot be painted on.
bool PrintSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                const TSheetStamp &stamp);
// The same onto a print preview, which shows every page on the paper of the
// first: a landscape page is drawn turned on it, as it lies on the paper.
bool PreviewSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
                  const TSheetStamp &stamp);
