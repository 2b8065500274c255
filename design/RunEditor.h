#pragma once

#include <QWidget>
#include <functional>

#include "DesignCommands.h"

class QAction;
class QLabel;
class QTableView;
class QTableWidget;
class TRunFieldsPanel;
class TRunTableModel;
class TRunTableView;
class TTotalsModel;

// The run on screen: its own values, the table of sections, the totals
// under the same columns, and the required supply, end pressure, verdict and
// the reason of a refused value, all always in view; with more than one end,
// the ends with the critical one in view.
class TRunEditor : public QWidget {
  Q_OBJECT

public:
  // The fields' buttons run the window's actions of their commands.
  TRunEditor(TRunTableModel &model, const std::function<QAction *(TCommand)> &actions,
             QWidget *parent = nullptr);

  TRunTableView *Table() const { return Sections; }
  TRunFieldsPanel *Fields() const { return RunFields; }
  // The row of the current section; -1 when there is none.
  int CurrentRow() const;
  // The reason of the last refused value, as shown.
  QString Message() const;
  // The ends' table; hidden while the run has one end.
  QTableWidget *Ends() const { return EndsTable; }

private:
  void ShowSummary();
  void ShowEnds();
  void ShowRefusal(const QString &reason);
  void LineUpTotals();

  TRunTableModel &Model;
  TRunFieldsPanel *RunFields = nullptr;
  TRunTableView *Sections = nullptr;
  TTotalsModel *TotalsRow = nullptr;
  QTableView *Totals = nullptr;
  QLabel *MessageLine = nullptr;
  QLabel *RequiredSupply = nullptr;
  QLabel *EndPressure = nullptr;
  QLabel *Verdict = nullptr;
  QTableWidget *EndsTable = nullptr;
};
