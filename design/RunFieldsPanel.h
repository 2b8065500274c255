#pragma once

#include <QWidget>
#include <vector>

#include "DesignShell.h"
#include "RunProblem.h"

class QComboBox;
class QLineEdit;
class TRunTableModel;

// The run's own values above its table, drawn from the application's page
// of run fields: lines and lists in three groups, Tab through them in the
// page's order, the buttons of the fittings' coefficients and of the outlet
// kinds after them. A value is taken when its line is left or Enter is
// pressed; a refused one stays in its line, which keeps the focus, until it
// is put right or dropped with Escape.
class TRunFieldsPanel : public QWidget {
  Q_OBJECT

public:
  TRunFieldsPanel(TRunTableModel &model, const std::vector<QAction *> &buttonActions,
                  QWidget *parent = nullptr);

  // The line of a member, for tests and focus; nullptr for a list.
  QLineEdit *Field(TRunMember member) const;
  // The list of a member; nullptr for a line.
  QComboBox *List(TRunMember member) const;
  // The lines' texts still typed, not yet taken.
  std::vector<TTypedText> Typed() const;
  // The application took a line's text or refused it.
  void EndTyping(TRunMember member, bool isTaken);
  void PutTyped(TRunMember member, const QString &text);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TField {
    TRunMember Member;
    QLineEdit *Edit = nullptr;
    QComboBox *Choice = nullptr;
  };

  void Take(const TField &field);
  void ShowRun();

  TRunTableModel &Model;
  std::vector<TField> Fields;
};
