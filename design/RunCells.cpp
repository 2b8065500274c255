#include "RunCells.h"

#include "CzechTexts.h"
#include "DesignFormat.h"
#include "RunMembers.h"
#include "RunWords.h"

namespace {

QString MemberText(const TRunSection &section, TRunColumn column) {
  return QString::fromStdString(SectionMemberText(section, ColumnMember(column)));
}

int FittingCount(const TRunSection &section) {
  int count = 0;
  for (const int n : section.Fittings)
    count += n;
  return count;
}

QString SizeText(const TSectionCell &cell) {
  if (!cell.Section.IsAutoSize)
    return NominalText(cell.Section.NominalSize);
  return QStringLiteral("auto (%1)").arg(NominalText(cell.Result.NominalSize));
}

QString FittingsToolTip(const TRunSection &section) {
  QStringList lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)])
      lines << QStringLiteral("%1× %2").arg(count).arg(FittingKindCaption(info.Kind));
  return lines.isEmpty() ? QStringLiteral("bez tvarovek") : lines.join('\n');
}

QString LimitText(const std::optional<double> &limit, double fallback, const QString &unit) {
  return QuantityText(limit.value_or(fallback), unit);
}

QString ComputedText(const TSectionResult &r, TRunColumn column) {
  switch (column) {
  case TRunColumn::Diameter:
    return QuantityText(r.Diameter);
  case TRunColumn::Velocity:
    return QuantityText(r.Velocity);
  case TRunColumn::PressureDrop:
    return QuantityText(r.PressureDrop);
  case TRunColumn::KFittings:
    return QuantityText(r.KFittings);
  case TRunColumn::FrictionLoss:
    return QuantityText(r.FrictionLoss);
  case TRunColumn::LocalLoss:
    return QuantityText(r.LocalLoss);
  case TRunColumn::DeviceLoss:
    return QuantityText(r.DeviceLoss);
  case TRunColumn::StaticLoss:
    return QuantityText(r.StaticLoss);
  case TRunColumn::Loss:
    return QuantityText(r.Loss);
  case TRunColumn::PressureAfter:
    return r.PressureAfter ? QuantityText(*r.PressureAfter) : QString();
  default:
    return {};
  }
}

} // namespace

QString CellText(const TSectionCell &cell) {
  switch (cell.Column) {
  case TRunColumn::Type:
    return PipeTypeText(SectionType(cell.Run, cell.Section));
  case TRunColumn::Size:
    return SizeText(cell);
  case TRunColumn::Fittings: {
    const int count = FittingCount(cell.Section);
    return count ? QStringLiteral("%1 ks").arg(count) : QString();
  }
  default:
    break;
  }
  if (IsTextColumn(cell.Column))
    return MemberText(cell.Section, cell.Column);
  return ComputedText(cell.Result, cell.Column);
}

QString CellEditText(const TSectionCell &cell) {
  if (cell.Column == TRunColumn::Size && !cell.Section.IsAutoSize)
    return NominalText(cell.Section.NominalSize);
  return IsTextColumn(cell.Column) ? MemberText(cell.Section, cell.Column) : QString();
}

QColor CellColor(const TSectionCell &cell) {
  const TSectionResult &r = cell.Result;
  switch (cell.Column) {
  case TRunColumn::Type:
    return cell.Section.Type ? QColor(Qt::black) : GreyColor;
  case TRunColumn::Size:
    return r.IsAutoSizeOverLimits ? PurpleColor : QColor(Qt::black);
  case TRunColumn::Velocity:
    return r.IsOverVelocity ? TealColor : NavyColor;
  case TRunColumn::PressureDrop:
    return r.IsOverPressureDrop ? PurpleColor : NavyColor;
  default:
    return IsComputedColumn(cell.Column) ? NavyColor : QColor(Qt::black);
  }
}

QString CellMark(const TSectionCell &cell) {
  if (cell.Column == TRunColumn::Velocity && cell.Result.IsOverVelocity)
    return Utf8Text(VelocityMarkWords);
  if (cell.Column == TRunColumn::PressureDrop && cell.Result.IsOverPressureDrop)
    return Utf8Text(PressureDropMarkWords);
  return {};
}

QString CellToolTip(const TSectionCell &cell) {
  const TSectionResult &r = cell.Result;
  switch (cell.Column) {
  case TRunColumn::Type:
    return cell.Section.Type ? QString() : QStringLiteral("typ trasy");
  case TRunColumn::Size:
    return r.IsAutoSizeOverLimits
               ? QStringLiteral("žádný nabízený rozměr nevyhovuje mezím trasy: použit největší")
               : QString();
  case TRunColumn::Fittings:
    return FittingsToolTip(cell.Section);
  case TRunColumn::Velocity:
    if (!r.IsOverVelocity)
      return {};
    return QStringLiteral("rychlost %1 je nad %2")
        .arg(QuantityText(r.Velocity, QStringLiteral("m/s")),
             LimitText(cell.Run.MaxVelocity, WarningVelocity, QStringLiteral("m/s")));
  case TRunColumn::PressureDrop:
    if (!r.IsOverPressureDrop)
      return {};
    return QStringLiteral("pokles tlaku R %1 je nad %2")
        .arg(QuantityText(r.PressureDrop, QStringLiteral("Pa/mb")),
             LimitText(cell.Run.MaxPressureDrop, 0, QStringLiteral("Pa/mb")));
  default:
    return {};
  }
}
