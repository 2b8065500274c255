#include "ChartTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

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

TChartTab::TChartTab(const TRunTableModel &model, QWidget *parent)
    : QWidget(parent), ChartPage(model.Core()) {
  Type = new QComboBox(this);
  SetLook(Type, 11, Qt::black);
  OtherMaterial = Caption({}, this);
  Chart = new TChartView(ChartPage, this);
  Pointer = Caption({}, this);
  Pointer->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *choice = new QHBoxLayout;
  choice->addWidget(Caption(QStringLiteral("řada trubek:"), this));
  choice->addWidget(Type);
  choice->addSpacing(16);
  choice->addWidget(OtherMaterial, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(Chart, 1);
  layout->addWidget(Pointer);

  connect(Type, &QComboBox::activated, this, [this](int index) {
    ChartPage.Choose(Type->itemText(index).toStdString());
    ShowPage();
  });
  connect(&model, &TRunTableModel::RunChanged, this, [this] {
    IsBehind = !isVisible();
    if (!IsBehind)
      FollowRun();
  });
  connect(Chart, &TChartView::PointerMoved, this, &TChartTab::ShowPointer);
  connect(Chart, &TChartView::PointerLeft, this, &TChartTab::ShowHint);
  ShowPage();
}

QString TChartTab::PointerText() const { return Pointer->text(); }

QString TChartTab::OtherMaterialText() const { return OtherMaterial->text(); }

void TChartTab::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (IsBehind)
    FollowRun();
}

void TChartTab::FollowRun() {
  IsBehind = false;
  ChartPage.Follow();
  ShowPage();
}

// The run's own series come and go with its edits.
void TChartTab::ShowPage() {
  QStringList names;
  for (const std::string &name : ChartPage.Names())
    names << Utf8Text(name);
  QStringList listed;
  for (int i = 0; i < Type->count(); ++i)
    listed << Type->itemText(i);
  if (names != listed) {
    const QSignalBlocker quiet(Type);
    Type->clear();
    Type->addItems(names);
  }
  Type->setCurrentText(Utf8Text(ChartPage.Series()));
  OtherMaterial->setText(Utf8Text(ChartPage.OtherMaterial()));
  Chart->PageChanged();
  ShowHint();
}

void TChartTab::ShowPointer(QPointF page) {
  Pointer->setText(Utf8Text(ChartPage.PointerWords({page.x(), page.y()}, Chart->PixelsPerUnit())));
}

void TChartTab::ShowHint() { Pointer->setText(Utf8Text(ChartPage.Hint())); }
