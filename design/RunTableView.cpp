#include "RunTableView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <set>

#include "CellChoices.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
#include "FlowState.h"
#include "RunBranches.h"
#include "RunClipboard.h"
#include "RunColumns.h"
#include "RunTableModel.h"

namespace {

TRunColumn Column(const QModelIndex &index) { return static_cast<TRunColumn>(index.column()); }

const TRunTableModel &RunModel(const QModelIndex &index) {
  return *qobject_cast<const TRunTableModel *>(index.model());
}

// The cell's list from the design core; a size may be typed too, a
// material only picked.
QComboBox *ChoiceEditor(QWidget *parent, const TRun &run, int row, TRunColumn column) {
  auto *combo = new QComboBox(parent);
  combo->setEditable(IsChoiceTyped(column));
  if (combo->isEditable()) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
  }
  for (const TCellChoice &choice : CellChoices(run, row, column))
    combo->addItem(Utf8Text(choice.Shown), Utf8Text(choice.Text));
  return combo;
}

// The list of a drop-down as wide as its longest item, however narrow the
// cell it opens from.
void FitListToItems(QComboBox *combo) {
  QAbstractItemView *list = combo->view();
  int widest = 0;
  for (int item = 0; item < combo->count(); ++item)
    widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(item)));
  list->setMinimumWidth(widest + CellPadding(list) +
                        2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// The style's margin on either side of a cell's text.
int TextMargin(const QWidget *view) {
  const QStyle *style = view ? view->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// A label elided in the middle as the design core elides it, to fit width.
QString ShownLabel(const QString &label, int width, const QFontMetrics &metrics) {
  return Utf8Text(ElideMiddle(label.toStdString(), width, [&metrics](std::string_view text) {
    return metrics.horizontalAdvance(Utf8Text(text));
  }));
}

// The earlier sections, by label, to start from.
QComboBox *StartEditor(QWidget *parent, const TRun &run, int row) {
  auto *combo = new QComboBox(parent);
  for (const std::string &label : StartChoices(run, static_cast<std::size_t>(row)))
    combo->addItem(Utf8Text(label), Utf8Text(label));
  return combo;
}

} // namespace

QWidget *TRunDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const TRunTableModel &model = RunModel(index);
  QWidget *editor = nullptr;
  const bool isStart = Column(index) == TRunColumn::From;
  if (Column(index) == TRunColumn::Type || isStart) {
    QComboBox *combo = isStart ? StartEditor(parent, model.Run(), index.row())
                               : ChoiceEditor(parent, model.Run(), index.row(), TRunColumn::Type);
    // A pick from the list is the whole edit.
    auto *self = const_cast<TRunDelegate *>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    editor = combo;
  } else if (Column(index) == TRunColumn::Size)
    editor = ChoiceEditor(parent, model.Run(), index.row(), TRunColumn::Size);
  else
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  SetInputLook(editor);
  auto *line = qobject_cast<QLineEdit *>(editor);
  auto *combo = qobject_cast<QComboBox *>(editor);
  if (combo != nullptr)
    line = combo->lineEdit();
  if (combo != nullptr)
    FitListToItems(combo);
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
  QStyleOptionViewItem look = option;
  initStyleOption(&look, index);
  const QString mark = index.data(TRunTableModel::MarkRole).toString();
  const int margin = TextMargin(option.widget);
  const int markWidth =
      mark.isEmpty() ? 0 : look.fontMetrics.horizontalAdvance(mark + QStringLiteral("  "));
  if (IsLabelColumn(Column(index)))
    look.text = ShownLabel(look.text, look.rect.width() - 2 * margin - markWidth, look.fontMetrics);
  const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
  if (mark.isEmpty()) {
    style->drawControl(QStyle::CE_ItemViewItem, &look, painter, option.widget);
    return;
  }
  const QString content = look.text;
  look.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &look, painter, option.widget);
  painter->save();
  painter->setFont(look.font);
  painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
  const QRect text = look.rect.adjusted(margin, 0, -margin, 0);
  // A label keeps the cell's left and its mark the right; a number's mark
  // keeps the left and the number the rest, so that the two never cover each
  // other.
  if (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft) {
    painter->drawText(text.adjusted(0, 0, -markWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      content);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, mark);
  } else {
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, mark);
    painter->drawText(text.adjusted(markWidth, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                      content);
  }
  painter->restore();
}

QSize TRunDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const QString mark = index.data(TRunTableModel::MarkRole).toString();
  if (!mark.isEmpty())
    size.rwidth() += QFontMetrics(option.font).horizontalAdvance(mark + QStringLiteral("  "));
  return size;
}

bool TRunDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                             const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (event->type() == QEvent::ToolTip && IsLabelColumn(Column(index))) {
    const QString label = index.data().toString();
    const int width = view->visualRect(index).width() - 2 * TextMargin(view);
    if (ShownLabel(label, width, option.fontMetrics) != label) {
      QToolTip::showText(event->globalPos(), label, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

int CellPadding(const QWidget *view) { return 2 * TextMargin(view) + 2; }

TRunTableView::TRunTableView(TRunTableModel &model, QWidget *parent)
    : QTableView(parent), Document(model.Core()), Run(model) {
  setModel(&model);
  setItemDelegate(new TRunDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setWordWrap(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(&model, &TRunTableModel::EditRefused, this, [this] { IsRefused = true; });

  MeasureAgain();
  const auto rows = [](int first, int last) {
    return std::pair(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
  };
  connect(&model, &QAbstractItemModel::modelReset, this, [this] {
    Widths->Reset();
    ShowWidths();
  });
  connect(&model, &QAbstractItemModel::rowsInserted, this,
          [this, rows](const QModelIndex &, int first, int last) {
            const auto [at, count] = rows(first, last);
            Widths->InsertRows(at, count);
            ShowWidths();
          });
  connect(&model, &QAbstractItemModel::rowsRemoved, this,
          [this, rows](const QModelIndex &, int first, int last) {
            const auto [at, count] = rows(first, last);
            Widths->RemoveRows(at, count);
            ShowWidths();
          });
  connect(&model, &QAbstractItemModel::rowsMoved, this,
          [this, rows](const QModelIndex &, int first, int last, const QModelIndex &, int before) {
            const auto [at, count] = rows(first, last);
            const auto to = static_cast<std::size_t>(before);
            Widths->MoveRows(at, count, to > at ? to - count : to);
            ShowWidths();
          });
  connect(&model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
            Widths->UpdateRows(static_cast<std::size_t>(topLeft.row()),
                               static_cast<std::size_t>(bottomRight.row()) + 1);
            ShowWidths();
          });
}

int TRunTableView::LabelLimit() const {
  return fontMetrics().averageCharWidth() * 28 + CellPadding(this);
}

void TRunTableView::changeEvent(QEvent *event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    MeasureAgain();
}

void TRunTableView::MeasureAgain() {
  const auto measure = [this](std::string_view text) {
    return fontMetrics().horizontalAdvance(Utf8Text(text));
  };
  Widths = std::make_unique<TColumnWidths>(Document,
                                           TTableMetrics{measure, CellPadding(this), LabelLimit()});
  ShowWidths();
}

void TRunTableView::ShowWidths() {
  for (int column = 0; column < RunColumnCount; ++column) {
    const int width = std::max(Widths->Width(static_cast<TRunColumn>(column)),
                               horizontalHeader()->sectionSizeHint(column));
    if (columnWidth(column) != width)
      setColumnWidth(column, width);
  }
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
  const QModelIndex current = currentIndex();
  const bool isFlow = current.isValid() && Column(current) == TRunColumn::FlowRate;
  if (event == QKeySequence::Copy)
    CopyCells();
  else if (event == QKeySequence::Paste)
    PasteCells();
  else if (!IsEditing() && isFlow && event->key() == Qt::Key_Delete)
    Run.ClearTypedFlow(current.row());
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
