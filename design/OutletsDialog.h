#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class TRunTableModel;

// The outlets at one section's end: a count per kind the run offers, beside
// the kind's q. OK takes the counts as one edit, or shows why it cannot and
// stays open.
class TOutletsDialog : public QDialog {
  Q_OBJECT

public:
  TOutletsDialog(TRunTableModel &model, int row, QWidget *parent = nullptr);

  // The count's line of a kind as run files name it; nullptr for one not offered.
  QLineEdit *CountEdit(const std::string &kind) const;
  QString Message() const;

  void accept() override;

private:
  TRunTableModel &Model;
  int Row;
  std::vector<std::string> Kinds;
  std::vector<QLineEdit *> Counts;
  QLabel *MessageLine = nullptr;
};

// The run's own outlet kinds: name, q, p_min, φ and whether it draws all
// the time, one kind a line; a kind named as a built-in one replaces the
// values given. OK takes them all as one edit.
class TOutletKindsDialog : public QDialog {
  Q_OBJECT

public:
  explicit TOutletKindsDialog(TRunTableModel &model, QWidget *parent = nullptr);

  QTableWidget *Table() const { return Kinds; }
  QString Message() const;

  void accept() override;

private:
  void AddLine();

  TRunTableModel &Model;
  QTableWidget *Kinds = nullptr;
  QLabel *MessageLine = nullptr;
};
