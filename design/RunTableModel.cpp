#include "RunTableModel.h"

#include <utility>

#include "CzechTexts.h"
#include "RunCells.h"
#include "RunCheck.h"
#include "RunColumns.h"
#include "RunMembers.h"

namespace {

TRunColumn Column(const QModelIndex &index) { return static_cast<TRunColumn>(index.column()); }

std::string Text(const QString &text) { return text.toStdString(); }

// A new section goes on where its neighbour left off: same material, size
// and flow, no length yet. The first of a run starts at 1 inch and 1 l/s.
TRunSection NewSection(const TRun &run, int row) {
  TRunSection section;
  if (run.Sections.empty()) {
    section.NominalSize = 1;
    section.FlowRate = 1;
    return section;
  }
  const TRunSection &neighbour = run.Sections[row > 0 ? row - 1 : 0];
  section.Type = neighbour.Type;
  section.IsAutoSize = neighbour.IsAutoSize;
  section.NominalSize = neighbour.NominalSize;
  section.FlowRate = neighbour.FlowRate;
  return section;
}

} // namespace

TRunTableModel::TRunTableModel(QObject *parent)
    : QAbstractTableModel(parent), CurrentResult(ComputeRun(CurrentRun)) {}

int TRunTableModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(CurrentRun.Sections.size());
}

int TRunTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : RunColumnCount;
}

QVariant TRunTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const TSectionCell cell{CurrentRun, CurrentRun.Sections[index.row()],
                          CurrentResult.Sections[index.row()], Column(index)};
  switch (role) {
  case Qt::DisplayRole:
    return CellText(cell);
  case Qt::EditRole:
    return CellEditText(cell);
  case Qt::ForegroundRole:
    return CellColor(cell);
  case Qt::ToolTipRole: {
    const QString tip = CellToolTip(cell);
    return tip.isEmpty() ? QVariant() : tip;
  }
  case Qt::TextAlignmentRole:
    return IsComputedColumn(cell.Column) || cell.Column == TRunColumn::Fittings
               ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  case MarkRole:
    return CellMark(cell);
  default:
    return {};
  }
}

QVariant TRunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical)
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  const auto column = static_cast<TRunColumn>(section);
  if (role == Qt::DisplayRole)
    return ColumnCaption(column);
  if (role == Qt::ToolTipRole)
    return ColumnDescription(column);
  return {};
}

Qt::ItemFlags TRunTableModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return IsTextColumn(Column(index)) ? flags | Qt::ItemIsEditable : flags;
}

bool TRunTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !IsTextColumn(Column(index)))
    return false;
  const int row = index.row();
  const TRunMember member = ColumnMember(Column(index));
  TRun after = CurrentRun;
  TRunProblem problem;
  if (!SetSectionMember(after.Sections[row], member, Text(value.toString()), problem))
    return Refuse(problem, row);
  return Push(std::move(after), {},
              QStringLiteral("%1 – úsek %2").arg(MemberCaption(member)).arg(row + 1));
}

void TRunTableModel::ResetRun(TRun run) {
  TRunResult result = ComputeRun(run);
  beginResetModel();
  CurrentRun = std::move(run);
  CurrentResult = std::move(result);
  endResetModel();
  Stack.clear();
  Refusal.clear();
  emit RunChanged();
}

bool TRunTableModel::SetRunMemberText(TRunMember member, const QString &text) {
  TRun after = CurrentRun;
  TRunProblem problem;
  if (!SetRunMember(after, member, Text(text), problem))
    return Refuse(problem);
  return Push(std::move(after), {}, MemberCaption(member));
}

bool TRunTableModel::SetFittingKTexts(const TPerFitting<QString> &texts) {
  TRun after = CurrentRun;
  TRunProblem problem;
  for (const TFittingKindInfo &info : FittingKinds)
    if (!SetFittingK(after, info.Kind, Text(texts[FittingIndex(info.Kind)]), problem))
      return Refuse(problem);
  return Push(std::move(after), {}, QStringLiteral("součinitele K tvarovek"));
}

bool TRunTableModel::SetFittingCountTexts(int row, const TPerFitting<QString> &texts) {
  TRun after = CurrentRun;
  TRunSection &section = after.Sections[row];
  TRunProblem problem;
  for (const TFittingKindInfo &info : FittingKinds)
    if (!SetFittingCount(section, info.Kind, Text(texts[FittingIndex(info.Kind)]), problem))
      return Refuse(problem, row);
  return Push(std::move(after), {}, QStringLiteral("tvarovky – úsek %1").arg(row + 1));
}

bool TRunTableModel::InsertSection(int row) {
  TRun after = CurrentRun;
  after.Sections.insert(after.Sections.begin() + row, NewSection(CurrentRun, row));
  return Push(std::move(after), {TRowChange::Insert, row},
              QStringLiteral("vložení úseku %1").arg(row + 1));
}

bool TRunTableModel::RemoveSection(int row) {
  TRun after = CurrentRun;
  after.Sections.erase(after.Sections.begin() + row);
  return Push(std::move(after), {TRowChange::Remove, row},
              QStringLiteral("odstranění úseku %1").arg(row + 1));
}

bool TRunTableModel::MoveSection(int row, int to) {
  const int first = std::min(row, to);
  TRun after = CurrentRun;
  std::swap(after.Sections[first], after.Sections[first + 1]);
  return Push(std::move(after), {TRowChange::SwapWithNext, first},
              QStringLiteral("posun úseku %1").arg(row + 1));
}

bool TRunTableModel::ReplaceSections(const std::vector<TRunSection> &sections) {
  TRun after = CurrentRun;
  after.Sections = sections;
  return Push(std::move(after), {TRowChange::Reset, 0}, QStringLiteral("import úseků"));
}

void TRunTableModel::Apply(const TRun &run, TRowChange change) {
  TRunResult result = ComputeRun(run);
  const auto replace = [&] {
    CurrentRun = run;
    CurrentResult = std::move(result);
  };
  const int row = change.Row;
  switch (change.Kind) {
  case TRowChange::None:
    replace();
    break;
  case TRowChange::Insert:
    beginInsertRows({}, row, row);
    replace();
    endInsertRows();
    break;
  case TRowChange::Remove:
    beginRemoveRows({}, row, row);
    replace();
    endRemoveRows();
    break;
  case TRowChange::SwapWithNext:
    beginMoveRows({}, row, row, {}, row + 2);
    replace();
    endMoveRows();
    break;
  case TRowChange::Reset:
    beginResetModel();
    replace();
    endResetModel();
    break;
  }
  // Every section after the edited one may show other numbers.
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, RunColumnCount - 1));
  Refusal.clear();
  emit RunChanged();
}

bool TRunTableModel::Push(TRun after, TRowChange change, const QString &text) {
  TRunProblem problem;
  if (!CheckRun(after, problem))
    return Refuse(problem);
  if (after == CurrentRun) {
    Refusal.clear();
    return true;
  }
  Stack.push(new TRunEdit(*this, CurrentRun, std::move(after), change, text));
  return true;
}

bool TRunTableModel::Refuse(TRunProblem problem, int row) {
  if (row >= 0) {
    problem.Section = static_cast<std::size_t>(row) + 1;
    problem.Label = CurrentRun.Sections[row].Label;
  }
  Refusal = CzechProblemText(problem);
  emit EditRefused(Refusal);
  return false;
}
