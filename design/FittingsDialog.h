#pragma once

#include <QDialog>
#include <array>

#include "PipeRun.h"

class QLabel;
class QLineEdit;
class TRunTableModel;

// The fittings of one section: a count per kind beside the K it has at the
// section's size in this run. OK takes the counts as one edit, or shows why
// it cannot and stays open.
class TFittingsDialog : public QDialog {
  Q_OBJECT

public:
  TFittingsDialog(TRunTableModel &model, int row, QWidget *parent = nullptr);

  QLineEdit *CountEdit(TFittingKind kind) const { return Counts[FittingIndex(kind)]; }
  QString Message() const;

  void accept() override;

private:
  TRunTableModel &Model;
  int Row;
  TPerFitting<QLineEdit *> Counts{};
  QLabel *MessageLine = nullptr;
};
