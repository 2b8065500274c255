#include "RunCells.h"

#include "DesignRun.h"
#include "DesignWords.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "Texts.h"

namespace {

int FittingCount(const TRunSection &section) {
  int count = 0;
  for (const int n : section.Fittings)
    count += n;
  return count;
}

// A size as typed: a series' key, or an inch size.
std::string GivenSizeWords(const TRunSection &section) {
  return section.SizeKey.empty() ? NominalWords(section.NominalSize) : section.SizeKey;
}

// The size "auto" chose: its key in a metric series.
std::string ChosenSizeWords(const TRunResult &result, const TSectionResult &r) {
  if (r.Series < result.Series.size() && !result.Series[r.Series].IsInchCatalogue)
    return result.Series[r.Series].Sizes.at(r.Size).Key;
  return NominalWords(r.NominalSize);
}

std::string SizeText(const TRunResult &result, const TRunSection &section,
                     const TSectionResult &r) {
  if (!section.IsAutoSize)
    return GivenSizeWords(section);
  if (IsFlowless(r))
    return "auto";
  return FormatText(Tr("auto ({0})"), {ChosenSizeWords(result, r)});
}

// A section's own series or inch type, as the material's column edits it.
bool IsOwnPipe(const TRunSection &section) {
  return section.Type.has_value() || !section.Series.empty();
}

std::string FittingsToolTip(const TRunSection &section) {
  std::string lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]) {
      if (!lines.empty())
        lines += '\n';
      lines += FormatText(Tr("{0}× {1}"), {std::to_string(count), FittingKindWords(info.Kind)});
    }
  return lines.empty() ? std::string(Tr("bez tvarovek")) : lines;
}

std::string OptionalWords(const std::optional<double> &value) {
  return value ? NumberWords(*value) : std::string();
}

bool IsFound(const TRunSection &section) { return section.FlowRate == 0; }

bool HasManyEnds(const TRunResult &result) { return result.Ends.size() > 1; }

bool IsCriticalEnd(const TRunResult &result, std::size_t row) {
  return HasManyEnds(result) && result.Ends[result.CriticalEnd].Section == row;
}

std::string OutletsToolTip(const TRunSection &section) {
  std::string lines = OutletsWords(section);
  for (std::size_t at = lines.find(", "); at != std::string::npos; at = lines.find(", ", at))
    lines.replace(at, 2, "\n");
  return lines.empty() ? std::string(Tr("bez výtoků")) : lines;
}

std::string StartToolTip(const TRunSection &section, std::size_t row) {
  if (row == 0)
    return std::string(Tr("začíná u zdroje"));
  return section.From.empty()
             ? std::string(Tr("navazuje na předchozí úsek"))
             : FormatText(Tr("začíná na konci úseku {0}"), {QuotedWords(section.From)});
}

std::string FlowToolTip(const TRunSection &section, const TSectionResult &r) {
  if (IsFlowless(r))
    return std::string(Tr("úsek zatím nemá průtok: zadejte průtok Q nebo výtoky na jeho konci či "
                          "za ním; dosud se nepočítá"));
  if (r.IsGivenBelowOutlets)
    return FormatText(Tr("zadaný průtok je menší než průtok z výtoků {0}"),
                      {QuantityWords(r.OutletFlowSum, "l/s")});
  if (!IsFound(section))
    return {};
  const std::string source(FlowSourceWords(r.FlowSource));
  const std::string sum = QuantityWords(r.OutletFlowSum, "l/s");
  if (r.ContinuousFlow == 0)
    return FormatText(Tr("zjištěno z výtoků ({0}): Σ q·n {1}"), {source, sum});
  return FormatText(Tr("zjištěno z výtoků ({0}): Σ q·n {1}, trvalý odběr {2}"),
                    {source, sum, QuantityWords(r.ContinuousFlow, "l/s")});
}

std::string ComputedText(const TSectionResult &r, TRunColumn column) {
  if (IsFlowless(r))
    return {};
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

std::string CellText(const TRun &run, const TRunResult &result, const TRunSection &section,
                     const TSectionResult &r, TRunColumn column) {
  switch (column) {
  case TRunColumn::From:
    return StartWords(run, r);
  case TRunColumn::FlowRate:
    if (IsFlowless(r))
      return {};
    return IsFound(section) ? NumberWords(r.FlowRate)
                            : SectionMemberText(section, TRunMember::FlowRate);
  case TRunColumn::Outlets:
    return OutletsWords(section);
  case TRunColumn::Type:
    return std::string(SectionSeriesName(run, section));
  case TRunColumn::Size:
    return SizeText(result, section, r);
  case TRunColumn::Fittings: {
    const int count = FittingCount(section);
    return count ? FormatText(Tr("{0} ks"), {std::to_string(count)}) : std::string();
  }
  // A section's own limit, else the run's that holds for it.
  case TRunColumn::MaxVelocity:
    return OptionalWords(SectionMaxVelocity(run, section));
  case TRunColumn::MaxPressureDrop:
    return OptionalWords(SectionMaxPressureDrop(run, section));
  default:
    break;
  }
  if (IsTextColumn(column))
    return SectionMemberText(section, ColumnMember(column));
  return ComputedText(r, column);
}

std::string EditText(const TRun &run, const TRunSection &section, const TSectionResult &r,
                     TRunColumn column) {
  if (column == TRunColumn::From)
    return StartWords(run, r);
  if (column == TRunColumn::Size && !section.IsAutoSize)
    return GivenSizeWords(section);
  if (column == TRunColumn::Type)
    return section.Series.empty() ? SectionMemberText(section, TRunMember::Type) : section.Series;
  return IsTextColumn(column) ? SectionMemberText(section, ColumnMember(column)) : std::string();
}

TCellTone Tone(const TRunSection &section, const TSectionResult &r, TRunColumn column) {
  switch (column) {
  case TRunColumn::From:
    return section.From.empty() ? TCellTone::FromRun : TCellTone::Input;
  case TRunColumn::FlowRate:
    if (r.IsGivenBelowOutlets || IsFlowless(r))
      return TCellTone::OverLimit;
    return IsFound(section) ? TCellTone::Found : TCellTone::Input;
  case TRunColumn::Type:
    return IsOwnPipe(section) ? TCellTone::Input : TCellTone::FromRun;
  case TRunColumn::MaxVelocity:
    return section.MaxVelocity ? TCellTone::Input : TCellTone::FromRun;
  case TRunColumn::MaxPressureDrop:
    return section.MaxPressureDrop ? TCellTone::Input : TCellTone::FromRun;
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

std::string Mark(const TRunResult &result, std::size_t row, TRunColumn column) {
  const TSectionResult &r = result.Sections[row];
  if (column == TRunColumn::Label && IsCriticalEnd(result, row))
    return std::string(Tr("kritický konec"));
  if (column == TRunColumn::FlowRate && IsFlowless(r))
    return std::string(Tr("chybí průtok"));
  if (column == TRunColumn::Velocity && r.IsOverVelocity)
    return std::string(VelocityMarkWords);
  if (column == TRunColumn::PressureDrop && r.IsOverPressureDrop)
    return std::string(PressureDropMarkWords);
  return {};
}

std::string ToolTip(const TRun &run, const TRunResult &result, std::size_t row, TRunColumn column) {
  const TRunSection &section = run.Sections[row];
  const TSectionResult &r = result.Sections[row];
  switch (column) {
  case TRunColumn::Label:
    if (IsCriticalEnd(result, row))
      return std::string(Tr("kritický konec: potřebuje největší tlak na začátku trasy"));
    return HasManyEnds(result) && r.IsOnCriticalPath
               ? std::string(Tr("na cestě od zdroje ke kritickému konci"))
               : std::string();
  case TRunColumn::From:
    return StartToolTip(section, row);
  case TRunColumn::FlowRate:
    return FlowToolTip(section, r);
  case TRunColumn::Outlets:
    return OutletsToolTip(section);
  case TRunColumn::Type:
    return IsOwnPipe(section) ? std::string() : std::string(Tr("typ trasy"));
  case TRunColumn::MaxVelocity:
  case TRunColumn::MaxPressureDrop: {
    const bool isOwn = column == TRunColumn::MaxVelocity ? section.MaxVelocity.has_value()
                                                         : section.MaxPressureDrop.has_value();
    return isOwn ? std::string() : std::string(Tr("mez trasy"));
  }
  case TRunColumn::Size:
    return r.IsAutoSizeOverLimits
               ? std::string(Tr("žádný nabízený rozměr nevyhovuje mezím trasy: použit největší"))
               : std::string();
  case TRunColumn::Fittings:
    return FittingsToolTip(section);
  case TRunColumn::Velocity:
    if (!r.IsOverVelocity)
      return {};
    return FormatText(
        Tr("rychlost {0} je nad {1}"),
        {QuantityWords(r.Velocity, "m/s"),
         QuantityWords(SectionMaxVelocity(run, section).value_or(WarningVelocity), "m/s")});
  case TRunColumn::PressureDrop:
    if (!r.IsOverPressureDrop)
      return {};
    return FormatText(Tr("pokles tlaku R {0} je nad {1}"),
                      {QuantityWords(r.PressureDrop, "Pa/mb"),
                       QuantityWords(SectionMaxPressureDrop(run, section).value_or(0), "Pa/mb")});
  default:
    return {};
  }
}

std::string TotalText(const TRunTotals &t, TRunColumn column) {
  switch (column) {
  case TRunColumn::Label:
    return std::string(Tr("celkem"));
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
  return {CellText(run, result, section, r, column),
          EditText(run, section, r, column),
          Mark(result, row, column),
          ToolTip(run, result, row, column),
          Tone(section, r, column),
          right ? TCellAlign::Right : TCellAlign::Left,
          0,
          HasManyEnds(result) && r.IsOnCriticalPath};
}

TCellLook TotalCell(const TRunTotals &totals, TRunColumn column) {
  const bool end = column == TRunColumn::PressureAfter && totals.EndPressure;
  return {TotalText(totals, column),
          {},
          {},
          end ? std::string(Tr("tlak na konci trasy")) : std::string(),
          TCellTone::Result,
          column == TRunColumn::Label ? TCellAlign::Left : TCellAlign::Right};
}
