#include "SizeTableTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunTableModel.h"
#include "SizeTablePage.h"

namespace {

enum TSizeColumn { NominalColumn, DiameterColumn, VelocityColumn, PressureDropColumn, MarkColumn };

QLabel *Caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  SetCaptionLook(label);
  return label;
}

QTableWidgetItem *Item(const std::string &text, const QColor &color) {
  auto *item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setForeground(color);
  return item;
}

} // namespace

TSizeTableTab::TSizeTableTab(const TRunTableModel &model, QWidget *parent)
    : QWidget(parent), Model(model) {
  Type = new QComboBox(this);
  SetLook(Type, 11, Qt::black);
  FillSeries();
  Flow = new QLineEdit(QStringLiteral("1"), this);
  Flow->setFixedWidth(80);
  SetInputLook(Flow);
  Limits = Caption({}, this);
  MessageLine = new QLabel(this);
  SetMessageLook(MessageLine);

  auto *inputs = new QGridLayout;
  inputs->addWidget(Caption(QStringLiteral("řada trubek:"), this), 0, 0);
  inputs->addWidget(Type, 0, 1);
  inputs->addWidget(Caption(QStringLiteral("intenzita průtoku  [Q]:"), this), 1, 0);
  inputs->addWidget(Flow, 1, 1);
  inputs->addWidget(Caption(QStringLiteral("l/s"), this), 1, 2);
  inputs->setColumnStretch(3, 1);

  Rows = new QTableWidget(0, 5, this);
  Rows->setHorizontalHeaderLabels(
      {QStringLiteral("jmenovitý rozměr"), QStringLiteral("vnitřní rozměr [d]"),
       QStringLiteral("rychlost [v]"), QStringLiteral("pokles tlaku [R]"), QString()});
  Rows->setFont(TahomaFont(12));
  Rows->horizontalHeader()->setFont(TahomaFont(12));
  Rows->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  Rows->verticalHeader()->hide();
  Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(inputs);
  layout->addWidget(Limits);
  layout->addWidget(MessageLine);
  layout->addWidget(Rows, 1);

  connect(Type, &QComboBox::currentTextChanged, this, &TSizeTableTab::ShowTable);
  connect(Flow, &QLineEdit::editingFinished, this, &TSizeTableTab::ShowTable);
  connect(&model, &TRunTableModel::RunChanged, this, [this] {
    FillSeries();
    ShowTable();
  });
  ShowTable();
}

QString TSizeTableTab::Message() const { return MessageLine->text(); }

// The run's own series come and go with its edits. A run of another series
// brings its own table; a series chosen for this run stays while the run
// has it.
void TSizeTableTab::FillSeries() {
  QStringList names;
  for (const std::string &name : SeriesNames(Model.Run()))
    names << Utf8Text(name);
  const QString runs = Utf8Text(RunSeriesName(Model.Run()));
  QStringList shown;
  for (int i = 0; i < Type->count(); ++i)
    shown << Type->itemText(i);
  if (names == shown && runs == Followed)
    return;
  const QSignalBlocker quiet(Type);
  const QString current = Type->currentText();
  Type->clear();
  Type->addItems(names);
  Type->setCurrentText(runs != Followed || !names.contains(current) ? runs : current);
  Followed = runs;
}

void TSizeTableTab::ShowTable() {
  const TSizeTablePage page = SeriesSizeTablePage(Model.Run(), Type->currentText().toStdString(),
                                                  Flow->text().toStdString());
  Limits->setText(Utf8Text(page.Limits));
  MessageLine->setText(Utf8Text(page.Problem));
  const std::vector<TTableRow> &rows = page.Table.Rows;
  Rows->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < Rows->rowCount(); ++i) {
    const TTableRow &row = rows[i];
    Rows->setItem(i, NominalColumn, Item(row.Nominal, NavyColor));
    Rows->setItem(i, DiameterColumn, Item(row.Diameter, NavyColor));
    Rows->setItem(i, VelocityColumn, Item(row.Velocity, NavyColor));
    Rows->setItem(i, PressureDropColumn, Item(row.PressureDrop, NavyColor));
    Rows->setItem(i, MarkColumn, Item(SizeRowMark(row), row.TooFast ? TealColor : GreenColor));
    if (row.Recommended)
      for (int column = NominalColumn; column <= MarkColumn; ++column)
        Rows->item(i, column)->setBackground(QColor(220, 240, 220));
  }
  Rows->resizeColumnsToContents();
}
