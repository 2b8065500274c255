#include "SizeTable.h"

#include <algorithm>

#include "FlowState.h"
#include "FormatQuantity.h"
#include "SolveFlow.h"

namespace {

bool WithinLimits(const TTableRow &row, const TTableLimits &limits) {
  return (!limits.MaxVelocity || row.VelocityValue <= *limits.MaxVelocity) &&
         (!limits.MaxPressureDrop || row.PressureDropValue <= *limits.MaxPressureDrop);
}

} // namespace

namespace {

// "13.2  mm": a number as the calculator shows it, two blanks, the unit.
std::string Shown(double value, const char *unit) { return FormatQuantity(value) + "  " + unit; }

void Recommend(TTable &table, const TTableLimits &limits) {
  if (!limits.MaxVelocity && !limits.MaxPressureDrop)
    return;
  const auto fits = std::find_if(table.Rows.begin(), table.Rows.end(),
                                 [&](const TTableRow &row) { return WithinLimits(row, limits); });
  if (fits != table.Rows.end())
    fits->Recommended = true;
}

} // namespace

TTable SeriesSizeTable(const TPipeSeries &series, TFrictionLaw law, const TWater &water,
                       double flowRate, const TTableLimits &limits) {
  TTable table{series.Name +
                   (law == TFrictionLaw::Colebrook
                        ? ", Colebrook–White, " + FormatQuantity(water.Temperature) + " °C"
                        : std::string()),
               Shown(flowRate, "l/s"),
               flowRate,
               {},
               {},
               {}};
  for (const TSeriesSize &size : series.Sizes) {
    TFlowGiven given;
    given.HasDiameter = given.HasFlowRate = true;
    given.Values.Diameter = size.InnerDiameter;
    given.Values.FlowRate = flowRate;
    const TFlowQuantities flow = SolveFlow({law, series.Roughness}, water, given).Flow;
    const bool isLaminar = law == TFrictionLaw::Colebrook &&
                           flow.Velocity * flow.Diameter / 1000 / water.Viscosity < LaminarLimit;
    table.Rows.push_back({size.Key, Shown(flow.Diameter, "mm"), Shown(flow.Velocity, "m/s"),
                          Shown(flow.PressureDrop, "Pa/mb"), size.Nominal, flow.Diameter,
                          flow.Velocity, flow.PressureDrop, flow.Velocity > 5, false, isLaminar});
  }
  Recommend(table, limits);
  return table;
}

std::vector<std::string> SeriesNames(const TRun &run) {
  std::vector<std::string> names;
  for (const TPipeSeries &series : BuiltInSeries())
    names.push_back(series.Name);
  for (const auto &[name, given] : run.PipeSeries)
    names.push_back(name);
  return names;
}

TTable SizeTable(bool cpvc, const std::string &flowRate, const TTableLimits &limits) {
  TTable table{cpvc ? "CPVC" : "PVC", "", 0, {}, {}, {}};
  for (int i = 0; i < RowsInUse(cpvc); ++i) {
    // The size as its caption, which reads as the window's list item does.
    TFormTexts &given = table.Given;
    given.ComboBox2 = table.Type;
    given.ComboBox1 = NominalCaption(SizesOf(cpvc)[i].Nominal) + " \"";
    given.Edit2 = flowRate;
    TFormTexts &texts = table.Computed;
    texts = given;
    RunCalculation(texts);
    const TFlowState &s = FlowState;
    table.FlowRate = texts.Label18;
    table.FlowRateValue = s.FlowRate;
    table.Rows.push_back({texts.Label23, texts.Label16, texts.Label19, texts.Label17, s.NominalSize,
                          s.InnerDiameter, s.Velocity, s.PressureDrop, !texts.Label24.empty(),
                          false});
  }
  if (limits.MaxVelocity || limits.MaxPressureDrop) {
    const auto fits = std::find_if(table.Rows.begin(), table.Rows.end(),
                                   [&](const TTableRow &row) { return WithinLimits(row, limits); });
    if (fits != table.Rows.end())
      fits->Recommended = true;
  }
  return table;
}
