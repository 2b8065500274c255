#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

// The run table's cells drawn and edited.

// Editors of the run's cells: lists for the start, material and size, a
// line for the rest; a value over its limit gets its mark beside the number,
// and a label too long for its column loses its middle, shown whole in its
// tool tip.
class TRunDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override;

  // The text an open editor hands over: its line's, or the item picked.
  static QString EditorText(QWidget *editor);
};

// The list of the earlier sections a section starts from. Typed letters
// select the first label they begin (case and diacritics ignored); only
// Enter or a click commits, as activated.
class TStartEditor : public QComboBox {
  Q_OBJECT

public:
  explicit TStartEditor(QWidget *parent);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Takes a key of the search; false for a key it leaves to the list.
  bool Search(QKeyEvent *event);
  QString Typed;
};

// A cell's room besides its text: the style's margins on both sides, the
// grid line and a pixel to spare.
int CellPadding(const QWidget *view);
