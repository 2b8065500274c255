#include "RunCells.h"

#include "DesignWords.h"
#include "RunMembers.h"
#include "RunWords.h"

namespace {

int FittingCount(const TRunSection &section) {
  int count = 0;
  for (const int n : section.Fittings)
    count += n;
  return count;
}

std::string SizeText(const TRunSection &section, const TSectionResult &result) {
  if (!section.IsAutoSize)
    return NominalWords(section.NominalSize);
  return "auto (" + NominalWords(result.NominalSize) + ')';
}

std::string FittingsToolTip(const TRunSection &section) {
  std::string lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]) {
      if (!lines.empty())
        lines += '\n';
      lines += std::to_string(count) + "× " + std::string(FittingKindWords(info.Kind));
    }
  return lines.empty() ? "bez tvarovek" : lines;
}

std::string ComputedText(const TSectionResult &r, TRunColumn column) {
  switch (column) {
  case TRunColumn::Diameter:
    return NumberWords(r.Diameter);
  case TRunColumn::Velocity:
    return NumberWords(r.Velocity);
  case TRunColumn::PressureDrop:
    return NumberWords(r.PressureDrop);
  case TRunColumn::KFittings:
    return NumberWords(r.KFittings);
  case TRunColumn::FrictionLoss:
    return NumberWords(r.FrictionLoss);
  case TRunColumn::LocalLoss:
    return NumberWords(r.LocalLoss);
  case TRunColumn::DeviceLoss:
    return NumberWords(r.DeviceLoss);
  case TRunColumn::StaticLoss:
    return NumberWords(r.StaticLoss);
  case TRunColumn::Loss:
    return NumberWords(r.Loss);
  case TRunColumn::PressureAfter:
    return r.PressureAfter ? NumberWords(*r.PressureAfter) : std::string();
  default:
    return {};
  }
}

std::string CellText(const TRun &run, const TRunSection &section, const TSectionResult &r,
                     TRunColumn column) {
  switch (column) {
  case TRunColumn::Type:
    return std::string(PipeTypeWords(SectionType(run, section)));
  case TRunColumn::Size:
    return SizeText(section, r);
  case TRunColumn::Fittings: {
    const int count = FittingCount(section);
    return count ? std::to_string(count) + " ks" : std::string();
  }
  default:
    break;
  }
  if (IsTextColumn(column))
    return SectionMemberText(section, ColumnMember(column));
  return ComputedText(r, column);
}

std::string EditText(const TRunSection &section, TRunColumn column) {
  if (column == TRunColumn::Size && !section.IsAutoSize)
    return NominalWords(section.NominalSize);
  return IsTextColumn(column) ? SectionMemberText(section, ColumnMember(column)) : std::string();
}

TCellTone Tone(const TRunSection &section, const TSectionResult &r, TRunColumn column) {
  switch (column) {
  case TRunColumn::Type:
    return section.Type ? TCellTone::Input : TCellTone::FromRun;
  case TRunColumn::Size:
    return r.IsAutoSizeOverLimits ? TCellTone::OverLimit : TCellTone::Input;
  case TRunColumn::Velocity:
    return r.IsOverVelocity ? TCellTone::OverVelocity : TCellTone::Result;
  case TRunColumn::PressureDrop:
    return r.IsOverPressureDrop ? TCellTone::OverLimit : TCellTone::Result;
  default:
    return IsComputedColumn(column) ? TCellTone::Result : TCellTone::Input;
  }
}

std::string Mark(const TSectionResult &r, TRunColumn column) {
  if (column == TRunColumn::Velocity && r.IsOverVelocity)
    return std::string(VelocityMarkWords);
  if (column == TRunColumn::PressureDrop && r.IsOverPressureDrop)
    return std::string(PressureDropMarkWords);
  return {};
}

std::string ToolTip(const TRun &run, const TRunSection &section, const TSectionResult &r,
                    TRunColumn column) {
  switch (column) {
  case TRunColumn::Type:
    return section.Type ? std::string() : "typ trasy";
  case TRunColumn::Size:
    return r.IsAutoSizeOverLimits ? "žádný nabízený rozměr nevyhovuje mezím trasy: použit největší"
                                  : std::string();
  case TRunColumn::Fittings:
    return FittingsToolTip(section);
  case TRunColumn::Velocity:
    if (!r.IsOverVelocity)
      return {};
    return "rychlost " + QuantityWords(r.Velocity, "m/s") + " je nad " +
           QuantityWords(run.MaxVelocity.value_or(WarningVelocity), "m/s");
  case TRunColumn::PressureDrop:
    if (!r.IsOverPressureDrop)
      return {};
    return "pokles tlaku R " + QuantityWords(r.PressureDrop, "Pa/mb") + " je nad " +
           QuantityWords(run.MaxPressureDrop.value_or(0), "Pa/mb");
  default:
    return {};
  }
}

std::string TotalText(const TRunTotals &t, TRunColumn column) {
  switch (column) {
  case TRunColumn::Label:
    return "celkem";
  case TRunColumn::Length:
    return NumberWords(t.Length);
  case TRunColumn::FrictionLoss:
    return NumberWords(t.FrictionLoss);
  case TRunColumn::LocalLoss:
    return NumberWords(t.LocalLoss);
  case TRunColumn::DeviceLoss:
    return NumberWords(t.DeviceLoss);
  case TRunColumn::StaticLoss:
    return NumberWords(t.StaticLoss);
  case TRunColumn::Loss:
    return NumberWords(t.Loss);
  case TRunColumn::PressureAfter:
    return t.EndPressure ? NumberWords(*t.EndPressure) : std::string();
  default:
    return {};
  }
}

} // namespace

TCellLook SectionCell(const TRun &run, const TRunResult &result, std::size_t row,
                      TRunColumn column) {
  const TRunSection &section = run.Sections[row];
  const TSectionResult &r = result.Sections[row];
  const bool right = IsComputedColumn(column) || column == TRunColumn::Fittings;
  return {CellText(run, section, r, column),
          EditText(section, column),
          Mark(r, column),
          ToolTip(run, section, r, column),
          Tone(section, r, column),
          right ? TCellAlign::Right : TCellAlign::Left};
}

TCellLook TotalCell(const TRunTotals &totals, TRunColumn column) {
  const bool end = column == TRunColumn::PressureAfter && totals.EndPressure;
  return {TotalText(totals, column),
          {},
          {},
          end ? "tlak na konci trasy" : std::string(),
          TCellTone::Result,
          column == TRunColumn::Label ? TCellAlign::Left : TCellAlign::Right};
}
