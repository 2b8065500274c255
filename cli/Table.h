#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corrections.h"

// One catalogue size at one flow rate, as the calculate command shows it.
struct TTableRow {
  std::string Nominal;      // caption, e.g. "1 1/4 \""
  std::string Diameter;     // "34.53  mm"
  std::string Velocity;     // "1.068  m/s"
  std::string PressureDrop; // "402.6  Pa/mb"
  double NominalSize, InnerDiameter, VelocityValue, PressureDropValue;
  bool TooFast;     // above 5 m/s, where the window warns
  bool Recommended; // the smallest size within the limits
};

struct TTable {
  std::string Type;     // "PVC" or "CPVC"
  std::string FlowRate; // "1  l/s", after bounding
  double FlowRateValue;
  std::vector<TTableRow> Rows;
  TCorrections Corrections; // of the flow rate, the same in every row
};

struct TTableLimits {
  std::optional<double> MaxVelocity, MaxPressureDrop;
};

// The size table for one flow rate text, which must be readable: one row per
// size that the window offers for the material, each computed by the
// calculate command from that size and the flow rate.
TTable SizeTable(bool cpvc, const std::string &flowRate, const TTableLimits &limits);

// An aligned table with a Czech header, for a person; a corrected flow rate
// is named above it as a single run names it.
std::string TableText(const TTable &table);
// An array of row objects with the texts, the corrections and the exact
// numbers.
std::string TableJson(const TTable &table);
// RFC 4180 CSV with a header row.
std::string TableCsv(const TTable &table);
