#include "SizeTableTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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
  Type->addItems({QStringLiteral("PVC"), QStringLiteral("CPVC")});
  SetLook(Type, 11, Qt::black);
  Flow = new QLineEdit(QStringLiteral("1"), this);
  Flow->setFixedWidth(80);
  SetInputLook(Flow);
  Limits = Caption({}, this);
  MessageLine = new QLabel(this);
  SetMessageLook(MessageLine);

  auto *inputs = new QGridLayout;
  inputs->addWidget(Caption(QStringLiteral("typ trubky:"), this), 0, 0);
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
  connect(&model, &TRunTableModel::RunChanged, this, &TSizeTableTab::ShowTable);
  ShowTable();
}

QString TSizeTableTab::Message() const { return MessageLine->text(); }

void TSizeTableTab::ShowTable() {
  const TSizeTablePage page = SizeTablePage(
      Model.Run(), Type->currentText() == QStringLiteral("CPVC"), Flow->text().toStdString());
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
