#include "SizeTable.h"

#include <algorithm>

#include "FlowState.h"

namespace {

bool WithinLimits(const TTableRow &row, const TTableLimits &limits) {
  return (!limits.MaxVelocity || row.VelocityValue <= *limits.MaxVelocity) &&
         (!limits.MaxPressureDrop || row.PressureDropValue <= *limits.MaxPressureDrop);
}

} // namespace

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
