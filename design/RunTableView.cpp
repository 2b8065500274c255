#include "RunTableView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

#include "CellChoices.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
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

} // namespace

QWidget *TRunDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const TRunTableModel &model = RunModel(index);
  QWidget *editor = nullptr;
  if (Column(index) == TRunColumn::Type) {
    QComboBox *combo = ChoiceEditor(parent, model.Run(), index.row(), TRunColumn::Type);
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

TRunTableView::TRunTableView(TRunTableModel &model, QWidget *parent) : QTableView(parent) {
  setModel(&model);
  setItemDelegate(new TRunDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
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
    return;
  }
  editor->setFocus();
  if (auto *line = qobject_cast<QLineEdit *>(editor))
    line->selectAll();
  else if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
}
