#include "RunEditor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "FittingKDialog.h"
#include "FittingsDialog.h"
#include "RunColumns.h"
#include "RunFieldsPanel.h"
#include "RunSummary.h"
#include "RunTableModel.h"
#include "RunTableView.h"
#include "RunWords.h"
#include "TotalsModel.h"

namespace {

QLabel *SummaryLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  SetCaptionLook(label);
  return label;
}

} // namespace

TRunEditor::TRunEditor(TRunTableModel &model, QWidget *parent) : QWidget(parent), Model(model) {
  RunFields = new TRunFieldsPanel(model, this);
  Sections = new TRunTableView(model, this);
  Sections->setFont(TahomaFont(12));
  Sections->horizontalHeader()->setFont(TahomaFont(12));
  Sections->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));

  // The totals stay under the table, however many sections scroll above.
  TotalsRow = new TTotalsModel(model, this);
  Totals = new QTableView(this);
  Totals->setModel(TotalsRow);
  Totals->setFont(TahomaFont(12));
  Totals->horizontalHeader()->hide();
  Totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Totals->setSelectionMode(QAbstractItemView::NoSelection);
  Totals->setFocusPolicy(Qt::NoFocus);
  Totals->setFixedHeight(Totals->verticalHeader()->defaultSectionSize() + 2 * Totals->frameWidth());
  connect(Sections->horizontalScrollBar(), &QScrollBar::valueChanged, Totals->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(Sections->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) { Totals->setColumnWidth(column, width); });
  connect(Sections->verticalHeader(), &QHeaderView::geometriesChanged, this,
          &TRunEditor::LineUpTotals);

  MessageLine = new QLabel(this);
  SetMessageLook(MessageLine);
  RequiredSupply = SummaryLabel(this);
  EndPressure = SummaryLabel(this);
  Verdict = SummaryLabel(this);
  Verdict->setWordWrap(true);
  auto *pressures = new QHBoxLayout;
  pressures->addWidget(RequiredSupply);
  pressures->addSpacing(24);
  pressures->addWidget(EndPressure);
  pressures->addStretch(1);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(RunFields);
  layout->addSpacing(6);
  layout->addWidget(Sections, 1);
  layout->setSpacing(0);
  layout->addWidget(Totals);
  layout->addSpacing(4);
  layout->addWidget(MessageLine);
  layout->addSpacing(4);
  layout->addLayout(pressures);
  layout->addSpacing(4);
  layout->addWidget(Verdict);

  connect(&model, &TRunTableModel::RunChanged, this, &TRunEditor::ShowSummary);
  connect(&model, &TRunTableModel::EditRefused, this, &TRunEditor::ShowRefusal);
  connect(&model, &TRunTableModel::RefusalDropped, MessageLine, &QLabel::clear);
  connect(Sections, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
    if (static_cast<TRunColumn>(index.column()) == TRunColumn::Fittings)
      EditFittings(index.row());
  });
  // A run of another file gets columns that fit its texts.
  connect(&model, &QAbstractItemModel::modelReset, Sections, &QTableView::resizeColumnsToContents);
  connect(RunFields, &TRunFieldsPanel::FittingKRequested, this, &TRunEditor::EditFittingK);
  Sections->horizontalHeader()->setMinimumSectionSize(46);
  Sections->resizeColumnsToContents();
  ShowSummary();
}

int TRunEditor::CurrentRow() const {
  const QModelIndex current = Sections->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QString TRunEditor::Message() const { return MessageLine->text(); }

void TRunEditor::EditFittings(int row) {
  TFittingsDialog dialog(Model, row, this);
  dialog.exec();
}

void TRunEditor::EditFittingK() {
  TFittingKDialog dialog(Model, this);
  dialog.exec();
}

void TRunEditor::ShowSummary() {
  const TRunResult &result = Model.Result();
  MessageLine->clear();
  RequiredSupply->setText(RequiredSupplyText(result.Totals));
  EndPressure->setText(EndPressureText(result));
  Verdict->setText(VerdictText(Model.Run(), result));
  SetLook(Verdict, 13, IsRunPassed(Model.Run(), result) ? GreenColor : PurpleColor);
}

void TRunEditor::ShowRefusal(const QString &reason) {
  MessageLine->setText(reason);
  const QModelIndex current = Sections->currentIndex();
  if (Sections->IsEditing() && current.isValid())
    QToolTip::showText(
        Sections->viewport()->mapToGlobal(Sections->visualRect(current).bottomLeft()), reason,
        Sections->viewport());
}

// The totals' row header is as wide as the sections', so the columns meet.
void TRunEditor::LineUpTotals() {
  Totals->verticalHeader()->setFixedWidth(Sections->verticalHeader()->width());
  for (int column = 0; column < RunColumnCount; ++column)
    Totals->setColumnWidth(column, Sections->columnWidth(column));
}
