#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "ChartPoints.h"
#include "PipeRun.h"

class QComboBox;
class QLabel;
class TChartView;
class TRunTableModel;

// The friction chart of one material with the operating point of each of the
// run's sections of that material, following every edit of the run. The
// material is the run's own until another is chosen; the other material's
// sections are named above the chart. Under the pointer: the section there,
// or what the calculate command finds for the Q and R there.
class TChartTab : public QWidget {
  Q_OBJECT

public:
  explicit TChartTab(const TRunTableModel &model, QWidget *parent = nullptr);

  QComboBox *TypeBox() const { return Type; }
  TChartView *View() const { return Chart; }
  // The sections marked on the chart, in the order of its marks.
  const std::vector<std::size_t> &MarkedSections() const { return Marked; }
  // What the line under the chart says of the pointer's place.
  QString PointerText() const;
  // Which sections of the other material the chart leaves out.
  QString OtherMaterialText() const;

private:
  void FollowRun();
  void ShowChart();
  void ShowPointer(QPointF page);
  void ShowHint();
  TPipeType ChosenType() const;

  const TRunTableModel &Model;
  QComboBox *Type = nullptr;
  QLabel *OtherMaterial = nullptr;
  TChartView *Chart = nullptr;
  QLabel *Pointer = nullptr;
  TChartPoints Points;
  std::vector<std::size_t> Marked;
  // The run's material when the chart last followed it.
  std::optional<TPipeType> RunType;
};
