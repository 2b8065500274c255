#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TRunTableModel;

// Every size of a series at one flow rate, as pipecalc table lists them,
// with the smallest size within the run's limits marked.
class TSizeTableTab : public QWidget {
  Q_OBJECT

public:
  explicit TSizeTableTab(const TRunTableModel &model, QWidget *parent = nullptr);

  QComboBox *TypeBox() const { return Type; }
  QLineEdit *FlowEdit() const { return Flow; }
  QTableWidget *Table() const { return Rows; }
  QString Message() const;

  // Fills the table from the series and the flow rate; an unreadable or
  // out-of-range flow rate, or a series too cold for the run's water,
  // empties it and says why.
  void ShowTable();

private:
  void FillSeries();

  const TRunTableModel &Model;
  QComboBox *Type = nullptr;
  QString Followed; // the run's series when the list last followed it
  QLineEdit *Flow = nullptr;
  QLabel *Limits = nullptr;
  QLabel *MessageLine = nullptr;
  QTableWidget *Rows = nullptr;
};
