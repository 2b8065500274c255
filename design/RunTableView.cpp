#include "RunTableView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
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
#include "RunBranches.h"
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
  for (const TCellChoice &choice : CellChoices(run, static_cast<std::size_t>(row), column))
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

int ColumnOf(const TEditedCell &cell) {
  if (cell.Member == TRunMember::From)
    return static_cast<int>(TRunColumn::From);
  for (int column = 0; column < RunColumnCount; ++column)
    if (ColumnMember(static_cast<TRunColumn>(column)) == cell.Member)
      return column;
  return static_cast<int>(TRunColumn::Label);
}

// The list picked from whole: a pick commits and closes the editor.
void CommitOnPick(QComboBox *combo, TRunDelegate *delegate) {
  QObject::connect(combo, &QComboBox::activated, delegate, [delegate, combo] {
    emit delegate->commitData(combo);
    emit delegate->closeEditor(combo);
  });
}

} // namespace

TStartEditor::TStartEditor(QWidget *parent) : QComboBox(parent) {
  view()->installEventFilter(this);
}

bool TStartEditor::Search(QKeyEvent *event) {
  const QString text = event->text();
  if (event->key() == Qt::Key_Backspace && !Typed.isEmpty())
    Typed.chop(1);
  else if (!text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    Typed += text;
  else
    return false;
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i)
    items.push_back(itemText(i).toStdString());
  if (const std::optional<std::size_t> found = ChoiceByPrefix(items, Typed.toStdString())) {
    setCurrentIndex(static_cast<int>(*found));
    view()->setCurrentIndex(model()->index(static_cast<int>(*found), 0));
  }
  return true;
}

void TStartEditor::keyPressEvent(QKeyEvent *event) {
  const bool isAlt = event->modifiers() & Qt::AltModifier;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit activated(currentIndex());
    return;
  }
  // Up and Down move through the list without choosing; Alt+Down opens it.
  if (!isAlt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    const int step = event->key() == Qt::Key_Up ? -1 : 1;
    setCurrentIndex(std::clamp(currentIndex() + step, 0, count() - 1));
    Typed.clear();
    return;
  }
  if (!Search(event))
    QComboBox::keyPressEvent(event);
}

bool TStartEditor::eventFilter(QObject *watched, QEvent *event) {
  if (watched == view() && event->type() == QEvent::KeyPress)
    return Search(static_cast<QKeyEvent *>(event));
  return QComboBox::eventFilter(watched, event);
}

QWidget *TRunDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const TRunTableModel &model = RunModel(index);
  auto *self = const_cast<TRunDelegate *>(this);
  QWidget *editor = nullptr;
  if (Column(index) == TRunColumn::From) {
    auto *starts = new TStartEditor(parent);
    for (const std::string &label :
         StartChoices(model.Run(), static_cast<std::size_t>(index.row())))
      starts->addItem(Utf8Text(label), Utf8Text(label));
    CommitOnPick(starts, self);
    editor = starts;
  } else if (Column(index) == TRunColumn::Type) {
    QComboBox *combo = ChoiceEditor(parent, model.Run(), index.row(), TRunColumn::Type);
    CommitOnPick(combo, self);
    editor = combo;
  } else if (Column(index) == TRunColumn::Size) {
    editor = ChoiceEditor(parent, model.Run(), index.row(), TRunColumn::Size);
  } else {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  }
  SetInputLook(editor);
  auto *line = qobject_cast<QLineEdit *>(editor);
  if (auto *combo = qobject_cast<QComboBox *>(editor)) {
    FitListToItems(combo);
    line = combo->lineEdit();
  }
  if (line != nullptr) {
    // Typing marks the run modified until the text is taken or dropped.
    TDesignApp &app = const_cast<TRunTableModel &>(model).App();
    const TEditedCell cell = EditedCell(index);
    connect(line, &QLineEdit::textEdited, line, [&app, cell] { app.StartTyping(cell); });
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
  if (!combo->isEditable()) {
    combo->setCurrentIndex(combo->findData(text));
    return;
  }
  const int item = combo->findText(text);
  if (item >= 0)
    combo->setCurrentIndex(item);
  else
    combo->setEditText(text);
  // What is typed replaces the size: its text starts selected.
  combo->lineEdit()->selectAll();
}

QString TRunDelegate::EditorText(QWidget *editor) {
  if (auto *combo = qobject_cast<QComboBox *>(editor))
    return combo->isEditable() ? combo->currentText() : combo->currentData().toString();
  if (auto *line = qobject_cast<QLineEdit *>(editor))
    return line->text();
  return {};
}

void TRunDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const {
  model->setData(index, EditorText(editor));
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
    const QString mark = index.data(TRunTableModel::MarkRole).toString();
    const int markWidth =
        mark.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(mark + QStringLiteral("  "));
    const int width = view->visualRect(index).width() - 2 * TextMargin(view) - markWidth;
    if (ShownLabel(label, width, option.fontMetrics) != label) {
      QToolTip::showText(event->globalPos(), label, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

int CellPadding(const QWidget *view) { return 2 * TextMargin(view) + 2; }

TRunTableView::TRunTableView(TRunTableModel &model, QWidget *parent)
    : QTableView(parent), App(model.App()), Run(model) {
  setModel(&model);
  setItemDelegate(new TRunDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(&model, &TRunTableModel::EditRefused, this, [this] { IsRefused = true; });
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
    App.ActivateCell({index.row(), Column(index)});
  });

  // The labels stay at the left while the other columns scroll under them:
  // a second view of the same cells, shown once the first column scrolls
  // out of sight. A click there is a click on the label.
  Labels = new QTableView(this);
  Labels->setModel(&model);
  Labels->setSelectionModel(selectionModel());
  // Its own delegate: a view's editors' signals reach only that view.
  Labels->setItemDelegate(new TRunDelegate(Labels));
  Labels->setFocusPolicy(Qt::NoFocus);
  Labels->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Labels->verticalHeader()->hide();
  Labels->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Labels->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  Labels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Labels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Labels->setWordWrap(false);
  Labels->hide();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, Labels->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TRunTableView::PlaceLabels);
  connect(Labels, &QAbstractItemView::pressed, this, [this] { setFocus(); });
  connect(Labels, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex &index) { edit(index); });
  connect(&model, &QAbstractItemModel::columnsInserted, this, &TRunTableView::PlaceLabels);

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
  // A width a person drags stays, kept by the application.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (column == 0)
              PlaceLabels();
            if (!IsShowingWidths && (QApplication::mouseButtons() & Qt::LeftButton))
              App.SetColumnWidth(static_cast<TRunColumn>(column), width);
          });
}

int TRunTableView::LabelLimit() const {
  return fontMetrics().averageCharWidth() * 28 + CellPadding(this);
}

void TRunTableView::changeEvent(QEvent *event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    Labels->setFont(font());
    Labels->horizontalHeader()->setFont(horizontalHeader()->font());
    MeasureAgain();
  }
}

void TRunTableView::resizeEvent(QResizeEvent *event) {
  QTableView::resizeEvent(event);
  PlaceLabels();
}

void TRunTableView::PlaceLabels() {
  for (int column = 1; column < model()->columnCount(); ++column)
    Labels->setColumnHidden(column, true);
  Labels->setColumnWidth(0, columnWidth(0));
  Labels->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  Labels->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  Labels->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                      viewport()->height() + horizontalHeader()->height());
  Labels->verticalScrollBar()->setValue(verticalScrollBar()->value());
  Labels->setVisible(horizontalScrollBar()->value() > 0);
}

// A cell scrolled to is not left under the labels kept in view.
void TRunTableView::scrollTo(const QModelIndex &index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!index.isValid() || index.column() == 0)
    return;
  const int hidden = columnWidth(0) - visualRect(index).left();
  if (hidden > 0 && horizontalScrollBar()->value() > 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void TRunTableView::MeasureAgain() {
  const auto measure = [this](std::string_view text) {
    return fontMetrics().horizontalAdvance(Utf8Text(text));
  };
  Widths = std::make_unique<TColumnWidths>(App.Document(),
                                           TTableMetrics{measure, CellPadding(this), LabelLimit()});
  ShowWidths();
}

void TRunTableView::ShowWidths() {
  IsShowingWidths = true;
  for (int column = 0; column < RunColumnCount; ++column) {
    const int kept = App.ColumnWidth(static_cast<TRunColumn>(column));
    const int width = kept > 0 ? kept
                               : std::max(Widths->Width(static_cast<TRunColumn>(column)),
                                          horizontalHeader()->sectionSizeHint(column));
    if (columnWidth(column) != width)
      setColumnWidth(column, width);
  }
  IsShowingWidths = false;
  PlaceLabels();
}

std::optional<TTypedText> TRunTableView::Typed() const {
  QWidget *editor = IsEditing() ? indexWidget(currentIndex()) : nullptr;
  if (editor == nullptr)
    return std::nullopt;
  return TTypedText{EditedCell(currentIndex()), TRunDelegate::EditorText(editor).toStdString()};
}

void TRunTableView::EndTyping(bool isTaken) {
  IsRefused = false;
  QWidget *editor = IsEditing() ? indexWidget(currentIndex()) : nullptr;
  if (editor == nullptr)
    return;
  if (isTaken) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return;
  }
  editor->setFocus();
  if (auto *line = qobject_cast<QLineEdit *>(editor))
    line->selectAll();
  else if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
}

void TRunTableView::PutTyped(const TTypedText &typed) {
  const QModelIndex index = model()->index(typed.Cell.Row, ColumnOf(typed.Cell));
  setCurrentIndex(index);
  edit(index);
  QWidget *editor = indexWidget(index);
  if (auto *line = qobject_cast<QLineEdit *>(editor))
    line->setText(Utf8Text(typed.Text));
  else if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->isEditable())
    combo->setEditText(Utf8Text(typed.Text));
}

TSelection TRunTableView::Selected() const {
  TSelection selection;
  const QModelIndex current = currentIndex();
  if (current.isValid()) {
    selection.CurrentRow = current.row();
    selection.CurrentColumn = Column(current);
    selection.TopLeft = {current.row(), Column(current)};
  }
  std::set<std::size_t> rows;
  std::set<int> columns;
  for (const QItemSelectionRange &range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row)
      rows.insert(static_cast<std::size_t>(row));
    for (int column = range.left(); column <= range.right(); ++column)
      columns.insert(column);
  }
  if (rows.empty())
    return selection;
  selection.Rows.assign(rows.begin(), rows.end());
  for (const int column : columns)
    selection.Columns.push_back(static_cast<TRunColumn>(column));
  selection.IsWholeRows = !selectionModel()->selectedRows().isEmpty();
  selection.TopLeft = {static_cast<int>(*rows.begin()), static_cast<TRunColumn>(*columns.begin())};
  return selection;
}

void TRunTableView::SetContextActions(const QList<QAction *> &actions) {
  for (QAction *action : actions) {
    if (action != nullptr) {
      addAction(action);
      continue;
    }
    auto *line = new QAction(this);
    line->setSeparator(true);
    addAction(line);
  }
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
  if (!IsEditing() && current.isValid() && event->key() == Qt::Key_Delete &&
      event->modifiers() == Qt::NoModifier)
    App.DeleteInCell({current.row(), Column(current)});
  else
    QTableView::keyPressEvent(event);
}
