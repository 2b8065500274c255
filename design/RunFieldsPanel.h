#pragma once

#include <QWidget>
#include <vector>

#include "RunProblem.h"

class QComboBox;
class QLineEdit;
class TRunTableModel;

// The run's own values above its table: the title block's texts, the
// material, the pressures, the limits, and the flow method with its building. A value is taken when
// its line is left or Enter is pressed; a refused one stays in its line after Enter, so that it can
// be put right, and goes back to the run's value otherwise.
class TRunFieldsPanel : public QWidget {
  Q_OBJECT

public:
  explicit TRunFieldsPanel(TRunTableModel &model, QWidget *parent = nullptr);

  // The line of a member, for tests and focus.
  QLineEdit *Field(TRunMember member) const;
  QComboBox *FlowMethodBox() const { return MethodBox; }
  QComboBox *BuildingsBox() const { return BuildingBox; }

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
  void Take(const TField &field);
  void ShowRun();

  TRunTableModel &Model;
  std::vector<TField> Fields;
  QComboBox *TypeBox = nullptr;
  QComboBox *MethodBox = nullptr;
  QComboBox *BuildingBox = nullptr;
};
