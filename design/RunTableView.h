#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>

#include "ColumnWidths.h"

class TRunTableModel;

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
};

// The run's table. A value refused on Enter or Tab stays in its editor, so
// that it can be put right; leaving the cell otherwise drops it. Its columns
// follow their contents after every edit. Delete on a typed flow gives the
// section back the flow its outlets call for. Tab goes through the cells one
// edits; Ctrl+C and Ctrl+V copy and paste cells as a spreadsheet does.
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
  // The widest the labels' column grows, in the table's font.
  int LabelLimit() const;

  // The selected cells as tab-separated text on the clipboard.
  void CopyCells();
  // The clipboard's text into the selected cells, or as new sections after
  // the last selected row when whole rows are selected; false when the run
  // refuses it.
  bool PasteCells();

protected:
  void changeEvent(QEvent *event) override;
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  // Every row measured again, in the table's font.
  void MeasureAgain();
  // The widths kept for the model's rows, given to the columns.
  void ShowWidths();

  const TDesignDocument &Document;
  TRunTableModel &Run;
  bool IsRefused = false;
  std::unique_ptr<TColumnWidths> Widths;
};

// A cell's room besides its text: the style's margins on both sides, the
// grid line and a pixel to spare.
int CellPadding(const QWidget *view);
