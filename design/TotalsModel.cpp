#include "TotalsModel.h"

#include "DesignFormat.h"
#include "RunCells.h"
#include "RunColumns.h"
#include "RunTableModel.h"

TTotalsModel::TTotalsModel(const TRunTableModel &run, QObject *parent)
    : QAbstractTableModel(parent), Run(run) {
  connect(&run, &TRunTableModel::TotalsChanged, this,
          [this] { emit dataChanged(index(0, 0), index(0, RunColumnCount - 1)); });
}

int TTotalsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 1; }

int TTotalsModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : RunColumnCount;
}

QVariant TTotalsModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const TCellLook cell = TotalCell(Run.Result().Totals, static_cast<TRunColumn>(index.column()));
  switch (role) {
  case Qt::DisplayRole:
    return Utf8Text(cell.Text);
  case Qt::ForegroundRole:
    return ToneColor(cell.Tone);
  case Qt::TextAlignmentRole:
    return QVariant(AlignmentOf(cell.Align));
  case Qt::ToolTipRole:
    return cell.ToolTip.empty() ? QVariant() : QVariant(Utf8Text(cell.ToolTip));
  default:
    return {};
  }
}

QVariant TTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical && role == Qt::DisplayRole)
    return QStringLiteral("Σ");
  return QAbstractTableModel::headerData(section, orientation, role);
}
