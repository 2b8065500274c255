#pragma once

// The calculation sheet of a computed pipe run, for the design file: the
// title block, the inputs as given, the method in words and formulas, the
// results section by section with the totals, the supply the run needs and
// the verdict with every flag, and the friction chart of each material with
// the sections' operating points. A4 portrait, the charts on landscape
// pages; every page numbered "strana N / M" and naming the program's
// version and the run file.

#include <optional>
#include <string>

#include "Canvas.h"
#include "PipeRun.h"
#include "Texts.h"

struct TSheetStamp {
  std::string Date;    // "1. 4. 2025"
  std::string Version; // of the program
  std::string RunFile; // the run file's name, as the user gave it
  TLanguage Language;  // the sheet's, chosen apart from the interface's
};

// A4 in page units.
inline constexpr double kA4Short = 210 / 25.4 * 96, kA4Long = 297 / 25.4 * 96;

// Lays the sheet out onto the canvas, page after page, in the stamp's
// language, or in the texts given (a test's pseudo-language).
void LayOutSheet(ICanvas &canvas, const TRun &run, const TRunResult &result,
                 const TSheetStamp &stamp);
void LayOutSheet(ICanvas &canvas, const TRun &run, const TRunResult &result,
                 const TSheetStamp &stamp, const TTexts &texts);

// The sheet as PDF bytes; created: seconds since 1970 UTC.
std::string SheetPdf(const TRun &run, const TRunResult &result, const TSheetStamp &stamp,
                     std::optional<long long> created);

// "1. 4. 2025"-style Czech date of a day.
std::string CzechDate(int year, int month, int day);
// The Czech date of the UTC day of seconds since 1970.
std::string CzechDateOf(long long seconds);
