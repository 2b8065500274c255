#pragma once

#include <QTableView>
#include <memory>
#include <optional>

#include "ColumnWidths.h"
#include "DesignShell.h"

class TDesignApp;
class TRunTableModel;

// The run's table. A value refused on Enter or Tab stays in its editor, so
// that it can be put right; leaving the cell otherwise drops it. Its columns
// follow their contents after every edit, but for the widths a person gave
// them; the labels' column stays in view at the left while the others
// scroll. Tab goes through the cells one edits.
class TRunTableView : public QTableView {
  Q_OBJECT

public:
  explicit TRunTableView(TRunTableModel &model, QWidget *parent = nullptr);

  // Whether a cell's editor is open.
  bool IsEditing() const { return state() == EditingState; }
  // The open editor's text, as the application takes typed texts.
  std::optional<TTypedText> Typed() const;
  // The application took the open editor's text, or refused it.
  void EndTyping(bool isTaken);
  // A text typed when the window crashed, back in its cell's editor.
  void PutTyped(const TTypedText &typed);
  TSelection Selected() const;
  // The grid's context menu: a null action is a line between groups.
  void SetContextActions(const QList<QAction *> &actions);
  // The widths the application keeps for the columns, else their contents'.
  void ShowWidths();
  // The widest the labels' column grows, in the table's font.
  int LabelLimit() const;
  // The labels' column kept in view while the others scroll.
  QTableView *LabelColumn() const { return Labels; }

protected:
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent *event) override;
  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
  // Every row measured again, in the table's font.
  void MeasureAgain();
  void PlaceLabels();

  TDesignApp &App;
  TRunTableModel &Run;
  bool IsRefused = false;
  bool IsShowingWidths = false;
  std::unique_ptr<TColumnWidths> Widths;
  QTableView *Labels = nullptr;
};
