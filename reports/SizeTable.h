#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Calculate.h"
#include "PipeRun.h"

// The size table that pipecalc table prints and the design window shows: one
// catalogue size at one flow rate per row, as the calculate command shows it.

struct TTableRow {
  std::string Nominal;      // caption, e.g. "1 1/4 \""
  std::string Diameter;     // "34.53  mm"
  std::string Velocity;     // "1.068  m/s"
  std::string PressureDrop; // "402.6  Pa/mb"
  double NominalSize, InnerDiameter, VelocityValue, PressureDropValue;
  bool TooFast;           // above 5 m/s, where the window warns
  bool Recommended;       // the smallest size within the limits
  bool IsLaminar = false; // Re below 2,320: λ = 64/Re
};

struct TTable {
  std::string Type;     // "PVC" or "CPVC"
  std::string FlowRate; // "1  l/s", after bounding
  double FlowRateValue;
  std::vector<TTableRow> Rows;
  // The inputs of the last row as given and as the calculate command left
  // them: the flow rate's correction is the same in every row.
  TFormTexts Given, Computed;
};

struct TTableLimits {
  std::optional<double> MaxVelocity, MaxPressureDrop;
};

// The size table for one flow rate text, which must be readable: one row per
// size that the window offers for the material, each computed by the
// calculate command from that size and the flow rate.
TTable SizeTable(bool cpvc, const std::string &flowRate, const TTableLimits &limits);

// The size table of a pipe series at one flow rate, l/s, under a law with
// water of a temperature: one row per size of the series. The type names the
// series, the law and the temperature: "PP-R S2.5, Colebrook–White, 10 °C".
TTable SeriesSizeTable(const TPipeSeries &series, TFrictionLaw law, const TWater &water,
                       double flowRate, const TTableLimits &limits);

// The series a run may name, the built-in ones first, then the run's own.
std::vector<std::string> SeriesNames(const TRun &run);
