#pragma once

#include <QDate>
#include <string>

#include "PipeRun.h"

class QPagedPaintDevice;

// The calculation sheet of a pipe run, for the design file: the title block,
// the inputs as given, the method in words and formulas, the results section
// by section with the totals, the supply the run needs and the verdict with
// every flag, and the friction chart of each material with the sections'
// operating points. A4 portrait, the charts on landscape pages; every page
// numbered "strana N / M". Needs a QGuiApplication.

// Draws the sheet of a computed run onto a paged device (a PDF writer, a
// printer) on A4 pages, leaving the device's page layout as it was. Returns
// false when the device cannot be painted on.
bool DrawSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
               const QDate &date);

// The sheet as a PDF file, made whole in memory and saved as SaveWhole
// saves. Returns an error text with the system's reason, empty on success.
std::string SaveSheet(const std::string &path, const TRun &run, const TRunResult &result,
                      const QDate &date);

// The date a sheet made now bears: today's local date, or the UTC date of
// SOURCE_DATE_EPOCH when that is set, so that sheets can be made again
// alike. False when SOURCE_DATE_EPOCH is set but no whole number of seconds.
bool SheetDate(QDate &date);
