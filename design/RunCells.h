#pragma once

#include <QColor>
#include <QString>

#include "PipeRun.h"
#include "RunColumns.h"

// What a cell of the run's table shows of one section and its result.

struct TSectionCell {
  const TRun &Run;
  const TRunSection &Section;
  const TSectionResult &Result;
  TRunColumn Column;
};

// The text shown: an input as given, a computed number as the calculator
// formats it.
QString CellText(const TSectionCell &cell);

// The text an editor starts from; empty for a column that is not typed into.
QString CellEditText(const TSectionCell &cell);

// The colour of the text: black for inputs, navy for results, grey for the
// run's own material, teal and purple for values over a limit.
QColor CellColor(const TSectionCell &cell);

// "Rychlost!" or "Tření!" where the value is over its limit, else empty.
QString CellMark(const TSectionCell &cell);

// Why a value is marked, what a fitting count is made of; else empty.
QString CellToolTip(const TSectionCell &cell);
