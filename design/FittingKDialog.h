#pragma once

#include <QDialog>

#include "PipeRun.h"

class QLabel;
class QTableWidget;
class TRunTableModel;

// The run's fitting coefficients: the built-in K = f_T × L/D of each kind at
// each size, and the run's own K that replaces it at every size, for makers'
// or national values. OK takes the replacements as one edit, or shows why it
// cannot and stays open.
class TFittingKDialog : public QDialog {
  Q_OBJECT

public:
  explicit TFittingKDialog(TRunTableModel &model, QWidget *parent = nullptr);

  QTableWidget *Table() const { return Coefficients; }
  // The column of the run's own K.
  int ReplacementColumn() const;
  QString Message() const;

  void accept() override;

private:
  TRunTableModel &Model;
  QTableWidget *Coefficients = nullptr;
  QLabel *MessageLine = nullptr;
};
