#pragma once

#include <QDialog>

#include "DialogPages.h"

class QLabel;
class QTableWidget;

// The run's fitting coefficients, drawn from the application's page: the
// built-in K = f_T × L/D of each kind at each size, and the run's own K that
// replaces it at every size. OK hands the replacements to the page, or shows
// why they are refused and stays open.
class TFittingKDialog : public QDialog {
  Q_OBJECT

public:
  TFittingKDialog(TFittingKPage &page, QWidget *parent = nullptr);

  QTableWidget *Table() const { return Coefficients; }
  // The column of the run's own K.
  int ReplacementColumn() const;
  QString Message() const;

  void accept() override;

private:
  TFittingKPage &Page;
  QTableWidget *Coefficients = nullptr;
  QLabel *MessageLine = nullptr;
};
