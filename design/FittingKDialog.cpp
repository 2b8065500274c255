#include "FittingKDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CzechTexts.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
#include "FlowState.h"
#include "RunNumber.h"
#include "RunTableModel.h"

namespace {

// Every catalogue size has its f_T, whatever the material offers.
constexpr int kSizes = static_cast<int>(TurbulentFrictionFactors.size());

QTableWidgetItem *Fixed(const QString &text, const QColor &color = NavyColor) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setForeground(color);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QString ReplacementText(const TRun &run, TFittingKind kind) {
  const std::optional<double> &k = run.FittingK[FittingIndex(kind)];
  return k ? QString::fromStdString(RunNumberText(*k)) : QString();
}

} // namespace

TFittingKDialog::TFittingKDialog(TRunTableModel &model, QWidget *parent)
    : QDialog(parent), Model(model) {
  setWindowTitle(QStringLiteral("Součinitele tvarovek"));
  const int columns = kSizes + 2;
  Coefficients = new QTableWidget(static_cast<int>(FittingKindCount), columns, this);
  SetInputLook(Coefficients);
  QStringList header{QStringLiteral("L/D")};
  for (int row = 0; row < kSizes; ++row)
    header << NominalText(PVCSizes[row].Nominal);
  header << QStringLiteral("K trasy");
  Coefficients->setHorizontalHeaderLabels(header);
  QStringList kinds;
  for (const TFittingKindInfo &info : FittingKinds) {
    const int line = static_cast<int>(FittingIndex(info.Kind));
    kinds << FittingKindCaption(info.Kind);
    Coefficients->setItem(line, 0, Fixed(QuantityText(info.LengthRatio), Qt::black));
    for (int size = 0; size < kSizes; ++size)
      Coefficients->setItem(line, size + 1,
                            Fixed(QuantityText(BuiltInK(info.Kind, PVCSizes[size].Nominal))));
    auto *replacement = new QTableWidgetItem(ReplacementText(model.Run(), info.Kind));
    replacement->setForeground(TealColor);
    Coefficients->setItem(line, ReplacementColumn(), replacement);
  }
  Coefficients->setVerticalHeaderLabels(kinds);
  Coefficients->resizeColumnsToContents();
  Coefficients->setColumnWidth(ReplacementColumn(), 90);
  Coefficients->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  auto *note = new QLabel(QStringLiteral("K = f_T × L/D podle jmenovitého rozměru; zadaný K trasy "
                                         "platí pro všechny rozměry, prázdný vrací vestavěný."),
                          this);
  note->setWordWrap(true);
  SetCaptionLook(note);
  MessageLine = new QLabel(this);
  MessageLine->setWordWrap(true);
  SetMessageLook(MessageLine);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TFittingKDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFittingKDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(Coefficients);
  layout->addWidget(MessageLine);
  layout->addWidget(buttons);
  resize(1000, 420);
}

int TFittingKDialog::ReplacementColumn() const { return kSizes + 1; }

QString TFittingKDialog::Message() const { return MessageLine->text(); }

void TFittingKDialog::accept() {
  TPerFitting<QString> texts;
  for (std::size_t i = 0; i < FittingKindCount; ++i)
    texts[i] = Coefficients->item(static_cast<int>(i), ReplacementColumn())->text();
  if (!Model.SetFittingKTexts(texts)) {
    MessageLine->setText(Model.LastRefusal());
    return;
  }
  QDialog::accept();
}
