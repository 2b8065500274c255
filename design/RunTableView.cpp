#include "RunTableView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <set>

#include "DesignFormat.h"
#include "RunColumns.h"
#include "RunDelegate.h"
#include "RunTableModel.h"

namespace {

TRunColumn Column(const QModelIndex &index) { return static_cast<TRunColumn>(index.column()); }

int ColumnOf(const TEditedCell &cell) {
  if (cell.Member == TRunMember::From)
    return static_cast<int>(TRunColumn::From);
  for (int column = 0; column < RunColumnCount; ++column)
    if (ColumnMember(static_cast<TRunColumn>(column)) == cell.Member)
      return column;
  return static_cast<int>(TRunColumn::Label);
}

} // namespace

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
