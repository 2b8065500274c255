#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "DialogPages.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// The outlets at one section's end, drawn from the application's page: a
// count per kind the run offers, beside the kind's q. OK hands the counts to
// the page, or shows why they are refused and stays open.
class TOutletsDialog : public QDialog {
  Q_OBJECT

public:
  TOutletsDialog(TOutletsPage &page, QWidget *parent = nullptr);

  // The count's line of a kind as run files name it; nullptr for one not offered.
  QLineEdit *CountEdit(const std::string &kind) const;
  QString Message() const;

  void accept() override;

private:
  TOutletsPage &Page;
  std::vector<QLineEdit *> Counts;
  QLabel *MessageLine = nullptr;
};

// The run's own outlet kinds, one a line, drawn from the application's page;
// OK hands them all to it.
class TOutletKindsDialog : public QDialog {
  Q_OBJECT

public:
  TOutletKindsDialog(TOutletKindsPage &page, QWidget *parent = nullptr);

  QTableWidget *Table() const { return Kinds; }
  QString Message() const;

  void accept() override;

private:
  void AddLine();

  TOutletKindsPage &Page;
  QTableWidget *Kinds = nullptr;
  QLabel *MessageLine = nullptr;
};
