#pragma once

#include <QWidget>
#include <vector>

#include "RunProblem.h"

class QComboBox;
class QLineEdit;
class TRunTableModel;

// The run's own values above its table: the title block's texts, the
// material, the pressures, the limits, and the flow method with its
// building. A value is taken when its line is left or Enter is pressed; a
// refused one stays in its line, which keeps the focus, until it is put right
// or dropped with Escape. A line typed into marks the run modified until its
// value is taken.
class TRunFieldsPanel : public QWidget {
  Q_OBJECT

public:
  explicit TRunFieldsPanel(TRunTableModel &model, QWidget *parent = nullptr);

  // The line of a member, for tests and focus.
  QLineEdit *Field(TRunMember member) const;
  QComboBox *FlowMethodBox() const { return MethodBox; }
  QComboBox *BuildingsBox() const { return BuildingBox; }
  // Hands every line's value still being typed to the run; false when the
  // run refuses one, which keeps its line and the focus.
  bool TakePending();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  // The button beside the limits: the run's fitting coefficients.
  void FittingKRequested();
  // The button beside the flow method: the run's own outlet kinds.
  void OutletKindsRequested();

private:
  struct TField {
    TRunMember Member;
    QLineEdit *Edit;
  };

  QLineEdit *AddField(TRunMember member, const QString &caption, const QString &unit, int row,
                      int column);
  bool Take(const TField &field);
  void ShowRun();

  TRunTableModel &Model;
  std::vector<TField> Fields;
  QComboBox *TypeBox = nullptr;
  QComboBox *MethodBox = nullptr;
  QComboBox *BuildingBox = nullptr;
};
