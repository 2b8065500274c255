#include "FittingsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CzechTexts.h"
#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunTableModel.h"

namespace {

QLabel *Label(const QString &text, QWidget *parent, const QColor &color = NavyColor) {
  auto *label = new QLabel(text, parent);
  SetLook(label, 13, color);
  return label;
}

} // namespace

TFittingsDialog::TFittingsDialog(TRunTableModel &model, int row, QWidget *parent)
    : QDialog(parent), Model(model), Row(row) {
  const TRun &run = model.Run();
  const TRunSection &section = run.Sections[row];
  const double nominal = model.Result().Sections[row].NominalSize;
  setWindowTitle(
      QStringLiteral("Tvarovky úseku %1").arg(QString::fromStdString(SectionLabel(section, row))));

  auto *grid = new QGridLayout;
  grid->addWidget(Label(QStringLiteral("tvarovka"), this), 0, 0);
  grid->addWidget(Label(QStringLiteral("počet"), this), 0, 1);
  grid->addWidget(Label(QStringLiteral("K při %1").arg(NominalText(nominal)), this), 0, 2);
  for (const TFittingKindInfo &info : FittingKinds) {
    const int line = static_cast<int>(FittingIndex(info.Kind)) + 1;
    auto *count = new QLineEdit(QString::number(section.Fittings[FittingIndex(info.Kind)]), this);
    count->setFixedWidth(60);
    SetInputLook(count);
    Counts[FittingIndex(info.Kind)] = count;
    const bool isReplaced = run.FittingK[FittingIndex(info.Kind)].has_value();
    QLabel *k = Label(QuantityText(FittingK(run, info.Kind, nominal)), this,
                      isReplaced ? TealColor : NavyColor);
    if (isReplaced)
      k->setToolTip(QStringLiteral("součinitel K této trasy"));
    grid->addWidget(Label(FittingKindCaption(info.Kind), this, Qt::black), line, 0);
    grid->addWidget(count, line, 1);
    grid->addWidget(k, line, 2, Qt::AlignRight);
  }

  MessageLine = new QLabel(this);
  MessageLine->setWordWrap(true);
  SetMessageLook(MessageLine);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TFittingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFittingsDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MessageLine);
  layout->addWidget(buttons);
}

QString TFittingsDialog::Message() const { return MessageLine->text(); }

void TFittingsDialog::accept() {
  TPerFitting<QString> texts;
  for (std::size_t i = 0; i < FittingKindCount; ++i)
    texts[i] = Counts[i]->text();
  if (!Model.SetFittingCountTexts(Row, texts)) {
    MessageLine->setText(Model.LastRefusal());
    return;
  }
  QDialog::accept();
}
