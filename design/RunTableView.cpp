#include "RunTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <set>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "FlowState.h"
#include "RunClipboard.h"
#include "RunColumns.h"
#include "RunTableModel.h"

namespace {

TRunColumn Column(const QModelIndex &index) { return static_cast<TRunColumn>(index.column()); }

const TRunTableModel &RunModel(const QModelIndex &index) {
  return *qobject_cast<const TRunTableModel *>(index.model());
}

// The material: the section's own ("PVC", "CPVC") or the run's (empty).
QComboBox *TypeEditor(QWidget *parent, const TRun &run) {
  auto *combo = new QComboBox(parent);
  combo->addItem(QStringLiteral("podle trasy (%1)").arg(PipeTypeText(run.Type)), QString());
  combo->addItem(QStringLiteral("PVC"), QStringLiteral("PVC"));
  combo->addItem(QStringLiteral("CPVC"), QStringLiteral("CPVC"));
  return combo;
}

// "auto" and the sizes the calculator offers for the section's material; a
// size may be typed too.
QComboBox *SizeEditor(QWidget *parent, const TRun &run, const TRunSection &section) {
  auto *combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->addItem(QStringLiteral("auto"));
  const bool isCPVC = SectionType(run, section) == TPipeType::CPVC;
  for (int row = 0; row < RowsInUse(isCPVC); ++row)
    combo->addItem(NominalText(SizesOf(isCPVC)[row].Nominal));
  return combo;
}

} // namespace

QWidget *TRunDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const TRunTableModel &model = RunModel(index);
  QWidget *editor = nullptr;
  if (Column(index) == TRunColumn::Type) {
    QComboBox *combo = TypeEditor(parent, model.Run());
    // A pick from the list is the whole edit.
    auto *self = const_cast<TRunDelegate *>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    editor = combo;
  } else if (Column(index) == TRunColumn::Size)
    editor = SizeEditor(parent, model.Run(), model.Run().Sections[index.row()]);
  else
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  SetInputLook(editor);
  auto *line = qobject_cast<QLineEdit *>(editor);
  if (auto *combo = qobject_cast<QComboBox *>(editor))
    line = combo->lineEdit();
  if (line != nullptr) {
    // Typing marks the run modified until the text is taken or dropped.
    auto *run = const_cast<TRunTableModel *>(&model);
    const TEditedCell cell{ColumnMember(Column(index)), index.row()};
    connect(line, &QLineEdit::textEdited, line, [run, cell] { run->StartTyping(cell); });
  }
  return editor;
}

void TRunDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  const QString text = index.data(Qt::EditRole).toString();
  auto *combo = qobject_cast<QComboBox *>(editor);
  if (!combo) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  if (combo->isEditable()) {
    const int item = combo->findText(text);
    if (item >= 0)
      combo->setCurrentIndex(item);
    else
      combo->setEditText(text);
  } else {
    combo->setCurrentIndex(combo->findData(text));
  }
}

void TRunDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const {
  auto *combo = qobject_cast<QComboBox *>(editor);
  if (!combo)
    QStyledItemDelegate::setModelData(editor, model, index);
  else
    model->setData(index, combo->isEditable() ? combo->currentText() : combo->currentData());
}

void TRunDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QString mark = index.data(TRunTableModel::MarkRole).toString();
  if (mark.isEmpty())
    return;
  painter->save();
  painter->setFont(option.font);
  painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
  const int margin = option.widget ? option.widget->style()->pixelMetric(
                                         QStyle::PM_FocusFrameHMargin, nullptr, option.widget) +
                                         1
                                   : 3;
  painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    mark);
  painter->restore();
}

QSize TRunDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const QString mark = index.data(TRunTableModel::MarkRole).toString();
  if (!mark.isEmpty())
    size.rwidth() += QFontMetrics(option.font).horizontalAdvance(mark + QStringLiteral("  "));
  return size;
}

TRunTableView::TRunTableView(TRunTableModel &model, QWidget *parent)
    : QTableView(parent), Run(model) {
  setModel(&model);
  setItemDelegate(new TRunDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setWordWrap(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(&model, &TRunTableModel::EditRefused, this, [this] { IsRefused = true; });
}

bool TRunTableView::TakeEditorText() {
  QWidget *editor = IsEditing() ? indexWidget(currentIndex()) : nullptr;
  if (editor == nullptr)
    return true;
  commitData(editor);
  const bool isTaken = !IsRefused;
  closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  return isTaken;
}

void TRunTableView::commitData(QWidget *editor) {
  IsRefused = false;
  QTableView::commitData(editor);
}

void TRunTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool isKept = IsRefused && hint != QAbstractItemDelegate::NoHint &&
                      hint != QAbstractItemDelegate::RevertModelCache;
  IsRefused = false;
  if (!isKept) {
    QTableView::closeEditor(editor, hint);
    Run.DropTyped();
    return;
  }
  editor->setFocus();
  if (auto *line = qobject_cast<QLineEdit *>(editor))
    line->selectAll();
  else if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
}

QModelIndex TRunTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if ((action != MoveNext && action != MovePrevious) || !current.isValid())
    return QTableView::moveCursor(action, modifiers);
  const TCellPlace to = TabbedCell({current.row(), static_cast<TRunColumn>(current.column())},
                                   Run.rowCount(), action == MovePrevious);
  return Run.index(to.Row, static_cast<int>(to.Column));
}

void TRunTableView::keyPressEvent(QKeyEvent *event) {
  if (event == QKeySequence::Copy)
    CopyCells();
  else if (event == QKeySequence::Paste)
    PasteCells();
  else
    QTableView::keyPressEvent(event);
}

void TRunTableView::CopyCells() {
  std::set<std::size_t> rows;
  std::set<TRunColumn> columns;
  for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
    rows.insert(static_cast<std::size_t>(index.row()));
    columns.insert(static_cast<TRunColumn>(index.column()));
  }
  if (rows.empty())
    return;
  QApplication::clipboard()->setText(Utf8Text(CopiedCells(
      Run.Run(), Run.Result(), {rows.begin(), rows.end()}, {columns.begin(), columns.end()})));
}

bool TRunTableView::PasteCells() {
  const TTextGrid cells = PastedCells(QApplication::clipboard()->text().toStdString());
  const QModelIndexList wholeRows = selectionModel()->selectedRows();
  if (cells.empty())
    return false;
  TDesignDocument &core = Run.Core();
  if (!wholeRows.isEmpty()) {
    int last = 0;
    for (const QModelIndex &row : wholeRows)
      last = std::max(last, row.row());
    return core.PasteSections(static_cast<std::size_t>(last) + 1, cells);
  }
  // From the selection's top left cell.
  const QModelIndex current = currentIndex();
  if (!current.isValid())
    return false;
  int row = current.row(), column = current.column();
  for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
    row = std::min(row, index.row());
    column = std::min(column, index.column());
  }
  return core.PasteCells(static_cast<std::size_t>(row), static_cast<TRunColumn>(column), cells);
}
