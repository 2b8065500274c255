#pragma once

#include <QWidget>
#include <vector>

#include "ChartPage.h"

class QComboBox;
class QLabel;
class TChartView;
class TRunTableModel;

// The friction chart tab: the application's chart page with its pipe series
// chosen above the chart and the pointer's line under it. It follows every
// edit of the run, while it is hidden at its next showing.
class TChartTab : public QWidget {
  Q_OBJECT

public:
  explicit TChartTab(const TRunTableModel &model, QWidget *parent = nullptr);

  QComboBox *TypeBox() const { return Type; }
  TChartView *View() const { return Chart; }
  const TChartPage &Page() const { return ChartPage; }
  // The sections marked on the chart, in the order of its marks.
  const std::vector<std::size_t> &MarkedSections() const { return ChartPage.Sections(); }
  // What the line under the chart says of the pointer's place.
  QString PointerText() const;
  // Which sections of other series the chart leaves out, or why its series
  // cannot carry the run's water.
  QString OtherMaterialText() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FollowRun();
  void ShowPage();
  void ShowPointer(QPointF page);
  void ShowHint();

  TChartPage ChartPage;
  QComboBox *Type = nullptr;
  QLabel *OtherMaterial = nullptr;
  TChartView *Chart = nullptr;
  QLabel *Pointer = nullptr;
  bool IsBehind = false; // the run changed while the tab was hidden
};
