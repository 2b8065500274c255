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
#include "ParseQuantity.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunTableModel.h"
#include "RunWords.h"
#include "Table.h"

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

// The limits the recommendation keeps, in words.
QString LimitsText(const TRun &run) {
  QStringList limits;
  if (run.MaxVelocity)
    limits << QStringLiteral("v ≤ ") + QuantityText(*run.MaxVelocity, QStringLiteral("m/s"));
  if (run.MaxPressureDrop)
    limits << QStringLiteral("R ≤ ") + QuantityText(*run.MaxPressureDrop, QStringLiteral("Pa/mb"));
  if (limits.isEmpty())
    return QStringLiteral("trasa nemá meze: žádný rozměr není doporučen");
  return QStringLiteral("doporučen nejmenší rozměr v mezích trasy: ") +
         limits.join(QStringLiteral(", "));
}

// A flow rate as the calculator's Q box reads it, within its range; empty
// when it is fit, else why not.
QString FlowProblem(const QString &text) {
  double value = 0;
  bool ok = false;
  ParseQuantity(text.toStdString(), value, ok);
  const TValueRange range = MemberRange(TRunMember::FlowRate);
  if (!ok)
    return QStringLiteral("průtok Q musí být číslo, zadáno „%1“").arg(text);
  if (value < range.Low || value > range.High)
    return QStringLiteral("průtok Q musí být mezi %1 a %2 l/s, zadáno %3")
        .arg(QString::fromStdString(RunNumberText(range.Low)),
             QString::fromStdString(RunNumberText(range.High)), text.trimmed());
  return {};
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
  const TRun &run = Model.Run();
  Limits->setText(LimitsText(run));
  const QString problem = FlowProblem(Flow->text());
  MessageLine->setText(problem);
  Rows->setRowCount(0);
  if (!problem.isEmpty())
    return;
  const TTable table =
      SizeTable(Type->currentText() == QStringLiteral("CPVC"), Flow->text().toStdString(),
                {run.MaxVelocity, run.MaxPressureDrop});
  Rows->setRowCount(static_cast<int>(table.Rows.size()));
  for (int i = 0; i < Rows->rowCount(); ++i) {
    const TTableRow &row = table.Rows[i];
    Rows->setItem(i, NominalColumn, Item(row.Nominal, NavyColor));
    Rows->setItem(i, DiameterColumn, Item(row.Diameter, NavyColor));
    Rows->setItem(i, VelocityColumn, Item(row.Velocity, NavyColor));
    Rows->setItem(i, PressureDropColumn, Item(row.PressureDrop, NavyColor));
    QString mark = row.TooFast ? Utf8Text(VelocityMarkWords) : QString();
    if (row.Recommended)
      mark += (mark.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("doporučeno");
    Rows->setItem(i, MarkColumn, Item(mark.toStdString(), row.TooFast ? TealColor : GreenColor));
    if (row.Recommended)
      for (int column = NominalColumn; column <= MarkColumn; ++column)
        Rows->item(i, column)->setBackground(QColor(220, 240, 220));
  }
  Rows->resizeColumnsToContents();
}
