#include "TotalsModel.h"

#include "DesignFormat.h"
#include "RunColumns.h"
#include "RunTableModel.h"

namespace {

QString TotalText(const TRunTotals &t, TRunColumn column) {
  switch (column) {
  case TRunColumn::Label:
    return QStringLiteral("celkem");
  case TRunColumn::Length:
    return QuantityText(t.Length);
  case TRunColumn::FrictionLoss:
    return QuantityText(t.FrictionLoss);
  case TRunColumn::LocalLoss:
    return QuantityText(t.LocalLoss);
  case TRunColumn::DeviceLoss:
    return QuantityText(t.DeviceLoss);
  case TRunColumn::StaticLoss:
    return QuantityText(t.StaticLoss);
  case TRunColumn::Loss:
    return QuantityText(t.Loss);
  case TRunColumn::PressureAfter:
    return t.EndPressure ? QuantityText(*t.EndPressure) : QString();
  default:
    return {};
  }
}

} // namespace

TTotalsModel::TTotalsModel(const TRunTableModel &run, QObject *parent)
    : QAbstractTableModel(parent), Run(run) {
  connect(&run, &TRunTableModel::RunChanged, this,
          [this] { emit dataChanged(index(0, 0), index(0, RunColumnCount - 1)); });
}

int TTotalsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 1; }

int TTotalsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : RunColumnCount;
}

QVariant TTotalsModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const auto column = static_cast<TRunColumn>(index.column());
  const TRunTotals &totals = Run.Result().Totals;
  switch (role) {
  case Qt::DisplayRole:
    return TotalText(totals, column);
  case Qt::ForegroundRole:
    return NavyColor;
  case Qt::TextAlignmentRole:
    return column == TRunColumn::Label ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  case Qt::ToolTipRole:
    return column == TRunColumn::PressureAfter && totals.EndPressure
               ? QVariant(QStringLiteral("tlak na konci trasy"))
               : QVariant();
  default:
    return {};
  }
}

QVariant TTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical && role == Qt::DisplayRole)
    return QStringLiteral("Σ");
  return QAbstractTableModel::headerData(section, orientation, role);
}
