#pragma once

#include <string>

#include "PipeRun.h"
#include "SizeTable.h"

// The size-table tab: every size at one flow, the smallest within the run's
// limits recommended, in the words the tab shows.
struct TSizeTablePage {
  // "doporučen nejmenší rozměr v mezích trasy: v ≤ 2  m/s, R ≤ 350  Pa/mb"
  std::string Limits;
  // Why the flow text gives no table: "průtok Q musí být číslo, zadáno „x“";
  // empty when it gives one.
  std::string Problem;
  TTable Table; // no rows with a problem
};

// The page for a flow rate as the calculator's Q box reads it.
TSizeTablePage SizeTablePage(const TRun &run, bool cpvc, const std::string &flowRate);

// The series the tab starts with: the run's, or its inch type. It offers
// every series a run may name (SeriesNames).
std::string RunSeriesName(const TRun &run);

// The page of a series by name: the inch catalogue's as above, a metric
// series' under Colebrook–White with the run's water; a series rated below
// the water's temperature, or a name no series has, gives no table.
TSizeTablePage SeriesSizeTablePage(const TRun &run, const std::string &series,
                                   const std::string &flowRate);

// The mark at a row's end: "Rychlost!", "doporučeno", or both.
std::string SizeRowMark(const TTableRow &row);
