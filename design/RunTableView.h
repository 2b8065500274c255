#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

class TRunTableModel;

// Editors of the run's cells: lists for the material and the size, a line
// for the rest; a value over its limit gets its mark beside the number.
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
};

// The run's table. A value refused on Enter or Tab stays in its editor, so
// that it can be put right; leaving the cell otherwise drops it. Tab goes
// through the cells one edits; Ctrl+C and Ctrl+V copy and paste cells as a
// spreadsheet does.
class TRunTableView : public QTableView {
  Q_OBJECT

public:
  explicit TRunTableView(TRunTableModel &model, QWidget *parent = nullptr);

  // Whether a cell's editor is open.
  bool IsEditing() const { return state() == EditingState; }
  // Hands an open editor's text to the run as Enter would, so that saving
  // or printing takes what was typed; false when the run refuses it, which
  // then stays in its editor to be put right.
  bool TakeEditorText();

  // The selected cells as tab-separated text on the clipboard.
  void CopyCells();
  // The clipboard's text into the selected cells, or as new sections after
  // the last selected row when whole rows are selected; false when the run
  // refuses it.
  bool PasteCells();

protected:
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  TRunTableModel &Run;
  bool IsRefused = false;
};
