#pragma once

#include <optional>
#include <string>

// A point to mark on the chart: the calculate command's result for a flow
// rate and a pressure drop.
struct TChartPoint {
  double FlowRate, PressureDrop;
  std::string Caption;
};

// Draws the friction chart of a material (pressure drop against flow rate,
// log-log, a line per catalogue size and lines of equal velocity) to a .svg
// or .png file. Needs a QGuiApplication. Writes the file whole or not at all;
// returns an error text, empty on success.
std::string DrawChart(bool cpvc, const std::string &path, const std::optional<TChartPoint> &point);
