#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "FormBinding.h"

namespace Ui {
class TForm1;
}

// The calculator's window: inputs, the "výpočet" button and the result labels.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  // calculation is the calculate command; tests may put another in its place.
  explicit TForm1(QWidget *parent = nullptr, TCalculation calculation = RunCalculation);
  ~TForm1() override;

public slots:
  // Runs the calculate command on the controls' texts.
  void Button1Click();
  // Switches the nominal size list between the PVC and the CPVC list.
  void ComboBox2Change();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // Notes the Escape that an open drop-down list takes.
  bool eventFilter(QObject *list, QEvent *event) override;

private:
  std::unique_ptr<Ui::TForm1> ui;
  TCalculation Calculation;
  std::optional<quint64> ListEscapeTimestamp;
};
