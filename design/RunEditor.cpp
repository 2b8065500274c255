#include "RunEditor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "DesignWords.h"
#include "RunBranches.h"
#include "RunColumns.h"
#include "RunFieldsPage.h"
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

QTableWidget *EndsView(QWidget *parent) {
  auto *table = new QTableWidget(0, 5, parent);
  table->setHorizontalHeaderLabels(
      {QStringLiteral("konec"), QStringLiteral("úsek"), QStringLiteral("nejmenší tlak [kPa]"),
       QStringLiteral("potřebný tlak na začátku [kPa]"), QStringLiteral("tlak na konci [kPa]")});
  table->setFont(TahomaFont(12));
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setFixedHeight(4 * table->verticalHeader()->defaultSectionSize() +
                        table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth());
  return table;
}

QTableWidgetItem *EndItem(const std::string &text, const TEndLook &end, bool isNumber) {
  auto *item = new QTableWidgetItem(Utf8Text(text));
  if (isNumber)
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setForeground(end.IsShort ? PurpleColor : end.IsCritical ? Qt::black : NavyColor);
  if (end.IsCritical)
    item->setBackground(CriticalPathColor);
  return item;
}

} // namespace

TRunEditor::TRunEditor(TRunTableModel &model, const std::function<QAction *(TCommand)> &actions,
                       QWidget *parent)
    : QWidget(parent), Model(model) {
  std::vector<QAction *> buttons;
  for (const TRunFieldButton &button : RunFieldButtons())
    buttons.push_back(actions(button.Command));
  RunFields = new TRunFieldsPanel(model, buttons, this);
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
  // The ends stand beside the pressures and the verdict they decide.
  auto *summary = new QVBoxLayout;
  summary->addLayout(pressures);
  summary->addSpacing(4);
  summary->addWidget(Verdict);
  summary->addStretch(1);
  EndsTable = EndsView(this);
  auto *bottom = new QHBoxLayout;
  bottom->addLayout(summary, 1);
  bottom->addSpacing(12);
  bottom->addWidget(EndsTable);
  layout->addLayout(bottom);
  connect(EndsTable, &QTableWidget::cellClicked, this, [this](int line, int) {
    const int row = EndsTable->item(line, 0)->data(Qt::UserRole).toInt();
    Sections->setCurrentIndex(Model.index(row, static_cast<int>(TRunColumn::Label)));
  });

  connect(&model, &TRunTableModel::RunChanged, this, &TRunEditor::ShowSummary);
  connect(&model, &TRunTableModel::EditRefused, this, &TRunEditor::ShowRefusal);
  connect(&model, &TRunTableModel::RefusalDropped, MessageLine, &QLabel::clear);
  Sections->horizontalHeader()->setMinimumSectionSize(46);
  ShowSummary();
}

int TRunEditor::CurrentRow() const {
  const QModelIndex current = Sections->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QString TRunEditor::Message() const { return MessageLine->text(); }

void TRunEditor::ShowEnds() {
  const std::vector<TEndLook> ends = EndLooks(Model.Run(), Model.Result());
  EndsTable->setVisible(ends.size() > 1);
  EndsTable->setRowCount(static_cast<int>(ends.size()));
  int critical = 0;
  for (int line = 0; line < static_cast<int>(ends.size()); ++line) {
    const TEndLook &end = ends[static_cast<std::size_t>(line)];
    QTableWidgetItem *mark = EndItem(end.IsCritical ? "kritický" : "", end, false);
    mark->setData(Qt::UserRole, static_cast<int>(end.Section));
    EndsTable->setItem(line, 0, mark);
    EndsTable->setItem(line, 1, EndItem(end.Label, end, false));
    EndsTable->setItem(line, 2, EndItem(end.LeastPressure, end, true));
    EndsTable->setItem(line, 3, EndItem(end.RequiredSupply, end, true));
    EndsTable->setItem(line, 4, EndItem(end.Pressure, end, true));
    if (end.IsCritical)
      critical = line;
  }
  EndsTable->resizeColumnsToContents();
  int width = 2 * EndsTable->frameWidth() + EndsTable->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < EndsTable->columnCount(); ++column)
    width += EndsTable->columnWidth(column);
  EndsTable->setFixedWidth(width);
  if (!ends.empty())
    EndsTable->scrollToItem(EndsTable->item(critical, 0));
}

void TRunEditor::ShowSummary() {
  ShowEnds();
  const TRunResult &result = Model.Result();
  MessageLine->clear();
  RequiredSupply->setText(RequiredSupplyText(result.Totals));
  EndPressure->setText(EndPressureText(result));
  Verdict->setText(Utf8Text(DesignVerdictWords(Model.Run(), result)));
  SetLook(Verdict, 13, IsDesignRunPassed(Model.Run(), result) ? GreenColor : PurpleColor);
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
