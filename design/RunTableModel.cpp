#include "RunTableModel.h"

#include <algorithm>

#include "DesignFormat.h"
#include "RunBranches.h"
#include "RunCells.h"
#include "RunColumns.h"

namespace {

TRunColumn Column(const QModelIndex &index) { return static_cast<TRunColumn>(index.column()); }

// A label stepped in by its branch's depth.
QString IndentedText(const TCellLook &look) {
  return QString(qsizetype{4} * look.Indent, QLatin1Char(' ')) + Utf8Text(look.Text);
}

} // namespace

TEditedCell EditedCell(const QModelIndex &index) {
  const TRunColumn column = Column(index);
  return {column == TRunColumn::From ? TRunMember::From : ColumnMember(column), index.row()};
}

TRunTableModel::TRunTableModel(TDesignApp &app, QObject *parent)
    : QAbstractTableModel(parent), Application(app) {
  Application.SetView(this);
}

TRunTableModel::~TRunTableModel() { Application.SetView(nullptr); }

int TRunTableModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Core().RowCount());
}

int TRunTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : RunColumnCount;
}

QVariant TRunTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const auto cell = [&] {
    return Core().Cell(static_cast<std::size_t>(index.row()), Column(index));
  };
  switch (role) {
  case Qt::DisplayRole:
    return IndentedText(cell());
  case Qt::EditRole:
    return Utf8Text(cell().EditText);
  case Qt::ForegroundRole:
    return ToneColor(cell().Tone);
  case Qt::ToolTipRole: {
    const std::string tip = cell().ToolTip;
    return tip.empty() ? QVariant() : Utf8Text(tip);
  }
  case Qt::TextAlignmentRole:
    return QVariant(AlignmentOf(cell().Align));
  case Qt::BackgroundRole:
    return cell().IsOnCriticalPath ? QVariant(CriticalPathColor) : QVariant();
  case MarkRole:
    return Utf8Text(cell().Mark);
  default:
    return {};
  }
}

QVariant TRunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical)
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  const auto column = static_cast<TRunColumn>(section);
  if (role == Qt::DisplayRole)
    return Utf8Text(ColumnCaption(column));
  if (role == Qt::ToolTipRole)
    return Utf8Text(ColumnDescription(column));
  return {};
}

Qt::ItemFlags TRunTableModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TColumnEditor editor = ColumnEditor(Column(index));
  const bool isTyped = editor == TColumnEditor::Text;
  const bool isPicked = editor == TColumnEditor::Choice && index.row() > 0;
  return isTyped || isPicked ? flags | Qt::ItemIsEditable : flags;
}

bool TRunTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole ||
      ColumnEditor(Column(index)) == TColumnEditor::None ||
      ColumnEditor(Column(index)) == TColumnEditor::Dialog)
    return false;
  return Application.TypeInto({EditedCell(index), value.toString().toStdString()});
}

QString TRunTableModel::LastRefusal() const {
  const std::optional<TRefusal> &refusal = Core().Refusal();
  return refusal ? Utf8Text(refusal->Reason) : QString();
}

void TRunTableModel::DropTyped() {
  const bool wasRefused = Core().Refusal().has_value();
  Application.DropTyped();
  if (wasRefused)
    emit RefusalDropped();
}

void TRunTableModel::OnRowsChanging(const TRowChange &change) {
  const int row = change.Row;
  switch (change.Kind) {
  case TRowChange::None:
    break;
  case TRowChange::Insert:
    beginInsertRows({}, row, row);
    break;
  case TRowChange::Remove:
    beginRemoveRows({}, row, row);
    break;
  case TRowChange::SwapWithNext:
    beginMoveRows({}, row, row, {}, row + 2);
    break;
  case TRowChange::Reset:
    beginResetModel();
    break;
  }
}

void TRunTableModel::OnRunChanged(const TChangeReport &report) {
  switch (report.Rows.Kind) {
  case TRowChange::None:
    break;
  case TRowChange::Insert:
    endInsertRows();
    break;
  case TRowChange::Remove:
    endRemoveRows();
    break;
  case TRowChange::SwapWithNext:
    endMoveRows();
    break;
  case TRowChange::Reset:
    endResetModel();
    break;
  }
  if (report.FirstRow < report.EndRow)
    emit dataChanged(index(static_cast<int>(report.FirstRow), 0),
                     index(static_cast<int>(report.EndRow) - 1, RunColumnCount - 1));
  if (report.Totals)
    emit TotalsChanged();
  emit RunChanged();
}

void TRunTableModel::OnEditRefused() { emit EditRefused(LastRefusal()); }

void TRunTableModel::OnStateChanged() { emit StateChanged(); }
