#pragma once

// The conditions table --series and chart --series name: the series, its
// law and the water, read as a run's members, so that they are refused with
// a run's words.

#include "ChartLayout.h"
#include "Options.h"

// False, with status the usage error, when --series names no built-in
// series, when --friction, --water or --temperature is not what a run
// takes, or when the series is rated below the water's temperature.
bool ReadSeriesOptions(const TCommandLine &line, TSeriesChart &chart, int &status);
