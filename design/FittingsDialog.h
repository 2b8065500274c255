#pragma once

#include <QDialog>
#include <vector>

#include "DialogPages.h"

class QLabel;
class QLineEdit;

// The fittings of one section, drawn from the application's page: a count
// per kind beside the K it has at the section's size. OK hands the counts
// to the page, or shows why they are refused and stays open.
class TFittingsDialog : public QDialog {
  Q_OBJECT

public:
  TFittingsDialog(TFittingsPage &page, QWidget *parent = nullptr);

  QLineEdit *CountEdit(TFittingKind kind) const;
  QString Message() const;

  void accept() override;

private:
  TFittingsPage &Page;
  std::vector<QLineEdit *> Counts;
  QLabel *MessageLine = nullptr;
};
