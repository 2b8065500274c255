#include "RunDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

#include "CellChoices.h"
#include "ColumnWidths.h"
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
