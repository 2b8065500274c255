#include "ChartTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "ChartHover.h"
#include "ChartView.h"
#include "CzechTexts.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunTableModel.h"

namespace {

QLabel *Caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  SetCaptionLook(label);
  return label;
}

// "2 „stoupačka“", or the number alone for a section without a label.
QString SectionName(const TRunSection &section, std::size_t index) {
  QString name = QString::number(index + 1);
  if (!section.Label.empty())
    name += ' ' + Quoted(QString::fromStdString(section.Label));
  return name;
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
  const TRun &run = Model.Run();
  const TRunResult &result = Model.Result();
  const TPipeType type = ChosenType();
  Marked.clear();
  std::vector<TChartMark> marks;
  QStringList others;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    const TRunSection &section = run.Sections[i];
    if (result.Sections[i].Type != type) {
      others << SectionName(section, i);
      continue;
    }
    Marked.push_back(i);
    marks.push_back(
        {result.Sections[i].FlowRate, result.Sections[i].PressureDrop, SectionLabel(section, i)});
  }
  Chart->SetChart(type == TPipeType::CPVC, std::move(marks));
  const QString other = PipeTypeText(type == TPipeType::CPVC ? TPipeType::PVC : TPipeType::CPVC);
  OtherMaterial->setText(others.isEmpty() ? QString()
                                          : QStringLiteral("úseky z %1 jsou v grafu %1: %2")
                                                .arg(other, others.join(QStringLiteral(", "))));
  ShowHint();
}

void TChartTab::ShowPointer(QPointF page) {
  const std::vector<std::size_t> marks = Chart->MarksAt(page);
  if (!marks.empty()) {
    QStringList sections;
    for (const std::size_t mark : marks)
      sections << SectionPointText(Model.Run(), Model.Result(), Marked[mark]);
    Pointer->setText(sections.join(QStringLiteral("; ")));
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

void TChartTab::ShowHint() {
  Pointer->setText(
      QStringLiteral("ukažte na graf: Q a R v tom místě, průměr, rychlost a rozměry kolem něj; "
                     "na bodu úseku jeho hodnoty"));
}
