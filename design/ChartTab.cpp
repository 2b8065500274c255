#include "ChartTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ChartHover.h"
#include "ChartView.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunTableModel.h"

namespace {

QLabel *Caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  SetCaptionLook(label);
  return label;
}

} // namespace

TChartTab::TChartTab(const TRunTableModel &model, QWidget *parent) : QWidget(parent), Model(model) {
  Type = new QComboBox(this);
  Type->addItems({PipeTypeText(TPipeType::PVC), PipeTypeText(TPipeType::CPVC)});
  SetLook(Type, 11, Qt::black);
  OtherMaterial = Caption({}, this);
  Chart = new TChartView(this);
  Pointer = Caption({}, this);
  Pointer->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *choice = new QHBoxLayout;
  choice->addWidget(Caption(QStringLiteral("typ trubky:"), this));
  choice->addWidget(Type);
  choice->addSpacing(16);
  choice->addWidget(OtherMaterial, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(Chart, 1);
  layout->addWidget(Pointer);

  connect(Type, &QComboBox::currentTextChanged, this, &TChartTab::ShowChart);
  connect(&model, &TRunTableModel::RunChanged, this, &TChartTab::FollowRun);
  connect(Chart, &TChartView::PointerMoved, this, &TChartTab::ShowPointer);
  connect(Chart, &TChartView::PointerLeft, this, &TChartTab::ShowHint);
  FollowRun();
  ShowHint();
}

QString TChartTab::PointerText() const { return Pointer->text(); }

QString TChartTab::OtherMaterialText() const { return OtherMaterial->text(); }

TPipeType TChartTab::ChosenType() const {
  return Type->currentIndex() == 1 ? TPipeType::CPVC : TPipeType::PVC;
}

// A run of another material brings its own chart; a choice made for this
// run stays.
void TChartTab::FollowRun() {
  const TPipeType runType = Model.Run().Type;
  if (RunType != runType) {
    RunType = runType;
    const QSignalBlocker quiet(Type);
    Type->setCurrentText(PipeTypeText(runType));
  }
  ShowChart();
}

void TChartTab::ShowChart() {
  const TPipeType type = ChosenType();
  Points = ChartPointsOf(Model.Run(), Model.Result(), type);
  Marked.clear();
  std::vector<TChartMark> marks;
  for (const TChartPoint &point : Points.Points) {
    Marked.push_back(point.Section);
    marks.push_back({point.FlowRate, point.PressureDrop, point.Caption});
  }
  Chart->SetChart(type == TPipeType::CPVC, std::move(marks));
  OtherMaterial->setText(Utf8Text(Points.OtherMaterial));
  ShowHint();
}

void TChartTab::ShowPointer(QPointF page) {
  const std::vector<std::size_t> marks = Chart->MarksAt(page);
  if (!marks.empty()) {
    Pointer->setText(Utf8Text(PointsWords(Model.Run(), Model.Result(), Points, marks)));
    return;
  }
  if (!ChartPlot().contains(page)) {
    ShowHint();
    return;
  }
  const TChartValue value = Chart->Axes().ValueAt(page);
  Pointer->setText(
      ChartPointText(ChosenType() == TPipeType::CPVC, value.FlowRate, value.PressureDrop));
}

void TChartTab::ShowHint() { Pointer->setText(Utf8Text(ChartHintWords())); }
