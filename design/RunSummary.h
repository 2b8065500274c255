#pragma once

#include <QString>

#include "PipeRun.h"

// The run's verdict and the pressures it needs, in the words every front
// end uses, for the window.

// "potřebný tlak na začátku: 341.6  kPa"
QString RequiredSupplyText(const TRunTotals &totals);

// "tlak na konci: 108.4  kPa (nejméně 150  kPa)"; empty without a supply.
QString EndPressureText(const TRunResult &result);
